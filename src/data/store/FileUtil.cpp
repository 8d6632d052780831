#include "data/store/FileUtil.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <span>
#include <system_error>

#include "engine/codec/Digest.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace Tovrik::Common {
namespace {

FileUtil::WriteHook& writeHook() {
    static FileUtil::WriteHook hook;
    return hook;
}

void step(FileUtil::WriteStep s, const std::string& target) {
    if (writeHook()) writeHook()(s, target);
}

// Store files are small; anything larger is not ours and is refused before it is read into memory.
constexpr std::uintmax_t kMaxStoreFile = FileUtil::kMaxStoreFileBytes;

// Slot copies end with the save's own counter, after the payload: the tag "VSC1", the counter as a
// little-endian int64, and SHA-1 over the secret, the copy's check value, the tag and the counter. The
// newest copy is the one with the highest counter, never the one the file system dates last: a clock set
// ahead and then back leaves an old copy dated in the future. Readers of the bare layout stop after the
// payload, so they read these copies as before; copies without the counter (older builds) count as 0.
constexpr std::string_view kCounterTag = "VSC1";
constexpr std::size_t kHeaderSize = 28;
constexpr std::size_t kTrailerSize = 4 + 8 + 20;

void putInt64(char* at, int64_t v) {
    const auto u = static_cast<uint64_t>(v);
    for (int i = 0; i < 8; ++i) at[i] = static_cast<char>((u >> (8 * i)) & 0xff);
}
int64_t getInt64(const char* at) {
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = u << 8 | static_cast<unsigned char>(at[i]);
    return static_cast<int64_t>(u);
}
int32_t getInt32(const char* at) {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i) u = u << 8 | static_cast<unsigned char>(at[i]);
    return static_cast<int32_t>(u);
}

// The trailer of a copy whose check value is `check` (20 bytes), into `out`.
void makeTrailer(codec::Sha1Hasher& hasher, std::string_view secret, std::string_view check, int64_t counter,
                 std::array<char, kTrailerSize>& out) {
    std::memcpy(out.data(), kCounterTag.data(), 4);
    putInt64(out.data() + 4, counter);
    const auto d = hasher.digest({secret, check, std::string_view(out.data(), 12)});
    std::memcpy(out.data() + 12, d.data(), d.size());
}

// The counter carried by `tail` (the bytes after a copy's payload): 0 when there is none, nullopt when
// one is there but does not verify (the copy was damaged or edited).
std::optional<int64_t> counterIn(codec::Sha1Hasher& hasher, std::string_view secret, std::string_view check,
                                 std::string_view tail) {
    if (tail.size() != kTrailerSize || tail.substr(0, 4) != kCounterTag) return 0;
    std::array<char, kTrailerSize> expected{};
    const int64_t counter = getInt64(tail.data() + 4);
    makeTrailer(hasher, secret, check, counter, expected);
    if (std::string_view(expected.data(), expected.size()) != tail) return std::nullopt;
    return counter;
}

// The counter of one copy, read without its payload (every save ranks the copies): nullopt for a copy
// without a counter that verifies (an older build's, a damaged one, or one that is not a store file).
std::optional<int64_t> verifiedCounterOfCopy(const std::string& fullPath, std::string_view secret,
                                             codec::Sha1Hasher& hasher) {
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::optional<int64_t> counter;
    struct stat st {};
    char header[kHeaderSize];
    char tail[kTrailerSize];
    if (::fstat(fd, &st) == 0 && ::pread(fd, header, kHeaderSize, 0) == static_cast<ssize_t>(kHeaderSize) &&
        getInt32(header) == 20) {
        const int64_t dataLength = getInt32(header + 24);
        const int64_t at = static_cast<int64_t>(kHeaderSize) + dataLength;
        if (dataLength >= 0 && st.st_size == at + static_cast<int64_t>(kTrailerSize) &&
            ::pread(fd, tail, kTrailerSize, at) == static_cast<ssize_t>(kTrailerSize))
            if (std::string_view(tail, 4) == kCounterTag)
                counter = counterIn(hasher, secret, std::string_view(header + 4, 20),
                                    std::string_view(tail, kTrailerSize));
    }
    ::close(fd);
    return counter;
}

