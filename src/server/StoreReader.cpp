#include "server/StoreReader.h"

#include "platform/rest/Sql.h"
#include "platform/rest/Transport.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

// SQLite looks at the deadline only as a loop goes round, never inside a function and not while it plans. So there are
// only functions that take no time, and a statement and its values are bounded too.
constexpr std::string_view Functions[] = {"avg", "count", "max", "min", "sum", "total"};
constexpr int LongestSql = 256 << 10;
constexpr int MostInstructions = 100'000;       // an item of an IN list takes three
constexpr int LargestValue = 4 * LargestRow;    // also a row that is sorted, which may be joined from three
constexpr size_t MostMemory = size_t(48) << 20; // of SQLite's, for each reader: its cache, a sort and what it holds
// Each bound value is taken out into a copy before SQLite sees the statement, so a longer text is refused before that.
constexpr size_t LongestRead = size_t(LongestSql) + LargestValue;

int AllowOnlyReading(void*, int action, const char*, const char* function, const char*, const char*)
{
    const bool reads = action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_RECURSIVE ||
                       (action == SQLITE_FUNCTION && std::ranges::count(Functions, function) > 0);
    return reads ? SQLITE_OK : SQLITE_DENY;
}

// JSON cannot carry it, and a row without it would be a false one, so the answer names it instead.
TStoreError NotUtf8(const TStatement& statement, int column, int idColumn)
{
    const std::string_view table = statement.TableName(column);
    std::string row = "a row";
    if (idColumn >= 0 && !table.empty() && statement.TableName(idColumn) == table) {
        row = "the row with ID ";
        AppendJson(row, statement.Column(idColumn));
    }
    const std::string where = table.empty() ? "" : fmt::format("in the table {}, ", table);
    return TStoreError(
        fmt::format("{}{} has a text that is not UTF-8 in the column {}", where, row, statement.ColumnName(column)));
}

// An array of objects or, for no rows or for more than `mostObjects`, the compact form: a third of the size.
std::string RowsAsJson(TStatement& statement, size_t mostObjects, size_t mostBytes, TMemoryShare& held)
{
    std::vector<std::string> names(size_t(statement.ColumnCount()));
    int idColumn = -1;
    for (int column = 0; std::string & name : names) {
        if (statement.ColumnName(column) == "ID")
            idColumn = column;
        AppendJson(name, statement.ColumnName(column++));
    }

    std::string objects;
    std::string compact = fmt::format(R"({{"fieldCount":{},"values":[{})", names.size(), fmt::join(names, ","));
    size_t rows = 0;
    while (statement.Step()) {
        const bool asObject = ++rows <= mostObjects;
        for (size_t column = 0; column < names.size(); ++column) {
            const size_t start = (compact += ',').size();
            const TValue value = statement.Column(int(column));
            if (const auto* text = std::get_if<std::string_view>(&value); text && !IsUtf8(*text))
                throw NotUtf8(statement, int(column), idColumn);
            AppendJson(compact, value);
            if (asObject)
                objects.append(column > 0 ? ","
                               : rows > 1 ? "},{"
                                          : "[{")
                    .append(names[column])
                    .append(":")
                    .append(compact, start);
            if (compact.size() + objects.size() > mostBytes)
                throw TStoreError("The answer is too large");
            if (!held.Resize(compact.capacity() + objects.capacity()))
                throw TBusyError();
        }
    }
    if (rows > 0 && rows <= mostObjects)
        return std::move(objects) + "}]";
    return std::move(compact) + fmt::format(R"(],"rowCount":{}}})", rows);
}

} // namespace

TStoreReader::TStoreReader(const std::string& file, const TQueryLimits& limits)
    : FMemory(MostMemory), FDatabase(file, SQLITE_OPEN_READONLY), FLimits(limits)
{
    FDatabase.Run("PRAGMA cache_size=-16384"); // and so much for a sort, within MostMemory
    sqlite3* handle = FDatabase.Handle();
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(handle, SQLITE_LIMIT_SQL_LENGTH, LongestSql);
    sqlite3_limit(handle, SQLITE_LIMIT_VDBE_OP, MostInstructions);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, LargestValue);
    sqlite3_set_authorizer(handle, AllowOnlyReading, nullptr);
    const auto isPast = [](void* reader) {
        const auto* self = static_cast<const TStoreReader*>(reader);
        return int(self->FInterrupted || (self->FAbandoned && *self->FAbandoned) ||
                   std::chrono::steady_clock::now() > self->FDeadline);
    };
    sqlite3_progress_handler(handle, 1000, isPast, this);
}

void TStoreReader::Interrupt()
{
    FInterrupted = true;
    sqlite3_interrupt(FDatabase.Handle()); // has no effect on a statement that starts later
}

std::string TStoreReader::Select(std::string_view sql, size_t mostObjects, TMemoryShare* held)
{
    std::string json;
    Read(sql, [&](TStatement& statement) {
        TMemoryShare own(FLimits.Memory);
        json = RowsAsJson(statement, mostObjects, FLimits.AnswerBytes, held ? *held : own);
    });
    return json;
}

void TStoreReader::Read(std::string_view sql, const std::function<void(TStatement&)>& work)
{
    if (sql.size() > LongestRead)
        throw TStoreError("The statement is too long");
    const std::optional<TUnboundSql> unbound = ExtractBoundValues(sql);
    if (!unbound)
        throw TStoreError("Malformed bound values");
    std::vector<TValue> values;
    for (const TBoundValue& value : unbound->Values)
        std::visit([&](const auto& held) { values.emplace_back(held); }, value);

    const std::scoped_lock lock(FMutex);
    if (FInterrupted)
        throw TStoppingError();
    FDeadline = std::chrono::steady_clock::now() + FLimits.Time;
    const TSqliteMemory::TCharging charging(FMemory);
    try {
        TStatement statement = FDatabase.Prepare(unbound->Sql);
        if (statement.ColumnCount() == 0)
            throw TStoreError("SELECT expected");
        statement.Bind(values);
        work(statement);
    } catch (const TStoreError&) {
        if (FInterrupted) // SQLite says only "interrupted"
            throw TStoppingError();
        throw;
    }
}
