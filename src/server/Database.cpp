#include "server/Database.h"

#include "server/Collation.h"
#include "server/SqliteMemory.h"

#include <fmt/format.h>

#include <QScopeGuard>
#include <QString>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>
#include <filesystem>

#ifdef _WIN32
#include <io.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

constexpr int LockWaitMilliseconds = 10'000;

// What SQLite keeps beside a database, in files named after it.
constexpr std::pair<std::string_view, std::string_view> JournalFiles[] = {
    {"-wal", "log"},
    {"-shm", "shared memory"},
    {"-journal", "journal"},
};

// The system's reason for the last failure of the database's file or of its journal, where SQLite noted one.
int FileFault(sqlite3* database)
{
    int fault = sqlite3_system_errno(database); // often lost by the time that SQLite notes it
    sqlite3_file* journal = nullptr;
    if (fault == 0 && sqlite3_file_control(database, "main", SQLITE_FCNTL_JOURNAL_POINTER, &journal) == SQLITE_OK &&
        journal && journal->pMethods)
        journal->pMethods->xFileControl(journal, SQLITE_FCNTL_LAST_ERRNO, &fault);
    if (fault == 0)
        sqlite3_file_control(database, "main", SQLITE_FCNTL_LAST_ERRNO, &fault);
    return fault;
}

TStoreError LastError(sqlite3* database)
{
    const int code = sqlite3_errcode(database) & 0xFF; // the primary code of an extended one
    if (code == SQLITE_TOOBIG)
        return TStoreError("A text is too long");
    // SQLite's own words, such as "database or disk is full", leave out the system's reason. SQLite calls a disk full
    // that took less than was written, which has no reason of its own.
    const int fault = code == SQLITE_FULL                               ? ENOSPC
                      : code == SQLITE_IOERR || code == SQLITE_CANTOPEN ? FileFault(database)
                                                                        : 0;
    if (fault != 0)
        return TStoreError(fmt::format("{}: {}", sqlite3_errmsg(database), std::strerror(fault)));
    return TStoreError(sqlite3_errmsg(database));
}

#ifndef _WIN32
// Any other process's claim, or one of this process's own: a lock of this descriptor would wait for it.
bool IsClaimed(int file)
{
    if (flock(file, LOCK_EX | LOCK_NB) == 0) {
        flock(file, LOCK_UN);
        return false;
    }
    return errno == EWOULDBLOCK;
}

// The descriptor, or -1 where the file cannot be opened.
int OpenToClaim(const std::string& file)
{
    return open(file.c_str(), O_RDONLY | O_CLOEXEC);
}

// One opened only to be looked at.
struct TOpened {
    explicit TOpened(const std::string& file) : Handle(OpenToClaim(file)) {}
    TOpened(const TOpened&) = delete;
    TOpened& operator=(const TOpened&) = delete;
    ~TOpened()
    {
        if (Handle >= 0)
            close(Handle);
    }
    bool IsClaimed() const { return Handle >= 0 && ::IsClaimed(Handle); }

    const int Handle;
};

// Where the file is in use, so is its log under the same name, unless the file is another name of a database in use or
// the log of one.
void RefuseOtherNameOfClaimed(const std::string& file, int opened)
{
    if (opened >= 0 && IsClaimed(opened) && !TOpened(file + "-wal").IsClaimed())
        throw TStoreError(fmt::format("{} is in use under another name, as a database or as the log of one. Use the "
                                      "name under which it is in use.",
                                      file));
}
#endif

} // namespace

TStatement::TStatement(sqlite3* database, std::string_view sql)
{
    sqlite3_stmt* handle = nullptr;
    const char* rest = nullptr;
    const int code = sqlite3_prepare_v2(database, sql.data(), int(sql.size()), &handle, &rest);
    FHandle.reset(handle);
    if (code != SQLITE_OK)
        throw LastError(database);
    if (!handle || sql.find_first_not_of(" \t\r\n;", size_t(rest - sql.data())) != sql.npos)
        throw TStoreError("One statement expected");
}