// The same, 0 for a copy without one.
int64_t counterOfCopy(const std::string& fullPath, std::string_view secret, codec::Sha1Hasher& hasher) {
    return verifiedCounterOfCopy(fullPath, secret, hasher).value_or(0);
}

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string errnoText(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

void writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            throw IoError(errnoText("write failed"));
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Makes the renames into a folder durable; a failure leaves complete copies, so it is not an error, but
// it is told: copies whose names may not have reached the disk are not to be counted on.
bool syncFolder(const std::string& folder) {
    const int dfd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool synced = ::fsync(dfd) == 0;
    ::close(dfd);
    return synced;
}

// A path's folder ("" when it has none) and file name, split in place: saves split paths often, and a
// path object costs heap blocks.
std::string_view folderOf(std::string_view target) {
    const size_t cut = target.rfind('/');
    if (cut == std::string_view::npos) return {};
    return cut == 0 ? target.substr(0, 1) : target.substr(0, cut);
}

std::string_view fileNameOf(std::string_view target) {
    const size_t cut = target.rfind('/');
    return cut == std::string_view::npos ? target : target.substr(cut + 1);
}

// Sets a file's write time through its descriptor, before its data is flushed: the flush then covers
// the time too, and no path object is built.
void stampFile(int fd, FileUtil::FileTime stamp) {
    const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                        std::chrono::file_clock::to_sys(stamp).time_since_epoch())
                        .count();
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;  // the access time stays
    times[1].tv_sec = static_cast<time_t>(ns / 1'000'000'000);
    times[1].tv_nsec = static_cast<long>(ns % 1'000'000'000);
    if (times[1].tv_nsec < 0) times[1].tv_sec -= 1, times[1].tv_nsec += 1'000'000'000;
    if (::futimens(fd, times) != 0) throw IoError(errnoText("cannot set the write time"));
}

// A copy written to its temporary file and not yet in place. A save writes every copy first and then
// flushes and renames them one by one: the disk's journal is then flushed once for the data of all the
// copies, where flushing each copy before writing the next flushed it once a copy.
struct PendingCopy {
    const std::string* target = nullptr;
    std::string temp;  // the temporary file's name beside the target; its room is kept from save to save
    int fd = -1;
    FileUtil::FileTime stamp{};
    bool inPlace = false;   // written over the target itself (see writeInPlace): no temporary file
    struct stat placed {};  // the copy as it stood once flushed (st_ino 0: not known)
};

// The same file (device and inode) with the same size and write time: what a later look at a file this
// save room placed needs to find to take it for unchanged. Whoever writes a file moves its write time.
bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
}

// A copy's first half: its temporary file beside the target, written and stamped, and its data's way to
// the disk started (not waited for). On failure the temporary file is gone. `openSeen`: the write hook
// has already seen this target's Open step (a write in place that found the target not to be as left).
void writeCopy(PendingCopy& c, std::string_view header, std::string_view payload, std::string_view trailer,
               std::optional<FileUtil::FileTime> stamp, bool openSeen = false) {
    const std::string& target = *c.target;
    c.temp.assign(target);
    c.temp.append(".tmp");
    c.fd = -1;
    c.inPlace = false;
    try {
        if (!openSeen) step(FileUtil::WriteStep::Open, target);
        c.fd = ::open(c.temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (c.fd < 0) throw IoError(errnoText("cannot create " + c.temp));
        step(FileUtil::WriteStep::Header, target);
        writeAll(c.fd, header);
        step(FileUtil::WriteStep::Payload, target);
        writeAll(c.fd, payload);
        writeAll(c.fd, trailer);
        step(FileUtil::WriteStep::Flush, target);
        if (stamp) stampFile(c.fd, *stamp);
#ifdef SYNC_FILE_RANGE_WRITE
        // Starts the write-out of every copy before the first flush waits, so that the one journal
        // commit the first flush makes carries them all. Only a head start: the flush below still waits.
        (void)::sync_file_range(c.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    } catch (...) {
        if (c.fd >= 0) ::close(c.fd);
        c.fd = -1;
        std::error_code ignored;
        fs::remove(c.temp, ignored);
        throw;
    }
}

// A copy's first half written over an old copy of its own target instead of into a temporary file: cut
// to the new length, header, payload and trailer over the old bytes, stamped, its write-out started. No
// new file, no rename and no flush of the folder: the flush of the data is the save's only wait. Until
// that flush a crash can leave the target part old, part new, which its check value then refuses; so the
// caller writes in place only over a copy it may lose, while whole copies of the last save stay beside
// it. The target must still be the very file `expected` describes (this room's own copy, unchanged
// since: one name, not a link, same inode, size and write time); false, having written nothing, when it
// is not or cannot be opened, and the caller then writes it the usual way. On a failure after the first
// byte the damaged target is removed.
bool writeInPlace(PendingCopy& c, std::string_view header, std::string_view payload, std::string_view trailer,
                  FileUtil::FileTime stamp, const struct stat& expected) {
    const std::string& target = *c.target;
    c.fd = -1;
    c.inPlace = false;
    step(FileUtil::WriteStep::Open, target);
    // no O_TRUNC: nothing changes before the file is known to be the one expected
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return false;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || !sameFile(st, expected)) {
        ::close(fd);
        return false;
    }
    c.fd = fd;
    c.inPlace = true;
    bool touched = false;
    try {
        step(FileUtil::WriteStep::Header, target);
        touched = true;
        // cut (or grown) first: a crash then leaves a file of the new length with old bytes in it, which
        // fails its check, never the new copy followed by an old tail
        const auto length = static_cast<off_t>(header.size() + payload.size() + trailer.size());
        if (st.st_size != length && ::ftruncate(fd, length) != 0)
            throw IoError(errnoText("cannot set the length"));
        writeAll(fd, header);
        step(FileUtil::WriteStep::Payload, target);
        writeAll(fd, payload);
        writeAll(fd, trailer);
        step(FileUtil::WriteStep::Flush, target);
        stampFile(fd, stamp);
#ifdef SYNC_FILE_RANGE_WRITE
        (void)::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
    } catch (...) {
        ::close(fd);
        c.fd = -1;
        std::error_code ignored;
        if (touched) fs::remove(target, ignored);
        throw;
    }
    return true;
}

// A copy's second half: its data flushed to disk, then the temporary file renamed over the target.
// Until the rename the old copy stays untouched; after it the new copy is complete. The rename is made
// durable by the caller's syncFolder (once for all the copies of a save). On failure the temporary file
// is gone and the old copy stays. A copy written in place is in its place once flushed (the hook still
// sees its Rename step then); on a failure it is removed, as its old copy is gone already.
void placeCopy(PendingCopy& c) {
    const std::string& target = *c.target;
    try {
        if (::fsync(c.fd) != 0) throw IoError(errnoText("flush failed"));
        if (::fstat(c.fd, &c.placed) != 0) c.placed.st_ino = 0;
        const int fd = c.fd;
        c.fd = -1;
        if (::close(fd) != 0) throw IoError(errnoText("close failed"));
        step(FileUtil::WriteStep::Rename, target);
        if (!c.inPlace && ::rename(c.temp.c_str(), target.c_str()) != 0)
            throw IoError(errnoText("rename failed"));
    } catch (...) {
        if (c.fd >= 0) ::close(c.fd);
        c.fd = -1;
        std::error_code ignored;
        fs::remove(c.inPlace ? target : c.temp, ignored);
        throw;
    }
}

}  // namespace

// Kept inside FileUtil::SaveRoom, so not in the anonymous namespace.
namespace fileutil_room {

// A folder's candidates as last listed, and the folder's open handle. The first `count` entries are the
// listing; entries past it keep their names' room for the next listing.
struct Listing {
    Listing() = default;
    Listing(const Listing&) = delete;
    Listing& operator=(const Listing&) = delete;
    ~Listing() {
        if (dir) ::closedir(dir);
    }
    std::span<FileUtil::FileEntry> entries() { return {files.data(), count}; }

    std::vector<FileUtil::FileEntry> files;
    std::size_t count = 0;
    std::uint64_t blocked = 0;  // bit k: the name of slot k is taken by something that is not a file
    std::string folder;         // the folder `dir` was opened on, as named
    DIR* dir = nullptr;
};

}  // namespace fileutil_room

namespace {
using fileutil_room::Listing;

// The handle on `folder`, read again from its start when it still is the folder of that name on disk,
// else opened afresh (a folder removed and made again is another folder, though its old handle still
// reads: as an empty one). Null when the folder cannot be read.
DIR* openFolder(Listing& l, std::string_view folder) {
    if (l.dir && l.folder != folder) {
        ::closedir(l.dir);
        l.dir = nullptr;
    }
    if (l.folder != folder) l.folder.assign(folder);
    if (l.dir) {
        struct stat named {};
        struct stat held {};
        if (::stat(l.folder.c_str(), &named) == 0 && ::fstat(::dirfd(l.dir), &held) == 0 &&
            held.st_nlink > 0 && held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            ::rewinddir(l.dir);
            return l.dir;
        }
        ::closedir(l.dir);
    }
    l.dir = ::opendir(l.folder.c_str());
    return l.dir;
}

// Whether `ext` is a slot number as a save with `slots` slots names it (decimal, no sign, no leading
// zero, below `slots`): only such a name, taken by something that is not a file, blocks a slot.
bool isWrittenSlotName(std::string_view ext, int32_t slots, int32_t& slot) {
    if (ext.empty() || (ext.size() > 1 && ext.front() == '0')) return false;
    auto [end, ec] = std::from_chars(ext.data(), ext.data() + ext.size(), slot);
    return ec == std::errc() && end == ext.data() + ext.size() && slot >= 0 && slot < slots;
}

constexpr std::string_view kTempSuffix = ".tmp";

// Lists the candidate files of a logical path into `l`, newest first (GetFilesForPath's answer): the
// files whose names begin with the base name and either are the base name (ignoring case, unless only
// slots are asked for) or carry a slot number of 0 or more ("playerdata.3", "playerdata.03" and
// "playerdata.old.3" all are slot 3). A save's own temporary files are never candidates. With `slots`
// above 0, the slots whose name "<base>.<k>" is taken by something that is not a file (a folder) are
// marked in `l.blocked` (WhyNoSlotCanBeWritten tells of them).
void listCandidates(Listing& l, std::string_view path, bool slotsOnly, int32_t slots = 0) {
    l.count = 0;
    l.blocked = 0;
    // The folder is read with the system's own calls: every save lists it, and the library's iterator
    // builds a path object (heap blocks) for each file in it, ours or not. Names are compared in place.
    const std::string_view base = fileNameOf(path);
    if (base.empty()) return;
    const std::string_view inFolder = folderOf(path);
    DIR* dir = openFolder(l, inFolder.empty() ? std::string_view(".") : inFolder);
    if (!dir) return;
    const bool endsWithSlash = l.folder.back() == '/';
    for (const dirent* e = ::readdir(dir); e; e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.size() < base.size() || !iequals(name.substr(0, base.size()), base)) continue;
        if (name.size() >= kTempSuffix.size() && name.substr(name.size() - kTempSuffix.size()) == kTempSuffix)
            continue;
        const bool plain = !slotsOnly && iequals(name, base);
        // slots only: "<base>.<number>", as the pattern "<base>.*" lists them
        const bool slot = FileUtil::GetSlotForPath(name) >= 0 &&
                          (!slotsOnly || (name.size() > base.size() && name[base.size()] == '.'));
        int32_t slotNumber = -1;
        if (slots > 0 && name.size() > base.size() + 1 && name[base.size()] == '.')
            isWrittenSlotName(name.substr(base.size() + 1), slots, slotNumber);
        if (!plain && !slot) continue;
        // followed through links, as a regular file and its write time are
        struct stat st {};
        const bool statted = ::fstatat(::dirfd(dir), e->d_name, &st, 0) == 0;
        if (!statted || !S_ISREG(st.st_mode)) {
            if (statted && slotNumber >= 0 && slotNumber < 64) l.blocked |= std::uint64_t{1} << slotNumber;
            continue;
        }
        const auto sys = std::chrono::system_clock::time_point(
            std::chrono::duration_cast<std::chrono::system_clock::duration>(
                std::chrono::seconds(st.st_mtim.tv_sec) + std::chrono::nanoseconds(st.st_mtim.tv_nsec)));
        if (l.count == l.files.size()) l.files.emplace_back();
        FileUtil::FileEntry& entry = l.files[l.count++];
        entry.name.assign(name);
        entry.fullPath.assign(l.folder);
        if (!endsWithSlash) entry.fullPath += '/';
        entry.fullPath += name;
        entry.lastWriteTimeUtc = std::chrono::file_clock::from_sys(sys);
        entry.exists = true;
    }
    // Names in one folder differ, so this order is total and an unstable sort gives the one order there
    // is (a stable sort would take a buffer from the heap).
    std::sort(l.files.begin(), l.files.begin() + static_cast<std::ptrdiff_t>(l.count),
              [](const FileUtil::FileEntry& a, const FileUtil::FileEntry& b) {
                  if (a.lastWriteTimeUtc != b.lastWriteTimeUtc)
                      return a.lastWriteTimeUtc > b.lastWriteTimeUtc;
                  return a.name < b.name;
              });
}

// Moves the listed copies back together when the newest is dated after now, so that the newest lies one
// minute before now (their order stays); answers in `moved` whether it did. A time that cannot be set
// raises IoError: the copies' times tell the newest, and a save must not go on ranking on a wrong one.
void fixFutureTimes(std::span<FileUtil::FileEntry> files, bool& moved) {
    moved = false;
    if (files.empty()) return;
    const FileUtil::FileTime now = FileUtil::FileTime::clock::now();
    if (files.front().lastWriteTimeUtc <= now) return;
    moved = true;
    auto shift = (files.front().lastWriteTimeUtc - now) + std::chrono::minutes(1);
    // Oldest first: at every moment the moved copies stay older than the unmoved ones, so a
    // process killed half-way still sees the copies in their true order.
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        std::error_code ec;
        it->lastWriteTimeUtc -= shift;
        fs::last_write_time(it->fullPath, it->lastWriteTimeUtc, ec);
        if (ec) throw IoError("Cannot set the write time of " + it->fullPath + ": " + ec.message());
    }
}

