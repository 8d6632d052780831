/*
 * Walks a folder tree through a queue, holding only one folder's matching files at a time. Each
 * begin() makes a shared walk state holding the start folder and calls Advance, which takes
 * folders off the queue until one has matches. The iterator calls Advance again once those files
 * are used up. When Advance returns true, files is non-empty and next is 0, which the iterator's
 * unchecked dereference relies on.
 */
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
    walk->folders.push_back({fs::path(folder_), nullptr});
    // With no match at all, the iterator holds no walk and so equals end() at once.
    if (!walk->Advance()) return iterator();
    return iterator(std::move(walk));
}

bool Internal::FileWalk::Advance() {
    while (!folders.empty()) {
        // Moved out before pop_front destroys the queue's entry; folder then refers to this local.
        Internal::FolderToVisit visit = std::move(folders.front());
        const fs::path& folder = visit.path;
        folders.pop_front();
        files.clear();
        next = 0;

        std::error_code ec;
        // The real path of this folder, after the ones above it: a linked folder that leads to one of
        // them is a loop and is not entered.
        std::error_code realError;
        auto real = std::make_shared<Internal::FolderToVisit::Real>();
        real->path = fs::canonical(folder, realError);
        real->parent = visit.real;
        const auto onTheWay = [&real](const fs::path& p) {
            for (const Internal::FolderToVisit::Real* r = real.get(); r; r = r->parent.get())
                if (r->path == p) return true;
            return false;
        };
        std::vector<Internal::FolderToVisit> subfolders;
        // The error_code overloads end the loop on a failure instead of throwing, leaving ec set
        // for the check below.
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code statusError;
            if (!fs::is_directory(it->status(statusError))) continue;
            if (it->is_symlink(statusError)) {
                const fs::path target = fs::canonical(it->path(), statusError);
                if (statusError || onTheWay(target)) continue;
            }
            subfolders.push_back({it->path(), real});
        }
        if (ec) {
            eng::Log::error("[FileUtility] cannot list the folders of " + folder.string() + ": " +
                            ec.message());
        } else {
            // Queued at the back, behind the folders already waiting, which keeps the walk
            // breadth-first.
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
            // Drops a partial file list, but the subfolders queued above are still visited.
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
            // Lets the last star take one more character and retries the rest. For "aab" against
            // "*ab", the mismatch at n = 1 resumes there with p = 1, and then "ab" matches.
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
