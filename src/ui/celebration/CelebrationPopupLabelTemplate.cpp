/*
 * Fills the text block under a revealed prize and handles its share buttons. SetupFor takes a
 * reward and passes it to one setup, which switches on the matching state node, writes the labels
 * and sets the starting alpha; coins get their text later, through UpdateCoins, as the count runs.
 * The setups go through helpers that skip absent labels and nodes, so a layout may leave some out.
 * awake records the resting positions that later setups place things from, so it has to run before
 * them. The share handlers hide what must not be in the picture and then open the share screen or
 * popup.
 */
#include "ui/celebration/CelebrationPopupLabelTemplate.h"

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/collection/CollectActivityManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/EventLogType.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/progression/Upgrades.h"
#include "online/account/AvatarFrameManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/ShareBoxAwdManager.h"
#include "pvp/duel/PVPManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using O = CelebrationRewardOrigin;
using T = CelebrationRewardType;
using com::tovrik::awards::AwardTierType;

namespace {

// Ignores a null label, so the setups can write to each label without testing whether the layout
// has it.
void SetText(ui::Label* l, std::string text) {
    if (l) l->text = std::move(text);
}

void Activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

// A catalogue text id; the catalogue's own name stands in while the table has no text for the id, so
// that a prize the text table does not know yet still reads (and logs nothing).
std::string CatalogueText(std::string_view id, std::string_view fallback) {
    if (!id.empty() && Strings::Exists(id)) return Strings::Get(id);
    return std::string(fallback);
}

// Strips white space at both ends only; a line break inside the text stays. Text that is all white
// space gives an empty string. For " Hat " the bounds are 1 and 3, so three characters are kept.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    const auto e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Format(std::string_view key, const std::vector<std::string>& args) {
    const std::string text = Strings::Get(key);
    std::string out;
    if (!Strings::Format(text, args, out)) {
        eng::Log::error("--字符串加载失败---");
        // A text that cannot be formatted is returned as it stands, placeholders included, so the
        // label shows something rather than nothing.
        return text;
    }
    return out;
}

// Falls back in steps: the translated name, then the row's English name, then the name of the enum
// value, which also serves a character without a row.
std::string CharacterNameText(Characters::CharacterType c) {
    const auto row = Characters::Find(c);
    return row ? CatalogueText(row->name, row->englishName.empty() ? NameOf(c) : row->englishName)
               : std::string(NameOf(c));
}

std::string BoardNameText(Rovurirediz::BoardType b) {
    const auto row = Rovurirediz::Find(b);
    return row ? CatalogueText(row->name, NameOf(b)) : std::string(NameOf(b));
}

bool ShareEnabled() {
    return OnlineSettings::instance().SharePictureEnable();
}

}  // namespace

// ---- text pieces ------------------------------------------------------------------------------------

std::string CelebrationPopupLabelTemplate::CoinsLabel(int amount) {
    return std::to_string(amount) + " " + Strings::Get("PRIZE_MB_POPUP_COINS");
}

// The enum name is the starting value, so a power-up missing from the upgrade table still gets a
// label.
std::string CelebrationPopupLabelTemplate::PowerupLabel(PowerupType powerup, int amount) {
    std::string name(NameOf(powerup));
    if (const auto it = Upgrades::upgrades.find(powerup); it != Upgrades::upgrades.end())
        name = CatalogueText(it->second.GetName(), name);
    std::string text =
        Strings::Get(std::string_view("CELEBRATION_AMOUNT_OF"), {std::to_string(amount), name});
    // Removes line breaks that the format or the name brings along, so that amount and name stay
    // on one line. Working byte by byte does no harm to UTF-8, where a line break byte is never
    // part of a longer character.
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

std::string CelebrationPopupLabelTemplate::UnlockText(const std::string& name) {
    return Strings::Get("UI_UNLOCK") + "\n" + name;
}

// Writes the colour as a bracketed hex tag; red 255, green 128 and blue 0 give "[FF8000]". That is
// eight characters and the terminator, well inside the buffer. The alpha is not written.
std::string CelebrationPopupLabelTemplate::ColorTag(eng::Color32 c) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "[%02X%02X%02X]", c.r, c.g, c.b);
    return buf;
}

// Puts a space between characters, not bytes: the word is UTF-8, and splitting inside a character
// would break it. "ABC" becomes "A B C".
std::string CelebrationPopupLabelTemplate::SpacedLetters(const std::string& word) {
    std::string out;
    for (std::size_t i = 0; i < word.size();) {
        std::size_t n = 1;
        const auto lead = static_cast<unsigned char>(word[i]);
        // The first byte of a UTF-8 character tells its length: from 0xF0 four bytes, from 0xE0
        // three, from 0xC0 two, below that one. The tests must run from the highest down, since
        // each lower limit also holds for the longer kinds.
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        // A character cut off at the end of the word takes only the bytes that are left, so the
        // index stops exactly at the end.
        n = std::min(n, word.size() - i);
        if (!out.empty()) out += ' ';
        out.append(word, i, n);
        i += n;
    }
    return out;
}

