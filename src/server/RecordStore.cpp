/*
 * Answers the requests of the record protocol from one SQLite file. Exchange passes a request to
 * Route, which picks a read, a service or a write by method and path, and turns what is thrown
 * into a refusal. Reads enter the writer's gate and then borrow one of a fixed set of connections,
 * which the deleter of TLentReader gives back; record writes and batches go through the one
 * FWriter. Waits sorts requests without running them, so its cases must change along with Route's.
 */
#include "server/RecordStore.h"

#include "platform/base/Text.h"
#include "platform/rest/TimeLog.h"
#include "server/StoreServices.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace {

// SQLite in WAL mode lets each read its own snapshot, whatever the writer does. One address may have all but one, so
// colleagues behind one address load nearly as fast as from as many machines. More readers would mostly share the
// same cores and the same limit of SQLite's memory.
constexpr int ReaderCount = 6;

// A service takes a few small inputs; a larger body would only take memory while it is parsed.
constexpr size_t LargestServiceInputs = 4096;

TAnswer JsonAnswer(int status, const QJsonObject& object)
{
    return {status, QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString()};
}

TAnswer Refusal(int status, const char* reason)
{
    return JsonAnswer(status, {{"errorCode", status}, {"errorText", reason}});
}

} // namespace

TResult<std::unique_ptr<TRecordStore>> TRecordStore::Open(const std::string& file, const TOrmModel& model,
                                                          const TQueryLimits& limits)
{
    try {
        RefuseJournalFile(file); // also under another spelling, such as with a slash at its end
        RefuseLeftJournal(file); // before the writer makes a missing database
        return std::unique_ptr<TRecordStore>(new TRecordStore(file, model, limits));
    } catch (const TStoreError& error) {
        return TFailure{TFailureKind::Unreachable,
                        fmt::format("The database \"{}\" cannot be opened: {}", file, error.what())};
    }
}

TRecordStore::TRecordStore(const std::string& file, const TOrmModel& model, const TQueryLimits& limits)
    : FFile(file), FModel(model), FWriter(file, model)
{
    // FIdleReaders points at the readers themselves, which stay in place when FReaders grows and
    // moves its unique_ptrs.
    for (int reader = 0; reader < ReaderCount; ++reader)
        FIdleReaders.push_back(FReaders.emplace_back(std::make_unique<TStoreReader>(file, limits)).get());
}

TRecordStore::TLentReader TRecordStore::LendReader(const TRequest& request)
{
    // Entered before the mutex is taken, so that a request held up at the gate keeps no other
    // thread from returning a reader.
    const TReadGate::TTicket ticket = FWriter.Reads().Enter(request.Abandoned);
    std::unique_lock lock(FReadersMutex);
    FReaderReturned.wait(lock, [&] { return !FIdleReaders.empty(); });
    TStoreReader* reader = FIdleReaders.back();
    FIdleReaders.pop_back();
    reader->Watch(request.Abandoned);
    return TLentReader(reader, {this, ticket});
}

void TRecordStore::TReturnReader::operator()(TStoreReader* reader) const
{
    // The flag came with a request that may soon be gone, so the reader must forget it before
    // another thread can borrow the reader.
    reader->Watch(nullptr);
    {
        const std::scoped_lock lock(Store->FReadersMutex);
        Store->FIdleReaders.push_back(reader);
    }
    Store->FReaderReturned.notify_one();
    Store->FWriter.Reads().Leave(Ticket);
}

void TRecordStore::StopReads()
{
    // Goes over FReaders, not the idle ones, since the reads to end run on those lent out. The
    // list does not change after the constructor, so no lock is needed.
    for (const auto& reader : FReaders)
        reader->Interrupt();
}

TResult<TAnswer> TRecordStore::Exchange(const TRequest& request)
{
    try {
        return Route(request);
    } catch (const TUnavailableError& error) {
        return Refusal(503, error.what());
    } catch (const std::exception& error) { // ours, or the JSON parser's
        return Refusal(request.Path.ends_with("/Batch") ? 500 : 400, error.what());
    }
}

