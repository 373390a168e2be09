#include "server/StoreWriter.h"

#include "platform/rest/JsonReader.h"
#include "platform/rest/Transport.h"

#include <QFile>
#include <fmt/format.h>

#include <algorithm>
#include <map>

using namespace simdjson;

namespace {

// What the client's queries look up and order by.
constexpr std::string_view Indexes[] = {
    "TrafficBySite ON Traffic(SiteID)",
    "NodeBySite ON Node(SiteID)",
    "PortBySite ON Port(SiteID, NodeID, SubShelf, PortNo)",
    "PortByTraffic ON Port(SiteID, TrafficID)",
    "PortByFibre ON Port(NodeID, PortNo, PortType)",
    "PortByPatch ON Port(PatchedToID)",
};

std::string CreateTableText(const TOrmTable& table)
{
    // AUTOINCREMENT: an ID that a stale client still holds must never come to mean another row.
    std::string sql = fmt::format("CREATE TABLE IF NOT EXISTS {}(ID INTEGER PRIMARY KEY AUTOINCREMENT", table.Name);
    for (const TOrmField& field : table.Fields) {
        const char* type = field.Kind == TFieldKind::Text   ? "TEXT COLLATE NOCASE"
                           : field.Kind == TFieldKind::Real ? "REAL"
                                                            : "INTEGER";
        sql += fmt::format(",{} {}", field.Name, type);
    }
    return sql + ')';
}

// The records hold the password digests. SQLite gives its journal the permissions of the file.
const std::string& MadeIfMissing(const std::string& path)
{
    if (QFile file(QString::fromStdString(path)); !file.exists())
        file.open(QIODevice::Append, QFile::ReadOwner | QFile::WriteOwner); // a failure shows when SQLite opens it
    return path;
}

// A parser takes many times the size of what it parses, so a body is parsed a row at a time, and a row's JSON that is
// longer than any that the store takes is refused before it is parsed. Its texts may take six bytes for each of theirs.
constexpr size_t LongestRowJson = 8 * size_t(LargestRow);

dom::element Parse(dom::parser& parser, std::string_view json)
{
    if (json.size() > LongestRowJson)
        throw TStoreError("A text is too long: a row of more than 1 MB is refused");
    return parser.parse(json.data(), json.size());
}

constexpr std::string_view JsonSpace = " \t\n\r";

std::string_view WithoutSpace(std::string_view json)
{
    const size_t start = std::min(json.find_first_not_of(JsonSpace), json.size());
    return json.substr(start, json.find_last_not_of(JsonSpace) + 1 - start);
}

// A batch's array from its opening bracket on, without the closing one, or nothing for an empty array. It is the
// whole body, or the value of the table's key in {"Port":[…]}.
std::string_view BatchArray(std::string_view json, const TOrmTable* table)
{
    json = WithoutSpace(json);
    if (table) {
        const std::string key = fmt::format(R"("{}")", table->Name);
        const std::string_view inside =
            json.starts_with('{') && json.ends_with('}') ? WithoutSpace(json.substr(1, json.size() - 2)) : "";
        const std::string_view value = inside.starts_with(key) ? WithoutSpace(inside.substr(key.size())) : "";
        if (!value.starts_with(':'))
            throw TStoreError(fmt::format(R"(A batch of the table {0} is {{"{0}":[...]}})", table->Name));
        json = WithoutSpace(value.substr(1));
    }
    if (!json.starts_with('[') || !json.ends_with(']'))
        throw TStoreError("A batch is an array");
    json.remove_suffix(1);
    return WithoutSpace(json.substr(1)).empty() ? std::string_view() : json;
}

// Takes the next element of a JSON array off the front of `array`, which begins with the bracket or the comma before
// it. Looks inside the element only to find its end, minding texts and nested brackets: the parser checks the rest,
// and an array is whole JSON when each of its elements is.
std::string_view TakeElement(std::string_view& array)
{
    int depth = 0;
    size_t end = 1;
    for (; end < array.size(); ++end) {
        const char c = array[end];
        if (c == '"') { // a text, to its closing quote
            while (++end < array.size() && array[end] != '"') {
                if (array[end] == '\\')
                    ++end; // what it escapes
            }
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            --depth;
        } else if (c == ',' && depth == 0) {
            break;
        }
    }
    const std::string_view element = array.substr(1, end - 1);
    array.remove_prefix(std::min(end, array.size()));
    return element;
}

// A request's row. The names are the table's own, so they can be written into SQL.
struct TRowData {
    TID ID = 0;
    std::vector<std::string_view> Names;
    std::vector<TValue> Values;
};

TRowData ReadRow(const TOrmTable& table, dom::object object)
{
    TRowData row;
    for (const auto [key, element] : object) {
        if (key == "ID") {
            row.ID = std::int64_t(element);
            continue;
        }
        const TOrmField* field = table.Find(key);
        const TValue value = ReadValue(element);
        if (!field || !field->Accepts(value) || std::ranges::count(row.Names, key) > 0)
            throw TStoreError("Unknown column, or a value that does not fit it");
        row.Names.push_back(field->Name);
        row.Values.push_back(value);
    }
    if (row.Names.empty())
        throw TStoreError("No columns");
    return row;
}

// The row operations of one transaction; the entries of a batch mostly repeat one statement.
class TRowWriter {
public:
    explicit TRowWriter(const TDatabase& database) : FDatabase(database) {}

