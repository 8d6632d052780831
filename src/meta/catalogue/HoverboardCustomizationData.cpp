/*
 * Keeps the theme record of the player's boards and converts it to and from its text form. Loading
 * fills a list with one entry per board, the setters change that list through Entry, and the
 * serializers write it out through Chunk. Themes lent by a trial sit in a second list: the three
 * state queries look at both lists, while saving and switching themes on or off look at the record
 * alone. The setters for recorded themes raise the dirty flag, which loading and trials leave as
 * it is.
 */
#include "meta/catalogue/HoverboardCustomizationData.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/social/SocialManager.h"
#include "shop/vip/ParentsModelManager.h"

namespace {

// Keeps empty parts: "a,,b" gives "a", "" and "b", and an empty text gives one empty part, so the
// result has at least one element. The parts are views into s, which must outlive them.
std::vector<std::string_view> Split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const auto at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Takes the words in any letter case but with no blanks around them. The throw is caught in
// LoadCustomizationData, where it costs the whole board chunk.
bool Flag(std::string_view s) {
    if (EqualsIgnoreCase(s, "True")) return true;
    if (EqualsIgnoreCase(s, "False")) return false;
    throw std::invalid_argument("String '" + std::string(s) + "' was not recognized as a valid Boolean.");
}

const char* Text(bool b) {
    return b ? "True" : "False";
}

}  // namespace

HoverboardCustomizationData::HoverboardCustomizationData(std::string_view boardCustomizationData) {
    LoadCustomizationData(boardCustomizationData);
}

// Replaces the record but keeps running trials. An empty text gives an empty record.
void HoverboardCustomizationData::LoadCustomizationData(std::string_view text) {
    _customizationData.clear();
    if (text.empty()) return;
    for (const auto piece : Split(text, DATA_CHUNK_SEPARATOR)) {
        // One try per chunk keeps a bad board from harming the others. The entry is stored only at
        // the end, so a throw halfway also discards the themes of that board already read. The
        // empty piece after a trailing ";" lands here as well, as a chunk without "=".
        try {
            const auto eq = piece.find(DATA_ASSIGNATION_SEPARATOR);
            if (eq == std::string_view::npos)
                throw std::invalid_argument("no '=' in '" + std::string(piece) + "'");
            const auto board = EnumFromName<BoardType>(Trim(piece.substr(0, eq)), true);
            if (!board)
                throw std::invalid_argument("unknown board '" + std::string(piece.substr(0, eq)) + "'");
            BoardEntry entry{*board, true, {}};
            const auto list = piece.substr(eq + 1);
            if (list.empty()) {
                // "DragonBoard=" is a valid chunk: the board is recorded with no themes, and this
                // flag is cleared for it too.
                entry.hasThemeMap = false;
            } else if (const auto items = Split(list, DATA_VALUE_GROUP_SEPARATOR);
                       items.empty() || items.size() > MAX_THEMES_PER_BOARD) {
                eng::Log::error("Incorrect number of themes for a specific board.");
                // A list over the limit, such as three themes, is dropped as a whole, but the
                // board itself stays recorded.
                entry.hasThemeMap = false;
            } else {
                for (const auto item : items) {
                    // Only the first two parts are used, so text after a second "#" is ignored.
                    const auto parts = Split(item, DATA_THEME_IDENTIFIER_SEPARATOR);
                    if (parts.size() < 2)
                        throw std::invalid_argument("no '#' in '" + std::string(item) + "'");
                    const auto flags = Split(parts[1], DATA_VALUE_SEPARATOR);
                    if (flags.size() != 3) {
                        eng::Log::error("Incorrect number of values for a specific theme.");
                        // A wrong number of flags costs only this theme, whereas a bad flag word
                        // or an unknown or repeated theme throws and costs the board.
                        continue;
                    }
                    const CustomizationData data{Flag(flags[0]), Flag(flags[1]), Flag(flags[2])};
                    const auto id = EnumFromName<ThemeIdentifier>(Trim(parts[0]));
                    if (!id) throw std::invalid_argument("unknown theme '" + std::string(parts[0]) + "'");
                    for (const auto& [known, d] : entry.themes)
                        if (known == *id)
                            throw std::invalid_argument("theme entered twice: " + std::string(parts[0]));
                    entry.themes.emplace_back(*id, data);
                }
            }
            // Of two chunks for the same board the first one wins. Find and Entry stop at the
            // first match and rely on each board occurring once.
            for (const auto& e : _customizationData)
                if (e.board == entry.board)
                    throw std::invalid_argument("board entered twice: " + std::string(NameOf(e.board)));
            _customizationData.push_back(std::move(entry));
        } catch (const std::exception& e) {
            eng::Log::error(std::string("HoverboardCustomizationData parse failed for item ERROR = ") +
                            e.what());
        }
    }
}

