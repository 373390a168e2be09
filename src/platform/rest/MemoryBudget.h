// What the requests and answers of one server hold at once, so that many large ones are refused instead of exhausting
// the process's memory.
#pragma once

#include "platform/rest/Transport.h"

#include <atomic>

class TMemoryBudget {
public:
    explicit TMemoryBudget(size_t bytes) : FSize(bytes), FFree(bytes) {}

    size_t Size() const { return FSize; }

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
    const size_t FSize;
    std::atomic<size_t> FFree;
};

// The part of a budget that one request or answer holds; it is given back at the end. It may also count against a
// smaller budget within, such as one client's. Without a budget it takes any size.
class TMemoryShare {
public:
    explicit TMemoryShare(TMemoryBudget* budget, TMemoryBudget* within = nullptr)
        : FBudget(budget), FWithin(budget ? within : nullptr)
    {
    }
    TMemoryShare(const TMemoryShare&) = delete;
    TMemoryShare& operator=(const TMemoryShare&) = delete;
    ~TMemoryShare() { Resize(0); }

    // False, and the share left as it was, when the budget cannot give so much more. The budgets are shared by every
    // thread, so a size that has not changed touches neither.
    bool Resize(size_t bytes)
    {
        if (!FBudget || bytes == FSize)
            return true;
        if (bytes > FSize) {
            const size_t more = bytes - FSize;
            if (FWithin && !FWithin->Take(more))
                return false;
            if (!FBudget->Take(more)) {
                if (FWithin)
                    FWithin->Give(more);
                return false;
            }
        } else {
            FBudget->Give(FSize - bytes);
            if (FWithin)
                FWithin->Give(FSize - bytes);
        }
        FSize = bytes;
        return true;
    }

private:
    TMemoryBudget* FBudget;
    TMemoryBudget* FWithin;
    size_t FSize = 0;
};

// A request that would take the server past its budget.
struct TBusyError : TUnavailableError {
    TBusyError() : TUnavailableError("The server holds too many large requests at once. Try again shortly.") {}
};
