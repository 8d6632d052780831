/*
 * Fills the video rows from their buttons' logic and passes clicks back to it. Prize rows ask
 * their button for a prize when they are initialised or enabled, then match its kind against the
 * layout's icon set-ups; offer rows copy texts, sprites and colours out of the payload their
 * button keeps. Links that come from the layout may be empty, so most steps check them first.
 * Cloned rows need their links remapped to the clone's own parts before they draw. AvailableNow
 * answers what the section can hold, and registerTypes makes the scripts known to the type
 * registry.
 */
#include "shop/ads/VideoOfferRows.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Table.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlatformScreens.h"
#include "run/control/Game.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/VideoAdPrize.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScreenFit.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeManager.h"

namespace {
// Like the two helpers after it, does nothing on a null widget, so a layout may leave out a label
// or sprite and the rest of the row is still filled.
void setText(ui::Label* label, const std::string& text) {
    if (label) label->text = text;
}

void setSprite(ui::Sprite* sprite, const std::string& name) {
    if (sprite) sprite->spriteName = name;
}

void tint(ui::Widget* widget, eng::Color32 colour) {
    if (widget) widget->color = colour;
}
}  // namespace

// The layout's values and links are copied; the made icons belong to each copy.
CoinEarnerVideoAds::CoinEarnerVideoAds(const CoinEarnerVideoAds& o)
    : eng::Script(o),
      _title(o._title),
      _description(o._description),
      _prizeIcon(o._prizeIcon),
      _prizeContent(o._prizeContent),
      _prizeIconDepth(o._prizeIconDepth),
      _prizeIconSetups(o._prizeIconSetups),
      _animatedTVIconPrefab(o._animatedTVIconPrefab),
      _tvContainer(o._tvContainer) {
    // The copied set-ups still point at the source row's icons. Cleared here, they get icons of
    // the copy's own at its first SetPrize; _prizeIcons, _tvIcon and button_ are not copied and
    // start fresh.
    for (EarnCoinButtonPrizeIconSetup& s : _prizeIconSetups) s.iconSprite(nullptr);
}

// May run again on the same row: the television is made once, while the prize is chosen anew and
// the icons already made are used again.
void CoinEarnerVideoAds::Init() {
    CreateTVIcon();
    SetPrize(button_.Setup());
}

void CoinEarnerVideoAds::CreateTVIcon() {
    // A live _tvIcon means the work is done. With no prefab name or no container the row simply
    // goes without a television.
    if (_tvIcon.get() || _animatedTVIconPrefab.empty() || !_tvContainer) return;
    const auto tpl = eng::Resources::loadTemplate(_animatedTVIconPrefab);
    if (!tpl) return;
    eng::Node& icon = world().clone(*tpl, &_tvContainer->node());
    _tvIcon = eng::Ref<eng::Node>(icon);
    if (auto* fit = icon.get<FitSpriteToWidget>()) {
        fit->setWidgetContainer(_tvContainer);
        fit->FitNow();
    }
    // The television's third level down is not shown on this item.
    eng::Node* part = &icon;
    // Follows the first child three times: icon, child, grandchild, great-grandchild. A shorter
    // chain ends in null and nothing is hidden.
    for (int level = 0; level < 3 && part; ++level) part = part->childCount() > 0 ? part->child(0) : nullptr;
    if (part) part->activate(false);
}

void CoinEarnerVideoAds::SetPrize(const UI::VideoAdPrizes::VideoAdPrize& prize) {
    using namespace UI::VideoAdPrizes;
    setText(_title, GetTitleForVideoAdPrize(prize.prizeType));
    setText(_description, GetDescriptionForVideoAdPrize(prize.prizeType));
    // The other kinds are deactivated first: their icons may be the ones this kind takes now.
    const std::vector<EarnCoinButtonPrizeIconSetup*> shown =
        PrizeIconSetup::GetPrizeIconSetupsWithTypeAndDeactivateTheRest(_prizeIconSetups, prize.prizeType);
    // Counts icons, not set-ups of the whole list: with two set-ups of this kind they take icons 0
    // and 1, and a later prize with one set-up takes icon 0 again.
    std::size_t next = 0;
    for (EarnCoinButtonPrizeIconSetup* s : shown) {
        // The icon is handed over before Setup, so the set-up already has its sprite when it runs.
        // It is null when the row has no template or no parent for icons.
        s->iconSprite(GetPrizeIcon(next++));
        s->Setup();
    }
}