// Chooses the kind of share card from where the prize came from. A board with a power counts as a
// theme, and so does a character with an outfit index of 1 or more; an index of 0 or below is the
// character itself. No reward gives the general card.
PrintScreenType CelebrationPopupLabelTemplate::PrintScreenKindFor(const CelebrationReward* r) {
    if (!r) return PrintScreenType::FromCelebration;
    if (r->origin == O::BoardUnlock)
        return r->boardPower != 0 ? PrintScreenType::FromNewBoardTheme : PrintScreenType::FromNewHoverBoard;
    if (r->origin == O::CharacterUnlock)
        return r->characterOutfitIndex < 1 ? PrintScreenType::FromNewCharacter
                                           : PrintScreenType::FromNewTheme;
    return PrintScreenType::FromCelebration;
}

// ---- lifecycle --------------------------------------------------------------------------------------

float CelebrationPopupLabelTemplate::Alpha() const {
    // The big label's alpha stands for the whole block; without that label it reads as 0 and
    // setting it does nothing.
    return bigLabel ? bigLabel->alpha() : 0.0f;
}

void CelebrationPopupLabelTemplate::Alpha(float value) {
    if (bigLabel) bigLabel->setAlpha(std::clamp(value, 0.0f, 1.0f));
}

// Records the layout's own positions before a setup can move anything, then joins the share
// buttons to this copy.
void CelebrationPopupLabelTemplate::awake() {
    Activate(hongbao, false);
    if (bragTransform) originalbragPosition = bragTransform->xform().localPosition();
    if (normalStateGO) originalbragPosition_nor = normalStateGO->xform().localPosition();
    if (awardStateGO) originalbragPosition_award = awardStateGO->xform().localPosition();
    if (bigLabel) originalBigLabelPos = bigLabel->node().xform().localPosition();
    const int h = eng::Screen::height();
    // The height is tested first because it is the divisor. A 768 by 1024 screen gives 0.75 and
    // counts as wide; 750 by 1334 gives 0.56 and keeps the layout's position.
    if (h > 0 && subLabel && static_cast<float>(eng::Screen::width()) / static_cast<float>(h) > 0.624f) {
        // On a wide screen the line comes up under the big one, never into its box.
        float y = -25.0f;
        // The labels' centres must be at least half their joint height apart. With the big label
        // at 10 and heights of 60 and 40, the line goes to 10 - 50 = -40, which is lower than -25
        // and so is used.
        if (bigLabel)
            y = std::min(
                y, originalBigLabelPos.y - static_cast<float>(bigLabel->height + subLabel->height) / 2.0f);
        subLabel->node().xform().setLocalPosition({0, y, -5});
    }
    if (Corvala::Version_CM() || Corvala::Version_JL()) {
        Activate(brag, false);
        // With the pointer cleared, the later tests of brag fail, so no setup can switch the
        // button on again in these builds and no click is joined to it below.
        brag = nullptr;
    }
    bigLabelClone = bigLabel;
    subLabelClone = subLabel;
    // Falls back to the component on the template's own node when the layout names none.
    if (!shareBox) shareBox = node().get<ShareBoxAwdManager>();
    // The share buttons call this copy: a layout delegate would still name the template it came from.
    if (brag)
        if (auto* b = brag->get<ui::Button>())
            b->clicked.subscribe([self = eng::Ref<CelebrationPopupLabelTemplate>(this)](ui::Button&) {
                // The button may report a click after this template is gone, hence the test of the
                // reference.
                if (self) self->BragToFriends();
            });
    if (hongbao)
        if (auto* b = hongbao->get<ui::Button>())
            b->clicked.subscribe([self = eng::Ref<CelebrationPopupLabelTemplate>(this)](ui::Button&) {
                if (self) self->ShareHongbao();
            });
}

// The badge needs all three at once: a SIM, sharing switched on and today's share box not yet
// received.
void CelebrationPopupLabelTemplate::ApplyShareBoxBadge() {
    if (box)
        box->node().activate(Globals::hasSIM && ShareEnabled() &&
                             !PlayerInfo::Instance().Prizes().HasShareBoxToday());
}

// Brings the block back to its normal state each time it is enabled. Sharing switched off hides
// the share button here; switching it on is left to the setups that allow it.
void CelebrationPopupLabelTemplate::onEnable() {
    ShowNormal(true);
    ApplyShareBoxBadge();
    if (!ShareEnabled()) Activate(brag, false);
}

