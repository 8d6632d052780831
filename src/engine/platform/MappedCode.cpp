#include "engine/platform/MappedCode.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>

namespace eng {

#if defined(__linux__)
namespace {

struct Released {
    std::uintptr_t page = 4096;
    std::size_t bytes = 0;
};

int releaseMainSegments(dl_phdr_info* info, std::size_t, void* data) {
    auto& out = *static_cast<Released*>(data);
    // The first object listed is the executable itself; the libraries are shared and left alone.
    const ElfW(Phdr)* relro = nullptr;
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i)
        if (info->dlpi_phdr[i].p_type == PT_GNU_RELRO) relro = &info->dlpi_phdr[i];
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& seg = info->dlpi_phdr[i];
        if (seg.p_type != PT_LOAD || (seg.p_flags & PF_W) != 0) continue;
        // Whole pages inside the segment only: a page it shares with a writable neighbour holds data.
        std::uintptr_t begin = info->dlpi_addr + seg.p_vaddr;
        std::uintptr_t end = begin + seg.p_memsz;
        begin = (begin + out.page - 1) & ~(out.page - 1);
        end &= ~(out.page - 1);
        if (relro != nullptr) {
            // Relocated constants are the process's own copies: never inside the range let go.
            const std::uintptr_t rb = info->dlpi_addr + relro->p_vaddr;
            const std::uintptr_t re = rb + relro->p_memsz;
            if (rb < end && re > begin) continue;
        }
        if (end <= begin) continue;
        if (madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED) == 0)
            out.bytes += end - begin;
    }
    return 1;  // the executable alone
}

}  // namespace

std::size_t releaseMappedCode() {
    Released out;
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) out.page = static_cast<std::uintptr_t>(page);
    dl_iterate_phdr(releaseMainSegments, &out);
    return out.bytes;
}

#else

std::size_t releaseMappedCode() {
    return 0;
}

#endif

}  // namespace eng
