/*
 * Runs a scratch card: a foil picture whose pixels turn transparent under the finger, the award
 * beneath it, and the button that collects the award or shares for another card. Show restores an
 * award kept in the preferences or, when there is none, asks for the activity download whose
 * callback draws one; a touch on the card can draw earlier. Each update rubs the foil and brings
 * up the button once the cover counts as revealed. The stored award type marks a card as drawn,
 * and three profile flags (award won, award collected, share used) decide both the button's look
 * and what a press does.
 */
#include "events/lottery/ScratchPopup.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Root.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "events/lottery/RulePanel.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/leaderboards/ChallengePopups.h"
#include "online/platform/PrintScreen.h"
#include "online/transport/ImageCacheMgr.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/CharacterScreen.h"

namespace {

using T = ScratchGenerateAwardType;

// Null when the path leads to no node or the node has no W, so each caller tests the result before
// using it. A layout that lacks a widget then shows less instead of crashing.
template <class W>
W* At(const eng::Node& root, std::string_view path) {
    eng::Node* n = root.findChild(path);
    return n ? n->get<W>() : nullptr;
}

void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}

void Set(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

ScratchActivityManager& mgr() {
    return ScratchActivityManager::Instance();
}

// The award pictures: goods 3000 to 3005, then the coins, then the empty card.
constexpr const char* kAwardSprites[] = {"icon_gift_phone", "icon_goldbar",   "icon_hoverboard",
                                         "icon_bundle_01",  "icon_bundle_02", "icon_key",
                                         "icon_coinPack_3", "icon_question"};

// Tint of the award button and its overlay when AwardButtonState marks the state as greyed.
constexpr eng::Color kDisabled{0.5137255f, 0.47058824f, 0.47058824f, 1.0f};

// No value has two meanings here: the key is missing, or its text names no award type. Callers
// that must tell them apart ask hasKey as well.
std::optional<T> StoredType() {
    if (!eng::Prefs::hasKey(ScratchPrefs::kAwardType)) return std::nullopt;
    return ScratchAwardTypeFromName(eng::Prefs::getString(ScratchPrefs::kAwardType));
}

}  // namespace

// ---- the cover ------------------------------------------------------------------------------------------

ScratchCover::ScratchCover() : tex_(std::make_shared<eng::Texture2D>(kWidth, kHeight)) {
    // A silver foil with a faint diagonal grain, so the rubbed part reads as rubbed.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // Bands are six steps wide along x + y: a sum of 5 falls in band 0 and gets 204, a sum
            // of 6 falls in band 1 and gets 188. Blue is 8 higher, at most 212, so it still fits
            // the byte.
            const auto shade = static_cast<std::uint8_t>(((x + y) / 6) % 2 ? 188 : 204);
            tex_->setPixel(x, y, eng::Color32(shade, shade, static_cast<std::uint8_t>(shade + 8), 255));
        }
    tex_->name = ScratchActivityPopup::kCoverPicture;
    tex_->apply();
}

// Takes a copy, so rubbing never changes the caller's picture. A null or empty picture returns
// false and leaves the present foil in place. The new size is taken as it comes, since Brush and
// ClearedFraction work from the texture's own width and height.
bool ScratchCover::Load(const eng::Texture2D* picture) {
    if (!picture || picture->width() < 1 || picture->height() < 1) return false;
    tex_ = std::make_shared<eng::Texture2D>(*picture);
    tex_->name = ScratchActivityPopup::kCoverPicture;
    // A saved card may already be partly rubbed, so the count has to come from its pixels; keeping
    // the old count would give a wrong cleared fraction.
    Recount();
    return true;
}

// Keeps the rule that cleared_ equals the number of pixels with alpha 0. Half-transparent pixels
// count as covered.
void ScratchCover::Recount() {
    cleared_ = 0;
    for (int y = 0; y < tex_->height(); ++y)
        for (int x = 0; x < tex_->width(); ++x)
            if (tex_->getPixel(x, y).a == 0) ++cleared_;
}

// Raises only the alpha and keeps the colours, so the same foil comes back whole after a card was
// rubbed. The count returns to zero with it.
void ScratchCover::CoverAll() {
    for (int y = 0; y < tex_->height(); ++y)
        for (int x = 0; x < tex_->width(); ++x) {
            eng::Color32 c = tex_->getPixel(x, y);
            c.a = 255;
            tex_->setPixel(x, y, c);
        }
    cleared_ = 0;
    tex_->apply();
}

