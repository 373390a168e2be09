// Reading the answer to a SELECT, in either of its two forms, into rows.
#pragma once

#include "platform/base/Result.h"
#include "platform/rest/Orm.h"

// Where ReadRows puts what it reads.
struct TRowTarget {
    std::function<void(size_t rows)> Expect; // an estimate
    std::function<TRow&()> Append;
};

// Fails unless the answer has exactly these fields in this order, each with values that the field accepts. If the
// first field is "ID", the failure names `table` and the row that holds a value which is not accepted.
TStatus ReadRows(std::string json, std::string_view table, const TOrmFields& fields, const TRowTarget& target);
