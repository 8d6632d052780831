// The social data file: the friends' lasting statuses, through the checksummed file store.
#include <cstring>

#include "data/device/DeviceUtility.h"
#include "data/store/BinaryReader.h"
#include "data/store/BinaryWriter.h"
#include "data/store/FileUtil.h"
#include "data/store/StoreErrors.h"
#include "engine/core/Log.h"
#include "framework/core/TypeName.h"
#include "framework/text/CDateTime.h"
#include "framework/text/TimeUtility.h"
#include "online/social/SocialManager.h"

using Tovrik::DateTime;
using Tovrik::DateTimeKind;
using Tovrik::Common::BinaryReader;
using Tovrik::Common::BinaryWriter;
using Tovrik::Common::FileUtil;
using Tovrik::Plugins::DeviceUtility::DeviceUtility;

namespace {

// Keeps each friend's cashed-in games and last poke time in a versioned binary file. Save
// serialises the status table through WriteTo and hands the bytes to the file store; Load fetches
// them back and rebuilds the table through ReadFrom. The two must agree on field order and widths,
// since the payload holds no field names. The dirty flag links them: GetOrCreateStatus sets it for
// a new record, a successful Save or read clears it, and Load saves pending changes before it
// reads.
constexpr uint64_t kKindShift = 62;
// Ticks must be non-negative and fit in these 62 bits, or they would spill into the kind.
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;

// The 64-bit form of a date and time: the low 62 bits hold the ticks, the top two its kind (00
// unspecified, 01 universal, 10 local stored as its universal ticks).
int64_t toBinary(DateTime t) {
    switch (t.Kind()) {
        case DateTimeKind::Utc:
            return static_cast<int64_t>((uint64_t{1} << kKindShift) | static_cast<uint64_t>(t.Ticks()));
        case DateTimeKind::Local: {
            // Storing the universal instant keeps a local time right if the device changes zone:
            // 12:00 at +2 is stored as 10:00 and reads back as 11:00 at +1.
            const DateTime utc = Tovrik::Common::TimeUtility::ToUniversalTime(t);
            return static_cast<int64_t>((uint64_t{2} << kKindShift) | static_cast<uint64_t>(utc.Ticks()));
        }
        case DateTimeKind::Unspecified:
            break;
    }
    return t.Ticks();
}

DateTime fromBinary(int64_t data) {
    // Unsigned on purpose: a local value has the top bit set and is negative as int64_t, so a
    // signed shift would not yield kind 2.
    const uint64_t bits = static_cast<uint64_t>(data);
    const auto ticks = static_cast<int64_t>(bits & kTicksMask);
    switch (bits >> kKindShift) {
        case 1:
            return DateTime(ticks, DateTimeKind::Utc);
        case 2: {
            const DateTime utc(ticks, DateTimeKind::Utc);
            // The offset is looked up for the stored instant and not for now, so daylight saving
            // is that of the date itself.
            return (utc + Tovrik::CDateTime::TimeZoneOffset(utc)).WithKind(DateTimeKind::Local);
        }
        default:
            // Kind 11 is never written; it reads as unspecified rather than failing the whole file.
            return DateTime(ticks, DateTimeKind::Unspecified);
    }
}

void writeInt64(BinaryWriter& w, int64_t v) {
    std::string bytes(8, '\0');
    // Lowest byte first whatever the machine's own order: 0x0102 becomes 02 01 followed by six
    // zero bytes.
    for (int i = 0; i < 8; ++i) bytes[i] = static_cast<char>((static_cast<uint64_t>(v) >> (8 * i)) & 0xff);
    w.WriteBytes(bytes);
}

int64_t readInt64(BinaryReader& r) {
    const std::string bytes = r.ReadBytes(8);
    uint64_t v = 0;
    // The uint8_t cast stops a byte of 0x80 or more from being sign-extended and filling the
    // higher bytes with ones.
    for (int i = 0; i < 8; ++i) v |= static_cast<uint64_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
    return static_cast<int64_t>(v);
}

}  // namespace

// Null means either an unknown id or an id stored with a null status; GetOrCreateStatus treats
// both as missing.
std::shared_ptr<Friend::Status> SocialManager::StatusTable::Find(const std::string& id) const {
    auto it = index_.find(id);
    return it == index_.end() ? nullptr : entries_[it->second].second;
}