// Where a copy stands among the copies of one logical path, given the copy with the highest verified
// counter (its counter and time): copies of builds without the counter (0) that are dated strictly after
// that copy come first, by time; then the counter copies, highest counter first; then the other copies
// without a counter, by time.
int rankGroup(const FileUtil::FileEntry& f, int64_t bestCounter, FileUtil::FileTime bestTime) {
    if (f.saveCounter > 0) return 1;
    return bestCounter == 0 || f.lastWriteTimeUtc > bestTime ? 0 : 2;
}

// The highest counter among `files` (0: none) and the newest time among the copies carrying it.
std::pair<int64_t, FileUtil::FileTime> bestCounterOf(std::span<const FileUtil::FileEntry> files) {
    int64_t counter = 0;
    FileUtil::FileTime time = FileUtil::FileTime::min();
    for (const FileUtil::FileEntry& f : files) {
        if (f.saveCounter > counter)
            counter = f.saveCounter, time = f.lastWriteTimeUtc;
        else if (f.saveCounter == counter && counter > 0)
            time = std::max(time, f.lastWriteTimeUtc);
    }
    return {counter, time};
}

// Whether copy `a` ranks before copy `b`: by rankGroup, then the higher counter, then the newer file time,
// then the name (names in one folder differ, so the order is total).
bool rankedBefore(const FileUtil::FileEntry& a, const FileUtil::FileEntry& b, int64_t bestCounter,
                  FileUtil::FileTime bestTime) {
    const int ga = rankGroup(a, bestCounter, bestTime), gb = rankGroup(b, bestCounter, bestTime);
    if (ga != gb) return ga < gb;
    if (a.saveCounter != b.saveCounter) return a.saveCounter > b.saveCounter;
    if (a.lastWriteTimeUtc != b.lastWriteTimeUtc) return a.lastWriteTimeUtc > b.lastWriteTimeUtc;
    return a.name < b.name;
}

