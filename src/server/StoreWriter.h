// Makes the tables and carries out the writes that clients send. Each call is one transaction, but a batch.
#pragma once

#include "platform/rest/Orm.h"
#include "server/Database.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class TStoreWriter {
public:
    TStoreWriter(const std::string& file, TOrmModel model);
    ~TStoreWriter();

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

    std::mutex FMutex;
    TDatabase FDatabase;
    TOrmModel FModel;

    // SQLite's own checkpoints copy the log back into the file only up to the oldest snapshot that a read still uses,
    // and start it afresh only when no read uses it at all: under reads that never pause, it grows without end. So
    // the writer empties a large log after a commit, and the log of each write once writes pause.
    int FLogPagesToEmpty;
    bool FWritten = false;
    bool FStopping = false;
    std::condition_variable FWake;
    std::thread FTidier;
};
