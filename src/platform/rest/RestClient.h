// The client's side of the record protocol: reads, writes, batches and service calls. Every call blocks.
#pragma once

#include "platform/rest/Sql.h"
#include "platform/rest/Tables.h"
#include "platform/rest/TimeLog.h"
#include "platform/rest/Transport.h"

#include <QJsonArray>

#include <memory>

// Writes that go in one request and are stored together or not at all. An entry takes its row's values when it is
// added. `columns` is a comma-separated list; an update also stamps the row's modification time.
class TRestBatch {
public:
    template <class T>
    void Add(const T& row)
    {
        AppendAdd(T::Table(), row);
    }

    template <class T>
    void Update(const T& row, std::string_view columns)
    {
        AppendUpdate(T::Table(), row, columns);
    }

    template <class T>
    void Delete(TID id)
    {
        AppendEntry("DELETE", T::Table(), std::to_string(id));
    }

private:
    friend class TRestClient;

    TRestBatch(const TOrmTable* table, TTimeLog now) : FTable(table), FNow(now) {}
    void AppendAdd(const TOrmTable& table, const TOrm& row);
    void AppendUpdate(const TOrmTable& table, const TOrm& row, std::string_view columns);
    void AppendEntry(std::string_view verb, const TOrmTable& table, const std::string& data);

    const TOrmTable* FTable;
    TTimeLog FNow;
    std::string FEntries;
    std::vector<bool> FIsAdd;
};

class TRestClient {
public:
    TRestClient(const TOrmModel& model, std::unique_ptr<ITransport> transport);

    // Takes the server's clock, by which rows are stamped, and makes sure that it offers these services.
    TStatus Connect(const std::vector<std::string_view>& services);

    // `where` is a condition with "?" for each value, an ORDER BY clause, both, or empty.
    template <class T>
    TResult<std::vector<T>> RetrieveList(std::string_view where = {}, const TBoundValues& values = {})
    {
        return ExecuteList<T>(SelectText(T::Table(), BindValues(where, values)), FieldsWithID(T::Table()));
    }

    // Nothing, which is no failure, when no row matches.
    template <class T>
    TResult<std::optional<T>> Retrieve(const std::string& where, const TBoundValues& values)
    {
        auto rows = RetrieveList<T>(where + " LIMIT 1", values);
        if (!rows)
            return rows.Failure();
        return rows->empty() ? std::nullopt : std::optional(std::move(rows->front()));
    }

    // Raw SQL: each column goes into the field at its position.
    template <class T>
    TResult<std::vector<T>> ExecuteList(const std::string& sql, const TOrmFields& fields)
    {
        std::vector<T> rows;
        const TRowTarget target{[&](size_t count) { rows.reserve(count); },
                                [&]() -> TRow& { return rows.emplace_back(); }};
        if (const TStatus read = Select(sql, fields, target); !read)
            return read.Failure();
        return rows;
    }

    template <class T>
    TResult<TID> Add(const T& row)
    {
        return AddRow(T::Table(), row);
    }

    // Writes the comma-separated columns, or all of them.
    template <class T>
    TStatus Update(const T& row, std::string_view columns = {})
    {
        return UpdateRow(T::Table(), row, columns);
    }

    template <class T>
    TStatus Delete(TID id)
    {
        return DeleteRow(T::Table(), id);
    }

    // With no table, each entry names its own.
    TRestBatch NewBatch(const TOrmTable* table) const { return {table, ServerTime()}; }

    // Gives the IDs of the rows added, in order.
    TResult<std::vector<TID>> Send(const TRestBatch& batch);

    // Gives the method's outputs, followed by its result. With `leftOut`, a text that is not UTF-8 in a list of texts,
    // which a server may pass on as another tool stored it, is left out of that list and noted there, rather than
    // making the answer bad.
    TResult<QJsonArray> CallService(std::string_view method, const QJsonArray& inputs, TEffect effect = TEffect::Reads,
                                    std::vector<TForeignText>* leftOut = nullptr);

private:
    static std::string SelectText(const TOrmTable& table, const std::string& where);
    static TOrmFields FieldsWithID(const TOrmTable& table);

    TTimeLog ServerTime() const;
    TResult<TAnswer> Request(std::string method, std::string_view resource, std::string body, TEffect effect,
                             int expectedStatus = 200);
    TStatus Select(const std::string& sql, const TOrmFields& fields, const TRowTarget& target);
    TResult<TID> AddRow(const TOrmTable& table, const TOrm& row);
    TStatus UpdateRow(const TOrmTable& table, const TOrm& row, std::string_view columns);
    TStatus DeleteRow(const TOrmTable& table, TID id);

    std::string FRoot;
    std::unique_ptr<ITransport> FTransport;
    qint64 FClockOffset = 0; // seconds that the server's clock is ahead of our UTC
};

// For a write whose answer was lost or garbled: adds that the user cannot tell whether it was stored.
TFailure OutcomeUnknown(TFailure failure);