    TID Add(const TOrmTable& table, const TRowData& row)
    {
        const std::vector<char> marks(row.Names.size(), '?');
        Run(fmt::format("INSERT INTO {}({}) VALUES({})", table.Name, fmt::join(row.Names, ","), fmt::join(marks, ",")),
            row.Values);
        return sqlite3_last_insert_rowid(FDatabase.Handle());
    }

    void Update(const TOrmTable& table, TID id, TRowData row)
    {
        if (id < 1)
            throw TStoreError("No ID");
        row.Values.emplace_back(id);
        Run(fmt::format("UPDATE {} SET {}=? WHERE ID=?", table.Name, fmt::join(row.Names, "=?,")), row.Values);
    }

    void Delete(const TOrmTable& table, TID id) { Run(fmt::format("DELETE FROM {} WHERE ID=?", table.Name), {id}); }

    TID BatchEntry(std::string_view verb, const TOrmTable& table, dom::element data)
    {
        if (verb == "POST")
            return Add(table, ReadRow(table, data));
        if (verb == "PUT") {
            const TRowData row = ReadRow(table, data);
            Update(table, row.ID, row);
        } else if (verb == "DELETE") {
            Delete(table, std::int64_t(data));
        } else {
            throw TStoreError("Unknown batch entry");
        }
        return 200;
    }

private:
    void Run(const std::string& sql, const std::vector<TValue>& values)
    {
        TStatement& statement = FStatements.try_emplace(sql, FDatabase.Handle(), sql).first->second;
        statement.Bind(values);
        statement.Step();
    }

    const TDatabase& FDatabase;
    std::map<std::string, TStatement> FStatements;
};

// In pages of the log, each of a page of the file (4 KB). A checkpoint copies back what it can after each this many.
constexpr int UsualCheckpointPages = 1000;
// A log of this many is emptied: 16 MB, which is also what its file keeps when the log starts afresh.
constexpr int LargeLogPages = 4096;
// A log of this many is emptied even where that holds new reads back for as long as the longest read under way: 128 MB.
constexpr int HardLogPages = 32768;
// Once no write has come for this long, the log is emptied if no read uses it.
constexpr auto QuietTime = std::chrono::seconds(1);
// The longest that the gate holds new reads back, each time that it closes.
constexpr auto LongestHold = std::chrono::seconds(1);
// What another program's read keeps the log from starting afresh, the gate cannot end: it closes again only after this.
constexpr auto OtherReaderPause = std::chrono::seconds(10);
// How often the tidier looks whether it may try again.
constexpr auto RetryCheck = std::chrono::milliseconds(100);
// How often a read that waits at the gate looks whether its client has gone.
constexpr auto HangUpCheck = std::chrono::milliseconds(20);

} // namespace

