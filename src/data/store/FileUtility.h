#pragma once
// Lists every file below a folder, lazily and breadth-first: all matching files of a folder come
// before those of its subfolders. Listing errors are logged and the walk goes on.
#include <deque>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace NORVAK::Components::Utilities {

namespace Internal {
// A folder to visit and the real paths of the folders from the walk's start down to it.
struct FolderToVisit {
    struct Real {
        std::filesystem::path path;
        std::shared_ptr<const Real> parent;
    };
    std::filesystem::path path;
    std::shared_ptr<const Real> real;
};
// The state of one walk: the folders still to visit and the files of the one being yielded.
struct FileWalk {
    std::string pattern;
    std::deque<FolderToVisit> folders;
    std::vector<std::string> files;
    size_t next = 0;
    // Moves on to the next folder with matching files; false when the queue is empty.
    bool Advance();
};
}  // namespace Internal

class FileUtility {
  public:
    // A walk's lazy sequence. Each begin() starts a fresh walk from the same folder and pattern;
    // iterators of one walk share it, so copies advance together (an input range).
    class FileSequence {
      public:
        class iterator {
          public:
            using value_type = std::string;
            using difference_type = std::ptrdiff_t;
            iterator() = default;
            const std::string& operator*() const { return walk_->files[walk_->next]; }
            const std::string* operator->() const { return &**this; }
            iterator& operator++() {
                if (++walk_->next >= walk_->files.size() && !walk_->Advance()) walk_.reset();
                return *this;
            }
            void operator++(int) { ++*this; }
            friend bool operator==(const iterator& it, std::default_sentinel_t) { return !it.walk_; }

          private:
            friend class FileSequence;
            explicit iterator(std::shared_ptr<Internal::FileWalk> walk) : walk_(std::move(walk)) {}
            std::shared_ptr<Internal::FileWalk> walk_;
        };

        iterator begin() const;
        std::default_sentinel_t end() const { return {}; }

      private:
        friend class FileUtility;
        FileSequence(std::string folder, std::string pattern)
            : folder_(std::move(folder)), pattern_(std::move(pattern)) {}
        std::string folder_, pattern_;
    };

    // Full paths of the files below folderPath whose names match the pattern ("*" any run of
    // characters, "?" one character; case-sensitive), folder by folder, each folder's files in the
    // order it lists them. A folder that cannot be listed logs one error for its subfolders and one
    // for its files. A linked folder is entered unless it leads back to a folder on the way down to
    // it, which would make the walk endless.
    static FileSequence GetFiles(std::string folderPath, std::string pattern);

    // Whether a file name matches a wildcard pattern.
    static bool Matches(std::string_view name, std::string_view pattern);
};

}  // namespace NORVAK::Components::Utilities
