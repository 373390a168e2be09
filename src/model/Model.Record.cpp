/*
 * Appends the notes and the author and time columns to a table's own fields, so that each table
 * built here ends in the same five columns.
 */
#include "model/Model.Record.h"

TOrmTable RecordTable(std::string_view name, TOrmFields fields)
{
    fields.push_back(Field<&TOrmRecord::Notes>("Notes"));
    fields.push_back(Field<&TOrmRecord::CreatedOn>("CreatedOn", TFieldKind::CreateTime));
    fields.push_back(Field<&TOrmRecord::CreatedBy>("CreatedBy"));
    fields.push_back(Field<&TOrmRecord::EditedOn>("EditedOn", TFieldKind::ModTime));
    fields.push_back(Field<&TOrmRecord::EditedBy>("EditedBy"));
    return {name, std::move(fields)};
}
