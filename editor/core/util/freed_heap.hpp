#pragma once
// Memory the process freed but the C library keeps mapped for its next allocations.
#include <cstddef>

namespace zek {

// Before a buffer of `bytes` that the C library maps apart from its heap (a canvas-size
// composite): hands the heap's free pages back to the system when the buffer is large enough
// for that to matter, so that a large block freed just before (the text of a file read) does
// not stay resident beside the new buffer. Does nothing for small buffers or where the C
// library has no such call.
void handBackFreedHeap(std::size_t bytes);

}  // namespace zek
