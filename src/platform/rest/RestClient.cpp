/*
 * Turns rows and SQL into requests to the record server and reads its answers back. Single writes,
 * batches, selects and service calls all pass through Request, which makes a failure of any
 * unexpected status. Rows become JSON in Members, stamped with ServerTime, so Connect belongs
 * before the first write: it sets FClockOffset, which is 0 until then. A batch only gathers text
 * until Send, which matches results to entries by position. Where a write may have been stored
 * without a usable answer, the failure goes through OutcomeUnknown.
 */
#include "platform/rest/RestClient.h"

#include "platform/base/Text.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The server commits after every so many entries, and a failure rolls back only those since, so a batch must name
// more than it can hold; 0 would mean no transaction at all. Without option 32 the server skips an entry that fails,
// keeps the others and still answers 200.
constexpr std::string_view BatchOptions = R"("automaticTransactionPerRow",2147483647,"options",32)";

// The members of a row's JSON object, for the fields that `wanted` picks.
template <class TWanted>
std::string Members(const TOrmTable& table, const TOrm& row, TTimeLog now, TWanted wanted)
{
    // No braces here, so that AppendUpdate can put the ID in front of the members within one
    // object.
    std::string json;
    for (const TOrmField& field : table.Fields) {
        if (!wanted(field))
            continue;
        json.append(json.empty() ? "\"" : ",\"").append(field.Name).append("\":");
        const bool stamped = field.Kind == TFieldKind::CreateTime || field.Kind == TFieldKind::ModTime;
        AppendJson(json, stamped ? TValue(now) : field.Get(row));
    }
    return json;
}

std::string AddObject(const TOrmTable& table, const TOrm& row, TTimeLog now)
{
    return '{' + Members(table, row, now, [](const TOrmField&) { return true; }) + '}';
}

// The modification time goes along whatever the list says, and the creation time never does, even
// when named. With an empty list IsAmong lets every other field through.
std::string UpdateMembers(const TOrmTable& table, const TOrm& row, TTimeLog now, std::string_view columns)
{
    // A misspelt column would otherwise be left out of the write without a word, in the optimised build.
    for (const std::string& name : Split(columns, ",")) {
        if (!table.Find(name))
            qFatal("The table %.*s has no column \"%s\"", int(table.Name.size()), table.Name.data(), name.c_str());
    }
    return Members(table, row, now, [&](const TOrmField& field) {
        return field.Kind == TFieldKind::ModTime || (field.Kind != TFieldKind::CreateTime && field.IsAmong(columns));
    });
}

// The first one that a SELECT names.
std::string_view TableOf(std::string_view sql)
{
    constexpr std::string_view from = " FROM ";
    const size_t at = sql.find(from);
    const std::string_view rest = at == sql.npos ? "" : sql.substr(at + from.size());
    // For "SELECT ID FROM Note WHERE ID=5" this gives "Note"; without " FROM " it gives an empty
    // name.
    return rest.substr(0, rest.find(' '));
}

QJsonDocument ParseJson(const std::string& json)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(json));
}

} // namespace

TFailure OutcomeUnknown(TFailure failure)
{
    failure.Message += "\nThe change may or may not have been stored. Refresh before you try again.";
    return failure;
}

void TRestBatch::AppendAdd(const TOrmTable& table, const TOrm& row)
{
    AppendEntry("POST", table, AddObject(table, row, FNow));
}

void TRestBatch::AppendUpdate(const TOrmTable& table, const TOrm& row, std::string_view columns)
{
    AppendEntry("PUT", table, fmt::format("{{\"ID\":{},{}}}", row.ID, UpdateMembers(table, row, FNow, columns)));
}