// Clears a round spot and returns how many pixels turned transparent just now. u, v and the radius
// b are fractions of the picture, not pixels, so on a picture that is not square the spot is an
// ellipse in pixels.
int ScratchCover::Brush(float u, float v, float b) {
    const int w = tex_->width(), h = tex_->height();
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    int now = 0;
    // The box around the spot is clamped to the picture, so a rub at the edge stays inside the
    // texture. With a width of 80, u = 0.5 and b = 0.125 the columns run from 30 up to, but not
    // including, 50.
    const int i0 = std::max(0, static_cast<int>((u - b) * fw)),
              i1 = std::min(w, static_cast<int>((u + b) * fw));
    const int j0 = std::max(0, static_cast<int>((v - b) * fh)),
              j1 = std::min(h, static_cast<int>((v + b) * fh));
    for (int i = i0; i < i1; ++i)
        for (int j = j0; j < j1; ++j) {
            const float dx = static_cast<float>(i) / fw - u, dy = static_cast<float>(j) / fh - v;
            // The rim itself is left out: in the example above column 30 lies exactly 0.125 from
            // the centre and stays covered.
            if (dx * dx + dy * dy >= b * b) continue;
            eng::Color32 c = tex_->getPixel(i, j);
            // A pixel that is already clear is skipped, so rubbing the same place twice adds
            // nothing to cleared_ and the fraction cannot pass 1.
            if (c.a == 0) continue;
            c.a = 0;
            tex_->setPixel(i, j, c);
            ++now;
        }
    cleared_ += now;
    tex_->apply();
    return now;
}

// From 0 (whole foil) to 1 (all rubbed off). The sides are turned into floats before they are
// multiplied, and an empty picture gives 0 instead of a division by zero.
float ScratchCover::ClearedFraction() const {
    const float total = static_cast<float>(tex_->width()) * static_cast<float>(tex_->height());
    return total > 0 ? static_cast<float>(cleared_) / total : 0.0f;
}

// ---- the award button table ------------------------------------------------------------------------------

ScratchActivityPopup::ButtonState ScratchActivityPopup::AwardButtonState(bool A, bool G, bool S,
                                                                         std::optional<T> t, bool present) {
    // A is "an award was won", G "it was collected", S "the share was used"; present says whether
    // a type is stored at all. A state without a label leaves the button's text as it is. Keep
    // these branches in step with OnClickAwardButton, which decides by the same flags.
    ButtonState s;
    const auto strings = [](const char* id) {
        return std::optional<std::string>(Strings::Get(std::string_view(id)));
    };
    // A range test over the enum's order, covering values 2 to 5. A new award type placed between
    // them would count as a theme.
    const bool theme = t && *t >= T::CharacterTheme0 && *t <= T::HoverboardAbility1;
    const bool collect = t && (*t == T::Coins2W || *t == T::TheFirstRealAward || *t == T::TheSecondRealAward);
    if (!A) {
        // Without an award the share still offers another card; once that is used up nothing is
        // left to do and the button goes grey.
        if (!S) {
            s.label = strings("SCRATCH_SHARE_AGAIN");
        } else {
            s.label = strings("SCRATCH_SHARE_NONE");
            s.enabled = false;
            s.greyed = true;
        }
        return s;
    }
    // Won but not collected. A type that could not be read is neither theme nor collect, so no
    // label is chosen.
    if (!G) {
        if (theme) s.label = strings("SCRATCH_EXPERIENCE_AWARD");
        if (collect) s.label = strings("SCRATCH_GET_AWARD");
        return s;
    }
    if (!S) {
        s.label = strings("SCRATCH_SHARE_AGAIN");
        return s;
    }
    if (!present) return s;
    // A collected theme keeps a working button, because a press still leads to the character or
    // board. Coins and real prizes end in the greyed state below.
    if (theme) {
        s.label = strings("SCRATCH_EXPERIENCE_AWARD");
        return s;
    }
    s.label = strings("SCRATCH_HAS_AWARD");
    s.enabled = false;
    s.greyed = true;
    return s;
}

// ---- the popup
// ---------------------------------------------------------------------------------------------

