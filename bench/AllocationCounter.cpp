/*
 * Replaces the binary's global operator new and delete so that each thread counts its own heap
 * allocations and can print their call stacks. The replaced forms of new go through allocate or
 * allocateAligned, which raise the thread's counter, let trace print, and only then ask the C heap
 * for memory, so a failed attempt is counted too. A caller reads the count before and after a
 * piece of code and subtracts.
 */
#include "bench/AllocationCounter.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdlib>
#include <new>

namespace {

thread_local std::uint64_t t_allocations = 0;
thread_local bool t_tracing = false;

// With tracing on, every allocation writes its call stack to standard error
// (symbols through `addr2line`), to find who allocates in a frame.
void trace()
{
    if (!t_tracing) return;
    // Off while printing: an operator new call made from in here would otherwise enter trace again
    // and recurse.
    t_tracing = false;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char line[] = "---- allocation\n";
    if (write(2, line, sizeof line - 1) < 0) return;
    backtrace_symbols_fd(frames, n, 2);
    t_tracing = true;
}

void* allocate(std::size_t size)
{
    ++t_allocations;
    trace();
    // malloc(0) may return null, which would be mistaken for exhausted memory below.
    if (size == 0) size = 1;
    void* p = std::malloc(size);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

void* allocateAligned(std::size_t size, std::align_val_t align)
{
    ++t_allocations;
    trace();
    const auto a = static_cast<std::size_t>(align);
    // aligned_alloc wants a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
    // 32. Zero stays 0, so the call below asks for one full unit.
    const std::size_t rounded = (size + a - 1) / a * a;
    void* p = std::aligned_alloc(a, rounded == 0 ? a : rounded);
    if (p == nullptr) throw std::bad_alloc();
    return p;
}

}  // namespace

namespace bench {

std::uint64_t allocationCount() { return t_allocations; }

void traceAllocations(bool on) { t_tracing = on; }

}  // namespace bench

void* operator new(std::size_t size) { return allocate(size); }
void* operator new[](std::size_t size) { return allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    // The nothrow form reports failure as null, so the bad_alloc must not leave this noexcept
    // function.
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return allocateAligned(size, align); }
// free takes back memory from both malloc and aligned_alloc, so the delete forms can ignore size
// and alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
