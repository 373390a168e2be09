// SQLite, with owned handles. Every failure is thrown as a TStoreError.
#pragma once

#include "platform/rest/Json.h"

#include <sqlite3.h>

#include <memory>
#include <stdexcept>
#include <vector>

// In bytes. The store takes no larger row, so that it can read back whatever it has taken.
inline constexpr int LargestRow = 1 << 20;

struct TStoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class TStatement {
public:
    // Exactly one statement.
    TStatement(sqlite3* database, std::string_view sql);

    // Starts the statement afresh. The texts must last until it has run.
    void Bind(const std::vector<TValue>& values);

    // True while there is a row.
    bool Step();

    int ColumnCount() const { return sqlite3_column_count(FHandle.get()); }
    std::string_view ColumnName(int column) const { return sqlite3_column_name(FHandle.get(), column); }
    // Empty for a column that is no table's.
    std::string_view TableName(int column) const
    {
        const char* name = sqlite3_column_table_name(FHandle.get(), column);
        return name ? name : "";
    }
    TValue Column(int column) const;

private:
    std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> FHandle{nullptr, sqlite3_finalize};
};

// One connection, for one thread at a time.
class TDatabase {
public:
    TDatabase(const std::string& file, int openFlags);

    sqlite3* Handle() const { return FHandle.get(); }
    TStatement Prepare(std::string_view sql) const { return {Handle(), sql}; }

    // Gives the number of rows that a write changed.
    int Run(std::string_view sql, const std::vector<TValue>& values = {}) const;

    // Stores all that `work` writes or, when it throws, nothing.
    void Transact(const std::function<void()>& work) const;

    // Of a file in WAL mode, in a mode of sqlite3_wal_checkpoint_v2, waiting for no read that uses the log. False where
    // one did, or the checkpoint failed otherwise.
    bool Checkpoint(int mode) const;

private:
    std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)> FHandle{nullptr, sqlite3_close_v2};
};

// The name under which SQLite opens the file: whole, with links followed and "." and ".." taken out. Its log, shared
// memory and journal are named after it.
std::string SqliteName(const std::string& file);

// Tells other processes that a database is in use, under whichever name they reach it, for as long as it lives: it
// locks the file and, once SQLite has made them, its log and shared memory, each under the name that SQLite gives it.
// Names are not files: a hard link, a symlink or another spelling reach one file, and SQLite names the log and the
// shared memory after the file that a symlink leads to. So a second process that opened a database in use under
// another name, or its log as a database, or a database whose log or shared memory is not the one in use with it,
// would keep one of its own for it, and one of the two would lose what it wrote. Where the system cannot lock the
// files, it warns on stderr that it cannot tell, and claims nothing. On Windows it claims nothing as yet.
class TDatabaseClaim {
public:
    // Throws where the file is in use under another name, as a database or as the log of one, where its log or
    // shared memory is in use without it or it without them, where another program locks one of them, and for a
    // file that is not a plain one, such as a FIFO, a device or a folder.
    explicit TDatabaseClaim(const std::string& file);
    TDatabaseClaim(const TDatabaseClaim&) = delete;
    TDatabaseClaim& operator=(const TDatabaseClaim&) = delete;
    ~TDatabaseClaim();

    // Once SQLite has made the log and the shared memory.
    void ClaimLog();

private:
    std::string FFile;            // as SQLite names it
    int FFiles[3] = {-1, -1, -1}; // the database, its log and its shared memory
};

// Throws for the name of a file that SQLite keeps beside a database, named after it: its log, shared memory or
// journal. Taken for a database, such a file would be written over, or by two servers at once, and the records that
// it holds for its own database lost.
void RefuseJournalFile(const std::string& file);

// Throws where the database is missing but a file that SQLite kept beside it is left, and says what to do. A database
// made there would take that log for its own, and SQLite would replay into it the pages of another.
void RefuseLeftJournal(const std::string& file);

// A whole and consistent copy of a database that may be in use, made from one moment of it while writes go on, and
// readable by its owner only. An older copy is replaced only once the new one is complete and on disk. Refuses to
// replace any file that a database uses, nor one that is in use, nor one that is not a plain file. Removes the parts
// that an earlier backup onto the same copy left where it was cut off.
void BackUpDatabase(const std::string& file, const std::string& copy);
