#include "server/StoreReader.h"

#include "platform/rest/Sql.h"

#include <fmt/format.h>

namespace {

int AllowOnlyReading(void*, int action, const char*, const char*, const char*, const char*)
{
    const bool reads =
        action == SQLITE_SELECT || action == SQLITE_READ || action == SQLITE_FUNCTION || action == SQLITE_RECURSIVE;
    return reads ? SQLITE_OK : SQLITE_DENY;
}

int IsPast(void* deadline)
{
    return std::chrono::steady_clock::now() > *static_cast<std::chrono::steady_clock::time_point*>(deadline);
}

std::string RowsAsJson(TStatement& statement, size_t mostBytes)
{
    std::vector<std::string> names(size_t(statement.ColumnCount())), keys;
    for (std::string& name : names) {
        AppendJson(name, statement.ColumnName(int(keys.size())));
        keys.push_back((keys.empty() ? '{' : ',') + name + ':');
    }

    std::string json;
    while (statement.Step()) {
        json += json.empty() ? '[' : ',';
        int column = 0;
        for (const std::string& key : keys) {
            json += key;
            AppendJson(json, statement.Column(column++));
            if (json.size() > mostBytes)
                throw TStoreError("The answer is too large");
        }
        json += '}';
    }
    if (json.empty())
        return fmt::format(R"({{"fieldCount":{},"values":[{}],"rowCount":0}})", names.size(), fmt::join(names, ","));
    json += ']';
    return json;
}

} // namespace

TStoreReader::TStoreReader(const std::string& file, const TQueryLimits& limits)
    : FDatabase(file, SQLITE_OPEN_READONLY), FLimits(limits)
{
    FDatabase.Run("PRAGMA cache_size=-32768");
    sqlite3* handle = FDatabase.Handle();
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, 16 << 20);
    sqlite3_set_authorizer(handle, AllowOnlyReading, nullptr);
    sqlite3_progress_handler(handle, 1000, IsPast, &FDeadline);
}

std::string TStoreReader::Select(std::string_view sql)
{
    const std::optional<TUnboundSql> unbound = ExtractBoundValues(sql);
    if (!unbound)
        throw TStoreError("Malformed bound values");
    std::vector<TValue> values;
    for (const TBoundValue& value : unbound->Values)
        std::visit([&](const auto& held) { values.emplace_back(held); }, value);

    const std::scoped_lock lock(FMutex);
    FDeadline = std::chrono::steady_clock::now() + FLimits.Time;
    TStatement statement = FDatabase.Prepare(unbound->Sql);
    if (statement.ColumnCount() == 0)
        throw TStoreError("SELECT expected");
    statement.Bind(values);
    return RowsAsJson(statement, FLimits.AnswerBytes);
}
