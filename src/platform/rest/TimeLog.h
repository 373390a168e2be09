// The protocol's packed date and time. Its numeric order is chronological; it carries no time zone.
#pragma once

#include <QDateTime>

#include <cstdint>
#include <string>

using TTimeLog = std::int64_t;

struct TTimeParts {
    int Year, Month, Day, Hour, Minute, Second;
};

TTimeParts UnpackTime(TTimeLog packed);
TTimeLog PackTime(const QDateTime& time);

// Taken as UTC; not valid when the parts name no real moment.
QDateTime TimeLogToDateTime(TTimeLog packed);