ui::Sprite* CoinEarnerVideoAds::GetPrizeIcon(std::size_t index) {
    if (!_prizeIcon || !_prizeContent) return nullptr;
    // Makes as many icons as the index needs: with one made and index 2 asked for, PrizeIcon1 and
    // PrizeIcon2 are added. The name is taken from the size before the icon is stored, so it
    // equals the icon's index.
    while (_prizeIcons.size() <= index) {
        eng::Node& n = world().clone(_prizeIcon->node(), _prizeContent, false);
        n.setName("PrizeIcon" + std::to_string(_prizeIcons.size()));
        // The template is hidden, so its clone has to be switched on.
        n.activate(true);
        ui::Sprite* sprite = n.get<ui::Sprite>();
        sprite->depth = _prizeIconDepth;
        _prizeIcons.emplace_back(sprite);
    }
    return _prizeIcons[index].get();
}

// After a clone these links still name the source's widgets; each is replaced by what the map
// gives for it. The set-ups' icons need no mapping, because the copy constructor cleared them.
void CoinEarnerVideoAds::remapReferences(const eng::CloneMap& map) {
    _title = map.map(_title);
    _description = map.map(_description);
    _prizeIcon = map.map(_prizeIcon);
    _prizeContent = map.map(_prizeContent);
    _tvContainer = map.map(_tvContainer);
}

void CoinEarnerVideoAds::OnClick() {
    button_.OnClick();
}

void CoinEarnerVideoAds::registerType() {
    eng::TypeRegistry::add<CoinEarnerVideoAds>(
        "CoinEarnerVideoAds",
        {ENG_FIELD(CoinEarnerVideoAds, _title), ENG_FIELD(CoinEarnerVideoAds, _description),
         ENG_FIELD(CoinEarnerVideoAds, _prizeIcon), ENG_FIELD(CoinEarnerVideoAds, _prizeContent),
         ENG_FIELD(CoinEarnerVideoAds, _prizeIconDepth), ENG_FIELD(CoinEarnerVideoAds, _prizeIconSetups),
         ENG_FIELD(CoinEarnerVideoAds, _animatedTVIconPrefab), ENG_FIELD(CoinEarnerVideoAds, _tvContainer)});
}

// Also works for a row without a node, which then has no pressed-colour behaviours. The button
// must be initialised before anything is drawn, since the sprite names and texts below are read
// from it.
void FreeStuffVideoRow::Init(UI::FreeStuff::VideoButtonPayload payload) {
    _colorPressedManager = hasNode() ? node().getAll<UI::Generic::ButtonPressedColorChange>()
                                     : std::vector<UI::Generic::ButtonPressedColorChange*>{};
    button_.Init(std::move(payload));
    // The argument has been moved from, so the colours are read from the button's own payload.
    const UI::FreeStuff::VideoButtonPayload& p = button_.payload();
    setSprite(_rewardIconBackground, button_.backgroundSprite);
    setSprite(_rewardIcon, button_.iconSprite);
    // The icon at its atlas picture's size.
    if (_rewardIcon) _rewardIcon->makePixelPerfect();
    setText(_title, button_.titleText);
    setText(_description, button_.descriptionText);
    tint(_title, p.titleColor);
    tint(_description, p.descriptionColor);
    tint(_firstFill, p.firstColor);
    tint(_firstFillHighlight, p.firstHighlightColor);
    tint(_secondFill, p.secondColor);
    tint(_secondFillHighlight, p.secondHighlightColor);
    // The normal colours equal the tints given to the fills above, so both sources agree on the
    // unpressed look. A row with one behaviour colours the first fill's only, and one with none
    // skips both.
    if (!_colorPressedManager.empty()) {
        _colorPressedManager[0]->normalColor = p.firstColor;
        _colorPressedManager[0]->pressedColor = p.firstColorDark;
    }
    if (_colorPressedManager.size() > 1) {
        _colorPressedManager[1]->normalColor = p.secondColor;
        _colorPressedManager[1]->pressedColor = p.secondColorDark;
    }
}

