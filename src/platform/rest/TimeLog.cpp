/*
 * Packs a date and time into one integer and back, with the seconds in the lowest bits and the
 * year at the top. Month and day are stored from zero: March as 2.
 */
#include "platform/rest/TimeLog.h"

TTimeParts UnpackTime(TTimeLog packed)
{
    const auto bits = [packed](int first, int count) { return int((packed >> first) & ((1 << count) - 1)); };
    return {bits(26, 14), bits(22, 4) + 1, bits(17, 5) + 1, bits(12, 5), bits(6, 6), bits(0, 6)};
}

TTimeLog PackTime(const QDateTime& time)
{
    const QDate day = time.date();
    const QTime clock = time.time();
    return TTimeLog(day.year()) << 26 | (day.month() - 1) << 22 | (day.day() - 1) << 17 | clock.hour() << 12 |
           clock.minute() << 6 | clock.second();
}

QDateTime TimeLogToDateTime(TTimeLog packed)
{
    const TTimeParts parts = UnpackTime(packed);
    const QTime clock(parts.Hour, parts.Minute, parts.Second);
    // Five bits hold hours up to 31, so the parts may name no real time.
    if (packed < 1 || !clock.isValid())
        return {};
    return {QDate(parts.Year, parts.Month, parts.Day), clock, Qt::UTC};
}