std::string HoverboardCustomizationData::Chunk(const BoardEntry& e) {
    // The "=" is written even without themes, so such a board survives saving and loading.
    std::string out = std::string(NameOf(e.board)) + DATA_ASSIGNATION_SEPARATOR;
    bool first = true;
    for (const auto& [id, d] : e.themes) {
        if (!first) out += DATA_VALUE_GROUP_SEPARATOR;
        first = false;
        out += std::string(NameOf(id)) + DATA_THEME_IDENTIFIER_SEPARATOR + Text(d.ownsTheme) +
               DATA_VALUE_SEPARATOR + Text(d.isThemeActive) + DATA_VALUE_SEPARATOR + Text(d.themeHasBeenSeen);
    }
    return out;
}

std::string HoverboardCustomizationData::ToSerializedString() const {
    std::string out;
    for (const auto& e : _customizationData) {
        // A chunk contains at least its "=", so a non-empty output reliably means that a chunk
        // came before.
        if (!out.empty()) out += DATA_CHUNK_SEPARATOR;
        out += Chunk(e);
    }
    return out;
}

std::string HoverboardCustomizationData::GetSingleRovurirediZerializedString(BoardType type) const {
    for (const auto& e : _customizationData)
        if (e.board == type) return Chunk(e);
    return {};
}

std::string HoverboardCustomizationData::GetSingleHoverboardAllThemeUnlockSerializedString(BoardType type) {
    const auto* list = HoverboardThemes::TryGetCustomThemesForBoard(type);
    if (!list || list->empty()) return {};
    BoardEntry e{type, true, {}};
    // Owned and active but unseen: a board with themes A and B gives
    // "board=A#True:True:False,B#True:True:False".
    for (const auto& t : *list) e.themes.emplace_back(t.identifier, CustomizationData{true, true, false});
    return Chunk(e);
}

// Searches the record only, not the trials. The pointer leads into the vectors, so loading or
// adding a board or theme can invalidate it.
const HoverboardCustomizationData::CustomizationData* HoverboardCustomizationData::Find(
    BoardType b, ThemeIdentifier id) const {
    if (id == ThemeIdentifier::none) return nullptr;
    for (const auto& e : _customizationData) {
        if (e.board != b) continue;
        for (const auto& [known, d] : e.themes)
            if (known == id) return &d;
        return nullptr;
    }
    return nullptr;
}

// Finds or creates: a missing board or theme is added with all three flags false. It neither
// rejects the none theme nor raises the dirty flag, so callers must do both. The reference holds
// only until the next insertion or load.
HoverboardCustomizationData::CustomizationData& HoverboardCustomizationData::Entry(BoardType b,
                                                                                   ThemeIdentifier id) {
    auto it = std::find_if(_customizationData.begin(), _customizationData.end(),
                           [b](const BoardEntry& e) { return e.board == b; });
    if (it == _customizationData.end())
        it = _customizationData.insert(_customizationData.end(), {b, true, {}});
    it->hasThemeMap = true;  // a board read without themes takes them like an empty map
    for (auto& [known, d] : it->themes)
        if (known == id) return d;
    return it->themes.emplace_back(id, CustomizationData{}).second;
}

// While a theme is lent, all three queries below answer true for it, whatever the record says;
// when the trial ends they fall back to the record.
bool HoverboardCustomizationData::Lent(BoardType b, ThemeIdentifier id) const {
    if (id == ThemeIdentifier::none) return false;
    for (const auto& t : _trials)
        if (t.board == b) return std::find(t.themes.begin(), t.themes.end(), id) != t.themes.end();
    return false;
}

bool HoverboardCustomizationData::IsThemeOwned(BoardType b, ThemeIdentifier id) const {
    const auto* d = Find(b, id);
    return Lent(b, id) || (d && d->ownsTheme);
}

bool HoverboardCustomizationData::IsThemeActive(BoardType b, ThemeIdentifier id) const {
    const auto* d = Find(b, id);
    return Lent(b, id) || (d && d->isThemeActive);
}

bool HoverboardCustomizationData::HasThemeBeenSeen(BoardType b, ThemeIdentifier id) const {
    const auto* d = Find(b, id);
    // A lent theme counts as seen, so it adds nothing to the count of unseen themes during the
    // trial.
    return Lent(b, id) || (d && d->themeHasBeenSeen);
}