TWait TRecordStore::Waits(const TRequest& request) const
{
    const TTexts steps = Split(request.Path, "/");
    const std::string resource = steps.size() == 2 ? steps[1] : "";
    if (steps.size() == 1 && request.Method == "GET")
        return TWait::Reader;
    if (resource == "timestamp" && request.Method == "GET")
        return TWait::Nothing;
    if (steps.size() == 2 && request.Method == "POST" && !FModel.Find(resource))
        return ServiceWaits(resource);
    // Whatever is left counts as a write, even a path that Route will refuse.
    return TWait::Writer;
}

TAnswer TRecordStore::Route(const TRequest& request)
{
    const auto& [method, path, body, effect, held, abandoned] = request;
    const TTexts steps = Split(path, "/");
    if (steps.empty() || steps.size() > 3 || steps[0] != FModel.Root)
        return Refusal(400, "Invalid URI");
    const std::string resource = steps.size() > 1 ? steps[1] : "";
    const TOrmTable* table = FModel.Find(resource);

    if (steps.size() < 3) {
        // The body is the SQL. The lent reader is a temporary, so it goes back as soon as the text
        // is made, not when the answer is sent.
        if (method == "GET" && resource.empty())
            return {200, LendReader(request)->Select(body, 1000, held)};
        if (method == "GET" && resource == "timestamp")
            return {200, std::to_string(PackTime(QDateTime::currentDateTimeUtc()))};
        if (method == "POST" && !table)
            return CallService(resource, request);
    }

    // Locked only from here on, so that the reads, the timestamp and the services above do not
    // wait while a large write is parsed.
    const std::scoped_lock lock(FParsing); // and writes one after another anyway
    if (steps.size() < 3) {
        if (method == "PUT" && resource == "Batch")
            return RunBatch(nullptr, body);
        if (method == "POST" && table)
            return {201, {}, fmt::format("{}/{}", table->Name, FWriter.Add(*table, body))};
    } else if (table) {
        // What is not a number becomes 0, which no branch below accepts: DELETE with "abc" or "0"
        // ends as an invalid URI.
        const TID id = ParseWholeNumber(steps[2]).value_or(0);
        if (method == "PUT" && steps[2] == "Batch")
            return RunBatch(table, body);
        if (method == "PUT" && id > 0) {
            FWriter.Update(*table, id, body);
            return {200};
        }
        if (method == "DELETE" && id > 0) {
            FWriter.Delete(*table, id);
            return {200};
        }
    }
    return Refusal(400, "Invalid URI");
}

TAnswer TRecordStore::CallService(std::string_view method, const TRequest& request)
{
    if (request.Body.size() > LargestServiceInputs)
        return Refusal(400, "The arguments are too long");
    const QJsonDocument inputs = QJsonDocument::fromJson(QByteArray::fromStdString(request.Body));
    // Malformed JSON gives a null document, so it is refused here too, like an object.
    if (!inputs.isArray())
        return Refusal(400, "An array of arguments expected");
    // Without a read to make, no connection is taken from those who need one. A unique_ptr does
    // not call its deleter on null, so the ticket 0 never reaches the gate.
    const TLentReader reader =
        ServiceWaits(method) == TWait::Reader ? LendReader(request) : TLentReader(nullptr, {this});
    return {200, RunService(method, inputs.array(), reader.get(), FWriter)};
}

TAnswer TRecordStore::RunBatch(const TOrmTable* table, const std::string& body)
{
    const std::vector<TID> results = FWriter.Batch(table, body);
    // Results 200 and 200 are shortened to ["OK"], while 57 and 200 give [57,200]. An empty batch
    // also gives ["OK"].
    if (std::ranges::all_of(results, [](TID result) { return result == 200; }))
        return {200, R"(["OK"])"};
    return {200, fmt::format("[{}]", fmt::join(results, ","))};
}