void ScratchActivityPopup::Init() {
    UIPopUpScreen::Init();
    // The handler outlives the popup in the manager's list: once the popup is gone it does nothing.
    mgr().onCloseRuleButton.push_back([this, alive = std::weak_ptr<bool>(alive_)] {
        if (alive.lock()) OnCloseButton();
    });
    // Puts the preference back to this popup's own value. CheckReveal needs a 0 there to show the
    // button, and sets it to 1 once it has.
    eng::Prefs::setInt(ScratchPrefs::kTestInt, testInt);
    Set(At<ui::Label>(node(), "MainTitle"), Strings::Get(std::string_view("SCRATCH_MAIN_TITLE")));
    Set(At<ui::Label>(node(), "SecondTitle"), Strings::Get(std::string_view("SCRATCH_SECOND_TITLE")));
    show(node().findChild("Card/AwardPic"), false);
    show(node().findChild("Card/AwardTitle"), true);
    const auto saved =
        ImageCacheMgr::getImageFromLocal(kCoverPicture, ScratchCover::kWidth, ScratchCover::kHeight);
    loaded_ = saved && cover_.Load(saved.get());
    // The key is first written when a card is drawn, so without it no card has been played yet and
    // the foil must be whole, whatever picture was loaded.
    if (!eng::Prefs::hasKey(ScratchPrefs::kHasScratch)) {
        cover_.CoverAll();
        SaveCover();
    }
    if (auto* pic = At<ui::Picture>(node(), "Card/Cover")) pic->texture = cover_.texture();
}

// Dropping alive_ is what turns the handler left in the manager's list into a no-op. The download
// callback holds a bare pointer to this popup, so it must be removed here, or a late download
// would call into a destroyed object.
void ScratchActivityPopup::onDestroy() {
    alive_.reset();
    // The preview stands on the stage, which goes with the popup.
    container5Model_ = {};
    placeIn_ = -1;
    if (callback_) mgr().RemoveGetDataCallBack(callback_);
    callback_ = 0;
}

// Called when the foil is made whole and when the popup hides, not after each rub. Rubbing done
// since the last save exists only in the texture.
void ScratchActivityPopup::SaveCover() const {
    ImageCacheMgr::saveImageToLocal(cover_.texture().get(), kCoverPicture);
}

void ScratchActivityPopup::Show() {
    UIPopUpScreen::Show();
    show(node().findChild("RulePanel"), false);
    // The two real prizes' badges: their names and pictures.
    const auto& goods = mgr().listScratchObject;
    for (std::size_t i = 0; i < 2 && i < goods.size(); ++i) {
        const std::string badge = i == 0 ? "Award1" : "Award2";
        Set(At<ui::Label>(node(), badge + "/Title"), goods[i].goodsName);
        // Goods ids from 3000 to 3005 map to the first six pictures: 3002 gives index 2, the
        // hoverboard. Other ids leave the badge's icon alone, since entries 6 and 7 are the coins
        // and the empty card.
        const int picture = goods[i].id - 3000;
        if (auto* icon = At<ui::Sprite>(node(), badge + "/Icon"); icon && picture >= 0 && picture < 6)
            icon->spriteName = kAwardSprites[picture];
    }
    if (auto* pic = At<ui::Picture>(node(), "Card/Cover")) pic->texture = cover_.texture();
    // A card not drawn yet waits for the download, and SetupCharacter draws when it arrives. The
    // test on callback_ keeps a popup that is shown again before then from registering twice and
    // drawing twice.
    if (!eng::Prefs::hasKey(ScratchPrefs::kAwardType)) {
        if (!callback_) callback_ = mgr().AddGetDataCallBack([this] { SetupCharacter(); });
        ActivityDataManager::instance().DownloadNow();
    } else {
        GetScratchAward();
        // A card revealed earlier may already have its preference at 1, in which case CheckReveal
        // would stay quiet, so the button is brought up directly.
        if (cover_.Revealed()) ShowAwardButton();
    }
    if (PrintScreen::HasInstance())
        PrintScreen::Instance().SetPrintScreenState(true, PrintScreen::PrintScreenType::FromScratchPopup);
}

void ScratchActivityPopup::Hide() {
    UIPopUpScreen::Hide();
    Show3DElements(false);
    if (PrintScreen::HasInstance())
        PrintScreen::Instance().SetPrintScreenState(false, PrintScreen::PrintScreenType::FromCelebration);
    SaveCover();
}

// Draws the award, after either the download or a touch. The callback goes first, so whichever of
// the two comes second cannot replace an award that is already drawn.
void ScratchActivityPopup::SetupCharacter() {
    if (callback_) mgr().RemoveGetDataCallBack(callback_);
    callback_ = 0;
    const auto& goods = mgr().listScratchObject;
    // Both probabilities feed the draw, and SetupContainer5 later indexes entry 0 or 1 without a
    // check of its own, so two goods are a precondition for everything below.
    if (goods.size() < 2) {
        // No real prizes loaded: no award can be drawn, and the card behaves as one without an award.
        eng::Log::warning("ScratchPopup: the activity holds fewer than two goods; no award drawn");
        return;
    }
    scratchAward = ScratchAwardGenerator::GenerateAward(goods[0].goodsProb, goods[1].goodsProb);
    SetupContainer5(*scratchAward);
    ActivateStars(1);
}