// index_ maps an id to its position in entries_, which keeps insertion order. Replacing leaves the
// position alone; erasing or reordering entries_ would make the index point at wrong records.
void SocialManager::StatusTable::Set(const std::string& id, std::shared_ptr<Friend::Status> status) {
    if (auto it = index_.find(id); it != index_.end()) {
        entries_[it->second].second = std::move(status);
        return;
    }
    // The size before the append is the position the new entry will take, so this must come before
    // emplace_back.
    index_.emplace(id, entries_.size());
    entries_.emplace_back(id, std::move(status));
}

// gamesCashedIn only seeds a new record: if the id already has 5, a call with 0 still returns 5.
// The result is shared with the table, so a caller that changes it must set _dirty itself.
std::shared_ptr<Friend::Status> SocialManager::GetOrCreateStatus(const std::string& id,
                                                                 int32_t gamesCashedIn) {
    if (!_friendStatus) _friendStatus.emplace();
    if (auto found = _friendStatus->Find(id)) return found;
    auto status = std::make_shared<Friend::Status>();
    status->gamesCashedIn = gamesCashedIn;
    _friendStatus->Set(id, status);
    _dirty = true;
    return status;
}

std::string SocialManager::GetSaveDataPath() {
    return DeviceUtility::GetSavePath() + "/socialdata";
}

// Layout: one version byte, a 32-bit count, then for each entry the id, the 32-bit cashed-in count
// and the 8-byte poke time. Any change here needs the same change in ReadFrom and a new VERSION.
void SocialManager::WriteTo(BinaryWriter& writer) const {
    writer.WriteBytes(std::string(1, static_cast<char>(VERSION)));
    if (!_friendStatus) {
        writer.WriteInt32(0);
        return;
    }
    writer.WriteInt32(static_cast<int32_t>(_friendStatus->size()));
    for (const auto& [id, status] : _friendStatus->entries()) {
        writer.WriteString(id);
        // A null status is still written, with default values, because the count above already
        // includes it.
        writer.WriteInt32(status ? status->gamesCashedIn : 0);
        writeInt64(writer, toBinary(status ? status->lastPokeTime : DateTime::MinValue()));
    }
}

// Replaces the table instead of merging into it, so statuses handed out earlier are no longer the
// ones Save writes.
void SocialManager::ReadFrom(std::string_view payload) {
    BinaryReader reader(payload);
    const std::string version = reader.ReadBytes(1);
    if (static_cast<uint8_t>(version[0]) != VERSION)
        throw Tovrik::Common::IoError("Unsupported playerdata file version");
    const int32_t count = reader.ReadInt32();
    if (count < 0) throw Tovrik::Common::FormatError("Negative entry count " + std::to_string(count));
    // Not sized from the count: a damaged count must not reserve gigabytes; the reads are bounded by
    // the payload itself.
    _friendStatus.emplace();
    for (int32_t i = 0; i < count; ++i) {
        std::string id = reader.ReadString();
        const int32_t cashedIn = reader.ReadInt32();
        const int64_t poke = readInt64(reader);
        // Skipped only after all its fields are read, so the reader stands at the start of the
        // next entry.
        if (id.empty()) continue;
        auto status = std::make_shared<Friend::Status>();
        status->gamesCashedIn = cashedIn;
        status->lastPokeTime = fromBinary(poke);
        // If an id occurs twice, the later values win and the first position is kept.
        _friendStatus->Set(id, std::move(status));
    }
}

bool SocialManager::Load() {
    // A reload must not drop what was changed since the last save.
    if (_dirty && !Save()) {
        eng::Log::warning("SocialManager: social data not reloaded; its unsaved changes stay in memory");
        return false;
    }
    try {
        const std::string payload = FileUtil::Load(GetSaveDataPath(), SECRET(), std::nullopt, false);
        ReadFrom(payload);
        _dirty = false;
        return true;
    } catch (const Tovrik::Common::FileNotFoundError&) {
        // No file yet, as before the first save, counts as success and leaves the table as it is.
        return true;
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Could not load data: ") + e.what());
        return false;
    }
}

bool SocialManager::Save() {
    try {
        BinaryWriter writer;
        WriteTo(writer);
        const std::string& payload = writer.buffer();
        FileUtil::Save(GetSaveDataPath(), payload, SECRET(), 0, static_cast<int32_t>(payload.size()), 0, 0,
                       std::nullopt, 0, 0);
        // Cleared only once the store call has returned; a failure leaves the flag set, so the
        // changes are tried again by the next Save or Load.
        _dirty = false;
        return true;
    } catch (const std::exception& e) {
        eng::Log::error("Error saving social data: " + NORVAK::Common::DemangledName(typeid(e)) + ": " +
                        e.what());
        return false;
    }
}
