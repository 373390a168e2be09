// Makes the tables and carries out the writes that clients send. Each call is one transaction, but a batch.
#pragma once

#include "platform/rest/Orm.h"
#include "server/Database.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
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

    // Closes once it may, but not past the deadline, and gives the time when it closed. It may once those that waited
    // when it last closed have entered and, but for a closing that waits for every read under way, those that were
    // under way then have ended: so no read waits for more than one closing. The read whose entry or end lets it close
    // closes it, so that a read that follows at once finds it closed.
    std::optional<std::chrono::steady_clock::time_point> CloseWhenMay(bool untilAllEnd,
                                                                      std::chrono::steady_clock::time_point deadline);
    // Waits until the reads under way have ended, but not past the deadline, if there is one, and no longer once it is
    // opened meanwhile. True when they have, and it is still closed.
    bool WaitUntilCleared(std::optional<std::chrono::steady_clock::time_point> deadline);
    // Closed, with no read under way, so that nothing reads the log: takes that moment for emptying it, and the gate
    // then stays closed until Open. False where it is not, or another has taken it.
    bool TakeMoment();
    // Waits until the gate is open, but not past the deadline.
    void WaitUntilOpen(std::chrono::steady_clock::time_point deadline);
    void Open();
    // Where no one has taken the moment: one that has, opens when done.
    void OpenUnlessTaken();

private:
    mutable std::mutex FMutex;
    std::condition_variable FChanged;
    // With the mutex: closes where a closing is asked for and may come. True when it has.
    bool CloseIfAsked();

    bool FClosed = false;
    bool FTaken = false;
    std::optional<bool> FAsked; // a closing, and whether it waits for every read under way
    std::chrono::steady_clock::time_point FClosedAt{};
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
    // Without the mutex, once the gate has closed. A hard one waits for every read under way, however long it takes.
    void EmptyLog(bool hard, std::chrono::steady_clock::time_point closed);

    std::mutex FMutex;
    TDatabaseClaim FClaim; // before the connection, and after it
    TDatabase FDatabase;
    TOrmModel FModel;

    // SQLite's own checkpoints copy the log back into the file only up to the oldest snapshot that a read still uses,
    // and start it afresh only when no read uses it at all: under reads that never pause, it grows without end. So
    // a large log is emptied after a commit where no read uses it, and else by the tidier, which holds new reads
    // back for at most a second until those under way have ended; if the writer is busy meanwhile, its next commit
    // empties the log. Where that moment did not come, the tidier tries again as soon as the reads that kept it away
    // have ended and those that waited have entered, and where only another program's read is left in the way, after
    // OtherReaderPause. Where reads overlap so that no second is enough and the log passes HardLogPages, the gate
    // holds new reads until every read under way has ended, at most its time limit. The log of each write is emptied
    // once writes pause, if no read uses it.
    TReadGate FReads;
    std::mutex FTidying; // for what follows; taken after the writer's mutex, or before trying it, and before the gate's
    bool FLogLarge = false; // and a read kept it from being emptied
    int FLogPages = 0;      // after the last commit
    std::chrono::steady_clock::time_point FNextTry{};
    // The tidier waited its second for the busy writer's next commit in vain, as beside a batch of one transaction, and
    // closes the gate again only after that commit: till then nothing can empty the log.
    bool FAwaitingCommit = false;
    bool FWritten = false;
    bool FStopping = false;
    std::condition_variable FWake;
    std::thread FTidier;
};