// Stores what GetScratchAward needs to show the same card after a restart: name and index for
// themes, goods id for real prizes. Coins and the empty card store only their type; name, index or
// id left by an earlier card stay, but ShowAward does not use them for those types.
void ScratchActivityPopup::SetupContainer5(const ScratchGenerateAward& award) {
    eng::Prefs::setString(ScratchPrefs::kAwardType, std::string(ScratchAwardTypeName(award.type)));
    std::string name;
    int goodsId = 0;
    switch (award.type) {
        case T::HoverboardAbility0:
        case T::HoverboardAbility1:
            name = std::string(NameOf(award.boardType));
            eng::Prefs::setString(ScratchPrefs::kAwardName, name);
            eng::Prefs::setInt(ScratchPrefs::kAwardIndex, award.themeIndex);
            break;
        case T::CharacterTheme0:
        case T::CharacterTheme1:
            name = std::string(NameOf(award.characterType));
            eng::Prefs::setString(ScratchPrefs::kAwardName, name);
            eng::Prefs::setInt(ScratchPrefs::kAwardIndex, award.themeIndex);
            break;
        case T::TheFirstRealAward:
        case T::TheSecondRealAward:
            goodsId = mgr().listScratchObject[award.type == T::TheFirstRealAward ? 0 : 1].id;
            eng::Prefs::setInt(ScratchPrefs::kAwardId, goodsId);
            break;
        default:
            break;
    }
    // Each drawn card has its own id: its prize is recorded by it when paid.
    eng::Prefs::setString(ScratchPrefs::kDrawId, std::to_string(eng::WallClock::nowUtcMs()));
    ShowAward(award.type, goodsId, name, award.themeIndex);
    PlayerInfoPrizes::HasScratchAward(award.type != T::None);
    // Only a card drawn before the share was used submits this score. ResetAllProfile sets the
    // share flag, so the card that follows a share skips this block.
    if (!PlayerInfoPrizes::hasScratchShareResult()) {
        eng::Prefs::setInt(ScratchPrefs::kHasScratch, 1);
        ActivityDataManager::instance().StartCoroutineGreatWallSubmitScore(
            1, ActivityDataManager::GetUserInfo());
    }
    eng::Prefs::save();
}

void ScratchActivityPopup::GetScratchAward() {
    // A missing or unreadable type is shown as the empty card.
    const T type = StoredType().value_or(T::None);
    ShowAward(type, eng::Prefs::getInt(ScratchPrefs::kAwardId, 0),
              eng::Prefs::getString(ScratchPrefs::kAwardName),
              eng::Prefs::getInt(ScratchPrefs::kAwardIndex, 0));
}

// Fills the area under the cover, both for a fresh draw and for a stored one. It changes widgets
// only; the award's state is written by SetupContainer5.
void ScratchActivityPopup::ShowAward(T type, int goodsId, const std::string& name, int index) {
    auto* pic = At<ui::Sprite>(node(), "Card/AwardPic");
    auto* title = At<ui::Label>(node(), "Card/AwardTitle");
    eng::Node* picNode = node().findChild("Card/AwardPic");
    show(node().findChild("Card/AwardTitle"), true);
    DestroyBoardModel();  // a card shows one award
    const auto& goods = mgr().listScratchObject;
    switch (type) {
        case T::None:
            Set(title, Strings::Get(std::string_view("SCRATCH_AWARD_NONE")));
            show(node().findChild("Card/AwardTitle"), false);
            show(picNode, true);
            if (pic) {
                pic->spriteName = kAwardSprites[7];
                pic->setSize(200, 115);
            }
            break;
        case T::Coins2W:
            show(picNode, true);
            if (pic) pic->spriteName = kAwardSprites[6];
            Set(title, Strings::Get(std::string_view("SCRATCH_AWARD_2W_CION")));
            break;
        case T::HoverboardAbility0:
        case T::HoverboardAbility1: {
            // Name and index come back from the preferences and may no longer match a board or one
            // of its themes. Both are checked before the theme list is indexed; on a mismatch
            // title text and picture stay as they were.
            const auto board = EnumFromName<Rovurirediz::BoardType>(name);
            const auto* themes = board ? HoverboardThemes::TryGetCustomThemesForBoard(*board) : nullptr;
            if (!themes || index < 0 || index >= static_cast<int>(themes->size())) {
                eng::Log::warning("Wrong Online Setting for Special Power Board");
                break;
            }
            Set(title, Strings::Get(std::string_view("SCRATCH_THEME_SKILL"),
                                    {Strings::Get((*themes)[static_cast<std::size_t>(index)].title)}));
            // The preview stands in the picture's place; without one the picture shows the award.
            const bool model = SetupBoardModel(*board, index, kBoardOffset, kBoardRotation, kBoardScale);
            show(picNode, !model);
            if (pic && !model) pic->spriteName = "popup_cloud_icon_hoverboard";
            break;
        }
        case T::TheFirstRealAward:
        case T::TheSecondRealAward: {
            // The title comes from the prize's position in the current goods list, the picture
            // from the id stored at the draw. Id 3001 gives picture 1, the gold bar.
            const std::size_t entry = type == T::TheFirstRealAward ? 0 : 1;
            show(picNode, true);
            if (entry < goods.size()) Set(title, goods[entry].goodsName);
            const int picture = goodsId - 3000;
            // A picture id outside the six prize pictures keeps the picture as it was.
            if (pic && picture >= 0 && picture < 6) pic->spriteName = kAwardSprites[picture];
            break;
        }
        default:
            break;  // outfits show nothing of their own under the cover
    }
}