// Orders listed copies newest first as rankGroup tells, each copy's counter read from its trailer; the
// file time, then the name, within a group and among equal counters. Answers the highest counter.
int64_t rankByCounter(std::span<FileUtil::FileEntry> files, std::string_view secret,
                      codec::Sha1Hasher& hasher) {
    for (FileUtil::FileEntry& f : files) f.saveCounter = counterOfCopy(f.fullPath, secret, hasher);
    const auto best = bestCounterOf(files);
    const int64_t bestCounter = best.first;
    const FileUtil::FileTime bestTime = best.second;
    // Names in one folder differ, so this order is total and an unstable sort gives the one order there
    // is (a stable sort would take a buffer from the heap).
    std::sort(files.begin(), files.end(), [&](const FileUtil::FileEntry& a, const FileUtil::FileEntry& b) {
        return rankedBefore(a, b, bestCounter, bestTime);
    });
    return bestCounter;
}

}  // namespace

namespace fileutil_room {

// The targets of one logical path, in writing order: the first `count` names; names past it keep
// their room.
struct Targets {
    std::string& next() {
        if (count == names.size()) names.emplace_back();
        return names[count++];
    }
    std::span<const std::string> written() const { return {names.data(), count}; }

    std::vector<std::string> names;
    std::size_t count = 0;
    FileUtil::FileTime newest{};  // the newest time among the path's copies before this save
    int64_t counter = 0;          // the counter this save writes with its slot copies; 0: plain file
};

}  // namespace fileutil_room

namespace {
using fileutil_room::Targets;

// Targets of one logical path: `redundancy` + 1 slots after the newest copy (as rankByCounter ranks
// them), or the plain path without redundancy and slots. A slot whose name is taken by a folder is a
// target like any other: writing it fails and is logged, and the other targets are written. The folder
// is listed once for both the slot and the newest time unless copies had their times moved, when it is
// read again as they now are.
void listTargets(Listing& l, Targets& t, std::string_view path, int32_t redundancy, int32_t slots,
                 std::string_view secret, codec::Sha1Hasher& hasher) {
    t.count = 0;
    t.counter = 0;
    listCandidates(l, path, false, slots);
    if (redundancy > 0 || slots >= 1) {
        bool moved = false;
        fixFutureTimes(l.entries(), moved);
        if (moved) listCandidates(l, path, false, slots);
        const int64_t highest = rankByCounter(l.entries(), secret, hasher);
        int32_t k = l.count == 0 ? -1 : FileUtil::GetSlotForPath(l.files.front().name);
        // above every counter on disk, whichever copy ranks first
        t.counter = highest + 1;
        for (int32_t i = 0; i <= redundancy; ++i) {
            // the next slot, wrapping at `slots`; a copy numbered at the top of the range wraps too
            k = k >= slots - 1 ? 0 : k + 1;
            std::string& name = t.next();
            name.assign(path);
            name += '.';
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, k).ptr;
            name.append(digits, end);
        }
    } else {
        t.next().assign(path);
    }
    t.newest = FileUtil::FileTime::min();
    for (const FileUtil::FileEntry& f : l.entries()) t.newest = std::max(t.newest, f.lastWriteTimeUtc);
}

void putInt32(char* at, int32_t v) {
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((u >> (8 * i)) & 0xff);
}

}  // namespace

// What a save needs between its steps, kept by a SaveRoom from one save to the next.
struct FileUtil::SaveRoom::Kept {
    codec::Sha1Hasher hasher;
    // int32 check length (20), the check value, int32 payload length
    std::array<char, 28> header{};
    // the save's counter, after the payload of slot copies: the path's, then the alternate path's
    std::array<char, kTrailerSize> trailers[2]{};
    fileutil_room::Listing listing;
    fileutil_room::Targets targets[2];  // the path's, then the alternate path's
    std::vector<PendingCopy> pending;   // the first `pendingCount`: this save's copies not yet in place
    std::size_t pendingCount = 0;
    std::vector<std::string> folders;  // the first `folderCount`: the folders written into, to flush
    std::size_t folderCount = 0;
    // Every slot copy of `placedPath` this room placed and flushed, as it stood then: a copy the room
    // finds as it left it is one of its own, whole (it was flushed) and written by no one since. The
    // first `placedCount`, one for each slot name.
    struct Placed {
        std::string fullPath;
        int64_t counter = 0;  // the save's counter it carries
        struct stat placed {};
    };
    std::string placedPath;
    std::vector<Placed> placed;
    std::size_t placedCount = 0;
};