void FreeStuffVideoRow::registerType() {
    eng::TypeRegistry::add<FreeStuffVideoRow>(
        "FreeStuffVideoRow",
        {ENG_FIELD(FreeStuffVideoRow, _firstFill), ENG_FIELD(FreeStuffVideoRow, _firstFillHighlight),
         ENG_FIELD(FreeStuffVideoRow, _secondFill), ENG_FIELD(FreeStuffVideoRow, _secondFillHighlight),
         ENG_FIELD(FreeStuffVideoRow, _rewardIcon), ENG_FIELD(FreeStuffVideoRow, _rewardIconBackground),
         ENG_FIELD(FreeStuffVideoRow, _title), ENG_FIELD(FreeStuffVideoRow, _description)});
}

// Exactly one of the two offers shows: with today's keys still to be had, keysTaken is false, the
// key container goes on and the box container off.
void VideoButtonRow::onEnable() {
    const bool keysTaken = button_.OnEnable();
    if (keyContainer) keyContainer->activate(!keysTaken);
    if (boxContainer) boxContainer->activate(keysTaken);
}

void VideoButtonRow::OnClick() {
    // The click itself hides the row, so a second click message arriving after that is ignored and
    // starts no second video.
    if (!node().isActiveInTree()) return;
    // Read once, before the video starts, so that the placement and the list's layout are decided
    // by the same screen.
    const std::string top = UIScreenController::GetTopScreenName();
    button_.OnClick(top);
    // Hidden, not destroyed: button_ lives on with its finished-handler and can still pay. The row
    // has to be inactive before the table is laid out again.
    node().activate(false);
    // The shop's list closes the gap the row leaves.
    if (top != "UpgradesUI_shop") return;
    if (eng::Node* parent = node().parent())
        if (auto* table = parent->get<ui::Table>()) table->reposition();
}

void VideoButtonRow::registerType() {
    eng::TypeRegistry::add<VideoButtonRow>(
        "VideoButtonRow", {ENG_FIELD(VideoButtonRow, keyContainer), ENG_FIELD(VideoButtonRow, boxContainer)});
}

// The popup events are listened to only while the button is enabled, as both handlers capture
// this. Each enabling also asks for a prize and redraws the icon.
void QuickVideoButtonHelper::onEnable() {
    popupShown_ =
        UIScreenController::OnPopupShown().subscribeScoped([this](const std::string& n) { OnPopupShown(n); });
    lastClosed_ = UIScreenController::OnLastPopupClosed().subscribeScoped([this] { OnLastPopupClosed(); });
    SetPrize(button_.Setup());
}

void QuickVideoButtonHelper::onDisable() {
    popupShown_.reset();
    lastClosed_.reset();
}

void QuickVideoButtonHelper::awake() {
    SetDefaultPrizeIconProperties();
}

void QuickVideoButtonHelper::SetDefaultPrizeIconProperties() {
    // Each part is filled on its own, so a set-up with its own sprite but no mask keeps the sprite
    // and takes the default mask. Several set-ups may therefore share one sprite.
    for (QuickVideoButtonPrizeIconSetup& s : _prizeIconSetups) {
        if (!s.iconSprite()) s.iconSprite(_defaultIconSprite);
        if (!s.maskPanel()) s.maskPanel(_defaultMaskPanel);
        if (!s.unrotateGlint()) s.unrotateGlint(_defaultRotateGlint);
    }
}

void QuickVideoButtonHelper::SetPrize(const UI::VideoAdPrizes::VideoAdPrize& prize) {
    // The other kinds first: they share the button's icon, which this kind then shows.
    for (QuickVideoButtonPrizeIconSetup* s :
         PrizeIconSetup::GetPrizeIconSetupsWithTypeAndDeactivateTheRest(_prizeIconSetups, prize.prizeType))
        s->Setup();
}

// The set-ups are mapped along with the defaults: their parts may be the layout's or the defaults
// filled in by awake, and either way they point into the source until mapped.
void QuickVideoButtonHelper::remapReferences(const eng::CloneMap& map) {
    for (eng::Node*& n : _hideWhenPopupsActive) n = map.map(n);
    _defaultIconSprite = map.map(_defaultIconSprite);
    _defaultMaskPanel = map.map(_defaultMaskPanel);
    _defaultRotateGlint = map.map(_defaultRotateGlint);
    for (QuickVideoButtonPrizeIconSetup& s : _prizeIconSetups) {
        s.iconSprite(map.map(s.iconSprite()));
        s.maskPanel(map.map(s.maskPanel()));
        s.unrotateGlint(map.map(s.unrotateGlint()));
    }
}

