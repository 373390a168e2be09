/*
 * Checks a JSON answer against the expected fields while it copies the cells into rows. ReadRows
 * picks ReadObjects or ReadCompact by the outer type; both append a row first and then fill it
 * cell by cell through Store. Failures travel as exceptions, which ReadRows turns into a status,
 * so rows appended before a failure stay in the target.
 */
#include "platform/rest/Tables.h"

#include "platform/rest/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>

using namespace simdjson;

namespace {

void Require(bool condition, const char* otherwise)
{
    if (!condition)
        throw std::runtime_error(otherwise);
}

// The JSON is sound as far as this cell, but its field cannot hold it.
struct TImpossibleValue {
    // Points at the row in the target, which must not move before ReadRows has described it.
    const TRow* Row;
    std::string Column;
    const char* What;
};

// Gives what is wrong with the value, or null when it is stored.
const char* Store(TRow& row, const TOrmField& field, ondemand::value cell, const TDamage& damage)
{
    constexpr const char* impossible = "an impossible value";
    try {
        if (damage.Covers(cell))
            return "a text that is not UTF-8";
        const TValue value = ReadValue(cell);
        if (!field.Accepts(value))
            return impossible;
        field.Set(row, value);
        return nullptr;
    } catch (const simdjson_error&) {
        // simdjson parses a value when it is read, so a malformed one throws here and is reported
        // with its column.
        return impossible;
    }
}

std::string Describe(const TImpossibleValue& value, std::string_view table, const TOrmField& first)
{
    // The rows of any other query are joined or grouped, and need not be those of one table.
    if (first.Name != "ID")
        return fmt::format("a row has {} in the column {}", value.What, value.Column);
    // ID is the first field, so it is already stored when a later column fails. When ID itself
    // fails, there is no number to show.
    const std::string row =
        value.Column == "ID" ? "a row" : fmt::format("the row with ID {}", std::get<TID>(first.Get(*value.Row)));
    return fmt::format("in the table {}, {} has {} in the column {}", table, row, value.What, value.Column);
}

// [{"ID":1,"Rack":"R1"},{"ID":2,"Rack":"R2"}]
void ReadObjects(ondemand::array rows, const TOrmFields& fields, const TRowTarget& target, const TDamage& damage)
{
    for (ondemand::object cells : rows) {
        TRow& row = target.Append();
        auto field = fields.begin();
        for (ondemand::field cell : cells) {
            Require(field != fields.end(), "a row has too many columns");
            // simdjson moves only forward through the text, so the key is taken before the value.
            const ondemand::raw_json_string key = cell.key();
            // Compares the key as it is written, escapes included. A field without a name accepts
            // any column.
            Require(field->Name.empty() || key.unsafe_is_equal(field->Name), "a row has a wrong column");
            // The raw key runs on into the JSON behind it, so its end is found at the closing
            // quote.
            if (const char* what = Store(row, *field++, cell.value(), damage))
                throw TImpossibleValue{&row, {key.raw(), std::strcspn(key.raw(), "\"")}, what};
        }
        Require(field == fields.end(), "a row lacks a column");
    }
}

// The names, then the cells of one row after another. Gives the number of rows.
size_t ReadValueList(ondemand::array values, const TOrmFields& fields, const TRowTarget& target, const TDamage& damage)
{
    size_t rows = 0;
    TRow* row = nullptr;
    // Kept from the answer for the failure message, because a field may have no name of its own.
    std::vector<std::string_view> names;
    auto field = fields.begin();
    for (ondemand::value value : values) {
        if (names.size() < fields.size()) {
            names.push_back(value);
            Require(field->Name.empty() || names.back() == field->Name, "the table has a wrong column");
        } else {
            if (field == fields.begin()) {
                row = &target.Append();
                ++rows;
            }
            if (const char* what = Store(*row, *field, value, damage))
                throw TImpossibleValue{row, std::string(names[size_t(field - fields.begin())]), what};
        }
        if (++field == fields.end())
            field = fields.begin();
    }
    // With two fields, three cells after the names end halfway through the second row and leave
    // `field` off the start. An empty list leaves it at the start, hence the test of the names.
    Require(!names.empty() && field == fields.begin(), "the table is incomplete");
    return rows;
}

// {"fieldCount":2,"values":["ID","Rack",1,"R1",2,"R2"],"rowCount":2}
void ReadCompact(ondemand::object table, const TOrmFields& fields, const TRowTarget& target, const TDamage& damage)
{
    // The members may come in any order, so the counts are compared after the loop. A missing
    // fieldCount fails, a missing rowCount does not.
    std::optional<size_t> fieldCount, rowCount, rowsRead;
    for (ondemand::field member : table) {
        const std::string_view key = member.unescaped_key();
        if (key == "fieldCount")
            fieldCount = std::uint64_t(member.value());
        else if (key == "rowCount")
            rowCount = std::uint64_t(member.value());
        else if (key == "values" && !rowsRead)
            rowsRead = ReadValueList(member.value(), fields, target, damage);
    }
    Require(fieldCount == fields.size() && rowsRead, "it is not the table that was asked for");
    Require(!rowCount || rowCount == rowsRead, "the table is incomplete");
}

// Rows are of much the same length, so the first few say how many there are.
size_t EstimateRows(std::string_view json, size_t fieldCount)
{
    const std::string_view start = json.substr(0, size_t(1) << 16);
    // Either form has about one comma per cell. With 10 fields, 6,500 commas in the first 65,536
    // bytes mean 650 rows; a text of 655,360 bytes then gives 6,500, and a quarter more makes
    // 8,125.
    const size_t rowsInStart = size_t(std::ranges::count(start, ',')) / fieldCount;
    return std::min(rowsInStart * json.size() / start.size() * 5 / 4, size_t(1'000'000));
}

} // namespace

TStatus ReadRows(std::string json, std::string_view table, const TOrmFields& fields, const TRowTarget& target)
{
    try {
        TDamage damage(json);
        // The document reads through the parser as it goes, so the parser must outlive it.
        ondemand::parser parser;
        ondemand::document document = parser.iterate(Padded(json));
        damage.Locate(json);
        target.Expect(EstimateRows(json, fields.size()));
        if (document.type().value() == ondemand::json_type::array)
            ReadObjects(document.get_array(), fields, target, damage);
        else
            ReadCompact(document.get_object(), fields, target, damage);
        // Parsing on demand stops behind the outer value without looking further. The location is
        // out of bounds only when nothing is left.
        Require(document.current_location().error() == OUT_OF_BOUNDS, "something follows the table");
        return {};
    } catch (const TImpossibleValue& value) {
        return BadAnswer(Describe(value, table, fields.front()));
    } catch (const std::exception& error) {
        return BadAnswer(error.what());
    }
}