FileUtil::SaveRoom::SaveRoom() : kept_(std::make_unique<Kept>()) {}
FileUtil::SaveRoom::~SaveRoom() = default;

namespace {

// Records `target` as this room's copy as `copy` placed it (over its record of the slot's old copy).
void remember(FileUtil::SaveRoom::Kept& k, const std::string& target, const PendingCopy& copy) {
    if (copy.placed.st_ino == 0) return;
    std::size_t at = 0;
    while (at < k.placedCount && k.placed[at].fullPath != target) ++at;
    if (at == k.placedCount) {
        if (k.placedCount == k.placed.size()) k.placed.emplace_back();
        ++k.placedCount;
    }
    auto& p = k.placed[at];
    p.fullPath.assign(target);
    p.counter = k.targets[0].counter;
    p.placed = copy.placed;
}

// Drops the record of `target`: a write that failed may have changed or removed it.
void forget(FileUtil::SaveRoom::Kept& k, const std::string& target) {
    for (std::size_t i = 0; i < k.placedCount; ++i) {
        if (k.placed[i].fullPath != target) continue;
        std::swap(k.placed[i], k.placed[--k.placedCount]);
        return;
    }
}

// The save itself, arguments checked: writes every target of the path (and the alternate path), each
// stamped after the one before, then flushes the folders written into.
void saveWith(FileUtil::SaveRoom::Kept& k, std::string_view path, std::string_view payload,
              std::string_view secret, int32_t redundancy, int32_t slots,
              std::optional<std::string_view> alternatePath, int32_t alternateRedundancy,
              int32_t alternateSlots, FileUtil::NewestCopy* newest) {
    using FileTime = FileUtil::FileTime;
    using Placed = FileUtil::SaveRoom::Kept::Placed;
    // The check value of secret + payload, hashed from where both are, straight into the header.
    putInt32(k.header.data(), 20);
    const auto check = k.hasher.digest({secret, payload});
    std::memcpy(k.header.data() + 4, check.data(), check.size());
    putInt32(k.header.data() + 24, static_cast<int32_t>(payload.size()));
    const std::string_view header(k.header.data(), k.header.size());

    listTargets(k.listing, k.targets[0], path, redundancy, slots, secret, k.hasher);
    // A slot copy is written over the old copy in its slot when that old copy and the newest copy on
    // disk are both copies this room placed and finds unchanged, the old one of an older save: the
    // newest save's copies are then none of the slots written, stay whole through this save whatever
    // becomes of those, and a load falls back on them. Else (a room's first saves, copies someone else
    // wrote or touched, links) the copy goes through a temporary file and a rename, as do plain files
    // and saves with an alternate path.
    if (k.placedPath != path) {
        k.placedPath.assign(path);
        k.placedCount = 0;
        // Room for the record of every copy the path can have (path.N for each slot or redundant copy)
        // now: each slot is first written in a later save, whose record would otherwise take a block.
        const std::size_t names =
            std::min<std::size_t>(64, static_cast<std::size_t>(std::max({1, slots, redundancy + 1})));
        if (k.placed.size() < names) k.placed.resize(names);
        for (Placed& p : k.placed) p.fullPath.reserve(path.size() + 12);
    }
    int64_t newestOfOurs = 0;  // the newest copy's counter when it is this room's, unchanged; else 0
    if (!alternatePath && k.targets[0].counter > 0 && k.listing.count > 0) {
        const FileUtil::FileEntry& front = k.listing.files.front();
        struct stat st {};
        for (std::size_t i = 0; i < k.placedCount && newestOfOurs == 0; ++i)
            if (k.placed[i].fullPath == front.fullPath && k.placed[i].counter == front.saveCounter &&
                ::lstat(front.fullPath.c_str(), &st) == 0 && sameFile(k.placed[i].placed, st))
                newestOfOurs = front.saveCounter;
    }
    // this room's record of the old copy of `target`, when it may be written over; else null
    const auto overwritable = [&](const std::string& target) -> const Placed* {
        if (newestOfOurs == 0) return nullptr;
        for (std::size_t i = 0; i < k.placedCount; ++i)
            if (k.placed[i].fullPath == target)
                return k.placed[i].counter < newestOfOurs ? &k.placed[i] : nullptr;
        return nullptr;
    };
    const std::size_t groups = alternatePath ? 2 : 1;
    if (alternatePath)
        listTargets(k.listing, k.targets[1], *alternatePath, alternateRedundancy, alternateSlots, secret,
                    k.hasher);
    const std::string_view storedCheck(k.header.data() + 4, 20);

    int written = 0;
    // Every copy is written first, each stamped after the one before; then each one's data is flushed
    // before its rename, and the folders' entries are flushed once, after every copy of this save is in
    // place (a crash before that keeps each copy old or new, never half).
    k.folderCount = 0;
    k.pendingCount = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        FileTime previous = k.targets[g].newest;
        std::string_view trailer;
        if (k.targets[g].counter > 0) {
            makeTrailer(k.hasher, secret, storedCheck, k.targets[g].counter, k.trailers[g]);
            trailer = std::string_view(k.trailers[g].data(), k.trailers[g].size());
        }
        for (const std::string& target : k.targets[g].written()) {
            // Copies of older builds are told apart by their write time alone; file systems keep coarse
            // clocks, so each copy is stamped strictly after the one written before it.
            FileTime stamp = std::max(FileTime::clock::now(), previous == FileTime::min()
                                                                  ? FileTime::min()
                                                                  : previous + std::chrono::microseconds(1));
            if (k.pendingCount == k.pending.size()) k.pending.emplace_back();
            PendingCopy& copy = k.pending[k.pendingCount];
            copy.target = &target;
            copy.stamp = stamp;
            try {
                const Placed* old = overwritable(target);
                if (!old || !writeInPlace(copy, header, payload, trailer, stamp, old->placed))
                    writeCopy(copy, header, payload, trailer, stamp, old != nullptr);
                previous = stamp;
                ++k.pendingCount;
            } catch (const std::exception& e) {
                forget(k, target);
                FileUtil::LogError("Error saving file: " + target + ": " + e.what());
            }
        }
    }
    for (std::size_t i = 0; i < k.pendingCount; ++i) {
        PendingCopy& copy = k.pending[i];
        const std::string& target = *copy.target;
        try {
            placeCopy(copy);
            ++written;
            if (newest) {
                newest->fullPath.assign(target);
                newest->stamp = copy.stamp;
            }
            if (!alternatePath && k.targets[0].counter > 0) remember(k, target, copy);
            if (copy.inPlace) continue;  // its name was there before: the folder did not change
            const std::string_view folder = folderOf(target);
            const auto end = k.folders.begin() + static_cast<std::ptrdiff_t>(k.folderCount);
            if (std::find(k.folders.begin(), end, folder) == end) {
                if (k.folderCount == k.folders.size()) k.folders.emplace_back();
                k.folders[k.folderCount++].assign(folder);
            }
        } catch (const std::exception& e) {
            forget(k, target);
            FileUtil::LogError("Error saving file: " + target + ": " + e.what());
        }
    }
    bool foldersSynced = true;
    for (std::size_t i = 0; i < k.folderCount; ++i) foldersSynced = syncFolder(k.folders[i]) && foldersSynced;
    // a renamed copy whose name may not be on the disk is not one to keep a later save's fallback on
    if (!foldersSynced) k.placedCount = 0;
    if (written == 0) throw IoError("All attempts to write failed");
}

