#include "platform/rest/Tables.h"

#include "platform/rest/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

using namespace simdjson;

namespace {

void Require(bool condition, const char* otherwise)
{
    if (!condition)
        throw std::runtime_error(otherwise);
}

void Store(TRow& row, const TOrmField& field, const TValue& value)
{
    if (!field.Accepts(value))
        throw std::runtime_error(fmt::format("a row holds an impossible {} value", field.Name));
    field.Set(row, value);
}

// [{"ID":1,"Rack":"R1"},{"ID":2,"Rack":"R2"}]
void ReadObjects(ondemand::array rows, const TOrmFields& fields, const TRowTarget& target)
{
    for (ondemand::object cells : rows) {
        TRow& row = target.Append();
        auto field = fields.begin();
        for (ondemand::field cell : cells) {
            Require(field != fields.end(), "a row has too many columns");
            Require(field->Name.empty() || cell.key().unsafe_is_equal(field->Name), "a row has a wrong column");
            Store(row, *field++, ReadValue(cell.value()));
        }
        Require(field == fields.end(), "a row lacks a column");
    }
}

// The names, then the cells of one row after another. Gives the number of rows.
size_t ReadValueList(ondemand::array values, const TOrmFields& fields, const TRowTarget& target)
{
    size_t rows = 0;
    TRow* row = nullptr;
    bool inNames = true;
    auto field = fields.begin();
    for (ondemand::value value : values) {
        if (inNames) {
            const std::string_view name = value;
            Require(field->Name.empty() || name == field->Name, "the table has a wrong column");
        } else {
            if (field == fields.begin()) {
                row = &target.Append();
                ++rows;
            }
            Store(*row, *field, ReadValue(value));
        }
        if (++field == fields.end()) {
            field = fields.begin();
            inNames = false;
        }
    }
    Require(!inNames && field == fields.begin(), "the table is incomplete");
    return rows;
}

// {"fieldCount":2,"values":["ID","Rack",1,"R1",2,"R2"],"rowCount":2}
void ReadCompact(ondemand::object table, const TOrmFields& fields, const TRowTarget& target)
{
    std::optional<size_t> fieldCount, rowCount, rowsRead;
    for (ondemand::field member : table) {
        const std::string_view key = member.unescaped_key();
        if (key == "fieldCount")
            fieldCount = std::uint64_t(member.value());
        else if (key == "rowCount")
            rowCount = std::uint64_t(member.value());
        else if (key == "values" && !rowsRead)
            rowsRead = ReadValueList(member.value(), fields, target);
    }
    Require(fieldCount == fields.size() && rowsRead, "it is not the table that was asked for");
    Require(!rowCount || rowCount == rowsRead, "the table is incomplete");
}

// Rows are of much the same length, so the first few say how many there are.
size_t EstimateRows(std::string_view json, size_t fieldCount)
{
    const std::string_view start = json.substr(0, size_t(1) << 16);
    const size_t rowsInStart = size_t(std::ranges::count(start, ',')) / fieldCount;
    return std::min(rowsInStart * json.size() / start.size() * 5 / 4, size_t(1'000'000));
}

} // namespace

TStatus ReadRows(std::string json, const TOrmFields& fields, const TRowTarget& target)
{
    try {
        ondemand::parser parser;
        ondemand::document document = parser.iterate(Padded(json));
        target.Expect(EstimateRows(json, fields.size()));
        if (document.type().value() == ondemand::json_type::array)
            ReadObjects(document.get_array(), fields, target);
        else
            ReadCompact(document.get_object(), fields, target);
        Require(document.current_location().error() == OUT_OF_BOUNDS, "something follows the table");
        return {};
    } catch (const std::exception& error) {
        return BadAnswer(error.what());
    }
}