// Shows at most one of the three star groups; any number other than 1 to 3 hides them all.
void ScratchActivityPopup::ActivateStars(int set) {
    show(node().findChild("Stars1"), set == 1);
    show(node().findChild("Stars2"), set == 2);
    show(node().findChild("Stars3"), set == 3);
}

// Swaps the award badges for the button and dresses it from the current flags. It can be called
// again at any time, as it reads everything anew.
void ScratchActivityPopup::ShowAwardButton() {
    for (const char* a : {"Award1", "Award2", "Award3", "Award4"}) show(node().findChild(a), false);
    eng::Node* button = node().findChild("AwardButton");
    show(button, true);
    const auto stored = StoredType();
    const ButtonState s = AwardButtonState(
        PlayerInfoPrizes::HasScratchAward(), PlayerInfoPrizes::HasGetScratchAward(),
        PlayerInfoPrizes::hasScratchShareResult(), stored, eng::Prefs::hasKey(ScratchPrefs::kAwardType));
    if (s.label) Set(At<ui::Label>(node(), "AwardButton/Label"), *s.label);
    if (!button) return;
    if (auto* b = button->get<ui::Button>()) b->setIsEnabled(s.enabled);
    const eng::Color tint = s.greyed ? kDisabled : eng::Color::white();
    if (auto* sprite = button->get<ui::Sprite>(); sprite && s.greyed) sprite->color = tint;
    if (auto* overlay = At<ui::Sprite>(node(), "AwardButton/Overlay")) overlay->color = tint;
}

// Runs every frame but acts once per card: the preference turns from 0 to 1 on the first frame
// that finds the cover revealed, and later frames stop at that test. ResetAllProfile sets it back
// to 0 for the next card.
void ScratchActivityPopup::CheckReveal() {
    if (!cover_.Revealed()) return;
    testInt = eng::Prefs::getInt(ScratchPrefs::kTestInt, 0);
    if (testInt != 0) return;
    eng::Prefs::setInt(ScratchPrefs::kTestInt, 1);
    ShowAwardButton();
}

// Not a pure test: a point inside the cover also rubs it there. It returns true for a hit even
// when the brush found nothing left to clear. x and y are measured from the cover's centre.
bool ScratchActivityPopup::CheckLocalPoint(float x, float y) {
    auto* pic = At<ui::Picture>(node(), "Card/Cover");
    if (!pic) return false;
    const int hw = pic->width / 2, hh = pic->height / 2;
    if (!(x > static_cast<float>(-hw) && x < static_cast<float>(hw) && y > static_cast<float>(-hh) &&
          y < static_cast<float>(hh)))
        return false;
    // Moves the origin from the centre to the corner and scales to 0..1. On a cover 400 wide, x =
    // -100 gives (-100 + 200) / 400 = 0.25.
    const float u = (x + static_cast<float>(hw)) / static_cast<float>(pic->width);
    const float v = (y + static_cast<float>(hh)) / static_cast<float>(pic->height);
    cover_.Brush(u, v);
    return true;
}

bool ScratchActivityPopup::CheckPoint(eng::Vec2 screenPosition) {
    eng::Node* coverNode = node().findChild("Card/Cover");
    UIScreenController* c = UIScreenController::Instance();
    ui::Root* root = c && c->root ? c->root : nullptr;
    // Without a controller, or before it has a root, the first root of this world does the
    // conversion. With none at all the touch counts as a miss.
    if (!root) {
        const auto roots = ui::Root::all(node().world());
        if (!roots.empty()) root = roots.front();
    }
    if (!coverNode || !root) return false;
    const eng::Vec3 world = root->screenToWorld(screenPosition);
    const eng::Vec3 local = coverNode->xform().inverseTransformPoint(world);
    return CheckLocalPoint(local.x, local.y);
}