// A copy of the usual shape (a 20-byte check value, the payload, nothing or a trailer after it) read
// with its payload placed at the start of the answer's own buffer: no second buffer of the file's size
// and no move of the payload to the front, which for a profile of megabytes cost more than the rest of
// its reading. `verified` false: read, but the copy does not verify. Nullopt for any other shape (or a
// file that changed size while read), which the caller reads whole to tell what is wrong with it.
struct CopyRead {
    std::string payload;
    bool verified = false;
};

std::optional<CopyRead> readCopyInPlace(const std::string& fullPath,
                                        const std::optional<std::string>& secretBytes, int64_t& saveCounter) {
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    auto readAt = [fd](char* into, std::size_t count, off_t at) {
        while (count > 0) {
            const ssize_t n = ::pread(fd, into, count, at);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return false;
            into += n, count -= static_cast<std::size_t>(n), at += n;
        }
        return true;
    };
    struct stat st {};
    char header[kHeaderSize];
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < static_cast<off_t>(kHeaderSize) ||
        !readAt(header, kHeaderSize, 0) || getInt32(header) != 20)
        return std::nullopt;
    const int32_t dataLength = getInt32(header + 24);
    const off_t rest = st.st_size - static_cast<off_t>(kHeaderSize);
    if (dataLength < 0 || dataLength > rest) return std::nullopt;
    const std::size_t tailSize = static_cast<std::size_t>(rest - dataLength);
    CopyRead copy;
    copy.payload.resize(static_cast<std::size_t>(dataLength));
    std::array<char, kTrailerSize> tail{};
    // a tail of another size carries no counter, whatever it holds
    if (!readAt(copy.payload.data(), copy.payload.size(), static_cast<off_t>(kHeaderSize)) ||
        (tailSize == kTrailerSize && !readAt(tail.data(), kTrailerSize, st.st_size - kTrailerSize)))
        return std::nullopt;
    struct stat after {};
    if (::fstat(fd, &after) != 0 || after.st_size != st.st_size) return std::nullopt;
    const std::string_view secret = secretBytes ? std::string_view(*secretBytes) : std::string_view();
    const std::string_view stored(header + 4, 20);
    codec::Sha1Hasher hasher;
    const auto check = hasher.digest({secret, copy.payload});
    if (std::string_view(reinterpret_cast<const char*>(check.data()), check.size()) != stored) return copy;
    const auto counter = counterIn(
        hasher, secret, stored, std::string_view(tail.data(), tailSize == kTrailerSize ? kTrailerSize : 0));
    if (!counter) return copy;
    saveCounter = *counter;
    copy.verified = true;
    return copy;
}

// The target list holds redundancy + 1 names (+ alternateRedundancy + 1 with an alternate path): a
// count below 0 is an argument error. Redundancy -1 leaves no slot target (a save with slots then
// writes nothing and fails with "All attempts to write failed").
void checkTargetCount(int32_t redundancy, std::optional<int32_t> alternateRedundancy) {
    const int64_t count =
        int64_t{redundancy} + 1 + (alternateRedundancy ? int64_t{*alternateRedundancy} + 1 : 0);
    if (count < 0) throw ArgumentError("capacity", "Non-negative number required. (Parameter 'capacity')");
}

}  // namespace

FileUtil::WriteHook FileUtil::SetWriteHook(WriteHook hook) {
    WriteHook previous = std::move(writeHook());
    writeHook() = std::move(hook);
    return previous;
}

void FileUtil::LogError(std::string_view message) {
    eng::Log::error("[FileUtil] " + std::string(message));
}
void FileUtil::LogWarning(std::string_view message) {
    eng::Log::warning("[FileUtil] " + std::string(message));
}
void FileUtil::Log(std::string_view message) {
    eng::Log::info("[FileUtil] " + std::string(message));
}

int32_t FileUtil::GetSlotForPath(std::string_view path) {
    const std::string_view name = fileNameOf(path);
    auto dot = name.rfind('.');
    if (dot == std::string_view::npos) return -1;
    std::string_view ext = name.substr(dot + 1);
    if (!ext.empty() && ext.front() == '+') ext.remove_prefix(1);
    int32_t slot = 0;
    auto [end, ec] = std::from_chars(ext.data(), ext.data() + ext.size(), slot);
    if (ext.empty() || ec != std::errc() || end != ext.data() + ext.size()) return -1;
    return slot;
}

FileUtil::FileTime FileUtil::GetLastWriteTimeUtc(const std::string& path) {
    return fs::last_write_time(path);
}
void FileUtil::SetLastWriteTimeUtc(const std::string& path, FileTime time) {
    fs::last_write_time(path, time);
}

std::vector<FileUtil::FileEntry> FileUtil::GetFilesForPath(std::string_view path, bool slotsOnly) {
    Listing listing;
    listCandidates(listing, path, slotsOnly);
    listing.files.resize(listing.count);
    return std::move(listing.files);
}

