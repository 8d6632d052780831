/*
 * Reads a regular file into a string through POSIX calls: it opens the file, checks its kind and
 * size on the open descriptor, then reads until the size is reached or the file ends. Each failure
 * closes the descriptor if it was opened and reports a reason.
 */
#include "engine/platform/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {

std::optional<std::string> readWholeFile(const std::string& path, std::string* error,
                                         std::uintmax_t maxBytes) {
    auto fail = [&](const std::string& why) -> std::optional<std::string> {
        if (error) *error = why;
        return std::nullopt;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(errno == ENOENT ? "no file at " + path : path + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        // The reason is built before close, which may change errno.
        const std::string why = path + ": " + std::strerror(errno);
        ::close(fd);
        return fail(why);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return fail(path + (S_ISDIR(st.st_mode) ? " is a folder, not a file" : " is not a regular file"));
    }
    // Tested before the buffer is made, so an oversized file costs no memory.
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
        ::close(fd);
        return fail(path + " is " + std::to_string(st.st_size) + " bytes, more than the " +
                    std::to_string(maxBytes) + " it may have");
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        // read may deliver less than asked, so the loop continues from what has arrived.
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string why = path + ": " + std::strerror(errno);
            ::close(fd);
            return fail(why);
        }
        if (n == 0) break;  // shrank while read: what is there
        got += static_cast<std::size_t>(n);
    }
    bytes.resize(got);
    ::close(fd);
    return bytes;
}

}  // namespace eng
