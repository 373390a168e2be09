// What Excel's three binary formats share: a stream of records, and the styles that cells refer to by number.
#pragma once

#include "platform/sheet/Writers.h"

#include <algorithm>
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

// Row heights, in twentieths of a point, and column widths, in 256ths of a digit; both within Excel's range.
int HeightField(double points);
int WidthField(double points);

// The place of the item in the list, to which it is added if it is new.
template <class T>
int PlaceIn(std::vector<T>& list, const T& item)
{
    const auto place = size_t(std::ranges::find(list, item) - list.begin());
    if (place == list.size())
        list.push_back(item);
    return int(place);
}

struct TBiffFont {
    int Size;
    bool Bold;

    bool operator==(const TBiffFont&) const = default;
};

// A format as one cell carries it. Excel draws a merged block's border from the cells on its edges, and the older
// versions, which cannot merge, still show the block that way.
struct TBiffStyle {
    TCellFormat Format;
    bool Left = false, Right = false, Top = false, Bottom = false;
    bool InWideBlock = false;

    TBiffFont Font() const { return {Format.FontSize, Format.Bold}; }
    bool operator==(const TBiffStyle&) const = default;
};

TBiffStyle StyleOf(const TWorksheet& sheet, int row, int column);

// Gives each cell that has a value or a format to `visit(row, column, value)`, row by row.
void ForEachUsedCell(const TWorksheet& sheet, auto visit)
{
    for (int row = 0; row < sheet.RowCount(); ++row) {
        for (int column = 0; column < sheet.RowLength(row); ++column) {
            const TCellValue& value = sheet.Value(row, column);
            if (!std::holds_alternative<std::monostate>(value) || sheet.FormatIndex(row, column) != 0)
                visit(row, column, value);
        }
    }
}

inline constexpr int WesternCodePage = 1252;