int32_t FileUtil::GetMostRecentSlot(std::string_view path, bool fixTimestamps,
                                    std::optional<std::string_view> secret) {
    Listing listing;
    listCandidates(listing, path, false);
    if (listing.count == 0) return -1;
    bool moved = false;
    if (fixTimestamps) fixFutureTimes(listing.entries(), moved);
    codec::Sha1Hasher hasher;
    rankByCounter(listing.entries(), secret.value_or(std::string_view()), hasher);
    return GetSlotForPath(listing.files.front().name);
}

std::optional<std::string> FileUtil::TryLoadFile(const std::string& fullPath,
                                                 const std::optional<std::string>& secretBytes) {
    int64_t counter = 0;
    return TryLoadCopy(fullPath, secretBytes, counter);
}

std::optional<std::string> FileUtil::TryLoadCopy(const std::string& fullPath,
                                                 const std::optional<std::string>& secretBytes,
                                                 int64_t& saveCounter) {
    saveCounter = 0;
    try {
        std::error_code ec;
        auto size = fs::file_size(fullPath, ec);
        if (ec) throw FileNotFoundError("Could not find file \"" + fullPath + "\": " + ec.message());
        if (size > kMaxStoreFile)
            throw FormatError("File is too large for a store file: " + std::to_string(size));
        if (auto copy = readCopyInPlace(fullPath, secretBytes, saveCounter)) {
            if (!copy->verified) return std::nullopt;
            return std::move(copy->payload);
        }
        std::string bytes = ReadAllBytes(fullPath);
        BinaryReader reader(bytes);
        int32_t checkLength = reader.ReadInt32();
        if (checkLength < 0) throw FormatError("Negative check length " + std::to_string(checkLength));
        // a short file yields fewer bytes than stated, which then fails the check below
        std::string stored =
            reader.ReadBytes(std::min<size_t>(static_cast<size_t>(checkLength), reader.remaining()));
        int32_t dataLength = reader.ReadInt32();
        if (dataLength < 0) throw FormatError("Negative data length " + std::to_string(dataLength));
        if (stored.size() != static_cast<size_t>(checkLength) ||
            static_cast<size_t>(dataLength) > reader.remaining())
            return std::nullopt;
        // The payload is checked where it was read, and then becomes the answer in the same buffer.
        const std::size_t payloadAt = bytes.size() - reader.remaining();
        const std::string_view payload =
            std::string_view(bytes).substr(payloadAt, static_cast<size_t>(dataLength));
        const std::string_view secret = secretBytes ? std::string_view(*secretBytes) : std::string_view();
        codec::Sha1Hasher hasher;
        const auto check = hasher.digest({secret, payload});
        if (std::string_view(reinterpret_cast<const char*>(check.data()), check.size()) != stored)
            return std::nullopt;
        const auto counter =
            counterIn(hasher, secret, stored, std::string_view(bytes).substr(payloadAt + payload.size()));
        if (!counter) return std::nullopt;  // the counter was edited or damaged: not a copy to trust
        saveCounter = *counter;
        bytes.resize(payloadAt + payload.size());
        bytes.erase(0, payloadAt);
        return bytes;
    } catch (const std::exception& e) {
        const char* kind = dynamic_cast<const EndOfStreamError*>(&e)    ? "EndOfStreamError"
                           : dynamic_cast<const FileNotFoundError*>(&e) ? "FileNotFoundError"
                           : dynamic_cast<const FormatError*>(&e)       ? "FormatError"
                                                                        : "IoError";
        LogError("FileUtil.TryLoadFile: " + std::string(kind) + ": " + e.what() + " (" + fullPath + ")");
        return std::nullopt;
    }
}

void FileUtil::Save(std::optional<std::string_view> path, std::optional<std::string_view> data,
                    std::optional<std::string_view> secret, int32_t offset, int32_t length,
                    int32_t redundancy, int32_t slots, std::optional<std::string_view> alternatePath,
                    int32_t alternateRedundancy, int32_t alternateSlots, NewestCopy* newest) {
    if (!data) throw ArgumentError("data", "Value cannot be null. (Parameter 'data')");
    if (!path) throw ArgumentError("path", "Value cannot be null. (Parameter 'path')");
    if (offset < 0)
        throw ArgumentError("offset", "Specified argument was out of the range. (Parameter 'offset')");
    const int64_t size = static_cast<int64_t>(data->size());
    int64_t len = length == -1 ? size - offset : length;
    if (len < 0 || int64_t{offset} + len > size)
        throw ArgumentError("length", "Specified argument was out of the range. (Parameter 'length')");
    checkTargetCount(redundancy, alternatePath ? std::optional<int32_t>(alternateRedundancy) : std::nullopt);

    const std::string_view payload = data->substr(static_cast<size_t>(offset), static_cast<size_t>(len));
    SaveRoom room;  // this save's own working room
    saveWith(*room.kept_, *path, payload, secret.value_or(std::string_view()), redundancy, slots,
             alternatePath, alternateRedundancy, alternateSlots, newest);
}

void FileUtil::Save(SaveRoom& room, std::string_view path, std::string_view data, std::string_view secret,
                    int32_t redundancy, int32_t slots, NewestCopy* newest) {
    // Room for the listing of every copy the path can have (each slot and the plain file), made at the
    // first save: the later ones find more slots filled and would otherwise add entries then.
    fileutil_room::Listing& listing = room.kept_->listing;
    const std::size_t copies = static_cast<std::size_t>(std::max(slots, 0)) + 1;
    if (listing.files.size() < copies) {
        const std::size_t nameRoom = fileNameOf(path).size() + 12, pathRoom = path.size() + 12;
        listing.files.reserve(copies);
        while (listing.files.size() < copies) {
            FileEntry& entry = listing.files.emplace_back();
            entry.name.reserve(nameRoom);
            entry.fullPath.reserve(pathRoom);
        }
    }
    checkTargetCount(redundancy, std::nullopt);
    saveWith(*room.kept_, path, data, secret, redundancy, slots, std::nullopt, 0, 0, newest);
}