TReadGate::TTicket TReadGate::Enter(const std::atomic<bool>* abandoned)
{
    std::unique_lock lock(FMutex);
    ++FWaiting;
    while (FClosed && !(abandoned && *abandoned))
        FChanged.wait_for(lock, HangUpCheck);
    --FWaiting;
    if (FClosed)
        throw TUnavailableError("The client has gone");
    ++FReading;
    const TTicket ticket = FClosings;
    if (CloseIfAsked())
        FChanged.notify_all();
    return ticket;
}

void TReadGate::Leave(TTicket ticket)
{
    {
        const std::scoped_lock lock(FMutex);
        --FReading;
        if (ticket < FClosings)
            --FEarlier;
        CloseIfAsked();
    }
    FChanged.notify_all();
}

bool TReadGate::CloseIfAsked()
{
    if (!FAsked || FClosed || FWaiting > 0 || (!*FAsked && FEarlier > 0))
        return false;
    FAsked.reset();
    FClosed = true;
    FClosedAt = std::chrono::steady_clock::now();
    ++FClosings;
    FEarlier = FReading;
    return true;
}

std::optional<std::chrono::steady_clock::time_point>
TReadGate::CloseWhenMay(bool untilAllEnd, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(FMutex);
    if (FClosed) { // for a commit that empties the log: once it opens the gate, the log is small
        FChanged.wait_until(lock, deadline, [&] { return !FClosed; });
        return std::nullopt;
    }
    FAsked = untilAllEnd;
    CloseIfAsked();
    FChanged.wait_until(lock, deadline, [&] { return !FAsked; });
    if (FAsked) {
        FAsked.reset();
        return std::nullopt;
    }
    return FClosedAt;
}

bool TReadGate::WaitUntilCleared(std::optional<std::chrono::steady_clock::time_point> deadline)
{
    std::unique_lock lock(FMutex);
    // Or until a commit has taken the moment that came, emptied the log and opened the gate meanwhile.
    const auto ended = [&] { return FReading == 0 || !FClosed; };
    if (deadline)
        FChanged.wait_until(lock, *deadline, ended);
    else
        FChanged.wait(lock, ended); // each read ends at its time limit
    return FClosed && FReading == 0;
}

bool TReadGate::TakeMoment()
{
    const std::scoped_lock lock(FMutex);
    if (!FClosed || FReading > 0 || FTaken)
        return false;
    FTaken = true;
    return true;
}

void TReadGate::WaitUntilOpen(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(FMutex);
    FChanged.wait_until(lock, deadline, [&] { return !FClosed; });
}

void TReadGate::Open()
{
    {
        const std::scoped_lock lock(FMutex);
        FClosed = false;
        FTaken = false;
    }
    FChanged.notify_all();
}

void TReadGate::OpenUnlessTaken()
{
    {
        const std::scoped_lock lock(FMutex);
        FClosed = FClosed && FTaken;
    }
    FChanged.notify_all();
}

TStoreWriter::TStoreWriter(const std::string& file, TOrmModel model)
    : FClaim(MadeIfMissing(file)), FDatabase(file, SQLITE_OPEN_READWRITE), FModel(std::move(model))
{
    sqlite3_limit(FDatabase.Handle(), SQLITE_LIMIT_LENGTH, LargestRow);
    FDatabase.Run("PRAGMA journal_mode=WAL");
    FDatabase.Run("PRAGMA synchronous=FULL");
    FDatabase.Run(fmt::format("PRAGMA journal_size_limit={}", LargeLogPages * 4096));
    FDatabase.Transact([&] {
        for (const TOrmTable* table : FModel.Tables)
            FDatabase.Run(CreateTableText(*table));
        for (const std::string_view index : Indexes)
            FDatabase.Run(fmt::format("CREATE INDEX IF NOT EXISTS {}", index));
    });
    FClaim.ClaimLog();
    sqlite3_wal_hook(FDatabase.Handle(), AfterCommit, this); // in place of SQLite's own checkpoints
    FTidier = std::thread(&TStoreWriter::Tidy, this);
}

