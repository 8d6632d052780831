/*
 * Turns a celebration reward into one line of comma-separated text and back, and gives the names
 * of the two enumerations. The writer puts down a name where a table or the catalogue has one and
 * the plain number otherwise; the reader accepts both, so a value without a name survives the
 * round trip. The order of the writes in AppendTo and the indices in PopulateFromString are one
 * format held in two places and have to change together.
 */
#include "ui/celebration/CelebrationReward.h"

#include <array>
#include <charconv>
#include <optional>
#include <vector>

#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

namespace {

// The position in the table is the enumerator's number: "CharacterUnlock" is entry 8. The spelling
// belongs to the text format, odd ones included. If a name changed here, a text holding the former
// spelling would match no entry, fail as a number too and be refused whole.
constexpr std::array<std::string_view, kCelebrationRewardOriginCount> kOriginNames{
    "Notset",
    "MysteryBox",
    "SuperMysteryBox",
    "VideoMysteryBox",
    "WeeklyChallengeNormal",
    "WeeklyChallengeMysteryBox",
    "WeeklyChallengeSuperMysteryBox",
    "WeeklyChallengeHiddenPrize",
    "CharacterUnlock",
    "BoardUnlock",
    "NewHighScore",
    "FirstPlayGift",
    "Poster",
    "Award",
    "ActivityAward",
    "ValenvtineAward",
    "ShareHongbao",
    "TopRun",
    "Challenge",
    "GreatWall",
    "TotalCollect",
    "CollectActivity",
    "CollectActivityVirtualRaward",
    "CharacterEventSuperMysteryBox",
    "BeatFellowSuperMysteryBox",
    "SummerHoliday",
    "CollectActivityMysteryBox",
    "CollectAcitvitySuperMysteryBox",
    "CharacterAndBoardUnlock",
    "GoldBox",
    "NormalAward",
    "TreasureMysteryBox",
    "TreasureMysteryBoxCoin",
    "RealPVPVideoMysteryBox",
    "TokenMysteryBox",
    "MysteryBoxMini",
    "UnlockItem",
    "BirthdayBox",
    "WeeklyChallengeTokenMysteryBox",
    "AvatarFrameUnlock",
    "RedPacket",
};

constexpr std::array<std::string_view, kCelebrationRewardTypeCount> kTypeNames{
    "_notset",
    "coins",
    "powerup",
    "token",
    "trophy",
    "medal",
    "keys",
    "specialBoard",
    "character",
    "highscore",
    "firstplaygift",
    "poster",
    "normalBoard",
    "hongbao",
    "topRun",
    "collectActivity",
    "boardToken",
    "treasure",
    "treasureKey",
    "treasureTickHero",
    "treasureTickLegend",
    "pvpRank",
    "avatarFrame",
};

// Trophies, tiers and abilities are looked up by position as well. A value past the end of its
// table is written as a number, and that number still reads back after a name has been added for
// it.
constexpr std::array<std::string_view, 8> kTrophyNames{"diamond",         "goldbar",   "goldChainClock",
                                                       "goldChainDollar", "goldSkull", "headphones",
                                                       "lpBlack",         "tapeBlack"};
constexpr std::array<std::string_view, 6> kTierNames{"None", "Bronze",  "Silver",
                                                     "Gold", "Diamond", "SuperMysteryBox"};
constexpr std::array<std::string_view, 9> kAbilityNames{
    "None", "Jumper", "Lowrider", "HighSpeed", "Speed", "DoubleJump", "Glider", "Teleport", "Vanity"};

// Takes the whole text as a number or gives nothing. "12" gives 12, while "", "12a", " 12" and
// "+12" are refused, because from_chars skips no blanks, takes no plus sign and must end exactly
// at the last character. A value too large for T is refused through ec.
template <typename T>
std::optional<T> Decimal(std::string_view text) {
    T v{};
    const auto* last = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), last, v);
    if (text.empty() || ec != std::errc{} || p != last) return std::nullopt;
    return v;
}

// Among the origins, "Poster" and "12" both give 12. A number is not held against the table size,
// so 99 is kept as 99, which is what the writer puts down for a value without a name.
template <std::size_t N>
std::optional<int> FromNames(const std::array<std::string_view, N>& names, std::string_view text) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == text) return static_cast<int>(i);
    return Decimal<int>(text);
}

// Catalogue entries carry their own values, so the result is the entry's value and not its
// position.
template <typename E>
std::optional<int> FromCatalogue(std::string_view text) {
    for (const auto& [v, name] : Tovrik::Common::EnumNames<E>::entries)
        if (name == text) return static_cast<int>(v);
    return Decimal<int>(text);
}

// The '\' has to be escaped too: a title ending in one would otherwise swallow the comma that
// follows it.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        if (c == ',' || c == ';' || c == '\\') out += '\\';
        out += c;
    }
}

// Splits at every separator not written behind a '\' and undoes the escapes. A '\' before any other
// character stays as written, so older texts with a plain '\' read as they were.
std::vector<std::string> SplitEscaped(std::string_view text, char separator) {
    // Starting with one part makes the count one more than the separators: an empty text gives one
    // empty part, and a separator at the end gives an empty last part.
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\' && i + 1 < text.size() &&
            (text[i + 1] == ',' || text[i + 1] == ';' || text[i + 1] == '\\')) {
            // Stepping over the escaped character here keeps it from being tested as a separator,
            // so "a\,b" stays one part, "a,b".
            parts.back() += text[++i];
        } else if (c == separator) {
            parts.emplace_back();
        } else {
            parts.back() += c;
        }
    }
    return parts;
}

}  // namespace

