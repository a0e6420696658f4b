#pragma once

#include <cstddef>

namespace Vantor {

// Readies the process's heap for a start-up that allocates a great deal at once: decoded images,
// an importer's buffers, the driver's textures and render targets. Every thread takes its memory
// from the one heap, so a block one thread frees is reused by the next allocation anywhere; the
// heap is grown by `bytes` in one step, and that span is backed by huge pages where the system
// offers them; memory freed is kept for reuse rather than handed back.
//
// Fresh memory costs a page fault per 4 KiB page touched, which on a virtual machine is most of a
// large allocation's cost; a huge page is 512 of them for one fault. Call it before the threads
// that do the allocating start; only the first call in a process acts. It does nothing where the
// C library is not glibc.
void ReserveHeap(size_t bytes);

} // namespace Vantor
