// The fixed-size set of seen tables.
#include "solver/TransTable.h"

#include <sys/mman.h>

#include <cstring>
#include <new>

namespace velmora {

namespace {

constexpr std::size_t MinSlots = 1024;

std::uint64_t Stored(TKey key) {
    return key.Hi != 0 ? key.Hi : 1;
}

}  // namespace

std::size_t TTransTable::SlotsFor(std::size_t bytes) {
    std::size_t slots = MinSlots;
    while (slots * 2 * sizeof(std::uint64_t) <= bytes) slots *= 2;
    return slots;
}

std::size_t TTransTable::SlotsInUse(std::size_t slots, std::size_t entries) {
    std::size_t used = MinSlots;
    while (used < slots && used / 4 * 3 < entries) used *= 2;
    return used;
}

TTransTable::TTransTable(std::size_t bytes) {
    const std::size_t slots = SlotsFor(bytes);
    // Fresh pages from the system read as zero and take memory only once written, so an
    // unused part of the table costs nothing, and all of it goes back when the table does.
    // (calloc would hand out reused heap memory for tables below the allocator's mmap
    // threshold and clear all of it at once.)
    void* memory = mmap(nullptr, slots * sizeof(std::uint64_t), PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) throw std::bad_alloc();
    Data_ = static_cast<std::uint64_t*>(memory);
    Slots_ = slots;
    Mask_ = slots - 1;
    Limit_ = slots / 4 * 3;
}

TTransTable::~TTransTable() {
    munmap(Data_, Slots_ * sizeof(std::uint64_t));
}

TTransTable::TInsert TTransTable::Insert(TKey key) {
    const std::uint64_t stored = Stored(key);
    for (std::size_t i = key.Lo & Mask_;; i = (i + 1) & Mask_) {
        std::atomic_ref<std::uint64_t> slot(Data_[i]);
        std::uint64_t seen = slot.load(std::memory_order_relaxed);
        if (seen == 0) {
            if (Count_.load(std::memory_order_relaxed) >= Limit_) return TInsert::Full;
            if (slot.compare_exchange_strong(seen, stored, std::memory_order_relaxed)) {
                Count_.fetch_add(1, std::memory_order_relaxed);
                return TInsert::New;
            }
            // Another thread took the slot first; seen now holds what it wrote.
        }
        if (seen == stored) return TInsert::Seen;
    }
}

TTransTable::TInsert TTransTable::InsertLocal(TKey key) {
    const std::uint64_t stored = Stored(key);
    for (std::size_t i = key.Lo & Mask_;; i = (i + 1) & Mask_) {
        const std::uint64_t seen = Data_[i];
        if (seen == stored) return TInsert::Seen;
        if (seen == 0) {
            const std::size_t n = Count_.load(std::memory_order_relaxed);
            if (n >= Limit_) return TInsert::Full;
            Data_[i] = stored;
            Count_.store(n + 1, std::memory_order_relaxed);
            return TInsert::New;
        }
    }
}

void TTransTable::Reset(std::size_t entries) {
    const std::size_t used = SlotsInUse(Slots_, entries);
    // Entries lie only among the slots in use so far; the rest was never written.
    if (Count() > 0) std::memset(Data_, 0, (Mask_ + 1) * sizeof(std::uint64_t));
    // The slots in use written at once where never written before: a first read of a fresh
    // page maps the system's page of zeros, and the write that follows faults again and
    // stops the other threads to flush their address caches. (Where the system cannot, the
    // pages come as they are first touched.)
#ifdef MADV_POPULATE_WRITE
    if (used > Populated_) {
        madvise(Data_ + Populated_, (used - Populated_) * sizeof(std::uint64_t),
                MADV_POPULATE_WRITE);
        Populated_ = used;
    }
#endif
    Mask_ = used - 1;
    Limit_ = used / 4 * 3;
    Count_.store(0, std::memory_order_relaxed);
}

}  // namespace velmora
