/*
 * Replaces the global operator new and delete so that each C++ allocation passes a counter before
 * malloc serves it. An allocation made while a window is open (between begin() and end()) raises
 * one atomic total. If tracing is on as well, its call stack is hashed into a fixed table. After
 * the window, sites() copies that table out sorted by frequency, and describe() turns one stack
 * into readable lines by running addr2line on this executable. The totals, flags and table are
 * process-wide, so there is one measurement at a time.
 */
#include "bench/AllocationCounter.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
#include <new>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro, while Clang answers through __has_feature below;
// both lead to the same switch.
#define VF_BENCH_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VF_BENCH_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef VF_BENCH_COUNT_ALLOCATIONS
#define VF_BENCH_COUNT_ALLOCATIONS 1
#endif

namespace {

// Relaxed atomics: increments from several threads are not lost, but they put no order on other
// memory.
std::atomic<bool> g_counting{false};
std::atomic<uint64_t> g_count{0};
std::atomic<bool> g_tracing{false};

// A fixed table, so recording a stack never allocates.
constexpr size_t kMaxSites = 4096;
constexpr int kDepth = 12;
// One distinct call stack. A count of 0 marks the slot as free, so a used slot must hold at least
// 1.
struct RawSite {
    uint64_t hash = 0;
    uint64_t count = 0;
    int depth = 0;
    void* frames[kDepth] = {};
};
std::array<RawSite, kMaxSites> g_sites;
// Set while this thread captures a stack. If the capture itself allocates through operator new,
// the nested record() returns at once instead of recursing.
thread_local bool t_inside = false;

void record() {
    if (t_inside) return;
    t_inside = true;
    void* frames[kDepth + 2];
    const int n = backtrace(frames, kDepth + 2);
    // Skip record() and operator new itself.
    const int skip = std::min(n, 2);
    uint64_t hash = 1469598103934665603ull;
    // Frames are mixed in one after the other, so the same functions in another order give another
    // hash.
    for (int i = skip; i < n; ++i)
        hash = (hash ^ uint64_t(reinterpret_cast<uintptr_t>(frames[i]))) * 1099511628211ull;
    size_t slot = hash % kMaxSites;
    // Linear probing with wrap-around: hash 8191 starts at slot 4095 and goes on at slot 0. If all
    // 4096 slots hold other stacks, this one is dropped, though g_count still includes it.
    for (size_t probe = 0; probe < kMaxSites; ++probe, slot = (slot + 1) % kMaxSites) {
        RawSite& s = g_sites[slot];
        // A free slot is claimed here without counting; the comparison below then matches and
        // makes its count 1.
        if (s.count == 0) {
            s.hash = hash;
            s.depth = n - skip;
            std::memcpy(s.frames, frames + skip, sizeof(void*) * size_t(s.depth));
        }
        if (s.hash == hash) {
            ++s.count;
            break;
        }
    }
    t_inside = false;
}

inline void count() {
    // Outside a window an allocation costs just this one load. It also means that tracing records
    // nothing until begin() is called.
    if (!g_counting.load(std::memory_order_relaxed)) return;
    g_count.fetch_add(1, std::memory_order_relaxed);
    if (g_tracing.load(std::memory_order_relaxed)) record();
}

#if VF_BENCH_COUNT_ALLOCATIONS
void* allocate(size_t size) {
    count();
    // malloc(0) may return null, which would look like exhaustion; operator new has to return a
    // real pointer.
    if (size == 0) size = 1;
    for (;;) {
        if (void* p = std::malloc(size)) return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        // The handler is expected to free memory, install another handler or throw. If it returns,
        // malloc is tried again.
        handler();
    }
}

void* allocateAligned(size_t size, std::align_val_t alignment) {
    count();
    // posix_memalign rejects alignments below the size of a pointer: a request for 4 becomes 8 on
    // a 64-bit system.
    const size_t a = std::max(size_t(alignment), sizeof(void*));
    if (size == 0) size = 1;
    void* p = nullptr;
    if (posix_memalign(&p, a, size) != 0) throw std::bad_alloc();
    return p;
}
#endif

// Offset of an address inside the executable, for addr2line.
struct Module {
    uintptr_t base = 0;
};
int findBase(dl_phdr_info* info, size_t, void* data) {
    // The first entry is the executable itself.
    static_cast<Module*>(data)->base = info->dlpi_addr;
    // A nonzero result ends dl_iterate_phdr, so later shared libraries cannot overwrite the base.
    return 1;
}

} // namespace

