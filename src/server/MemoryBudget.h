// What the requests and answers of one server hold at once, so that many large ones are refused instead of exhausting
// the process's memory.
#pragma once

#include <atomic>
#include <stdexcept>

class TMemoryBudget {
public:
    explicit TMemoryBudget(size_t bytes) : FFree(bytes) {}

    // False, and nothing taken, when not that much is free.
    bool Take(size_t bytes)
    {
        size_t free = FFree.load();
        do {
            if (free < bytes)
                return false;
        } while (!FFree.compare_exchange_weak(free, free - bytes));
        return true;
    }

    void Give(size_t bytes) { FFree += bytes; }

private:
    std::atomic<size_t> FFree;
};

// The part of a budget that one request or answer holds; it is given back at the end. Without a budget it takes any
// size.
class TMemoryShare {
public:
    explicit TMemoryShare(TMemoryBudget* budget) : FBudget(budget) {}
    TMemoryShare(const TMemoryShare&) = delete;
    TMemoryShare& operator=(const TMemoryShare&) = delete;
    ~TMemoryShare() { Resize(0); }

    // False, and the share left as it was, when the budget cannot give so much more.
    bool Resize(size_t bytes)
    {
        if (!FBudget)
            return true;
        if (bytes > FSize && !FBudget->Take(bytes - FSize))
            return false;
        if (bytes < FSize)
            FBudget->Give(FSize - bytes);
        FSize = bytes;
        return true;
    }

private:
    TMemoryBudget* FBudget;
    size_t FSize = 0;
};

// A request that would take the server past its budget. It is answered with 503, and may succeed later.
struct TBusyError : std::runtime_error {
    TBusyError() : std::runtime_error("The server holds too many large requests at once. Try again shortly.") {}
};