// Follows the first finger only. Any touch on the card rubs it, but only the start of one can draw
// an award.
void ScratchActivityPopup::Touches() {
    if (eng::Input::touchCount() < 1) return;
    const eng::Touch t = eng::Input::touch(0);
    if (t.phase == eng::TouchPhase::Began) {
        // CheckPoint stands first because it does the rubbing; with the two tests swapped, the
        // first touch on a card already drawn would leave no mark.
        if (CheckPoint(t.position) && !eng::Prefs::hasKey(ScratchPrefs::kAwardType)) {
            // A draw by touch comes before the activity's goods are confirmed: it holds no real prize.
            for (std::size_t i = 0; i < 2 && i < mgr().listScratchObject.size(); ++i)
                mgr().listScratchObject[i].goodsProb = 0;
            SetupCharacter();
        }
    } else if (t.phase == eng::TouchPhase::Moved) {
        CheckPoint(t.position);
    }
}

void ScratchActivityPopup::update() {
    // A countdown, idle at -1. Set to 1, the first update lowers it to 0 and the second finds 0
    // and places the preview, which gives the layout a frame to settle.
    if (placeIn_ >= 0 && placeIn_-- == 0) DelayPositioning();
    // Touches before the reveal test, so the rub that clears enough brings up the button in the
    // same frame.
    Touches();
    CheckReveal();
}

// ---- the board preview ------------------------------------------------------------------------------

UIModelStage* ScratchActivityPopup::modelStage() const {
    return node().get<UIModelStage>();
}

// Builds the 3D board in the award's place. False means no preview stands there, and ShowAward
// then shows the picture instead. The old preview goes first, so even a failed attempt leaves none
// behind.
bool ScratchActivityPopup::SetupBoardModel(Rovurirediz::BoardType board, int themeIndex,
                                           eng::Vec3 positionOffset, eng::Vec3 rotationOffset,
                                           eng::Vec3 scale) {
    DestroyBoardModel();
    const auto data = Rovurirediz::Find(board);
    if (!data || Strings::Get(data->name).empty()) return false;
    // Made only while the card shows: an award drawn while the popup is closed (its download ended
    // late) gets its preview when the popup opens again.
    UIModelStage* stage = modelStage();
    if (!node().isActiveInTree() || !stage || !stage->stage) return false;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    const std::string model(data->boardModelName);
    // A board this build ships no preview for keeps the award's picture.
    if (!factory || model.empty() || !factory->Setup(model)) return false;
    eng::Node* preview = factory->GetHoverboardModelPreviewForScrachActivity(model, board, themeIndex);
    if (!preview) {
        eng::Log::warning("Can not instantiate special power board from Online Settings");
        return false;
    }
    const auto* guide = At<ui::Widget>(node(), "Card/Container5Bg");
    if (!guide) {
        // The stage has not taken the preview yet, so it has to be destroyed here or it would stay
        // in the world.
        world().destroyNow(*preview);
        return false;
    }
    // On the stage at once, which owns it from now on; shown once placed, after this frame.
    stage->Stand(*preview, *guide, positionOffset, rotationOffset, scale);
    preview->activate(false);
    container5Model_ = eng::Ref<eng::Node>(*preview);
    // Kept for DelayPositioning, which stands the model a second time with the same values.
    offset_ = positionOffset;
    rotation_ = rotationOffset;
    scale_ = scale;
    placeIn_ = 1;
    return true;
}

void ScratchActivityPopup::DelayPositioning() {
    placeIn_ = -1;
    eng::Node* model = container5Model_.get();
    UIModelStage* stage = modelStage();
    const auto* guide = At<ui::Widget>(node(), "Card/Container5Bg");
    // The popup may have closed or lost its model during the countdown; then there is nothing to
    // place.
    if (!model || !stage || !guide || !node().isActiveInTree()) return;
    // Where the award's place shows now, even when it moved while the layout settled.
    stage->Stand(*model, *guide, offset_, rotation_, scale_);
}

void ScratchActivityPopup::Show3DElements(bool on) {
    eng::Node* model = container5Model_.get();
    // Showing goes through the countdown rather than at once. A request to show without a model
    // falls through and hides the stage as well.
    if (on && model) {
        placeIn_ = 1;  // placed again where the award's place is then
        return;
    }
    placeIn_ = -1;
    if (model) model->activate(false);
    if (UIModelStage* stage = modelStage()) stage->SetShown(false);
}

