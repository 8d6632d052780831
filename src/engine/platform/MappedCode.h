#pragma once
// The executable's own read-only pages (code and constants) as the process maps them.
//
// The start-up's type and screen registrations run once in every translation unit, and the kernel
// maps the pages around each page it faults in (64 kB), so by the end of the start-up nearly all of
// the executable's code is resident although a run executes a few megabytes of it.
#include <cstddef>

namespace eng {

// Unmaps the resident pages of the executable's segments that are neither writable nor relocated
// (its code and constants), keeping the file's pages in the page cache: what is used later is mapped
// again at its first use, from memory. Answers the bytes let go; 0 where the platform cannot (nothing
// changes then). Never touches writable or relocated pages, so no data is lost.
std::size_t releaseMappedCode();

}  // namespace eng