// After a clone the copied pointers still name the nodes of the source. Each is replaced by its
// counterpart in the copy, or the setups would write into the template they came from. A new
// pointer field needs an entry here.
void CelebrationPopupLabelTemplate::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l :
         {&bigLabel, &subLabel, &tipLine1, &tipLine2, &jackpotBigLabel, &jackpotSubLabel,
          &awardTopDescriptionLabel, &awardBigLabel, &awardBottomDescriptionLabel, &topRunTopDescriptionLabel,
          &topRunBigLabel, &topRunScore, &topRunWeekNr, &topRunMedalType, &characterEventWordNumber,
          &characterEventWordNumberShadow, &characterEventWord, &socialSystemTitle, &WelfareTitleLabel})
        *l = map.map(*l);
    for (eng::Node** n : {&brag, &hongbao, &normalStateGO, &megaJackpotStateGO, &awardStateGO, &topRunStateGO,
                          &characterEventStateGO, &socialSystemStateGO, &bragTransform, &WelfareTitleObj})
        *n = map.map(*n);
    box = map.map(box);
    shareBox = map.map(shareBox);
}

void CelebrationPopupLabelTemplate::HideBrag() {
    Activate(brag, false);
}

void CelebrationPopupLabelTemplate::HideBragAndHongbao() {
    HideBrag();
    Activate(hongbao, false);
}

// The jackpot, award, top run, word and title setups turn the normal node off and switch on one of
// their own; several others turn it on again themselves, in case an earlier setup had hidden it.
void CelebrationPopupLabelTemplate::ShowNormal(bool on) {
    Activate(normalStateGO, on);
}

// ---- the setups -------------------------------------------------------------------------------------

void CelebrationPopupLabelTemplate::SetupCoins() {
    HideBragAndHongbao();
    Alpha(0);
    SetText(bigLabel, "");
    SetText(subLabel, "");
}

// Called for each frame of a count, so it only writes texts and switches nodes and leaves the
// alpha alone.
void CelebrationPopupLabelTemplate::UpdateCoins(int amount, bool isMegaJackpot) {
    HideBragAndHongbao();
    if (isMegaJackpot) {
        // A mega jackpot uses its own pair of labels: the headline is fixed and the running amount
        // goes into the line below it.
        ShowNormal(false);
        Activate(megaJackpotStateGO, true);
        SetText(jackpotBigLabel, Strings::Get("CELEBRATION_LABEL_TEMPLATE_MEGA_JACKPOT"));
        SetText(jackpotSubLabel, CoinsLabel(amount));
        return;
    }
    SetText(bigLabel, CoinsLabel(amount));
    SetText(subLabel, "");
}

// A doubled prize is already on screen, so it stays opaque while its text changes; a fresh one
// starts transparent and is shown later through Alpha. The other setups that take a doubled flag
// do the same.
void CelebrationPopupLabelTemplate::SetupPowerup(PowerupType powerup, int amount, bool doubled) {
    HideBragAndHongbao();
    ShowNormal(true);
    Alpha(doubled ? 1.0f : 0.0f);
    SetText(bigLabel, PowerupLabel(powerup, amount));
    // Stays empty for a power-up without an upgrade row, which also clears the line an earlier
    // prize left.
    std::string description;
    if (const auto it = Upgrades::upgrades.find(powerup); it != Upgrades::upgrades.end())
        description = CatalogueText(it->second.mysteryBoxDescription, "");
    SetText(subLabel, description);
}

void CelebrationPopupLabelTemplate::SetupKeys(int amount, bool doubled) {
    HideBragAndHongbao();
    ShowNormal(true);
    Alpha(doubled ? 1.0f : 0.0f);
    SetText(bigLabel, std::to_string(amount) + Strings::Get("UI_CELEBRATIONPOPUPLABEL_A_KEY"));
    SetText(subLabel, "");
}

void CelebrationPopupLabelTemplate::SetupTreasureKeys(int amount, bool doubled) {
    HideBragAndHongbao();
    ShowNormal(true);
    Alpha(doubled ? 1.0f : 0.0f);
    SetText(bigLabel, std::to_string(amount) + Strings::Get("UI_CELEBRATIONPOPUPLABEL_A_TRESUREKEY"));
    SetText(subLabel, "");
}

// The amount is not shown: the text named by strid is the whole label, and SetupFor picks that id
// by the kind of ticket.
void CelebrationPopupLabelTemplate::SetupTreasureTicks(int /*amount*/, std::string_view strid, bool doubled) {
    HideBragAndHongbao();
    ShowNormal(true);
    Alpha(doubled ? 1.0f : 0.0f);
    SetText(bigLabel, Strings::Get(strid));
    SetText(subLabel, "");
}

// Describes a treasure by its first level, whatever level the player holds: the name comes from
// that row and the second line from its own id.
void CelebrationPopupLabelTemplate::SetTreasure(int id, bool doubled) {
    HideBragAndHongbao();
    ShowNormal(true);
    Alpha(doubled ? 1.0f : 0.0f);
    const TreasureMgr& treasures = TreasureMgr::Instance();
    if (const TreasureConfig* config = treasures.GetTreasureConfig(id, 1)) {
        SetText(bigLabel, config->DisplayName());
        SetText(subLabel, treasures.GetAdditionInfo(config->GetID()));
        return;
    }
    // A treasure id without a first level reads as a treasure.
    SetText(bigLabel, Strings::Get("CELEBRATION_TREASURE_UNKNOWN"));
    SetText(subLabel, "");
}

