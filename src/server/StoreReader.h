// Runs the SQL that clients send, on a connection that can only read, and cuts off what runs away.
#pragma once

#include "platform/rest/MemoryBudget.h"
#include "server/Database.h"
#include "server/SqliteMemory.h"

#include <atomic>
#include <chrono>
#include <mutex>

struct TQueryLimits {
    std::chrono::milliseconds Time{20'000};
    size_t AnswerBytes = size_t(512) << 20;
    TMemoryBudget* Memory = nullptr; // what answers take from while they are made; none bounds only each one
};

class TStoreReader {
public:
    TStoreReader(const std::string& file, const TQueryLimits& limits);

    // The rows of a SELECT with inline bound values, as JSON: up to so many as objects, more in the compact form. While
    // it is made, the answer takes from `held`, or else from the limits' budget.
    std::string Select(std::string_view sql, size_t mostObjects = 1000, TMemoryShare* held = nullptr);

    // Runs a SELECT in the same way, and gives `work` the statement to step through.
    void Read(std::string_view sql, const std::function<void(TStatement&)>& work);

    // Ends the read under way at once, and refuses those to come. Safe from any thread.
    void Interrupt();

    // The reads to come end as soon as the flag turns true, until another is watched; none ends them by this.
    void Watch(const std::atomic<bool>* abandoned) { FAbandoned = abandoned; }

private:
    std::mutex FMutex;
    TSqliteMemory FMemory; // before the connection, which frees what is charged to it when it closes
    TDatabase FDatabase;
    TQueryLimits FLimits;
    std::chrono::steady_clock::time_point FDeadline = std::chrono::steady_clock::time_point::max();
    std::atomic<bool> FInterrupted = false;
    const std::atomic<bool>* FAbandoned = nullptr;
};
