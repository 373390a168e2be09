// Makes the tables and carries out the writes that clients send. Each call is one transaction, but a batch.
#pragma once

#include "platform/rest/Orm.h"
#include "server/Database.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Lets reads start, or holds new ones back for a moment until those under way have ended. SQLite can start its log
// afresh only at a moment when no read uses it, and under reads that overlap without end there is none unless it is
// made.
class TReadGate {
public:
    using TTicket = std::uint64_t;

    // Waits while the gate is closed. Throws once `abandoned` turns true meanwhile: its client has gone.
    TTicket Enter(const std::atomic<bool>* abandoned);
    void Leave(TTicket ticket);

    // Holds new reads back, and waits until those under way have ended, but not past the deadline. True when they have.
    bool CloseAndClear(std::chrono::steady_clock::time_point deadline);
    // Closed, with no read under way: nothing reads the log.
    bool Cleared() const;
    // Waits until the gate is open, but not past the deadline.
    void WaitUntilOpen(std::chrono::steady_clock::time_point deadline);
    void Open();

    // The reads that were under way when it last closed have all ended, and those that waited have entered: so no read
    // waits for more than one closing.
    bool MayClose() const;

private:
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    bool FClosed = false;
    int FReading = 0;
    int FEarlier = 0;      // of those, the ones that entered before it last closed
    int FWaiting = 0;      // to enter
    TTicket FClosings = 0; // a read's ticket: how often it had closed before the read entered
};

class TStoreWriter {
public:
    TStoreWriter(const std::string& file, TOrmModel model);
    ~TStoreWriter();

    // Every read of the file enters it first and leaves it when done.
    TReadGate& Reads() { return FReads; }

    TID Add(const TOrmTable& table, const std::string& json);
    void Update(const TOrmTable& table, TID id, const std::string& json);
    void Delete(const TOrmTable& table, TID id);

    // With no table, each entry names its own. Gives the new ID for each add and 200 for any other entry. Reads and
    // writes one entry at a time, committing after every so many as the batch asks; when one fails, or what follows
    // it is not JSON, keeps only those committed before. A batch without transactions is read whole first, and
    // writes nothing unless all of it is JSON.
    std::vector<TID> Batch(const TOrmTable* table, const std::string& json);

    // For the services, which write SQL of their own.
    void Transact(const std::function<void(const TDatabase&)>& work);

private:
    static int AfterCommit(void* writer, sqlite3* database, const char* name, int logPages);
    void Written();
    void Tidy();
    // Without the mutex.
    void EmptyLog();

    std::mutex FMutex;
    TDatabaseClaim FClaim; // before the connection, and after it
    TDatabase FDatabase;
    TOrmModel FModel;

    // SQLite's own checkpoints copy the log back into the file only up to the oldest snapshot that a read still uses,
    // and start it afresh only when no read uses it at all: under reads that never pause, it grows without end. So
    // a large log is emptied after a commit where no read uses it, and else by the tidier, which holds new reads
    // back for at most a second until those under way have ended; if the writer is busy meanwhile, its next commit
    // empties the log. Where that moment did not come, the tidier tries again once the reads that kept it away have
    // ended and those that waited have entered, and where only another program's read is left in the way, after
    // OtherReaderPause. The log of each write is emptied once writes pause, if no read uses it.
    TReadGate FReads;
    std::mutex FTidying;    // for what follows; taken after the writer's mutex, if at all, and before the gate's
    bool FLogLarge = false; // and a read kept it from being emptied
    std::chrono::steady_clock::time_point FNextTry{};
    bool FWritten = false;
    bool FStopping = false;
    std::condition_variable FWake;
    std::thread FTidier;
};