TStoreWriter::~TStoreWriter()
{
    {
        const std::scoped_lock lock(FTidying);
        FStopping = true;
    }
    FWake.notify_one();
    FTidier.join();
}

// Called by SQLite after each commit, with the writer's mutex held. It waits for no read. While the gate holds reads
// back for the tidier and none is under way, this is the moment to empty the log.
int TStoreWriter::AfterCommit(void* writer, sqlite3*, const char*, int logPages)
{
    auto& self = *static_cast<TStoreWriter*>(writer);
    const std::scoped_lock lock(self.FTidying);
    self.FAwaitingCommit = false;
    const bool cleared = self.FReads.TakeMoment();
    if (cleared || (logPages >= LargeLogPages && !self.FLogLarge)) {
        const bool emptied = self.FDatabase.Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
        if (!emptied && cleared) // only another program's read can have kept it
            self.FNextTry = std::chrono::steady_clock::now() + OtherReaderPause;
        if (!emptied && !self.FLogLarge)
            self.FWake.notify_one(); // reads use it: the tidier has them end
        self.FLogLarge = !emptied;
        self.FLogPages = emptied ? 0 : logPages;
        if (cleared)
            self.FReads.Open();
    } else {
        self.FLogLarge = self.FLogLarge && logPages >= LargeLogPages; // it may have started afresh meanwhile
        self.FLogPages = logPages;
        if (logPages >= UsualCheckpointPages)
            self.FDatabase.Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
    }
    return SQLITE_OK; // a checkpoint that did not finish leaves the commit as it was
}

// With the writer's mutex held, before a write.
void TStoreWriter::Written()
{
    {
        const std::scoped_lock lock(FTidying);
        FWritten = true;
    }
    FWake.notify_one();
}

// It never waits for the writer's mutex, which a batch holds from its first commit to its last.
void TStoreWriter::Tidy()
{
    std::unique_lock lock(FTidying);
    while (!FStopping) {
        if (FLogLarge && FAwaitingCommit) { // or the writer to be free: a batch that fails commits nothing
            if (const std::unique_lock writing(FMutex, std::try_to_lock); writing)
                FAwaitingCommit = false;
            else
                FWake.wait_for(lock, RetryCheck);
            continue;
        }
        if (FLogLarge) {
            if (std::chrono::steady_clock::now() < FNextTry) {
                FWake.wait_for(lock, RetryCheck);
                continue;
            }
            const bool hard = FLogPages >= HardLogPages;
            lock.unlock();
            if (hard) { // copies back what it can, so that the gate is closed only for what is written from here on
                if (const std::unique_lock writing(FMutex, std::try_to_lock); writing)
                    FDatabase.Checkpoint(SQLITE_CHECKPOINT_PASSIVE);
            }
            if (const auto closed = FReads.CloseWhenMay(hard, std::chrono::steady_clock::now() + RetryCheck))
                EmptyLog(hard, *closed);
            lock.lock();
            continue;
        }
        if (!FWritten) {
            FWake.wait(lock);
            continue;
        }
        FWritten = false;
        if (FWake.wait_for(lock, QuietTime, [&] { return FStopping || FWritten || FLogLarge; }))
            continue;
        lock.unlock();
        bool emptied = false; // where a write has begun meanwhile, the writes have not paused
        if (const std::unique_lock writing(FMutex, std::try_to_lock); writing)
            emptied = FDatabase.Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
        lock.lock();
        FWritten = FWritten || !emptied; // where a read still uses the log: once more after a while
    }
}

