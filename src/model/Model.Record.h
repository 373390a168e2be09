// The columns that end every table: the notes, and who wrote the row when.
#pragma once

#include "platform/rest/Orm.h"
#include "platform/rest/TimeLog.h"

struct TOrmRecord : TOrm {
    std::string Notes;
    TTimeLog CreatedOn = 0; // the client stamps both times as it sends the row
    std::string CreatedBy;
    TTimeLog EditedOn = 0;
    std::string EditedBy;

    // For a row that is about to be added.
    void SetAuthor(const std::string& userName) { CreatedBy = EditedBy = userName; }
};

// A table of its own fields followed by those above.
TOrmTable RecordTable(std::string_view name, TOrmFields fields);
