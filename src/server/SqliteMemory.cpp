#include "server/SqliteMemory.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace {

thread_local TSqliteMemory* Charged = nullptr;

// Before each block: whom it is charged to, and its size. Sixteen bytes keep the block aligned as malloc's are.
struct alignas(16) THeader {
    TSqliteMemory* Owner;
    size_t Size;
};

THeader* HeaderOf(void* block)
{
    return static_cast<THeader*>(block) - 1;
}

void* Allocate(int size)
{
    TSqliteMemory* owner = Charged;
    const auto bytes = size_t(size);
    if (owner && !owner->Take(bytes))
        return nullptr; // SQLite fails the statement with "out of memory"
    auto* header = static_cast<THeader*>(std::malloc(sizeof(THeader) + bytes));
    if (!header) {
        if (owner)
            owner->Give(bytes);
        return nullptr;
    }
    *header = {owner, bytes};
    return header + 1;
}

void Free(void* block)
{
    if (!block)
        return;
    THeader* header = HeaderOf(block);
    if (header->Owner)
        header->Owner->Give(header->Size);
    std::free(header);
}

// The block stays with its owner.
void* Reallocate(void* block, int size)
{
    THeader* header = HeaderOf(block);
    TSqliteMemory* owner = header->Owner;
    const size_t before = header->Size;
    const auto after = size_t(size);
    if (owner && after > before && !owner->Take(after - before))
        return nullptr;
    auto* moved = static_cast<THeader*>(std::realloc(header, sizeof(THeader) + after));
    if (!moved) {
        if (owner && after > before)
            owner->Give(after - before);
        return nullptr;
    }
    if (owner && after < before)
        owner->Give(before - after);
    moved->Size = after;
    return moved + 1;
}

int SizeOf(void* block)
{
    return block ? int(HeaderOf(block)->Size) : 0;
}

int RoundUp(int size)
{
    return (size + 7) & ~7;
}

int Init(void*)
{
    return SQLITE_OK;
}

void Shutdown(void*) {}

} // namespace

void ConfigureSqlite()
{
    static const bool configured = [] {
        static const sqlite3_mem_methods methods{Allocate, Free, Reallocate, SizeOf, RoundUp, Init, Shutdown, nullptr};
        // Both fail only where SQLite has been initialised already, and then it keeps its own allocator.
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        sqlite3_config(SQLITE_CONFIG_MALLOC, &methods);
        return sqlite3_initialize() == SQLITE_OK;
    }();
    (void)configured;
}

TSqliteMemory::TCharging::TCharging(TSqliteMemory& memory) : FOuter(std::exchange(Charged, &memory)) {}

TSqliteMemory::TCharging::~TCharging()
{
    Charged = FOuter;
}

bool TSqliteMemory::Take(size_t bytes)
{
    if (FUsed.fetch_add(bytes, std::memory_order_relaxed) + bytes <= FLimit)
        return true;
    Give(bytes);
    return false;
}
