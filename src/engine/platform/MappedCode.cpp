#include "engine/platform/MappedCode.h"

#if defined(__linux__)
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <cstdint>
#include <cstring>

namespace eng {

#if defined(__linux__)
namespace {

struct Released {
    std::uintptr_t page = 4096;
    std::size_t bytes = 0;
};

// True when the loader wrote relocations into the object's read-only segments (text relocations):
// those pages are the process's own copies, not the file's.
bool relocatesItsText(const dl_phdr_info* info) {
    for (ElfW(Half) i = 0; i < info->dlpi_phnum; ++i) {
        if (info->dlpi_phdr[i].p_type != PT_DYNAMIC) continue;
        const auto* d = reinterpret_cast<const ElfW(Dyn)*>(info->dlpi_addr + info->dlpi_phdr[i].p_vaddr);
        for (; d->d_tag != DT_NULL; ++d)
            if (d->d_tag == DT_TEXTREL || (d->d_tag == DT_FLAGS && (d->d_un.d_val & DF_TEXTREL) != 0))
                return true;
    }
    return false;
}

int releaseSegments(dl_phdr_info* info, std::size_t, void* data) {
    auto& out = *static_cast<Released*>(data);
    // The executable, then each library; the kernel's own (the vDSO) is not a file's and stays.
    if (std::strstr(info->dlpi_name, "vdso") != nullptr || relocatesItsText(info)) return 0;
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
    return 0;  // and the next object
}

}  // namespace

std::size_t releaseMappedCode() {
    Released out;
    const long page = sysconf(_SC_PAGESIZE);
    if (page > 0) out.page = static_cast<std::uintptr_t>(page);
    dl_iterate_phdr(releaseSegments, &out);
    return out.bytes;
}

#else

std::size_t releaseMappedCode() {
    return 0;
}

#endif

}  // namespace eng
