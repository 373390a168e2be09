// Bounds what SQLite allocates for the reads of one connection. SQLite's own heap limit is for the whole process and
// counts every allocation of every connection under one mutex, so reads side by side would wait for each other at each
// allocation: here each allocation is charged to the connection whose read makes it, and readers share nothing.
#pragma once

#include <atomic>
#include <cstddef>

// Before SQLite's first use in the process: has it allocate through the charging allocator, and keep no statistics of
// its memory. Any later call does nothing.
void ConfigureSqlite();

class TSqliteMemory {
public:
    explicit TSqliteMemory(size_t limit) : FLimit(limit) {}
    TSqliteMemory(const TSqliteMemory&) = delete;
    TSqliteMemory& operator=(const TSqliteMemory&) = delete;

    // While it lives, what SQLite allocates on this thread is charged to `memory`, until the allocation is freed,
    // on whichever thread. So `memory` must outlive the connection that it is for.
    class TCharging {
    public:
        explicit TCharging(TSqliteMemory& memory);
        TCharging(const TCharging&) = delete;
        TCharging& operator=(const TCharging&) = delete;
        ~TCharging();

    private:
        TSqliteMemory* FOuter;
    };

    // False, and nothing taken, where that would pass the limit.
    bool Take(size_t bytes);
    void Give(size_t bytes) { FUsed.fetch_sub(bytes, std::memory_order_relaxed); }

private:
    const size_t FLimit;
    // Only the thread that reads on the connection charges it, but a block may be freed elsewhere.
    std::atomic<size_t> FUsed = 0;
};
