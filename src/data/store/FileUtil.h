#pragma once
// The checksummed multi-slot file store, the binary dictionary encodings of its payloads and the
// whole-file helpers. Stateless: every call starts from what is on disk (a SaveRoom only lends working
// room). Main thread only; two saves of one logical path must not overlap.
//
// A store file is: int32 check length (20), the SHA-1 of secret + payload, int32 payload length, the
// payload. A slot copy then carries the save's counter ("VSC1", int64 counter, SHA-1 of secret + check
// value + tag + counter), which tells the newest copy; readers of the bare layout never read past the
// payload. A copy is written to a temporary file, flushed, stamped and renamed into place, so a process
// killed at any point leaves each copy either as it was or complete. A save through a SaveRoom may
// instead write a slot copy over an older copy that room itself placed (see SaveRoom): that copy may be
// cut off by a crash, and is then refused by its check value, while the newest save's copies stay whole.
// A save writes all its copies before it flushes the first: the disk's journal is then flushed once for
// all their data.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/ordered_map.hpp>

#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/EnumNames.h"
#include "data/store/StoreErrors.h"

namespace Tovrik::Common {

class FileUtil {
  public:
    using FileTime = std::filesystem::file_time_type;
    // Text-to-text tables keep the order their entries were stored in: readers that walk a table
    // (and write it back) must see the file's order, not a sorted one. Lookups are linear.
    using StringStringDictionary = nlohmann::ordered_map<std::string, std::string>;

    struct FileEntry {
        std::string name;
        std::string fullPath;
        FileTime lastWriteTimeUtc{};
        bool exists = false;
        int64_t saveCounter = 0;  // the save's counter the copy carries (0: none); set by saves' ranking
    };

    // Larger store files are not ours and are refused before they are read.
    static constexpr std::uintmax_t kMaxStoreFileBytes = 256u * 1024u * 1024u;

    // Steps of writing one target, in order; the write hook sees each before it happens. Rename: the
    // copy takes the target's name, or, written over the target in place, counts as there once flushed.
    enum class WriteStep { Open, Header, Payload, Flush, Rename };
    using WriteHook = std::function<void(WriteStep, const std::string& target)>;
    // Test seam for fault injection: a hook that throws fails that target as a real I/O error would.
    // Returns the previous hook.
    static WriteHook SetWriteHook(WriteHook hook);

    // The copy a save wrote last (the newest on disk) and the write time it was stamped with.
    struct NewestCopy {
        std::string fullPath;
        FileTime stamp{};
    };
    // Raises ArgumentError ("data", "path", "offset", "length") before touching any file, and
    // IoError "All attempts to write failed" when no target was written; single failures are logged.
    // When `newest` is given it is filled with the last copy written.
    static void Save(std::optional<std::string_view> path, std::optional<std::string_view> data,
                     std::optional<std::string_view> secret = std::nullopt, int32_t offset = 0,
                     int32_t length = -1, int32_t redundancy = 0, int32_t slots = 0,
                     std::optional<std::string_view> alternatePath = std::nullopt,
                     int32_t alternateRedundancy = 0, int32_t alternateSlots = 0,
                     NewestCopy* newest = nullptr);

    // Working room a writer that saves again and again keeps from one save to the next, so that a save
    // once warm makes no heap block: the folder's listing, the copies' and the temporary file's names,
    // the check value's hash context and an open handle on the folder. It holds nothing a save trusts
    // without the disk: every save lists the folder as it is then (the handle is read again from its
    // start, and opened afresh when the folder on disk is no longer the one it holds). It also records
    // the slot copies it placed (file, size, write time): while the newest copy is one of them, as
    // placed, a save writes its copies over the room's own older ones, flushing each and not the
    // folder; a copy someone else wrote or touched, or a link, is always replaced by a rename. One
    // thread at a time; one room per logical path keeps its folder's handle and its records.
    class SaveRoom {
      public:
        SaveRoom();
        ~SaveRoom();
        SaveRoom(const SaveRoom&) = delete;
        SaveRoom& operator=(const SaveRoom&) = delete;

        struct Kept;  // what is kept; only the save code sees inside

      private:
        friend class FileUtil;
        std::unique_ptr<Kept> kept_;
    };
    // The same save as Save(path, data, secret, 0, -1, redundancy, slots): the same targets, bytes,
    // order, crash safety and failures, with its working room kept in `room`.
    static void Save(SaveRoom& room, std::string_view path, std::string_view data, std::string_view secret,
                     int32_t redundancy, int32_t slots, NewestCopy* newest = nullptr);

    // The payload of the newest copy that verifies, the copies ranked as a save ranks them: the highest
    // save counter, unless a copy without one (an older build's) is dated strictly after that copy;
    // copies without a counter in file-time order. Stops at the first copy that verifies. Raises
    // ArgumentError ("path"), IoError "File is corrupt along with all redundant files" when copies exist
    // and none verifies, and FileNotFoundError when there is no copy.
    static std::string Load(std::optional<std::string_view> path,
                            std::optional<std::string_view> secret = std::nullopt,
                            std::optional<std::string_view> alternatePath = std::nullopt,
                            bool useLastModifiedPathIfNoSlots = false);
    // Why no save of `path` with that many slots can be written (the folder read-only or not a folder,
    // every slot's name taken by a folder), or "" when one can. Looks only; writes nothing.
    static std::string WhyNoSlotCanBeWritten(std::string_view path, int32_t slots);