// Stops a pending placement before the model goes, so the countdown cannot run on for a preview
// that no longer exists. Does no harm to call when there is none.
void ScratchActivityPopup::DestroyBoardModel() {
    placeIn_ = -1;
    if (eng::Node* model = container5Model_.get()) {
        model->activate(false);
        world().destroyNow(*model);
    }
    container5Model_ = {};
    if (UIModelStage* stage = modelStage()) stage->SetShown(false);
}

// Turns the popup back into an unplayed card for the draw that follows a share. The share flag is
// set to true here, so a second empty card ends in the greyed button rather than another share.
void ScratchActivityPopup::ResetAllProfile() {
    cover_.CoverAll();
    SaveCover();
    for (const char* a : {"Award1", "Award2", "Award3", "Award4"}) show(node().findChild(a), true);
    show(node().findChild("AwardButton"), false);
    show(node().findChild("Card/AwardPic"), false);
    DestroyBoardModel();
    eng::Prefs::setInt(ScratchPrefs::kTestInt, 0);
    PlayerInfoPrizes::HasScratchAward(false);
    PlayerInfoPrizes::IsScratchAward(false);
    PlayerInfoPrizes::hasScratchShareResult(true);
    PlayerInfoPrizes::HasGetScratchAward(false);
    // Removing the type is what makes Show and Touches treat the card as undrawn. The draw id goes
    // too, since a new card paid under the old id would be taken for one already paid.
    eng::Prefs::deleteKey(ScratchPrefs::kAwardType);
    eng::Prefs::deleteKey(ScratchPrefs::kDrawId);
    eng::Prefs::save();
    scratchAward.reset();
}

namespace {

// The card's prize goes into the profile's delivered record (the card's draw id) in the same write as
// the prize itself, and the card is marked collected in the preferences after it: a stop between the
// two leaves the record, which keeps a second press from paying again. False when it was paid before.
bool PayCardOnce(const std::function<void()>& grant) {
    std::string draw = eng::Prefs::getString(ScratchPrefs::kDrawId);
    if (draw.empty()) {
        // A card drawn before draws had ids: it takes one now, kept before anything is paid.
        draw = std::to_string(eng::WallClock::nowUtcMs());
        eng::Prefs::setString(ScratchPrefs::kDrawId, draw);
        eng::Prefs::save();
    }
    // The prefix marks scratch claims in the transaction history: draw id "42" is recorded as
    // "SC42".
    const std::string claim = "SC" + draw;
    PlayerInfo& p = PlayerInfo::Instance();
    const bool fresh = !p.Purchases().IsTransactionInHistory(claim);
    if (fresh) {
        // Recorded before the grant, so if the grant itself saves the profile, the record is
        // already part of that write.
        p.Purchases().AddTransactionToHistory(claim, "scratch");
        grant();
        p.SetDirty();
        p.SaveIfDirty();
    }
    // Also done when the prize was paid before: a stop after the profile was saved but before this
    // mark is made good on the next press.
    PlayerInfoPrizes::HasGetScratchAward(true);
    eng::Prefs::save();
    return fresh;
}

}  // namespace

