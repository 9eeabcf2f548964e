#pragma once
// Hints to the operating system about memory the program is about to fill.

#include <cstddef>

namespace morvane::platform {

/// Maps the pages of a buffer that is about to be written in full, in one
/// call instead of one page fault per page (a large saving for texts of many
/// megabytes). Only whole pages inside the range are touched; their content
/// is left as it is. Does nothing where the system cannot do it, and for a
/// buffer below kPrefaultMinBytes: its few faults cost less than the call,
/// and a small block reused from the heap is mapped already.
/// From kLargePagesMinBytes on, the buffer is mapped in large pages where
/// the system maps them only on request.
inline constexpr std::size_t kPrefaultMinBytes = 256 * 1024;
inline constexpr std::size_t kLargePagesMinBytes = 8 * 1024 * 1024;
void PrefaultForWriting(void* data, std::size_t size);

/// Gives the memory of the whole pages inside a buffer that is done with
/// back to the system while the buffer itself stays allocated: its content
/// is lost (the pages read as zeros when touched again). For a large block
/// about to be freed into a heap that keeps its free memory, so that it does
/// not count towards the process's memory while the next, larger texts are
/// made. Does nothing for a buffer below kPrefaultMinBytes.
void DiscardPages(void* data, std::size_t size);

/// Lets the allocator keep and reuse the large blocks that whole texts need
/// (tens of megabytes each) instead of mapping them fresh for every file and
/// handing them back at once; on a batch of large files that saves a page
/// fault per page of every text. The threads share four heaps (arenas), so
/// that the blocks freed on one are reused on another. Call once at
/// start-up, before threads start.
void KeepLargeBlocksForReuse();

} // namespace morvane::platform