// Does not switch the normal node on itself but relies on onEnable having done so.
void CelebrationPopupLabelTemplate::SetupNormalBorads(int amount) {
    HideBragAndHongbao();
    Alpha(0);
    SetText(bigLabel, std::to_string(amount) + Strings::Get("UI_CELEBRATIONPOPUPLABEL_SKATEBOARD"));
    SetText(subLabel, "");
}

// The tokensLeft argument is used only for a character that is itself bought with tokens. If the
// tokens go towards an outfit, the remaining number is worked out here from the outfit's own
// price.
void CelebrationPopupLabelTemplate::SetupToken(Characters::CharacterType characterType, int amount,
                                               int tokensLeft, bool doubled) {
    HideBragAndHongbao();
    Alpha(doubled ? 1.0f : 0.0f);
    const auto row = Characters::Find(characterType);
    // Spaces around the catalogue's token name would show up inside the phrase, so they are cut; a
    // missing row gives an empty name.
    const std::string tokenName = row ? Trim(row->tokenName) : std::string();
    // "{0}个{1}" in Chinese, "{0} {1}" in English: the amount and the name never run together.
    SetText(bigLabel, Strings::Get(std::string_view(amount == 1 ? "CELEBRATION_AMOUNT_OF"
                                                                : "CELEBRATION_AMOUNT_OF_MANY"),
                                   {std::to_string(amount), tokenName}));
    const std::string name = CharacterNameText(characterType);
    if (CharacterThemes::HasThemeUnlockByToken(characterType)) {
        const auto* outfits = CharacterThemes::TryGetCustomThemesForChar(characterType);
        if (!outfits || outfits->empty()) return;
        // The first outfit that tokens unlock is the one described, so the order of the outfit
        // list matters if there are several.
        const auto it = std::find_if(outfits->begin(), outfits->end(), [](const CharacterTheme& t) {
            return t.unlockType == Characters::UnlockType::tokens;
        });
        if (it == outfits->end()) return;
        const int remaining =
            it->price - PlayerInfo::Instance().Collection().GetCollectedTokens(characterType) - amount;
        const std::string title = CatalogueText(it->title, "");
        if (remaining < 1)
            SetText(subLabel, Format("UI_UNLOCK_OUTFIT", {name, title}));
        else
            SetText(subLabel, Format("UI_COLLECT_UNLOCK_OUTFIT", {std::to_string(remaining), name, title}));
        return;
    }
    // Nothing left to collect, including a negative number when more was collected than needed,
    // reads as unlocked.
    if (tokensLeft < 1)
        SetText(subLabel, Format("UI_UNLOCK_NAMED", {name}));
    else
        SetText(subLabel, Format("UI_COLLECT_UNLOCK", {std::to_string(tokensLeft), name}));
}

// The dumplings are one shared stock, not counted per board; the board only supplies the price and
// the name.
void CelebrationPopupLabelTemplate::SetupBoardToken(Rovurirediz::BoardType boardType, int amount) {
    HideBragAndHongbao();
    Alpha(0);
    SetText(bigLabel,
            std::to_string(amount) + Strings::Get("UI_GE") + Strings::Get("CELEBRATION_RICE_DUMPLING"));
    const auto row = Rovurirediz::Find(boardType);
    const int price = row ? row->price : 0;
    // A price of 100 with 60 held and a prize of 10 leaves 30 to collect. A board without a row
    // has price 0, so it reads as unlocked.
    const int remaining = price - PlayerInfo::Instance().Boards().amountOfRiceDumplings() - amount;
    const std::string name = BoardNameText(boardType);
    if (remaining < 1)
        SetText(subLabel, Strings::Get("UI_UNLOCK") + name);
    else
        SetText(subLabel, Format("UI_COLLECT_UNLOCK", {std::to_string(remaining), name}));
}

void CelebrationPopupLabelTemplate::SetupTrophy(Trophies::Trophy trophy) {
    HideBragAndHongbao();
    Alpha(0);
    const auto& table = Trophies::trophyData();
    const auto it = table.find(trophy);
    // Used when the trophy has no row and also when its name has no text; number 7 reads "Trophy
    // 7".
    const std::string fallback = "Trophy " + std::to_string(static_cast<int>(trophy));
    SetText(bigLabel, it == table.end() ? fallback : CatalogueText(it->second.name, fallback));
    SetText(subLabel, Strings::Get("UI_CELEBRATIONPOPUPLABEL_IMAGE_SOUVENIR"));
}

void CelebrationPopupLabelTemplate::SetupMedal() {
    HideBragAndHongbao();
    Alpha(0);
    SetText(bigLabel, Strings::Get("CELEBRATION_POPUP_MEDAL_BIG_LABEL"));
    SetText(subLabel, "");
}