void TStatement::Bind(const std::vector<TValue>& values)
{
    sqlite3_stmt* handle = FHandle.get();
    sqlite3_reset(handle);
    if (int(values.size()) != sqlite3_bind_parameter_count(handle))
        throw TStoreError("The bound values do not match the statement");
    int index = 0;
    for (const TValue& value : values) {
        int code = SQLITE_OK;
        ++index;
        if (const auto* whole = std::get_if<std::int64_t>(&value))
            code = sqlite3_bind_int64(handle, index, *whole);
        else if (const auto* real = std::get_if<double>(&value))
            code = sqlite3_bind_double(handle, index, *real);
        else if (const auto* text = std::get_if<std::string_view>(&value))
            code = sqlite3_bind_text(handle, index, text->data(), int(text->size()), SQLITE_STATIC);
        else
            code = sqlite3_bind_null(handle, index);
        if (code != SQLITE_OK)
            throw LastError(sqlite3_db_handle(handle));
    }
}

bool TStatement::Step()
{
    const int code = sqlite3_step(FHandle.get());
    if (code != SQLITE_ROW && code != SQLITE_DONE)
        throw LastError(sqlite3_db_handle(FHandle.get()));
    return code == SQLITE_ROW;
}

TValue TStatement::Column(int column) const
{
    sqlite3_value* value = sqlite3_column_value(FHandle.get(), column);
    switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
        return std::int64_t(sqlite3_value_int64(value));
    case SQLITE_FLOAT:
        return sqlite3_value_double(value);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
        return std::string_view(text, size_t(sqlite3_value_bytes(value)));
    }
    default:
        return {};
    }
}

TDatabase::TDatabase(const std::string& file, int openFlags)
{
    ConfigureSqlite();
    sqlite3* handle = nullptr;
    const int code = sqlite3_open_v2(file.c_str(), &handle, openFlags | SQLITE_OPEN_NOMUTEX, nullptr);
    FHandle.reset(handle);
    if (code != SQLITE_OK)
        throw TStoreError(sqlite3_errstr(code));
    sqlite3_busy_timeout(handle, LockWaitMilliseconds);
    // An installation's files can be read and written only where every connection has it.
    if (sqlite3_create_collation(handle, "SYSTEMNOCASE", SQLITE_UTF8, nullptr, CompareWithoutCase) != SQLITE_OK)
        throw LastError(handle);
}

int TDatabase::Run(std::string_view sql, const std::vector<TValue>& values) const
{
    TStatement statement = Prepare(sql);
    statement.Bind(values);
    while (statement.Step()) {
    }
    return sqlite3_changes(Handle());
}

bool TDatabase::Checkpoint(int mode) const
{
    sqlite3_busy_timeout(Handle(), 0);
    const int code = sqlite3_wal_checkpoint_v2(Handle(), "main", mode, nullptr, nullptr);
    sqlite3_busy_timeout(Handle(), LockWaitMilliseconds);
    return code == SQLITE_OK;
}

void TDatabase::Transact(const std::function<void()>& work) const
{
    Run("BEGIN IMMEDIATE");
    try {
        work();
        Run("COMMIT");
    } catch (...) {
        sqlite3_exec(Handle(), "ROLLBACK", nullptr, nullptr, nullptr); // fails if SQLite has rolled back already
        throw;
    }
}

std::string SqliteName(const std::string& file)
{
    ConfigureSqlite();
    sqlite3_vfs* system = sqlite3_vfs_find(nullptr);
    std::string name(size_t(system->mxPathname) + 1, '\0');
    if (system->xFullPathname(system, file.c_str(), int(name.size()), name.data()) != SQLITE_OK)
        return file; // SQLite then fails to open it, and says why
    name.resize(std::strlen(name.c_str()));
    return name;
}

// Closing any descriptor of a file drops the locks that SQLite holds on it for this process, so the claim is made
// before the store's connections and ends after them.
TDatabaseClaim::TDatabaseClaim(const std::string& file) : FFile(SqliteName(file))
{
#ifndef _WIN32
    FDatabase = OpenToClaim(FFile);
    try {
        RefuseOtherNameOfClaimed(FFile, FDatabase);
    } catch (...) {
        close(FDatabase);
        throw;
    }
    if (FDatabase >= 0)
        flock(FDatabase, LOCK_SH);
#endif
}

