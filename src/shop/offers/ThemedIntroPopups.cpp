/*
 * Runs four one-item popups on a shared base class. A static check per popup calls QueueIfNeeded,
 * which hands the popup's name to UIScreenController and blocks further queuing through that
 * class's static flags. Show then fills the texts through the virtual id methods, sizes the panel,
 * empties the stage, builds the model and starts the star timer; Hide drops the model and hides
 * the stage. The button handlers log the click and close the popup, and some open another screen.
 * The board popup replaces the base's model step with its own, run after the base Show.
 */
#include "shop/offers/ThemedIntroPopups.h"

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Anchor.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/social/SocialManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/FestivalPopupParts.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/CharacterScreen.h"

using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;
using M = CustomizationDataManager;
using festival::SetText;
using festival::Shown;

namespace {
// The panel and the reward's sizes, the same in all four popups.
constexpr int kPopupWidth = 309, kPopupHeight = 370;
constexpr int kRewardWidth = 235, kRewardHeight = 182;
constexpr eng::Vec3 kCharacterOffset{-43, -160, 0};
constexpr eng::Vec3 kCharacterRotation{0, 180, 0};
// In stage units this becomes 32 * 0.045 = 1.44 on each axis, the scale BuildModel passes on.
constexpr float kCharacterScale = 32;
// The popups' model sizes are given in their layout's model units: this many stage units each.
constexpr float kCharacterUnit = 0.045f;
// The board's scale of 8 becomes 8 * 0.625 = 5 stage units.
constexpr float kBoardUnit = 0.625f;
// The models are placed one frame into a show.
constexpr int kPlacementFrames = 1;
}  // namespace

// ---- the family -----------------------------------------------------------------------------------------

bool ThemedIntroPopup::QueueIfNeeded(Flags& flags, bool owned, const char* name, void (*markToday)()) {
    if (owned || PlayerInfo::firstPlay) return false;
    // The three flags are set together below, so after one success any of them is enough to stop a
    // later call.
    if (flags.isDPNowOnScreen || flags._hasShownDPopup || flags._hasShownThisSession) return false;
    UIScreenController::QueuePopup(name);
    flags.isDPNowOnScreen = flags._hasShownThisSession = flags._hasShownDPopup = true;
    // The day is marked before SaveIfDirty so that the same save includes it.
    markToday();
    PlayerInfo::Instance().SaveIfDirty();
    return true;
}

void ThemedIntroPopup::Show() {
    UIScreen::Show();
    SetText(title, Strings::Get(TitleId()));
    SetText(subtitle, Strings::Get(SubtitleId()));
    SetText(ok, Strings::Get(OkId()));
    // 309 x 370 goes to the outline; the background gets 298 x 359, which leaves a border of 11
    // units in total on each axis.
    ResizePopup(kPopupWidth, kPopupHeight);
    Shown(container5Anchor, true);
    SetText(container5Line1, "");
    SetText(container5Line2, ItemName());
    ResizeReward(container5Bg, container5Glow, container5Rays, kRewardWidth, kRewardHeight);
    // The stage is emptied before BuildModel, so a model left from an earlier showing does not
    // stand beside the new one. Clearing it afterwards would remove the new model.
    if (modelStage) modelStage->Clear();
    container5Model_ = BuildModel();
    // Each showing starts one more star cycle; none ends (a popup is queued at most once a run).
    invokeRepeating("ActivateStars", kStarsDelay, kStarsInterval);
    SetupCharacterTitle(true);
}

void ThemedIntroPopup::SetupCharacterTitle(bool isFullscreen) {
    // The offset belongs to the Anchor on the label's own node. Without a label or an anchor the
    // name keeps its place.
    ui::Anchor* anchor = container5Line2 ? container5Line2->node().get<ui::Anchor>() : nullptr;
    if (!anchor) return;
    anchor->pixelOffset = isFullscreen ? eng::Vec2{46, 27} : eng::Vec2{0, 5};
    // The new offset is applied at once here instead of being left to a later layout pass.
    anchor->apply();
}

