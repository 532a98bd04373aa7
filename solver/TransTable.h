// The transposition table: the set of tables a search has seen, in a fixed amount of memory.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

#include "engine/TableKey.h"

namespace velmora {

// Open addressing with linear probing over 8-byte slots. The low half of a key picks the
// first slot, the high half is what the slot stores (0 marks a free slot). A look-up compares
// the high half with the few slots it probes (at most three quarters are ever used, so a
// handful on average): two tables are taken for one about once in 2^61 look-ups, and a run
// of the tool makes far fewer than 2^40. Entries are never removed; once three quarters of
// the slots are used the table is full.
class TTransTable {
public:
    // The largest power-of-two number of slots that fits in bytes (at least 1024 slots).
    // The memory is taken from the system as it is first written.
    explicit TTransTable(std::size_t bytes);
    ~TTransTable();
    TTransTable(const TTransTable&) = delete;
    TTransTable& operator=(const TTransTable&) = delete;

    // The slots a table of bytes has, and how many of them Reset(entries) uses.
    static std::size_t SlotsFor(std::size_t bytes);
    static std::size_t SlotsInUse(std::size_t slots, std::size_t entries);

    enum class TInsert { New, Seen, Full };

    // Enters key unless it is there already; safe from several threads at once.
    TInsert Insert(TKey key);

    // The same for a table that one thread alone uses, without atomic operations.
    TInsert InsertLocal(TKey key);

    // Empties the table and uses only as many slots as entries need (a table of one thread).
    void Reset(std::size_t entries);

    std::size_t Count() const { return Count_.load(std::memory_order_relaxed); }
    std::size_t Limit() const { return Limit_; }
    std::size_t MaxLimit() const { return Slots_ / 4 * 3; }
    std::size_t Bytes() const { return Slots_ * sizeof(std::uint64_t); }

private:
    std::uint64_t* Data_ = nullptr;
    std::size_t Slots_ = 0;      // allocated
    std::size_t Mask_ = 0;       // slots in use - 1
    std::size_t Populated_ = 0;  // slots from the first written at once by Reset
    std::size_t Limit_ = 0;
    std::atomic<std::size_t> Count_{0};
};

}  // namespace velmora