TDatabaseClaim::~TDatabaseClaim()
{
#ifndef _WIN32
    for (const int file : {FDatabase, FLog}) {
        if (file >= 0)
            close(file);
    }
#endif
}

void TDatabaseClaim::ClaimLog()
{
#ifndef _WIN32
    FLog = OpenToClaim(FFile + "-wal");
    if (FLog >= 0)
        flock(FLog, LOCK_SH);
#endif
}

void RefuseJournalFile(const std::string& file)
{
    std::error_code missing;
    const std::string reached = std::filesystem::weakly_canonical(file, missing).string(); // through a link
    for (const auto& [suffix, kind] : JournalFiles) {
        for (const std::string& name : {file, reached}) {
            if (name.ends_with(suffix))
                throw TStoreError(
                    fmt::format("{} is not a database but the {} that SQLite keeps beside the database {}", file, kind,
                                name.substr(0, name.size() - suffix.size())));
        }
    }
}

void BackUpDatabase(const std::string& file, const std::string& copy)
{
    RefuseJournalFile(file);
    RefuseJournalFile(copy);
    const std::filesystem::path target = std::filesystem::absolute(copy);
    std::error_code unknown;
    if (!std::filesystem::is_regular_file(file, unknown))
        throw TStoreError(fmt::format("{} is not a database", file));
    // Its server would go on writing what is no longer its file, and lose what it writes.
    if (std::filesystem::equivalent(target, file, unknown))
        throw TStoreError(fmt::format("{} is the database itself", copy));
    for (const auto& [suffix, kind] : JournalFiles) {
        if (std::filesystem::equivalent(target, file + std::string(suffix), unknown))
            throw TStoreError(fmt::format("{} is the {} of the database, {}{}", copy, kind, file, suffix));
        // Replacing the copy would take it from under its server, or leave that file to be replayed onto the new one.
        if (std::filesystem::exists(target.string() + std::string(suffix), unknown))
            throw TStoreError(
                fmt::format("{} is a database in use, or one whose {} was left behind: {}{} lies beside it", copy, kind,
                            copy, suffix));
    }
#ifndef _WIN32
    const std::string name = SqliteName(file);
    RefuseOtherNameOfClaimed(name, TOpened(name).Handle); // its copy would lack what the log holds
    if (TOpened(copy).IsClaimed())                        // also through a link
        throw TStoreError(fmt::format("{} is in use, as a database or as the log of one", copy));
#endif
    QTemporaryFile part(QString::fromStdString((target.parent_path() / ("." + target.filename().string())).string()) +
                        ".XXXXXX"); // for its owner only
    if (!part.open())
        throw TStoreError(fmt::format("Cannot make a file beside {}: {}", copy, part.errorString().toStdString()));
    const TDatabase source(file, SQLITE_OPEN_READONLY);
    const std::string partName = part.fileName().toStdString();
    // Where the copy fails, SQLite may leave the journal of its part behind, which would be of no use to anyone.
    const auto leaveNoJournal = qScopeGuard([&] {
        std::error_code missing;
        std::filesystem::remove(partName + "-journal", missing);
    });
    source.Run("VACUUM INTO ?", {std::string_view(partName)});
#ifdef _WIN32
    const bool onDisk = _commit(part.handle()) == 0;
#else
    const bool onDisk = fsync(part.handle()) == 0;
#endif
    if (!onDisk)
        throw TStoreError(fmt::format("Cannot write {}: {}", copy, std::strerror(errno)));
    std::error_code failed;
    std::filesystem::rename(partName, target, failed);
    if (failed)
        throw TStoreError(fmt::format("Cannot write {}: {}", copy, failed.message()));
    part.setAutoRemove(false);
#ifndef _WIN32
    // The new name is on disk only once its folder is: until then a power cut could leave the older copy, or none.
    const int folder = open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    const bool named = folder >= 0 && fsync(folder) == 0;
    const int fault = errno;
    if (folder >= 0)
        close(folder);
    if (!named)
        throw TStoreError(fmt::format("Cannot write {}: {}", copy, std::strerror(fault)));
#endif
}