// The reference is released before the stage is cleared, because the stage owns the model and
// destroys it. The star timer is not touched here.
void ThemedIntroPopup::Hide() {
    UIScreen::Hide();
    container5Model_.reset();
    if (modelStage) {
        modelStage->Clear();
        modelStage->SetShown(false);
    }
}

void ThemedIntroPopup::ActivateStars() {
    const int phase = setStar_++;
    Shown(stars1, phase == 0);
    Shown(stars2, phase == 1);
    Shown(stars3, phase == 2);
    if (phase > 2) setStar_ = 0;
}

void ThemedIntroPopup::ResizePopup(int width, int height) {
    if (outline) outline->setSize(width, height);
    if (background) background->setSize(width - 11, height - 11);
}

// For the 235 x 182 reward each ray becomes 91 x 117: integer division drops the half of 117.5.
// Null sprites and null rays are skipped.
void ThemedIntroPopup::ResizeReward(ui::Sprite* bg, ui::Sprite* glow, const std::vector<ui::Sprite*>& rays,
                                    int width, int height) {
    if (bg) bg->setSize(width, height);
    if (glow) glow->setSize(width, height);
    // A ray lies across the reward: its width is half the height, its height half the width.
    for (ui::Sprite* ray : rays)
        if (ray) ray->setSize(height / 2, width / 2);
}

// Picks the factory call by Character(), since the monkey king and the ninja have calls of their
// own and other characters share one. Returns null, after a warning, if the factory, the catalogue
// row, the model, the stage or the guide sprite is missing.
eng::Node* ThemedIntroPopup::BuildModel() {
    eng::Node* model = nullptr;
    CharacterModelPreviewFactory* factory = CharacterModelPreviewFactory::Instance();
    const auto row = Characters::Find(Character());
    if (factory && row) {
        // The factory builds the character with the popup's own idle clip.
        const auto arrived = [&model](eng::Node* m) { model = m; };
        // The callback writes to the local variable above, and that variable is read right after
        // the branch. The factory therefore has to deliver the model before its call returns.
        const std::string name(row->modelName);
        if (Character() == CT::monkeyking)
            factory->GetMonkeyKingScreenModel(name, arrived);
        else if (Character() == CT::ninja)
            factory->GetNinjaModel(name, arrived);
        else
            factory->GetFacebookScreenModel(name, arrived);
    }
    eng::Node* guide = container5Bg ? &container5Bg->node() : nullptr;
    if (!model || !modelStage || !modelStage->stage || !guide) {
        // A model that was built but has no stage or guide has no owner yet, so it is destroyed
        // here instead of being left in the world.
        if (model) world().destroyNow(*model);
        eng::Log::warning("Can not instantiate limited character from Online Settings");
        return nullptr;
    }
    model->setParent(modelStage->stage, false);
    // The model is inactive while it waits: its offset, rotation and scale are handed to
    // PlaceLater with a delay of one frame.
    model->activate(false);
    modelStage->SetShown(true);
    festival::PlaceLater(*this, modelStage, *model, guide, kCharacterOffset, kCharacterRotation,
                         eng::Vec3{kCharacterScale, kCharacterScale, kCharacterScale} * kCharacterUnit,
                         kPlacementFrames);
    return model;
}

void ThemedIntroPopup::DisableContainer(ui::Anchor* containerAnchor, eng::Node* containerModel) {
    if (containerAnchor) containerAnchor->node().activate(false);
    if (containerModel) containerModel->activate(false);
}