std::string FileUtil::Load(std::optional<std::string_view> path, std::optional<std::string_view> secret,
                           std::optional<std::string_view> alternatePath, bool useLastModifiedPathIfNoSlots) {
    if (!path) throw ArgumentError("path", "Value cannot be null. (Parameter 'path')");
    std::optional<std::string> secretBytes;
    if (secret) secretBytes = std::string(*secret);
    const bool slotsFirst = alternatePath && useLastModifiedPathIfNoSlots;
    auto filesFor = [&](std::string_view p) {
        Listing listing;
        listCandidates(listing, p, slotsFirst);
        listing.files.resize(listing.count);
        return std::move(listing.files);
    };
    // The copies in the order of the bare layout: the path's candidates, then the alternate path's,
    // each newest first; with slots first, the two plain files after them, newer first.
    std::vector<FileEntry> order = filesFor(*path);
    const std::size_t inPath = order.size();  // the save folder's copies, tried before the alternate's
    if (alternatePath)
        for (FileEntry& f : filesFor(*alternatePath)) order.push_back(std::move(f));
    const std::size_t ranked = order.size();  // the copies ranked by their counters
    if (slotsFirst) {
        std::vector<FileEntry> plain;
        for (std::string_view candidate : {*path, *alternatePath}) {
            std::error_code ec;
            std::string p(candidate);
            if (!fs::is_regular_file(p, ec)) continue;
            FileTime t = fs::last_write_time(p, ec);
            if (!ec) plain.push_back(FileEntry{fs::path(p).filename().string(), p, t, true});
        }
        std::stable_sort(plain.begin(), plain.end(), [](const FileEntry& a, const FileEntry& b) {
            return a.lastWriteTimeUtc > b.lastWriteTimeUtc;
        });
        for (FileEntry& f : plain) order.push_back(std::move(f));
    }
    // Each copy's counter is read from its trailer alone (a few bytes, checked against the copy's own
    // check value), and each folder's copies are ranked as a save ranks them, the save folder's before
    // the alternate folder's: copies without a counter dated strictly after the highest-counter copy
    // first, then the counter copies, highest first, then the other copies without one, each group in
    // the order above. They are then read whole in that order until one verifies; the copies after it
    // are not read.
    {
        codec::Sha1Hasher hasher;
        const std::string_view secretView = secretBytes ? std::string_view(*secretBytes) : std::string_view();
        for (std::size_t i = 0; i < ranked; ++i)
            order[i].saveCounter = verifiedCounterOfCopy(order[i].fullPath, secretView, hasher).value_or(0);
        const auto rankRange = [&](std::size_t from, std::size_t to) {
            const auto first = order.begin() + static_cast<std::ptrdiff_t>(from);
            const auto last = order.begin() + static_cast<std::ptrdiff_t>(to);
            const auto best = bestCounterOf(std::span<const FileEntry>(order.data() + from, to - from));
            std::sort(first, last, [&](const FileEntry& a, const FileEntry& b) {
                return rankedBefore(a, b, best.first, best.second);
            });
        };
        rankRange(0, inPath);
        rankRange(inPath, ranked);
    }
    for (const FileEntry& f : order) {
        int64_t counter = 0;
        if (auto payload = TryLoadCopy(f.fullPath, secretBytes, counter)) return std::move(*payload);
    }
    if (!order.empty()) throw IoError("File is corrupt along with all redundant files");
    throw FileNotFoundError("Could not find file \"" + std::string(*path) + "\"");
}

std::string FileUtil::WhyNoSlotCanBeWritten(std::string_view path, int32_t slots) {
    const std::string folder(folderOf(path).empty() ? std::string_view(".") : folderOf(path));
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return {};  // a save makes its folder
    if (!S_ISDIR(st.st_mode)) return folder + " is not a folder";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder + " cannot be written: " + std::strerror(errno);
    if (slots < 1 || slots > 64) return {};
    Listing listing;
    listCandidates(listing, path, true, slots);
    if (std::popcount(listing.blocked) < slots) return {};
    const std::string base(fileNameOf(path));
    return "every save copy's name (" + base + ".0 to " + base + "." + std::to_string(slots - 1) + " in " +
           folder + ") is taken by a folder or another thing that is not a file";
}

FileUtil::StringStringDictionary FileUtil::ReadStringStringDictionary(BinaryReader& reader) {
    StringStringDictionary out;
    int32_t count = ReadCount(reader);
    out.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        std::string key = reader.ReadString();
        out[std::move(key)] = reader.ReadString();
    }
    return out;
}

int32_t FileUtil::ReadCount(BinaryReader& reader) {
    int32_t count = reader.ReadInt32();
    if (count < 0) throw FormatError("Negative dictionary count " + std::to_string(count));
    // every entry takes at least two bytes; a larger count cannot be real and must not size anything
    if (static_cast<size_t>(count) > reader.remaining() / 2)
        throw EndOfStreamError("Unable to read beyond the end of the stream.");
    return count;
}

void FileUtil::ReadFully(std::istream& stream, std::string& buffer) {
    ReadFully(stream, buffer, 0, buffer.size());
}

void FileUtil::ReadFully(std::istream& stream, std::string& buffer, size_t offset, size_t count) {
    if (offset > buffer.size() || count > buffer.size() - offset)
        throw ArgumentError("count", "Specified argument was out of the range. (Parameter 'count')");
    size_t got = 0;
    while (got < count) {
        stream.read(buffer.data() + offset + got, static_cast<std::streamsize>(count - got));
        std::streamsize n = stream.gcount();
        if (n <= 0) throw EndOfStreamError("Unable to read beyond the end of the stream.");
        got += static_cast<size_t>(n);
    }
}

std::string FileUtil::ReadAllBytes(const std::string& fileName) {
    std::error_code ec;
    auto size = fs::file_size(fileName, ec);
    if (ec) throw FileNotFoundError("Could not find file '" + fileName + "'.");
    if (size > static_cast<std::uintmax_t>(INT32_MAX))
        throw OverflowError("File is larger than 2 GiB: " + fileName);
    std::ifstream in(fileName, std::ios::binary);
    if (!in) throw IoError("Cannot open " + fileName);
    std::string buffer(static_cast<size_t>(size), '\0');
    ReadFully(in, buffer);
    return buffer;
}

void FileUtil::WriteAllBytes(const std::string& fileName, std::string_view bytes) {
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    if (!out) throw IoError("Cannot create " + fileName);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) throw IoError("Cannot write " + fileName);
}

}  // namespace Tovrik::Common
