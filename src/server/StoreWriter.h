// Makes the tables and carries out the writes that clients send. Each call is one transaction, but a batch.
#pragma once

#include "platform/rest/Orm.h"
#include "server/Database.h"

#include <condition_variable>
#include <mutex>
#include <thread>

// Lets reads start, or holds new ones back until those under way have ended. SQLite can start its log afresh only at
// a moment when no read uses it, and under reads that overlap without end there is none unless it is made.
class TReadGate {
public:
    // Waits while the gate is closed.
    void Enter()
    {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [&] { return !FClosed; });
        ++FReading;
    }

    void Leave()
    {
        {
            const std::scoped_lock lock(FMutex);
            --FReading;
        }
        FChanged.notify_all();
    }

    // Holds new reads back, and waits until none is under way.
    void CloseAndClear()
    {
        std::unique_lock lock(FMutex);
        FClosed = true;
        FChanged.wait(lock, [&] { return FReading == 0; });
    }

    void Open()
    {
        {
            const std::scoped_lock lock(FMutex);
            FClosed = false;
        }
        FChanged.notify_all();
    }

private:
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FClosed = false;
    int FReading = 0;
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
    // With the mutex held, which it leaves meanwhile when reads must end first.
    void EmptyLog(std::unique_lock<std::mutex>& lock);

    std::mutex FMutex;
    TDatabase FDatabase;
    TOrmModel FModel;

    // SQLite's own checkpoints copy the log back into the file only up to the oldest snapshot that a read still uses,
    // and start it afresh only when no read uses it at all: under reads that never pause, it grows without end. So
    // a large log is emptied after a commit where no read uses it, and else by the tidier, which holds new reads
    // back until those under way have ended. The log of each write is emptied once writes pause, if no read uses it.
    TReadGate FReads;
    bool FLogLarge = false; // and used by reads: for the tidier
    bool FWritten = false;
    bool FStopping = false;
    std::condition_variable FWake;
    std::thread FTidier;
};
