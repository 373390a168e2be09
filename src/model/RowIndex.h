// Rows by ID. Filled and searched several times per port on every load, so it is one flat hash table.
#pragma once

#include "platform/rest/Orm.h"

#include <bit>

template <class T>
class TRowIndex {
public:
    // Null when there is none.
    const T* Find(TID id) const { return FSlots.empty() ? nullptr : FSlots[SlotOf(id)].Row; }

    // Empties the index and makes room for at most so many rows.
    void Reset(size_t rows) { FSlots.assign(rows == 0 ? 0 : std::bit_ceil(rows * 2), {}); }

    // The first row under an ID stays.
    void Add(TID id, const T* row)
    {
        if (TSlot& slot = FSlots[SlotOf(id)]; !slot.Row)
            slot = {id, row};
    }

private:
    struct TSlot {
        TID ID = 0;
        const T* Row = nullptr;
    };

    size_t SlotOf(TID id) const
    {
        const size_t mask = FSlots.size() - 1;
        size_t slot = size_t(std::uint64_t(id) * 0x9E3779B97F4A7C15 >> 32) & mask;
        while (FSlots[slot].Row && FSlots[slot].ID != id)
            slot = (slot + 1) & mask;
        return slot;
    }

    std::vector<TSlot> FSlots;
};
