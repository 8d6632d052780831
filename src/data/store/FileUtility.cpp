#include "data/store/FileUtility.h"

#include <system_error>

#include "engine/core/Log.h"

namespace NORVAK::Components::Utilities {

namespace fs = std::filesystem;

FileUtility::FileSequence FileUtility::GetFiles(std::string folderPath, std::string pattern) {
    return FileSequence(std::move(folderPath), std::move(pattern));
}

FileUtility::FileSequence::iterator FileUtility::FileSequence::begin() const {
    auto walk = std::make_shared<Internal::FileWalk>();
    walk->pattern = pattern_;
    walk->folders.push_back(fs::path(folder_));
    if (!walk->Advance()) return iterator();
    return iterator(std::move(walk));
}

bool Internal::FileWalk::Advance() {
    while (!folders.empty()) {
        const fs::path folder = std::move(folders.front());
        folders.pop_front();
        files.clear();
        next = 0;

        std::error_code ec;
        std::vector<fs::path> subfolders;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code statusError;
            // symlink_status: a linked folder is not entered (a link to an ancestor would loop)
            if (fs::is_directory(it->symlink_status(statusError))) subfolders.push_back(it->path());
        }
        if (ec) {
            eng::Log::error("[FileUtility] cannot list the folders of " + folder.string() + ": " +
                            ec.message());
        } else {
            for (auto& f : subfolders) folders.push_back(std::move(f));
        }

        ec.clear();
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code statusError;
            if (!fs::is_regular_file(it->status(statusError))) continue;
            if (FileUtility::Matches(it->path().filename().string(), pattern))
                files.push_back(it->path().string());
        }
        if (ec) {
            eng::Log::error("[FileUtility] cannot list the files of " + folder.string() + ": " +
                            ec.message());
            files.clear();
            continue;
        }
        if (!files.empty()) return true;
    }
    return false;
}

bool FileUtility::Matches(std::string_view name, std::string_view pattern) {
    // iterative match with one backtrack point: linear in practice, no recursion on long patterns
    size_t n = 0, p = 0, star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == name[n])) {
            ++n;
            ++p;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

}  // namespace NORVAK::Components::Utilities