#if VF_BENCH_COUNT_ALLOCATIONS
void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
// Reports exhaustion as null, and also absorbs whatever a new handler throws, since nothing may
// leave a noexcept function.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](size_t size, const std::nothrow_t&) noexcept {
    try {
        return allocate(size);
    } catch (...) {
        return nullptr;
    }
}
void* operator new(size_t size, std::align_val_t a) { return allocateAligned(size, a); }
void* operator new[](size_t size, std::align_val_t a) { return allocateAligned(size, a); }
// Memory from malloc and from posix_memalign is both released with free(), so the sized and
// aligned forms can ignore their extra arguments.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t, std::align_val_t) noexcept { std::free(p); }
#endif

namespace bench {

bool AllocationCounter::available() {
    return VF_BENCH_COUNT_ALLOCATIONS != 0;
}

// The total is cleared before the flag goes up, so the window starts at zero.
void AllocationCounter::begin() {
    g_count.store(0, std::memory_order_relaxed);
    g_counting.store(true, std::memory_order_relaxed);
}

uint64_t AllocationCounter::end() {
    g_counting.store(false, std::memory_order_relaxed);
    return g_count.load(std::memory_order_relaxed);
}

uint64_t AllocationCounter::current() {
    return g_count.load(std::memory_order_relaxed);
}

void AllocationCounter::setTracing(bool on) {
    if (on) {
        // backtrace() loads its unwinder on first use; do it outside any window.
        void* frames[2];
        backtrace(frames, 2);
    }
    g_tracing.store(on, std::memory_order_relaxed);
}

// Call it with the window closed: the vectors built here allocate through operator new, and would
// otherwise be counted and even recorded in the table being walked.
std::vector<AllocationCounter::Site> AllocationCounter::sites() {
    std::vector<Site> out;
    for (const RawSite& s : g_sites) {
        if (s.count == 0) continue;
        Site site;
        site.count = s.count;
        site.frames.assign(s.frames, s.frames + s.depth);
        out.push_back(std::move(site));
    }
    std::sort(out.begin(), out.end(), [](const Site& a, const Site& b) { return a.count > b.count; });
    return out;
}

void AllocationCounter::clearSites() {
    for (RawSite& s : g_sites)
        s = RawSite{};
}

std::vector<std::string> AllocationCounter::describe(const Site& site, size_t depth) {
    Module module;
    dl_iterate_phdr(findBase, &module);
    char exe[4096];
    // readlink() does not terminate its result, hence the byte kept free for the '\0'.
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return {};
    exe[n] = '\0';
    std::string command = std::string("addr2line -C -f -p -e '") + exe + "'";
    for (void* frame : site.frames) {
        // Return addresses point after the call; one byte back lands inside it.
        char address[32];
        // With a base of 0x555555554000, the return address 0x555555558a35 becomes 0x4a34.
        std::snprintf(address, sizeof address, " 0x%lx",
                      static_cast<unsigned long>(reinterpret_cast<uintptr_t>(frame) - module.base - 1));
        // The addresses all go into one command, so addr2line starts once per site.
        command += address;
    }
    std::vector<std::string> lines;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char line[2048];
        while (std::fgets(line, sizeof line, pipe)) {
            std::string text(line);
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
                text.pop_back();
            // The allocator's own frames say nothing about the caller.
            if (text.find("operator new") != std::string::npos ||
                text.find("__gnu_cxx::new_allocator") != std::string::npos ||
                text.find("std::allocator") != std::string::npos ||
                text.find("allocate(") == 0 || text.find("?? ") == 0)
                continue;
            // Only lines that pass the filter count towards depth, so skipped allocator frames do
            // not use it up.
            lines.push_back(text);
            if (lines.size() >= depth) break;
        }
        pclose(pipe);
    }
    return lines;
}

} // namespace bench