// A plain name sits 40 units above the resting place, while the unlock text, which has two lines,
// stays at it. Both are measured from the recorded position, so repeated setups do not add up.
void CelebrationPopupLabelTemplate::PlaceByUnlockRule(bool isUnlock) {
    if (!bigLabel) return;
    bigLabel->node().xform().setLocalPosition(isUnlock ? originalBigLabelPos
                                                       : originalBigLabelPos + eng::Vec3{0, 40, 0});
}

// The share button appears only for a real unlock with sharing enabled, and goes back to its
// recorded position in case it was moved.
void CelebrationPopupLabelTemplate::SetupCharacter(const std::string& charName, bool isUnlock) {
    Activate(hongbao, false);
    if (brag) {
        brag->activate(isUnlock && ShareEnabled());
        if (bragTransform) bragTransform->xform().setLocalPosition(originalbragPosition);
    }
    Alpha(0);
    SetText(bigLabel, isUnlock ? UnlockText(charName) : charName);
    SetText(subLabel, "");
    PlaceByUnlockRule(isUnlock);
}

void CelebrationPopupLabelTemplate::SetupSpecialBoard(const std::string& boardName, bool isUnlock) {
    Activate(hongbao, false);
    if (brag) {
        brag->activate(isUnlock && ShareEnabled());
        if (bragTransform) bragTransform->xform().setLocalPosition(originalbragPosition);
        // Evaluated again here because today's share box may have been received since the template
        // was enabled.
        ApplyShareBoxBadge();
    }
    Alpha(0);
    SetText(bigLabel, isUnlock ? UnlockText(boardName) : boardName);
    SetText(subLabel, "");
    PlaceByUnlockRule(isUnlock);
}

// A trial board is not owned, so the text says it is to be tried out. The share button and the big
// label's position are left as they are.
void CelebrationPopupLabelTemplate::SetupEventSpecialBoard(const std::string& boardName) {
    Activate(hongbao, false);
    Alpha(0);
    SetText(bigLabel, Format("CELEBRATION_POPUP_EVENT_BOARD_TRYOUT", {boardName}));
    SetText(subLabel, "");
}

void CelebrationPopupLabelTemplate::SetupCollectActivity(int amount) {
    Activate(hongbao, false);
    if (brag) {
        // Shown whenever sharing is enabled; this prize has no unlocked state to depend on.
        brag->activate(ShareEnabled());
        if (bragTransform) bragTransform->xform().setLocalPosition(originalbragPosition);
    }
    Alpha(0);
    SetText(bigLabel, Format("GET_COLLECT_ACTIVITY_AWARD",
                             {std::to_string(amount), CollectActivityAssets::CollectActivityTitle}));
    SetText(subLabel, "");
}

// Hides only the share button. The red packet's own button is switched by ShowHongbaoShare, and
// the labels stay empty.
void CelebrationPopupLabelTemplate::SetupHongbao() {
    HideBrag();
    Alpha(0);
    SetText(bigLabel, "");
    SetText(subLabel, "");
}

void CelebrationPopupLabelTemplate::SetupPVPRank(int rank) {
    HideBragAndHongbao();
    ShowNormal(true);
    // Opaque from the start, as for the avatar frame below, whereas the other fresh prizes begin
    // transparent.
    Alpha(1);
    // The frame of the duel's cup rank, named by the ladder's first row of that rank; without a row the
    // rank's name is empty.
    std::string name;
    // Several rows may share a rank, so the search stops at the first and the order of the list
    // decides the name.
    for (const PvpLevelConfig& row : PVPManager::RankConfigList())
        if (row.Rank == rank) {
            name = row.RankName();
            break;
        }
    const std::string format = Strings::Get(std::string_view("CELEBRATION_PVP_RANK_FRAME"));
    std::string text;
    // If the format cannot be filled in, it is shown as it stands; unlike the Format helper, this
    // logs nothing.
    SetText(bigLabel, Strings::Format(format, {name}, text) ? text : format);
    SetText(subLabel, "");
}

void CelebrationPopupLabelTemplate::SetupAvatarFrame(AvatarFrameId frameId, bool isUnlock) {
    HideBragAndHongbao();
    ShowNormal(true);
    Alpha(1);
    const AvatarFrameData* frame = AvatarFrameManager::instance().GetFrameData(static_cast<int>(frameId));
    // A frame id without data gives an empty title, so the pointer is never followed when it is
    // null.
    const std::string title = frame ? Strings::Get(std::string_view(frame->title)) : std::string();
    SetText(bigLabel, isUnlock ? UnlockText(title) : title);
    SetText(subLabel, "");
}