std::string_view NameOf(CelebrationRewardOrigin origin) {
    const auto i = static_cast<std::size_t>(origin);
    // A negative number becomes a huge index in the cast, so this one comparison catches both
    // ends.
    return i < kOriginNames.size() ? kOriginNames[i] : std::string_view{};
}

std::string_view NameOf(CelebrationRewardType type) {
    const auto i = static_cast<std::size_t>(type);
    return i < kTypeNames.size() ? kTypeNames[i] : std::string_view{};
}

std::string CelebrationReward::ToString() const {
    std::string out;
    AppendTo(out);
    return out;
}

void CelebrationReward::AppendTo(std::string& out) const {
    const std::size_t start = out.size();
    // The comma depends on what was written since `start`, so text already in `out` gets none put
    // behind it.
    const auto add = [&out, start](std::string_view field) {
        if (out.size() > start) out += ',';
        out += field;
    };
    const auto addNumber = [&](long long value) {
        // The longest value takes 19 digits and a sign, so 24 characters suffice and the result
        // needs no error check.
        char buf[24];
        add(std::string_view(
            buf, static_cast<std::size_t>(std::to_chars(buf, buf + sizeof buf, value).ptr - buf)));
    };
    const auto addNameOrNumber = [&](const auto& names, int value) {
        if (value >= 0 && static_cast<std::size_t>(value) < names.size())
            add(names[static_cast<std::size_t>(value)]);
        else
            addNumber(value);
    };
    const auto addCatalogueName = [&](std::string_view name, int value) {
        if (name.empty())
            addNumber(value);
        else
            add(name);
    };
    addNameOrNumber(kOriginNames, static_cast<int>(origin));
    addNameOrNumber(kTypeNames, static_cast<int>(rewardType));
    addNumber(amount);
    addCatalogueName(NameOf(static_cast<Characters::CharacterType>(characterType)), characterType);
    addNumber(characterOutfitIndex);
    addCatalogueName(NameOf(static_cast<Rovurirediz::BoardType>(boardType)), boardType);
    addNameOrNumber(kTrophyNames, trophyType);
    addCatalogueName(NameOf(static_cast<PowerupType>(static_cast<int>(powerupType))),
                     static_cast<int>(powerupType));
    addNumber(Uid);
    addNameOrNumber(kTierNames, static_cast<int>(awardTierType));
    // The free texts go around `add` because they are escaped in place. The comma is written even
    // for an empty title, which keeps the later fields at their positions.
    out += ',';
    AppendEscaped(out, awardTitle);
    addNumber(rank);
    addNumber(score);
    addNumber(weekNumber);
    addNameOrNumber(kAbilityNames, boardPower);
    add(isWelfare ? "True" : "False");
    out += ',';
    AppendEscaped(out, welfareStr);
}

bool CelebrationReward::PopulateFromString(std::string_view rewardAsString) {
    const auto p = SplitEscaped(rewardAsString, ',');
    const auto n = p.size();
    // An empty text ends here too, as it splits into one part. True alone therefore does not tell
    // a caller that the record was filled.
    if (n < 9) return true;
    // A fresh record is filled and assigned at the end. Members that the text does not carry thus
    // return to their defaults, such as rank 1 after a text of nine fields.
    CelebrationReward r;
    const auto origin_ = FromNames(kOriginNames, p[0]);
    const auto type_ = FromNames(kTypeNames, p[1]);
    const auto amount_ = Decimal<int>(p[2]);
    const auto character_ = FromCatalogue<Characters::CharacterType>(p[3]);
    const auto outfit_ = Decimal<int>(p[4]);
    const auto board_ = FromCatalogue<Rovurirediz::BoardType>(p[5]);
    const auto trophy_ = FromNames(kTrophyNames, p[6]);
    const auto powerup_ = FromCatalogue<PowerupType>(p[7]);
    const auto uid_ = Decimal<std::int64_t>(p[8]);
    if (!origin_ || !type_ || !amount_ || !character_ || !outfit_ || !board_ || !trophy_ || !powerup_ ||
        !uid_)
        return false;
    r.origin = static_cast<CelebrationRewardOrigin>(*origin_);
    r.rewardType = static_cast<CelebrationRewardType>(*type_);
    r.amount = *amount_;
    r.characterType = *character_;
    r.characterOutfitIndex = *outfit_;
    r.boardType = *board_;
    r.trophyType = *trophy_;
    r.powerupType = static_cast<PowerupType>(*powerup_);
    r.Uid = *uid_;
    // The later fields are read in groups, each when its last field is present. With exactly ten
    // fields the tier in p[9] is passed over, because the title in p[10] is missing.
    if (n > 10) {
        const auto tier = FromNames(kTierNames, p[9]);
        if (!tier) return false;
        r.awardTierType = static_cast<com::tovrik::awards::AwardTierType>(*tier);
        r.awardTitle = p[10];
    }
    if (n > 13) {
        const auto rank_ = Decimal<int>(p[11]), score_ = Decimal<int>(p[12]), week_ = Decimal<int>(p[13]);
        if (!rank_ || !score_ || !week_) return false;
        r.rank = *rank_;
        r.score = *score_;
        r.weekNumber = *week_;
    }
    if (n > 14) {
        const auto power = FromNames(kAbilityNames, p[14]);
        if (!power) return false;
        r.boardPower = *power;
    }
    if (n > 16) {
        if (EqualsIgnoreCase(p[15], "true"))
            r.isWelfare = true;
        else if (!EqualsIgnoreCase(p[15], "false"))
            return false;
        r.welfareStr = p[16];
    }
    *this = std::move(r);
    return true;
}