// Records the theme as owned without switching it on; that is left to SetThemeActive, which
// requires ownership first.
void HoverboardCustomizationData::SetThemeAcquired(BoardType b, ThemeIdentifier id, int themeIndex,
                                                   bool forRestoreData) {
    if (id == ThemeIdentifier::none) {
        eng::Log::error("Trying to acquire an invalid theme.");
        return;
    }
    _dirty = true;
    // Must be asked before Entry, which creates the missing theme and would make it look known. A
    // theme already recorded, even if unowned, keeps its seen flag.
    const bool isNew = Find(b, id) == nullptr;
    auto& d = Entry(b, id);
    d.ownsTheme = true;
    if (isNew) d.themeHasBeenSeen = true;  // a new theme is recorded as seen: no badge for a bought theme
    auto& family = ParentsModelManager::Instance();
    if (family.IsUnlockedByParentsModel(b)) family.SaveHoverboardThemes(b, themeIndex);
    // When saved data is being restored, the work ends here, so a restore neither triggers another
    // save of restore data nor reports an unlock.
    if (forRestoreData) return;
    if (DataMigrateManager::Instance().HasBoundPhoneNumber() || PlayerInfo::Instance().HasUnlockedRestore())
        SocialManager::instance().SaveRestoreData(true);
    TapReasonEvent::ReportCustomEvent("UNLOCK_NEW_SKATEBOARD_THEME", TapReasonCustomEventResult::POSITIVE);
}

void HoverboardCustomizationData::SetThemeActive(BoardType b, ThemeIdentifier id, bool active) {
    if (id == ThemeIdentifier::none) {
        eng::Log::error("Trying to activate an invalid theme.");
        return;
    }
    _dirty = true;
    const auto* found = Find(b, id);
    // Ownership is read from the record, not from IsThemeOwned, so a theme that is only lent
    // cannot be switched on permanently.
    if (!found || !found->ownsTheme) {
        eng::Log::error("Theme id " + std::string(NameOf(id)) + " for board " + std::string(NameOf(b)) +
                        " is not owned or data is not available. Activation aborted.");
        return;
    }
    Entry(b, id).isThemeActive = active;
}

// Leaves the dirty flag alone, because trials are not part of the saved text.
void HoverboardCustomizationData::SetTryThemeActive(BoardType b, ThemeIdentifier id, bool active) {
    if (id == ThemeIdentifier::none) {
        eng::Log::error("Trying to activate an invalid theme.");
        return;
    }
    auto it = std::find_if(_trials.begin(), _trials.end(), [b](const Trial& t) { return t.board == b; });
    if (!active) {
        // Ends the trial for the whole board: if A and B are lent, ending with A takes B back too.
        if (it != _trials.end()) _trials.erase(it);
        return;
    }
    if (it == _trials.end()) it = _trials.insert(_trials.end(), {b, {}});
    // Lending the same theme again adds no second entry.
    if (std::find(it->themes.begin(), it->themes.end(), id) == it->themes.end()) it->themes.push_back(id);
}

void HoverboardCustomizationData::SetThemeSeen(BoardType b, ThemeIdentifier id) {
    if (id == ThemeIdentifier::none) {
        eng::Log::error("Trying to set an invalid theme as seen.");
        return;
    }
    _dirty = true;
    // May create an entry for a theme the player does not own, which is saved as
    // "False:False:True".
    Entry(b, id).themeHasBeenSeen = true;
}

int HoverboardCustomizationData::GetNumberOfNewUnseenBoardThemes() const {
    int n = 0;
    for (const auto& [board, list] : HoverboardThemes::hoverboardCustomThemes())
        for (const auto& t : list)
            if (t.isNewInThisUpdate && !HasThemeBeenSeen(board, t.identifier)) ++n;
    return n;
}

bool HoverboardCustomizationData::DoesBoardHaveThemes(BoardType boardType) {
    // Looks only for the board's key in the table; the length of its theme list is not checked.
    return HoverboardThemes::hoverboardCustomThemes().contains(boardType);
}

bool HoverboardCustomizationData::AreAllThemesSeenForBoard(BoardType boardType) const {
    const auto* list = HoverboardThemes::TryGetCustomThemesForBoard(boardType);
    // A board without themes has nothing left to see, so it counts as fully seen. Otherwise every
    // listed theme must be seen, not just the new ones.
    if (!list) return true;
    return std::all_of(list->begin(), list->end(),
                       [&](const auto& t) { return HasThemeBeenSeen(boardType, t.identifier); });
}
