/*
 * Looks up fields and tables by exact, case-sensitive name, and tells whether a column list names
 * a field.
 */
#include "platform/rest/Orm.h"

#include <algorithm>

bool TOrmField::IsAmong(std::string_view columns) const
{
    for (std::string_view rest = columns; !rest.empty();) {
        const std::string_view column = rest.substr(0, rest.find(','));
        if (column == Name)
            return true;
        // The last column has no comma after it, so the step stops at the end: "ID,Name" loses 3
        // characters, then 4 rather than 5.
        rest.remove_prefix(std::min(column.size() + 1, rest.size()));
    }
    return columns.empty();
}

const TOrmField* TOrmTable::Find(std::string_view name) const
{
    const auto found = std::ranges::find(Fields, name, &TOrmField::Name);
    return found == Fields.end() ? nullptr : &*found;
}

const TOrmTable* TOrmModel::Find(std::string_view name) const
{
    const auto found = std::ranges::find(Tables, name, &TOrmTable::Name);
    return found == Tables.end() ? nullptr : *found;
}