// Takes the two halves of the button's click separately, so that the first-click log falls after
// the click's own log and before the video.
void QuickVideoButtonHelper::OnClick() {
    button_.LogClick();
    NewerGuideLogHelper::CheckFirstClick("Video");
    button_.PlayVideo();
}

// Runs for each popup shown, whatever its name; hiding again changes nothing. If popup A opens,
// then B, and both close, the objects return once, when the last one has gone.
void QuickVideoButtonHelper::OnPopupShown(const std::string&) {
    for (eng::Node* n : _hideWhenPopupsActive)
        if (n) n->activate(false);
}

void QuickVideoButtonHelper::OnLastPopupClosed() {
    for (eng::Node* n : _hideWhenPopupsActive)
        if (n) n->activate(true);
}

void QuickVideoButtonHelper::registerType() {
    eng::TypeRegistry::add<QuickVideoButtonHelper>("QuickVideoButtonHelper",
                                                   {ENG_FIELD(QuickVideoButtonHelper, _hideWhenPopupsActive),
                                                    ENG_FIELD(QuickVideoButtonHelper, _defaultIconSprite),
                                                    ENG_FIELD(QuickVideoButtonHelper, _defaultMaskPanel),
                                                    ENG_FIELD(QuickVideoButtonHelper, _defaultRotateGlint),
                                                    ENG_FIELD(QuickVideoButtonHelper, _prizeIconSetups)});
}

void VideoSaveMe::awake() {
    setText(saveMeTitle, Strings::Get(std::string_view("SAVE_ME_POPUP_BUTTON_LABEL")));
}

void VideoSaveMe::OnClick() {
    node().activate(false);
}

void VideoSaveMe::VideoSuccess(const std::string& id) {
    // Dropped before the placement is checked, so a finished event for another placement also ends
    // the wait, without a revive.
    hook_.Drop();
    if (id != Corvala::videoAd_04) return;
    // Revive and Game may have no instance; the popup, the purchase flags and the tip are handled
    // either way.
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    UIScreenController::CloseTopPopup();
    SaveMeManager::ClearPurchaseFlags();
    PlatformScreens::QueueTwoLineTip(Strings::Get(std::string_view("SAVE_ME_VIDEO_AWARD")));
    if (Game* game = Game::Instance()) game->hasReviveByVideo = true;
}

void VideoSaveMe::registerType() {
    eng::TypeRegistry::add<VideoSaveMe>("VideoSaveMe", {ENG_FIELD(VideoSaveMe, saveMeTitle)});
}

namespace videooffers {
// Asks the ad manager afresh at each call. The offers are addresses of entries in the rewards
// table, not copies, so they hold only as long as that table does.
Section AvailableNow() {
    Section s;
    s.prizeItem = AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_01);
    s.videoButton = AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_02);
    for (const UI::FreeStuff::VideoButtonPayload& p : RewardForVideoButtonHelper::rewards())
        if (AdManager::Instance().ShouldShowVedioAd(p.placement())) s.offers.push_back(&p);
    return s;
}

void registerTypes() {
    using P = UI::VideoAdPrizes::VideoAdPrizeType;
    // Ties each prize kind to a text name in the registry; a kind added to the enum needs its pair
    // here to be known by name.
    eng::TypeRegistry::addEnum<P>("VideoAdPrizeType", {{"NotSet", P::NotSet},
                                                       {"SuperMysteryBox", P::SuperMysteryBox},
                                                       {"MysteryBox", P::MysteryBox},
                                                       {"MiniMysteryBox", P::MiniMysteryBox},
                                                       {"Keys", P::Keys},
                                                       {"Coins", P::Coins},
                                                       {"DailyVideoPrize", P::DailyVideoPrize}});
    CoinEarnerVideoAds::registerType();
    MainBagVideoHelper::registerType();
    QuickVideoButtonHelper::registerType();
    VideoButtonRow::registerType();
    FreeStuffVideoRow::registerType();
    VideoSaveMe::registerType();
}
}  // namespace videooffers