// Hands out the award from the stored name and index. Themes may come here again after they were
// collected; PayCardOnce then returns false, and the press only leads back to the item without the
// unlock animation.
void ScratchActivityPopup::InScratchAward(T type) {
    const std::string name = eng::Prefs::getString(ScratchPrefs::kAwardName);
    const int index = eng::Prefs::getInt(ScratchPrefs::kAwardIndex, 0);
    PlayerInfo& p = PlayerInfo::Instance();
    switch (type) {
        case T::Coins2W:
            // Through the reward keeper: the prize waits in the profile beside the card's record, in the
            // same write, until it is paid.
            if (PayCardOnce([] {
                    RewardManager::PayOutNow(CelebrationReward(CelebrationRewardOrigin::Award,
                                                               CelebrationRewardType::coins, 20000, 0, 0));
                }))
                UIScreenController::QueueSlideIn(UIScreenController::SlideInType::ScratchAwardSlide);
            UIScreenController::ClosePopup();
            break;
        case T::CharacterTheme0:
        case T::CharacterTheme1: {
            CharacterScreen::needToCenterOnGuaJiang = true;
            FrontScreen::stopPopupOnce = true;
            const auto c = EnumFromName<Characters::CharacterType>(name);
            // The lambda captures locals by reference, which holds because PayCardOnce runs it
            // before returning and does not keep it.
            const bool fresh = PayCardOnce([&] {
                if (c) p.Collection().UnlockTheme(*c, index, false);
            });
            UIScreenController::ClosePopup();
            if (c && fresh) UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(*c), index);
            break;
        }
        case T::HoverboardAbility0:
        case T::HoverboardAbility1: {
            BoardScreen::forceCenterOnGuaJiang = true;
            CharacterScreen::foreRefreshCharacters = true;
            const auto b = EnumFromName<Rovurirediz::BoardType>(name);
            // Acquiring and activating the theme both belong to the one-time grant, so a later
            // press does not switch the board's active theme again. DisplayCustomSet below runs on
            // every press.
            const bool fresh = PayCardOnce([&] {
                if (!b) return;
                auto& data = p.Boards().hoverboardCustomizationData();
                const auto id = HoverboardThemes::GetThemeIdentifier(*b, index);
                data.SetThemeAcquired(*b, id, index, false);
                data.SetThemeActive(*b, id, true);
            });
            UIScreenController::ClosePopup();
            if (!b) break;
            HoverboardManager::Instance().DisplayCustomSet(index, true);
            if (fresh) {
                // The unlock shows the theme's power, ridden by slick.
                const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(*b);
                // The index comes from the preferences, so it is checked against the theme list;
                // outside it the animation gets power 0.
                const int power = themes && index >= 0 && index < static_cast<int>(themes->size())
                                      ? static_cast<int>((*themes)[static_cast<std::size_t>(index)].power)
                                      : 0;
                UIScreenController::ShowUnlockAnimationForHoverboard(
                    *b, power, false, static_cast<int>(Characters::CharacterType::slick));
            }
            break;
        }
        case T::TheFirstRealAward:
        case T::TheSecondRealAward:
            // A real prize is not paid here and the card is not marked collected: the phone number
            // popup takes over, and the flag tells it that it was opened from the scratch card.
            PhoneNumberPopup::fromPhoneScratch = true;
            UIScreenController::QueuePopup("PhoneNumberPopup");
            UIScreenController::ClosePopup();
            break;
        default:
            break;
    }
}

// Follows the same flags as AwardButtonState. A won award that is uncollected, or collected with
// the share used, goes to InScratchAward. What passes both tests below still has its share: an
// empty card, or a collected award.
void ScratchActivityPopup::OnClickAwardButton() {
    const bool A = PlayerInfoPrizes::HasScratchAward(), G = PlayerInfoPrizes::HasGetScratchAward(),
               S = PlayerInfoPrizes::hasScratchShareResult();
    if (A && (!G || S)) {
        if (eng::Prefs::hasKey(ScratchPrefs::kAwardType)) {
            // A stored type that cannot be read makes the press do nothing, rather than fall back
            // to the award in memory.
            if (const auto t = StoredType()) InScratchAward(*t);
        } else if (scratchAward) {
            InScratchAward(scratchAward->type);
        }
        return;
    }
    if (!A && S) {
        PlayerInfoPrizes::IsScratchAward(true);
        return;
    }
    // The share grants the second card when it starts; no share result is awaited.
    ResetAllProfile();
    if (UIScreenController* c = UIScreenController::Instance())
        c->StartCoroutineWeiXinShare(PrintScreen::PrintScreenType::FromScratchPopup);
    UIScreenController::ClosePopup();
}

// The text is the content of the first entry in the activity list. With an empty list the panel
// still opens, with whatever text it had.
void ScratchActivityPopup::OnClickRuleButton() {
    eng::Node* rule = node().findChild("RulePanel");
    if (!rule) return;
    const auto& list = SpecificActivity::listActivitySystem;
    Set(At<ui::Label>(*rule, "Title"), Strings::Get(std::string_view("SCRATCH_RULE_POPUP")));
    if (!list.empty()) Set(At<ui::Label>(*rule, "Text"), list.front().content);
    rule->activate(true);
}

void ScratchActivityPopup::OnClickScratchButton() {
    show(node().findChild("RulePanel"), false);
}

// Also reached through the handler that Init adds to the manager's onCloseRuleButton list.
void ScratchActivityPopup::OnCloseButton() {
    rulepanel::CloseElsePopup(node());
}

void ScratchActivityPopup::registerType() {
    using P = ScratchActivityPopup;
    // testInt is registered beside the screen's own fields, and Init copies it into the
    // preferences. A value other than 0 would keep CheckReveal from showing the button.
    eng::TypeRegistry::add<P>("ScratchActivityPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, testInt)});
}

namespace scratchpopup {
void registerTypes() {
    ScratchActivityPopup::registerType();
}
}  // namespace scratchpopup