    // Candidate files of a logical path, newest first; empty when the folder is missing.
    static std::vector<FileEntry> GetFilesForPath(std::string_view path, bool slotsOnly = false);
    // The number after the last "." of the file name, or -1.
    static int32_t GetSlotForPath(std::string_view path);
    // Slot of the newest candidate (-1 for the plain file or none), the copies ranked as a save with
    // `secret` ranks them (the save's counter, and the time for copies without one). With
    // fixTimestamps, copies dated in the future are moved back together so the newest lies one minute
    // before now; IoError when a time cannot be set.
    static int32_t GetMostRecentSlot(std::string_view path, bool fixTimestamps,
                                     std::optional<std::string_view> secret = std::nullopt);
    // The payload when the check value matches; nullopt otherwise (read errors are logged).
    static std::optional<std::string> TryLoadFile(const std::string& fullPath,
                                                  const std::optional<std::string>& secretBytes);
    // The same, with the save counter the copy carries (0 when it has none). A copy whose counter is
    // there but does not verify is refused like a damaged payload.
    static std::optional<std::string> TryLoadCopy(const std::string& fullPath,
                                                  const std::optional<std::string>& secretBytes,
                                                  int64_t& saveCounter);

    template <class T>
    static bool ArraysAreEqual(const std::optional<std::vector<T>>& a,
                               const std::optional<std::vector<T>>& b) {
        if (!a || !b) return !a && !b;
        return *a == *b;
    }

    static FileTime GetLastWriteTimeUtc(const std::string& path);
    static void SetLastWriteTimeUtc(const std::string& path, FileTime time);

    static void LogError(std::string_view message);
    static void LogWarning(std::string_view message);
    static void Log(std::string_view message);

    // ---- dictionary encodings: int32 count, then key and value of each entry in order ----
    template <class Dict>
    static void WriteStringStringDictionary(BinaryWriter& writer, const Dict& dict) {
        writer.WriteInt32(static_cast<int32_t>(dict.size()));
        for (const auto& [key, value] : dict) {
            writer.WriteString(key);
            writer.WriteString(value);
        }
    }
    // Entries in stored order; a later entry with the same key replaces the value in its first place.
    static StringStringDictionary ReadStringStringDictionary(BinaryReader& reader);

    // Raises IoError "Key is not enum constant" for a value without a declared name.
    template <class Dict>
    static void WriteEnumStringDictionary(BinaryWriter& writer, const Dict& dict) {
        writer.WriteInt32(static_cast<int32_t>(dict.size()));
        for (const auto& [key, value] : dict) {
            writer.WriteString(EnumKeyName(key));
            writer.WriteString(value);
        }
    }
    // Entries whose key is not exactly a declared name are skipped: files of other builds stay readable.
    template <class E>
    static std::map<E, std::string> ReadEnumStringDictionary(BinaryReader& reader) {
        std::map<E, std::string> out;
        int32_t count = ReadCount(reader);
        for (int32_t i = 0; i < count; ++i) {
            std::string key = reader.ReadString();
            std::string value = reader.ReadString();
            if (auto e = EnumFromExactName<E>(key)) out[*e] = std::move(value);
        }
        return out;
    }

    template <class Dict>
    static void WriteEnumIntDictionary(BinaryWriter& writer, const Dict& dict) {
        writer.WriteInt32(static_cast<int32_t>(dict.size()));
        for (const auto& [key, value] : dict) {
            writer.WriteString(EnumKeyName(key));
            writer.WriteInt32(value);
        }
    }
    // Keys are matched ignoring case (or as a decimal value). A name that matches no value raises
    // ArgumentError ("key") and fails the whole read.
    template <class E>
    static std::map<E, int32_t> ReadEnumIntDictionary(BinaryReader& reader) {
        std::map<E, int32_t> out;
        int32_t count = ReadCount(reader);
        for (int32_t i = 0; i < count; ++i) {
            std::string key = reader.ReadString();
            int32_t value = reader.ReadInt32();
            auto e = EnumParseIgnoreCase<E>(key);
            if (!e) throw ArgumentError("key", "Requested value '" + key + "' was not found.");
            out[*e] = value;
        }
        return out;
    }

    // ---- whole-file helpers ----
    // Fills the whole buffer (or count bytes from offset); EndOfStreamError when the stream ends first.
    static void ReadFully(std::istream& stream, std::string& buffer);
    static void ReadFully(std::istream& stream, std::string& buffer, size_t offset, size_t count);
    // FileNotFoundError / IoError on a missing or unreadable file, OverflowError on one beyond 2 GiB.
    static std::string ReadAllBytes(const std::string& fileName);
    // Creates the file (replacing its content) and writes the bytes; IoError on failure.
    static void WriteAllBytes(const std::string& fileName, std::string_view bytes);

  private:
    template <class E>
    static std::string_view EnumKeyName(E key) {
        auto name = EnumToName(key);
        if (!name) throw IoError("Key is not enum constant");
        return *name;
    }
    static int32_t ReadCount(BinaryReader& reader);
};

}  // namespace Tovrik::Common