// New reads wait from the closing, for at most LongestHold, or in a hard one for the reads under way and LongestHold
// more, and for nothing but those reads and the checkpoint. It takes the writer's mutex only if that is free: a busy
// writer empties the log after its next commit. Where the reads under way have not ended, the tidier tries again once
// they have.
void TStoreWriter::EmptyLog(bool hard, std::chrono::steady_clock::time_point closed)
{
    if (FReads.WaitUntilCleared(hard ? std::nullopt : std::optional(closed + LongestHold))) {
        const auto deadline = (hard ? std::chrono::steady_clock::now() : closed) + LongestHold;
        if (const std::unique_lock writing(FMutex, std::try_to_lock); !writing) {
            FReads.WaitUntilOpen(deadline); // opened by the writer's next commit, if it comes in time
            const std::scoped_lock lock(FTidying);
            FAwaitingCommit = true;       // unless it came: nothing can empty the log before it
        } else if (FReads.TakeMoment()) { // unless the writer's last commit has emptied the log
            const bool emptied = FDatabase.Checkpoint(SQLITE_CHECKPOINT_TRUNCATE);
            const std::scoped_lock lock(FTidying);
            FLogLarge = !emptied;
            if (emptied)
                FLogPages = 0;
            else // no read of ours uses it
                FNextTry = std::chrono::steady_clock::now() + OtherReaderPause;
            FReads.Open();
        }
    }
    FReads.OpenUnlessTaken(); // a commit that empties the log as the wait ends opens it when done
}

TID TStoreWriter::Add(const TOrmTable& table, const std::string& json)
{
    dom::parser parser;
    const TRowData row = ReadRow(table, Parse(parser, json));
    TID id = 0;
    Transact([&](const TDatabase& database) { id = TRowWriter(database).Add(table, row); });
    return id;
}

void TStoreWriter::Update(const TOrmTable& table, TID id, const std::string& json)
{
    dom::parser parser;
    const TRowData row = ReadRow(table, Parse(parser, json));
    Transact([&](const TDatabase& database) { TRowWriter(database).Update(table, id, row); });
}

void TStoreWriter::Delete(const TOrmTable& table, TID id)
{
    Transact([&](const TDatabase& database) { TRowWriter(database).Delete(table, id); });
}

std::vector<TID> TStoreWriter::Batch(const TOrmTable* table, const std::string& json)
{
    const std::string_view whole = BatchArray(json, table);
    std::string_view array = whole;
    dom::parser parser; // for one element at a time
    std::uint64_t perCommit = 0;
    std::string verb;
    const TOrmTable* target = nullptr;
    dom::element data;
    // Reads the next entry, and the settings before it. False at the end of the batch.
    const auto next = [&] {
        while (!array.empty()) {
            const dom::element word = Parse(parser, TakeElement(array));
            if (!word.is_string())
                throw TStoreError("A batch entry begins with its verb: POST, PUT or DELETE");
            verb = std::string_view(word);
            if (array.empty())
                throw TStoreError("A batch entry lacks its data");
            data = Parse(parser, TakeElement(array));
            if (verb == "automaticTransactionPerRow") {
                perCommit = std::uint64_t(data);
            } else if (verb != "options") { // a failure always ends the batch
                const size_t at = verb.find('@');
                target = at == verb.npos ? table : FModel.Find(std::string_view(verb).substr(at + 1));
                if (!target)
                    throw TStoreError("Unknown table");
                verb.resize(std::min(at, verb.size()));
                return true;
            }
        }
        return false;
    };

    // The count governs the whole batch, wherever it stands. Without one before the first entry, the batch is read
    // once before, to find it or, where there is none, since nothing written could then be taken back.
    bool read = next();
    if (perCommit == 0) {
        while (next()) {
        }
        const std::uint64_t found = perCommit;
        array = whole;
        read = next();
        perCommit = found;
    }

    // As an installation's server does: in order, with a commit after every so many entries, and none at all for 0.
    // A failure, or JSON that is not, rolls back only the entries since the last commit.
    std::vector<TID> results;
    const std::scoped_lock lock(FMutex);
    Written();
    TRowWriter writer(FDatabase);
    while (read || (read = next())) {
        const auto write = [&] {
            for (std::uint64_t written = 1; read; ++written) {
                results.push_back(writer.BatchEntry(verb, *target, data));
                read = written != perCommit && next();
            }
        };
        perCommit == 0 ? write() : FDatabase.Transact(write);
    }
    return results;
}

void TStoreWriter::Transact(const std::function<void(const TDatabase&)>& work)
{
    const std::scoped_lock lock(FMutex);
    Written();
    FDatabase.Transact([&] { work(FDatabase); });
}