// Uses the award node's three labels for the title, the tier and the keys earned. A tier other
// than gold, silver or bronze leaves the middle one empty.
void CelebrationPopupLabelTemplate::SetupAward(const std::string& awardTitle, int rewardAmount,
                                               AwardTierType type) {
    Activate(hongbao, false);
    Alpha(0);
    std::string tier;
    if (type == AwardTierType::Gold)
        tier = Strings::Get("AWARD_CELEBRATION_GOLD");
    else if (type == AwardTierType::Silver)
        tier = Strings::Get("AWARD_CELEBRATION_SILVER");
    else if (type == AwardTierType::Bronze)
        tier = Strings::Get("AWARD_CELEBRATION_BRONZE");
    ShowNormal(false);
    Activate(awardStateGO, true);
    if (brag) {
        brag->activate(false);
        if (box) box->node().activate(false);
    }
    SetText(awardTopDescriptionLabel, awardTitle);
    SetText(awardBigLabel, tier);
    // An award of 5 begins with "+5 ", followed by the word for keys and an exclamation mark.
    SetText(awardBottomDescriptionLabel,
            "+" + std::to_string(rewardAmount) + " " + Strings::Get("PRIZE_MB_POPUP_KEY") + "!");
}

// Ranks 1 to 4 show a medal text, rank 5 a consolation, and other ranks no headline at all. Score
// and week are written in each case.
void CelebrationPopupLabelTemplate::SetupTopRun(int score, int rank, int weekNumber) {
    Alpha(0);
    ShowNormal(false);
    Activate(topRunStateGO, true);
    if (brag) {
        brag->activate(false);
        if (box) box->node().activate(false);
    }
    SetText(topRunTopDescriptionLabel, Strings::Get("TOPRUN_CELEBRATION_TITLE"));
    SetText(topRunScore, std::to_string(score));
    SetText(topRunWeekNr, Format("TOPRUN_CELEBRATION_WEEKTITLE", {std::to_string(weekNumber)}));
    if (rank >= 1 && rank <= 4) {
        if (topRunBigLabel) topRunBigLabel->node().activate(true);
        // The rank is part of the text id, so rank 2 reads TOPRUN_RANK_2_MEDAL; the range test
        // above keeps this to the ids from 1 to 4.
        SetText(topRunBigLabel, Strings::Get("TOPRUN_RANK_" + std::to_string(rank) + "_MEDAL"));
        if (topRunMedalType) topRunMedalType->setEnabled(false);
    } else if (rank == 5) {
        if (topRunBigLabel) topRunBigLabel->node().activate(true);
        SetText(topRunBigLabel, Strings::Get("TOPRUN_CELEBRATION_ALMOSTTHERE"));
        SetText(topRunMedalType, Strings::Get("TOPRUN_CELEBRATION_NEXTTIME"));
    } else {
        if (topRunBigLabel) topRunBigLabel->node().activate(false);
        if (topRunWeekNr) {
            auto& x = topRunWeekNr->node().xform();
            // The shift starts from the current position, not a recorded one, so this branch is
            // meant to run once for each copy of the template.
            x.setLocalPosition(x.localPosition() - eng::Vec3{0, 25, 0});
            topRunWeekNr->fontSize = 30;
            topRunWeekNr->color = eng::Color::white();
        }
    }
    // Written for each rank, so a copy set up for rank 5 before does not keep the smaller scale.
    if (topRunBigLabel)
        topRunBigLabel->node().xform().setLocalScale(rank == 5 ? eng::Vec3{0.8f, 0.8f, 1}
                                                               : eng::Vec3{1, 1, 1});
}

// The number is not used. The headline and its shadow carry the same text and differ only in their
// colour tags, so a change to the text must reach both or they no longer match.
void CelebrationPopupLabelTemplate::SetupCharacterWordEvent(int /*wordNumber*/, const std::string& word) {
    Alpha(0);
    ShowNormal(false);
    Activate(characterEventStateGO, true);
    const std::string partTwo = Strings::Get("CELEBRATION_LABEL_TEMPLATE_CHARACTEREVENT_PART2");
    SetText(characterEventWordNumber, ColorTag(CHARACTERWORDEVENT_CELEBRATION_BLUE) + partTwo +
                                          ColorTag(CHARACTERWORDEVENT_CELEBRATION_WHITE));
    SetText(characterEventWordNumberShadow, ColorTag(CHARACTERWORDEVENT_CELEBRATION_WHITESHADOW) + partTwo +
                                                ColorTag(CHARACTERWORDEVENT_CELEBRATION_BLUESHADOW));
    SetText(characterEventWord, SpacedLetters(word));
}

void CelebrationPopupLabelTemplate::SetupSocialsystemAwawrdTitleEvent(const std::string& title) {
    Alpha(0);
    ShowNormal(false);
    Activate(socialSystemStateGO, true);
    SetText(socialSystemTitle, title);
}