void TRestBatch::AppendEntry(std::string_view verb, const TOrmTable& table, const std::string& data)
{
    // The entries of a batch for one table name none, and the server would take this row as one of that table.
    if (FTable && FTable != &table) {
        qFatal("A batch for the table %.*s was given a row of %.*s", int(FTable->Name.size()), FTable->Name.data(),
               int(table.Name.size()), table.Name.data());
    }
    // Each entry brings its own leading comma, as BatchOptions stands before the first one in
    // Send: ,"PUT",{...} in a batch for one table, ,"PUT@Note",{...} otherwise.
    FEntries += FTable ? fmt::format(",\"{}\",{}", verb, data) : fmt::format(",\"{}@{}\",{}", verb, table.Name, data);
    FIsAdd.push_back(verb == "POST");
}

TRestClient::TRestClient(const TOrmModel& model, std::unique_ptr<ITransport> transport)
    : FRoot('/' + model.Root), FTransport(std::move(transport))
{
}

TStatus TRestClient::Connect(const std::vector<std::string_view>& services)
{
    const auto answer = Request("GET", "timestamp", {}, TEffect::Reads);
    if (!answer)
        return answer.Failure();
    const QDateTime serverTime = TimeLogToDateTime(ParseWholeNumber(answer->Body).value_or(0));
    if (!serverTime.isValid())
        return BadAnswer("it does not give its time");
    // Whole seconds: a server at 1000 while this machine is at 970 gives 30, which ServerTime adds
    // to each stamp.
    FClockOffset = serverTime.toSecsSinceEpoch() - QDateTime::currentSecsSinceEpoch();

    // The contract's hash depends on the server's own declarations, so any answer will do.
    for (const std::string_view service : services) {
        const auto contract = CallService(fmt::format("{}._contract_", service), {});
        // Only a refusal is read as a missing service; any other failure is passed on as it is.
        if (!contract && contract.Failure().Kind == TFailureKind::Refused)
            return Refused(fmt::format("The record server does not offer {}.", service));
        if (!contract)
            return contract.Failure();
    }
    return {};
}

TResult<std::vector<TID>> TRestClient::Send(const TRestBatch& batch)
{
    std::vector<TID> added;
    if (batch.FIsAdd.empty())
        return added;

    const std::string entries = fmt::format("[{}{}]", BatchOptions, batch.FEntries);
    const auto answer = batch.FTable
                            ? Request("PUT", fmt::format("{}/Batch", batch.FTable->Name),
                                      fmt::format("{{\"{}\":{}}}", batch.FTable->Name, entries), TEffect::Writes)
                            : Request("PUT", "Batch", entries, TEffect::Writes);
    if (!answer)
        return answer.Failure();

    const QJsonArray results = ParseJson(answer->Body).array();
    // The single text "OK" stands for a 200 for every row, so the number of results is then not
    // compared with that of the entries.
    const bool all200 = results == QJsonArray{"OK"};
    if (!all200 && size_t(results.size()) != batch.FIsAdd.size())
        return OutcomeUnknown(BadAnswer("it does not give a result for every row"));
    for (size_t i = 0; i < batch.FIsAdd.size(); ++i) {
        const qint64 result = all200 ? 200 : results[qsizetype(i)].toInteger();
        // An added row answers with its new ID, any other entry with 200. For an add and then an
        // update, [57,200] passes and gives the one ID 57, while [0,200] fails. A result that is
        // not a number reads as 0 and fails either way.
        if (batch.FIsAdd[i] ? result < 1 : result != 200)
            return OutcomeUnknown({TFailureKind::BadAnswer, "The record server did not accept every row."});
        if (batch.FIsAdd[i])
            added.push_back(result);
    }
    return added;
}

TResult<QJsonArray> TRestClient::CallService(std::string_view method, const QJsonArray& inputs, TEffect effect,
                                             std::vector<TForeignText>* leftOut)
{
    const auto answer =
        Request("POST", method, QJsonDocument(inputs).toJson(QJsonDocument::Compact).toStdString(), effect);
    if (!answer)
        return answer.Failure();
    // ParseJsonLeavingOut runs only when the caller gave a list and the body is not UTF-8.
    // Otherwise the list is not touched and may still hold the notes of an earlier call.
    const QJsonObject object = leftOut && !IsUtf8(answer->Body) ? ParseJsonLeavingOut(answer->Body, *leftOut).toObject()
                                                                : ParseJson(answer->Body).object();
    // A body that does not parse, or a result that is no array, ends up as an empty array and so
    // shares the failure below.
    const QJsonArray outputs = object.value("result").toArray();
    if (!outputs.isEmpty())
        return outputs;
    const TFailure failure = BadAnswer(fmt::format("{} gave no result", method));
    return effect == TEffect::Writes ? OutcomeUnknown(failure) : failure;
}

