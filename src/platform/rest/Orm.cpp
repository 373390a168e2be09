#include "platform/rest/Orm.h"

#include <algorithm>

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