// Maps a reward to its setup for the first reveal, so the doubled flag is false throughout; the
// doubled texts are set by the popup's own routines.
void CelebrationPopupLabelTemplate::SetupFor(const CelebrationReward& r, bool unlocked) {
    // The origin is tested before the type, because these two take their texts from fields that
    // the type's setup would not show.
    if (r.origin == O::TopRun) return SetupTopRun(r.score, r.rank, r.weekNumber);
    if (r.origin == O::Award) return SetupAward(r.awardTitle, r.amount, r.awardTierType);
    switch (r.rewardType) {
        case T::coins:
            return SetupCoins();
        case T::powerup:
            return SetupPowerup(r.powerupType, r.amount, false);
        case T::token: {
            const auto c = static_cast<Characters::CharacterType>(r.characterType);
            const auto row = Characters::Find(c);
            // Counts this prize in as well: a price of 50 with 20 collected and a prize of 5
            // leaves 25.
            const int left =
                (row ? row->Price : 0) - PlayerInfo::Instance().Collection().GetCollectedTokens(c) - r.amount;
            return SetupToken(c, r.amount, left, false);
        }
        case T::trophy:
            return SetupTrophy(static_cast<Trophies::Trophy>(r.trophyType));
        case T::medal:
            return SetupMedal();
        case T::keys:
            return SetupKeys(r.amount, false);
        case T::specialBoard: {
            const auto board = static_cast<Rovurirediz::BoardType>(r.boardType);
            // Comes first, so during the event its board gets the trial text even when it has a
            // power or counts as unlocked.
            if (TGEventsManagerController::ActiveEventType() == TGEventType::SpecialPowerBoard &&
                HoverboardManager::GetEventBoardType() == board)
                return SetupEventSpecialBoard(BoardNameText(board));
            // A board's power is named instead of the board and is presented as unlocked, whatever
            // the caller passed.
            if (r.boardPower != static_cast<int>(Hoverboard::BoardAbility::None))
                return SetupSpecialBoard(HoverboardThemes::GetBoardPowerName(
                                             board, static_cast<Hoverboard::BoardAbility>(r.boardPower)),
                                         true);
            // A board's name that already ends in the board word, in any case ("Rio Board",
            // "Starboard"), does not get it twice.
            const std::string name = BoardNameText(board);
            const std::string word = Strings::Get("WEEKLYHUNT_PRIZE_CELEBRATIONSCREEN_BOARD");
            // Takes an unsigned char because tolower must not be given a negative value, which
            // bytes of non-English text could become.
            const auto lower = [](unsigned char c) { return static_cast<char>(std::tolower(c)); };
            // Compares the end of the name with the word. An empty word would match each name, and
            // a name shorter than the word would put the start of the comparison before its first
            // character, so both are ruled out first. For "Starboard" and "Board" the last five
            // letters match.
            const bool named =
                !word.empty() && name.size() >= word.size() &&
                std::equal(word.begin(), word.end(), name.end() - static_cast<std::ptrdiff_t>(word.size()),
                           [&](char a, char b) { return lower(a) == lower(b); });
            return SetupSpecialBoard(named ? name : name + " " + word, unlocked);
        }
        case T::character: {
            const auto c = static_cast<Characters::CharacterType>(r.characterType);
            // An outfit found for the index is presented as unlocked, whatever the caller passed;
            // if its title has no text, the character's name is used.
            if (const auto outfit = CharacterThemes::GetThemeForCharacter(c, r.characterOutfitIndex))
                return SetupCharacter(CatalogueText(outfit->title, CharacterNameText(c)), true);
            return SetupCharacter(CharacterNameText(c), unlocked);
        }
        case T::normalBoard:
            return SetupNormalBorads(r.amount);
        case T::hongbao:
            return SetupHongbao();
        case T::collectActivity:
            return SetupCollectActivity(r.amount);
        case T::boardToken:
            return SetupBoardToken(static_cast<Rovurirediz::BoardType>(r.boardType), r.amount);
        case T::treasure:
            // For a treasure the amount field carries the treasure's id, not a number of pieces.
            return SetTreasure(r.amount, false);
        case T::treasureKey:
            return SetupTreasureKeys(r.amount, false);
        case T::treasureTickHero:
            return SetupTreasureTicks(r.amount, "UI_CELEBRATIONPOPUPLABEL_A_TRESURETICKHERO", false);
        case T::treasureTickLegend:
            return SetupTreasureTicks(r.amount, "UI_CELEBRATIONPOPUPLABEL_A_TRESURETICKLEGEND", false);
        case T::pvpRank:
            return SetupPVPRank(r.rank);
        case T::avatarFrame:
            return SetupAvatarFrame(r.avatarFrameType, unlocked);
        // These kinds write nothing and leave the block as it was. They are listed instead of a
        // default, so a compiler that checks switches over enums can point out a newly added kind.
        case T::_notset:
        case T::highscore:
        case T::firstplaygift:
        case T::poster:
        case T::topRun:
            return;
    }
}

// ---- sharing ----------------------------------------------------------------------------------------