std::string TRestClient::SelectText(const TOrmTable& table, const std::string& where)
{
    std::string sql = "SELECT ID";
    for (const TOrmField& field : table.Fields)
        sql.append(",").append(field.Name);
    sql.append(" FROM ").append(table.Name);
    // A clause that starts with ORDER BY, in capitals and with no space before it, follows the
    // table name directly; anything else becomes the condition.
    if (!where.empty())
        sql.append(where.starts_with("ORDER BY") ? " " : " WHERE ").append(where);
    return sql;
}

TOrmFields TRestClient::FieldsWithID(const TOrmTable& table)
{
    TOrmFields fields = table.Fields;
    // The ID goes first because SelectText names it first and columns are matched to fields by
    // position. The insert is into a copy, so the table's own list stays without it.
    fields.insert(fields.begin(), Field<&TOrm::ID>("ID"));
    return fields;
}

TTimeLog TRestClient::ServerTime() const
{
    return PackTime(QDateTime::currentDateTimeUtc().addSecs(FClockOffset));
}

TResult<TAnswer> TRestClient::Request(std::string method, std::string_view resource, std::string body, TEffect effect,
                                      int expectedStatus)
{
    const std::string path = resource.empty() ? FRoot : fmt::format("{}/{}", FRoot, resource);
    auto answer = FTransport->Exchange({std::move(method), path, std::move(body), effect});
    // A write that got no answer may still have been carried out; a status other than the expected
    // one, below, counts as a plain refusal.
    if (!answer)
        return effect == TEffect::Writes ? OutcomeUnknown(answer.Failure()) : answer.Failure();
    if (answer->Status == expectedStatus)
        return answer;
    const QString reason = ParseJson(answer->Body).object().value("errorText").toString().left(200);
    return Refused(fmt::format("{} refused the request (status {}{}{}).", FTransport->Name(), answer->Status,
                               reason.isEmpty() ? "" : ": ", reason.toStdString()));
}

TStatus TRestClient::Select(const std::string& sql, const TOrmFields& fields, const TRowTarget& target)
{
    auto answer = Request("GET", {}, sql, TEffect::Reads);
    if (!answer)
        return answer.Failure();
    return ReadRows(std::move(answer->Body), TableOf(sql), fields, target);
}

TResult<TID> TRestClient::AddRow(const TOrmTable& table, const TOrm& row)
{
    const auto answer = Request("POST", table.Name, AddObject(table, row, ServerTime()), TEffect::Writes, 201);
    if (!answer)
        return answer.Failure();
    // "Note/57" gives 57. Without a slash rfind gives npos, and adding 1 wraps to 0, so the whole
    // text is tried.
    const TID id = ParseWholeNumber(answer->Location.substr(answer->Location.rfind('/') + 1)).value_or(0);
    if (id < 1)
        return OutcomeUnknown(BadAnswer("it does not name the new row"));
    return id;
}

TStatus TRestClient::UpdateRow(const TOrmTable& table, const TOrm& row, std::string_view columns)
{
    const std::string object = '{' + UpdateMembers(table, row, ServerTime(), columns) + '}';
    // The ID travels in the path here, not in the object as in a batch, and the caller learns only
    // success or failure.
    return Request("PUT", fmt::format("{}/{}", table.Name, row.ID), object, TEffect::Writes).Status();
}

TStatus TRestClient::DeleteRow(const TOrmTable& table, TID id)
{
    return Request("DELETE", fmt::format("{}/{}", table.Name, id), {}, TEffect::Writes).Status();
}
