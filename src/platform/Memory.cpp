#include "platform/Memory.h"

#include <cstdint>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

namespace morvane::platform {

namespace {

/// Advises the system about the whole pages inside the buffer.
void AdviseWholePages(void* data, std::size_t size, int advice) {
    if (size < kPrefaultMinBytes)
        return;
    static const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t last = (begin + size) / pageSize * pageSize;
    if (last > first)
        (void)::madvise(reinterpret_cast<void*>(first), last - first, advice);
}

} // namespace

void PrefaultForWriting(void* data, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
#ifdef MADV_HUGEPAGE
    // Texts of many megabytes are mapped in large pages where the system
    // offers them on request: one fault and one table entry for 2 MiB.
    if (size >= kLargePagesMinBytes)
        AdviseWholePages(data, size, MADV_HUGEPAGE);
#endif
    AdviseWholePages(data, size, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)size;
#endif
}

void DiscardPages(void* data, std::size_t size) {
    AdviseWholePages(data, size, MADV_DONTNEED);
}

void KeepLargeBlocksForReuse() {
    // Large blocks come from the heap rather than from a fresh mapping each,
    // and up to 256 MiB of free memory at the top of the heap stays with the
    // process for the next text.
    constexpr int kKeptFreeBytes = 256 * 1024 * 1024;
    (void)::mallopt(M_MMAP_MAX, 0);
    (void)::mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
    // Every arena keeps the free blocks of its own: with one per thread, a
    // text freed by one thread is not there for the next text on another,
    // and each keeps a large file's worth (6 MB files: 93 MB peak with the
    // default, 68 MB with two, when every worker took large files). Four
    // give the output run's main thread and its three workers a heap each
    // (less waiting for a shared one); large files go to one worker only.
    constexpr int kArenas = 4;
    (void)::mallopt(M_ARENA_MAX, kArenas);
}

} // namespace morvane::platform
