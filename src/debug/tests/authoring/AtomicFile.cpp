/*
 * Writes through a sibling temporary file and a rename, and reads a file in one go; file failures
 * come back as false with a message.
 */
#include "debug/tests/authoring/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace authoring {

bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temp + ": " + std::strerror(errno);
            return false;
        }
        out << text;
        // Brings buffered write errors out now, while the target is still untouched.
        out.flush();
        if (!out) {
            error = "cannot write " + temp + ": " + std::strerror(errno);
            out.close();
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    // The block above has closed the stream, so the file renamed here is complete and no longer
    // open for writing.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        error = "cannot replace " + path + ": " + ec.message();
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path + ": " + std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    all << in.rdbuf();
    // An empty file passes this test and reads as empty text.
    if (in.bad()) {
        error = "cannot read " + path;
        return false;
    }
    // Assigned only on success, so a failed read leaves the caller's string unchanged.
    text = all.str();
    return true;
}

}  // namespace authoring
