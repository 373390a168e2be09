// What Excel's three binary formats share: a stream of records, and how sizes and fonts go into them.
#pragma once

#include "platform/sheet/ExcelStyle.h"
#include "platform/sheet/Writers.h"

#include <bit>

// A field of a record is 16 bits wide, unless it is one of these, a double, or a string of bytes.
struct TByte {
    int Value;
};
struct TLong {
    std::uint32_t Value;
};

inline void PutField(std::string& out, TByte field)
{
    out += char(field.Value);
}

inline void PutField(std::string& out, int field)
{
    out += {char(field), char(field >> 8)};
}

inline void PutField(std::string& out, TLong field)
{
    PutField(out, int(field.Value & 0xFFFF));
    PutField(out, int(field.Value >> 16));
}

inline void PutField(std::string& out, double field)
{
    const auto bits = std::bit_cast<std::uint64_t>(field);
    PutField(out, TLong{std::uint32_t(bits)});
    PutField(out, TLong{std::uint32_t(bits >> 32)});
}

inline void PutField(std::string& out, std::string_view field)
{
    out += field;
}

std::string Fields(const auto&... fields)
{
    std::string bytes;
    (PutField(bytes, fields), ...);
    return bytes;
}

void PutRecord(std::string& out, int id, const auto&... fields)
{
    const std::string body = Fields(fields...);
    out += Fields(id, int(body.size()));
    out += body;
}

// In twentieths of a point, within Excel's range.
inline int HeightField(double points)
{
    return qRound(std::min(points, TallestExcelRow) * 20);
}

// In 256ths of a digit, likewise.
inline int WidthField(double points)
{
    return qRound(std::min(points / PointsPerDigit, 255.0) * 256);
}

struct TBiffFont {
    int Size;
    bool Bold;

    bool operator==(const TBiffFont&) const = default;
};

inline TBiffFont FontOf(const TCellFormat& format)
{
    return {format.FontSize, format.Bold};
}

inline constexpr int WesternCodePage = 1252;