// After a clone, each widget pointer is exchanged for its counterpart in the map. The base class
// goes first with its own fields. A new widget pointer in the family needs an entry both here and
// in THEMED_INTRO_FIELDS.
void ThemedIntroPopup::remapReferences(const eng::CloneMap& map) {
    UIScreen::remapReferences(map);
    for (ui::Label** l : {&title, &subtitle, &ok, &container5Line1, &container5Line2}) *l = map.map(*l);
    for (ui::Sprite** s : {&background, &outline, &container5Bg, &container5Glow}) *s = map.map(*s);
    for (auto& ray : container5Rays) ray = map.map(ray);
    for (eng::Node** n : {&container5Anchor, &modelPlace, &stars1, &stars2, &stars3}) *n = map.map(*n);
    modelStage = map.map(modelStage);
}

// The family's stored fields, for each popup's registration.
#define INTRO_FIELD(T, member) \
    ::eng::field<T>(#member, static_cast<decltype(ThemedIntroPopup::member) T::*>(&ThemedIntroPopup::member))
// In C++ a pointer to an inherited member has the base class's type, so INTRO_FIELD casts it to a
// member of T. That lets this one list serve the registration of each popup.
#define THEMED_INTRO_FIELDS(T)                                                                           \
    UISCREEN_FIELDS(T), INTRO_FIELD(T, title), INTRO_FIELD(T, subtitle), INTRO_FIELD(T, ok),             \
        INTRO_FIELD(T, background), INTRO_FIELD(T, outline), INTRO_FIELD(T, container5Bg),               \
        INTRO_FIELD(T, container5Rays), INTRO_FIELD(T, container5Glow), INTRO_FIELD(T, container5Line1), \
        INTRO_FIELD(T, container5Line2), INTRO_FIELD(T, container5Anchor), INTRO_FIELD(T, modelPlace),   \
        INTRO_FIELD(T, stars1), INTRO_FIELD(T, stars2), INTRO_FIELD(T, stars3), INTRO_FIELD(T, modelStage)

// ---- the four popups ------------------------------------------------------------------------------------

bool MonkeyKingPopup::ShowMonkeyKingPopUpIfNeeded() {
    // The lambda must stay free of captures, because QueueIfNeeded takes a plain function pointer.
    // It runs only if the popup is really queued.
    return QueueIfNeeded(flags, M::OwnsCharacter(CT::monkeyking), NAME,
                         [] { PlayerInfo::Instance().DailyRecords().HasShownMonkeyKPopupToday(true); });
}
std::string MonkeyKingPopup::ItemName() const {
    return Strings::Get("CHARACTERS_MONKEYKING");
}
void MonkeyKingPopup::OnClick() {
    EventLog::LogStr(EventLogType::clickMonkeyKingButton, "clickMonkeyKingButton", "1");
    // The request to centre is set before the screen is pushed, so it is already there when
    // CharacterScreen opens.
    CharacterScreen::needToCenterOnMonkeyKing = true;
    UIScreenController::ClosePopup(&node());
    UIScreenController::PushScreen("CharacterScreen");
}
void MonkeyKingPopup::registerType() {
    eng::TypeRegistry::add<MonkeyKingPopup>("MonkeyKingPopup", {THEMED_INTRO_FIELDS(MonkeyKingPopup)});
}

bool NinjaPopup::ShowNinjaPopUpIfNeeded() {
    return QueueIfNeeded(flags, M::OwnsCharacter(CT::ninja), NAME,
                         [] { PlayerInfo::Instance().DailyRecords().HasShownNinjaPopupToday(true); });
}
std::string NinjaPopup::ItemName() const {
    return Strings::Get("CHARACTERS_NINJA");
}
void NinjaPopup::OnClick() {
    EventLog::LogStr(EventLogType::clickNinjaPopupButton, "clickNinjaPopupButton", "1");
    UIScreenController::ClosePopup(&node());
}
void NinjaPopup::registerType() {
    eng::TypeRegistry::add<NinjaPopup>("NinjaPopup", {THEMED_INTRO_FIELDS(NinjaPopup)});
}

bool GWWakeboardPopup::ShowGWWboardPopUpIfNeeded() {
    return QueueIfNeeded(flags, M::OwnsBoard(BT::greatWhiteWakeboard), NAME,
                         [] { PlayerInfo::Instance().DailyRecords().HasShownGWWakeBoarPopupToday(true); });
}
std::string GWWakeboardPopup::ItemName() const {
    return Strings::Get("ROVURIREDIZ_GREAT_WHITE");
}
// The base Show calls BuildModel, which returns null for this class, and it also clears the stage.
// The board must therefore be added after it, and its node then replaces the null in
// container5Model_.
void GWWakeboardPopup::Show() {
    ThemedIntroPopup::Show();
    mCurrentType = BT::greatWhiteWakeboard;
    container5Model_ = AddSpecialPowerBoardEvent3dElements();
}
eng::Node* GWWakeboardPopup::AddSpecialPowerBoardEvent3dElements() {
    // A board whose name has no text is not shown.
    if (festival::BoardName(mCurrentType).empty()) return nullptr;
    eng::Node* guide = container5Bg ? &container5Bg->node() : nullptr;
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    // The name check runs only when both the factory and the row exist; otherwise the code goes on
    // to ShowBoardLater, and a null result there gives the warning.
    const auto row = Rovurirediz::Find(mCurrentType);
    // A board name the factory has no model for shows no model.
    if (factory && row && !factory->Setup(std::string(row->boardModelName))) {
        eng::Log::error("Special Power Board name is not accurate from Online Setting! : " +
                        std::string(row->boardModelName));
        return nullptr;
    }
    eng::Node* board = festival::ShowBoardLater(*this, modelStage, guide, mCurrentType,
                                                SPECIAL_POWER_BOARD_POSITION_OFFSET, SPECIAL_POWER_BOARD_ROTATION,
                                                SPECIAL_POWER_BOARD_SCALE.x * kBoardUnit, kPlacementFrames);
    if (!board) eng::Log::warning("Can not instantiate special power board from Online Settings");
    return board;
}
void GWWakeboardPopup::OnClick() {
    EventLog::LogStr(EventLogType::clickGWWakePopupButton, "clickGWWakePopupButton", "1");
    UIScreenController::ClosePopup(&node());
}
void GWWakeboardPopup::registerType() {
    eng::TypeRegistry::add<GWWakeboardPopup>("GWWakeboardPopup", {THEMED_INTRO_FIELDS(GWWakeboardPopup)});
}

bool DragonPopup::ShowDragonPopUpIfNeeded() {
    return QueueIfNeeded(flags, M::OwnsCharacter(DragonPopupCharacter), NAME,
                         [] { PlayerInfo::Instance().DailyRecords().HasShownDPopupToday(true); });
}
std::string DragonPopup::ItemName() const {
    return festival::CharacterName(DragonPopupCharacter);
}
void DragonPopup::OnClick() {
    EventLog::LogStr(EventLogType::clickDragonButton, "clickDragonButton", "clickDragonButton");
    CharacterScreen::needToCenterOnDragon = true;
    UIScreenController::ClosePopup(&node());
    UIScreenController::PushScreen("CharacterScreen");
}
void DragonPopup::OnConnectClicked() {
    // The controller is told of the login only when FacebookLogin returns true. The popup closes
    // in both cases.
    if (SocialManager::instance().FacebookLogin({})) UIScreenController::FacebookLogIn(true);
    UIScreenController::ClosePopup(&node());
}
void DragonPopup::OnRetrieveClicked() {
    UIScreenController::ClosePopup(&node());
}
void DragonPopup::registerType() {
    eng::TypeRegistry::add<DragonPopup>("DragonPopup", {THEMED_INTRO_FIELDS(DragonPopup)});
}

void themedintros::registerTypes() {
    MonkeyKingPopup::registerType();
    NinjaPopup::registerType();
    GWWakeboardPopup::registerType();
    DragonPopup::registerType();
}
