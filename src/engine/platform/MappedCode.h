#pragma once
// The read-only pages (code and constants) of the executable and its libraries as the process maps them.
//
// The start-up's type and screen registrations run once in every translation unit, and the kernel
// maps the pages around each page it faults in (64 kB), so by the end of the start-up nearly all of
// the executable's code is resident although a run executes a few megabytes of it; the libraries'
// start-up (relocation, their own static set-up) does the same to theirs.
#include <cstddef>

namespace eng {

// Unmaps the resident pages of the segments of the executable and its libraries that are neither
// writable nor relocated (their code and constants), keeping the files' pages in the page cache: what
// is used later is mapped again at its first use, from memory. Answers the bytes let go; 0 where the
// platform cannot (nothing changes then). Never touches writable or relocated pages (an object with
// text relocations is skipped whole), so no data is lost.
std::size_t releaseMappedCode();

}  // namespace eng