void CelebrationPopupLabelTemplate::BragToFriends() {
    if (box) box->node().activate(false);
    lastPrintScreenType = PrintScreenKindFor(reward);
    // The card is switched on for the kind before the share composes it.
    PrintScreen::Instance().SetPrintScreenState(true, lastPrintScreenType);
    if (brag) {
        brag->activate(false);
        // Keeps hold of the button hidden here, so that it can still be found once the share is
        // over.
        bragClone = brag;
    }
    Activate(hongbao, false);
    // The continue text stays off the picture until the share popup closes.
    if (ui::Label* cont = CelebrationPopup::continueLabelClone.get()) cont->setEnabled(false);
    CDebugLog::instance().CDWLog("!!!CelebrationPopuplabelTemplate----- screen shot");
    if (shareBox) shareBox->GotoShareScreenShot();
    // Without the platform nothing leaves the game: the share popup shows the picture instead, with
    // its buttons.
    if (!Corvala::IsEnabled()) {
        // Set before the popup is queued, so the permission is already there when the popup opens.
        CelebrationPopup::canShowSharePopup = true;
        UIScreenController::QueuePopup("SharePopup");
    }
}

// Logs the tap, marks the share as a red packet share and opens its popup. The flags are set
// before the push, so the popup finds them in place.
void CelebrationPopupLabelTemplate::ShareHongbao() {
    EventLog::LogStr(EventLogType::clickShareHongBaoButton,
                     std::string(ToString(EventLogTypeDetail::clickShareHongBaoButton)), "1");
    CelebrationPopup::isShowSharePopup = false;
    isShareHongbao = true;
    if (brag) {
        brag->activate(false);
        bragClone = brag;
    }
    CelebrationPopup::canShowHongbaoPopup = true;
    // Over the celebration, which takes the reveal up again (or closes) when the share popup closes.
    UIScreenController::PushPopup("ShareHongbao");
}

void CelebrationPopupLabelTemplate::ShowHongbaoShare(bool show) {
    // Acts only on a change, so it can be called repeatedly without switching the node each time.
    if (hongbao && hongbao->isActiveSelf() != show) hongbao->activate(show);
}

// Lowers the line by 25 units from where it is now, so two calls lower it by 50.
void CelebrationPopupLabelTemplate::ReduceAwardBottomDescriptionLabelPosition() {
    if (!awardBottomDescriptionLabel) return;
    auto& x = awardBottomDescriptionLabel->node().xform();
    x.setLocalPosition(x.localPosition() - eng::Vec3{0, 25, 0});
}

// Clears what awake and the share handlers leave behind, so that one test does not see another's
// labels or reward. The card kind goes back to the value PrintScreenKindFor gives for no reward.
void CelebrationPopupLabelTemplate::ResetForTests() {
    sMsg.clear();
    bigLabelClone = subLabelClone = nullptr;
    bragClone = nullptr;
    isShareHongbao = false;
    reward = nullptr;
    lastPrintScreenType = PrintScreenType::FromCelebration;
}

#define LT_FIELD(f) ENG_FIELD(CelebrationPopupLabelTemplate, f)
// Registers the fields under the type's name. A pointer added here also has to go into
// remapReferences, or a clone would keep pointing into its source.
void CelebrationPopupLabelTemplate::registerType() {
    eng::TypeRegistry::add<CelebrationPopupLabelTemplate>("CelebrationPopupLabelTemplate",
                                                          {LT_FIELD(shareBox),
                                                           LT_FIELD(bigLabel),
                                                           LT_FIELD(subLabel),
                                                           LT_FIELD(tipLine1),
                                                           LT_FIELD(tipLine2),
                                                           LT_FIELD(brag),
                                                           LT_FIELD(box),
                                                           LT_FIELD(hongbao),
                                                           LT_FIELD(normalStateGO),
                                                           LT_FIELD(megaJackpotStateGO),
                                                           LT_FIELD(awardStateGO),
                                                           LT_FIELD(topRunStateGO),
                                                           LT_FIELD(characterEventStateGO),
                                                           LT_FIELD(socialSystemStateGO),
                                                           LT_FIELD(jackpotBigLabel),
                                                           LT_FIELD(jackpotSubLabel),
                                                           LT_FIELD(awardTopDescriptionLabel),
                                                           LT_FIELD(awardBigLabel),
                                                           LT_FIELD(awardBottomDescriptionLabel),
                                                           LT_FIELD(topRunTopDescriptionLabel),
                                                           LT_FIELD(topRunBigLabel),
                                                           LT_FIELD(topRunScore),
                                                           LT_FIELD(topRunWeekNr),
                                                           LT_FIELD(topRunMedalType),
                                                           LT_FIELD(characterEventWordNumber),
                                                           LT_FIELD(characterEventWordNumberShadow),
                                                           LT_FIELD(characterEventWord),
                                                           LT_FIELD(socialSystemTitle),
                                                           LT_FIELD(bragTransform),
                                                           LT_FIELD(WelfareTitleObj),
                                                           LT_FIELD(WelfareTitleLabel)});
}
#undef LT_FIELD
