/*
 * Runs the popup that offers a token mystery box, with a model of the box and a free or a paid
 * look. Init clones the model and starts PositionModel, which places it some frames later and adds
 * the spinner; Show, Hide and GainFocus switch the model on and off. RefreshLayout picks the look
 * from one flag in the profile and is repeated whenever that flag or the parts it governs may have
 * changed. A successful purchase closes the popup, rolls the reward through RewardManager and
 * queues its celebration.
 */
#include "ui/celebration/TokenMysteryBoxPopup.h"

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/scene/HTransformUtil.h"
#include "meta/models/PrizePositionData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/Upgrades.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/PrizeModelView.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"
#include "ui/framework/widgets/Layout.h"

namespace {
// Used for the box only when there is no _modelView, whose stage otherwise supplies the layer.
constexpr int kModelLayer = 31;
}  // namespace

bool TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox() {
    return PlayerInfo::Instance().Rewards().hasReceivedFreeTokenMysteryBox();
}

void TokenMysteryBoxPopup::hasReceivedFreeTokenMysteryBox(bool v) {
    PlayerInfo::Instance().Rewards().hasReceivedFreeTokenMysteryBox(v);
}

// The price shown on the button; the charge itself is left to PurchaseHandler. It is 0 when the
// upgrade has no row or its row has no prices, and the end() test must come first because the
// iterator may not be read then.
int TokenMysteryBoxPopup::Price() {
    const auto it = Upgrades::upgrades.find(PowerupType::tokenmysterybox);
    return it == Upgrades::upgrades.end() || it->second.pricesRaw.empty() ? 0 : it->second.pricesRaw.front();
}

void TokenMysteryBoxPopup::Init() {
    UIPopUpScreen::Init();
    // The box is cloned only once, even if Init runs again. Without a prefab name or a loadable
    // template it stays null, which is why the other methods test it before use.
    if (!_tokenMysteryBox && !_tokenMysteryBoxPrefab.empty())
        if (const auto tpl = eng::Resources::loadTemplate(_tokenMysteryBoxPrefab)) {
            eng::Node& box = world().clone(*tpl, &node());
            // Adopt moves the box out of this popup's tree onto the view's stage. From then on it
            // no longer follows the popup's node, so Show, Hide and GainFocus have to switch it
            // themselves.
            if (_modelView)
                _modelView->Adopt(box);
            else
                HTransformUtil::SetLayerRecursively(box, kModelLayer);
            _tokenMysteryBox = &box;
            startRoutine(PositionModel());
        }
    std::vector<ui::Widget*> widgets;
    node().findAllInTree<ui::Widget>(widgets, true);
    for (ui::Widget* w : widgets)
        if (w->hasAnchors()) w->updateAnchors();
    SetupTexts();
    SetupColors();
    // Must follow SetupTexts, which gives the button its free wording; this call replaces it with
    // the price once the free box has been taken.
    RefreshLayout();
}

// A routine that runs on over later frames, so Init returns before the box is placed and before
// the spinner exists.
eng::Routine TokenMysteryBoxPopup::PositionModel() {
    co_yield eng::EndOfFrame{};
    co_yield eng::NextFrame{};
    co_yield eng::EndOfFrame{};
    // Tested after the waits, since the box may have gone in the frames between.
    if (!_tokenMysteryBox) co_return;
    // The guide is chosen once, here: the large one after the free box has been received, the
    // small one before. A later change of the flag does not move the box.
    const ui::Widget* guide = hasReceivedFreeTokenMysteryBox() ? _tokenMysteryBoxGuideWidgetLarge
                                                               : _tokenMysteryBoxGuideWidgetSmall;
    PrizePositionData::PositionModel(PrizePositionData::TokenMysteryBox(), *_tokenMysteryBox, guide, false,
                                     _modelView ? _modelView->Camera() : nullptr);
    if (!_tokenSpinnerPrefab.empty())
        if (const auto tpl = eng::Resources::loadTemplate(_tokenSpinnerPrefab)) {
            // As a child of the box the spinner moves, scales and hides with it. It gets the box's
            // layer, so that whatever draws the box draws the spinner too.
            eng::Node& spinner = world().clone(*tpl, _tokenMysteryBox.get());
            HTransformUtil::SetLayerRecursively(spinner, _tokenMysteryBox->layer());
            spinner.xform().setLocalPosition({0, 0, 0});
            spinner.xform().setLocalScale({1, 1, 1});
            _tokenIcons = &spinner;
        }
    // _tokenIcons was still null when Init refreshed the layout, so the free or paid state has to
    // be applied again or the spinner would also show in the paid look.
    RefreshLayout();
}

void TokenMysteryBoxPopup::SetupTexts() {
    if (_titleLabel) _titleLabel->text = Strings::Get("TOKEN_MYSTERY_BOX_NAME");
    if (_descriptionLabel) {
        _descriptionLabel->text = Strings::Get("TOKEN_MYSTERY_BOX_DESCRIPTION");
        _descriptionLabel->effect = ui::TextEffect::Shadow;
        _descriptionLabel->effectDistance = {1, 1};
    }
    if (_freeStickerLabel) _freeStickerLabel->text = Strings::Get("FREE");
    if (_buttonlabel) {
        _buttonlabel->text = Strings::Get("TOKEN_MYSTERY_BOX_OPEN_BOX");
        _buttonlabel->effect = ui::TextEffect::Shadow;
        _buttonlabel->effectDistance = {1, 1};
    }
}

void TokenMysteryBoxPopup::SetupColors() {
    if (_bg) {
        _bg->applyGradient = true;
        UI::ColorData::Apply(_bg->gradientTop, &UI::ColorData::teal);
        UI::ColorData::Apply(_bg->gradientBottom, &UI::ColorData::turquoise);
    }
    if (_titleLabel) UI::ColorData::Apply(_titleLabel->color, &UI::ColorData::midnight);
    if (_descriptionLabel) {
        UI::ColorData::Apply(_descriptionLabel->color, &UI::ColorData::pit);
        // The effect colours here and for the button tint the shadows that SetupTexts switches on.
        UI::ColorData::Apply(_descriptionLabel->effectColor, &UI::ColorData::turquoise);
    }
    if (_freeSticker) UI::ColorData::Apply(_freeSticker->color, &UI::ColorData::grape);
    if (_freeStickerLabel) UI::ColorData::Apply(_freeStickerLabel->color, &UI::ColorData::grass);
    if (_buttonlabel) {
        UI::ColorData::Apply(_buttonlabel->color, &UI::ColorData::white);
        UI::ColorData::Apply(_buttonlabel->effectColor, &UI::ColorData::shadow);
    }
}

// Switches all parts together from one reading of the flag. With a first price of 5, the paid look
// shows the key icon, the spacer and "5", and hides the free sticker and the spinner; the free
// look is the reverse, with the open-box text on the button.
void TokenMysteryBoxPopup::RefreshLayout() {
    const bool paid = hasReceivedFreeTokenMysteryBox();
    if (_buttonKeyIcon) _buttonKeyIcon->node().activate(paid);
    if (_buttonLabelSpacer) _buttonLabelSpacer->node().activate(paid);
    if (_buttonlabel)
        _buttonlabel->text = paid ? std::to_string(Price()) : Strings::Get("TOKEN_MYSTERY_BOX_OPEN_BOX");
    if (_freeSticker) _freeSticker->node().activate(!paid);
    if (_tokenIcons) _tokenIcons->activate(!paid);
    // The row's parts changed: centred now and again once the text has its new size.
    if (_buttonLayout) _buttonLayout->Align(false);
}

void TokenMysteryBoxPopup::Show() {
    UIPopUpScreen::Show();
    if (_tokenMysteryBox) _tokenMysteryBox->activate(true);
    RefreshLayout();
}

void TokenMysteryBoxPopup::Hide() {
    UIPopUpScreen::Hide();
    if (_tokenMysteryBox) _tokenMysteryBox->activate(false);
}

void TokenMysteryBoxPopup::GainFocus() {
    UIPopUpScreen::GainFocus();
    if (_tokenMysteryBox) _tokenMysteryBox->activate(true);
    // The flag may have changed while another screen had the focus, so the look is worked out
    // afresh.
    RefreshLayout();
}

void TokenMysteryBoxPopup::OnPurchaseButtonClicked() {
    // Captures nothing, so it does not depend on this popup, which its first call closes. The
    // reward is added before the celebration is queued, so it is already waiting by then.
    auto succeed = [] {
        UIScreenController::ClosePopup();
        RewardManager::AddRewardToUnlock(CelebrationRewardOrigin::TokenMysteryBox);
        CelebrationPopup::QueueMysteryBox();
    };
    // The handler settles the price: the first box is free (its mark and the box go in one write), every
    // later one costs the row's keys.
    PurchaseHandler::Instance().PurchaseUpgrade(PowerupType::tokenmysterybox, succeed, nullptr);
}

// Every widget, layout and view field registered below needs its line here, or a clone would go on
// pointing at the original's parts. _tokenMysteryBox and _tokenIcons are in neither list, as they
// are made at run time.
void TokenMysteryBoxPopup::remapReferences(const eng::CloneMap& map) {
    _titleLabel = map.map(_titleLabel);
    _descriptionLabel = map.map(_descriptionLabel);
    _freeSticker = map.map(_freeSticker);
    _freeStickerLabel = map.map(_freeStickerLabel);
    _buttonlabel = map.map(_buttonlabel);
    _buttonKeyIcon = map.map(_buttonKeyIcon);
    _buttonLabelSpacer = map.map(_buttonLabelSpacer);
    _buttonLayout = map.map(_buttonLayout);
    _bg = map.map(_bg);
    // The reference in auto*& writes the mapped pointer back into _stripes; a plain auto* would
    // change only the loop's copy.
    for (auto*& s : _stripes) s = map.map(s);
    _tokenMysteryBoxGuideWidgetLarge = map.map(_tokenMysteryBoxGuideWidgetLarge);
    _tokenMysteryBoxGuideWidgetSmall = map.map(_tokenMysteryBoxGuideWidgetSmall);
    _modelView = map.map(_modelView);
}

// Saves repeating the class name in the list below and is undefined after it, so the short name
// does not leak into other code.
#define TB_FIELD(f) ENG_FIELD(TokenMysteryBoxPopup, f)
void TokenMysteryBoxPopup::registerType() {
    eng::TypeRegistry::add<TokenMysteryBoxPopup>(
        "TokenMysteryBoxPopup",
        {UISCREEN_FIELDS(TokenMysteryBoxPopup), TB_FIELD(_tokenMysteryBoxPrefab),
         TB_FIELD(_tokenSpinnerPrefab), TB_FIELD(_titleLabel), TB_FIELD(_descriptionLabel),
         TB_FIELD(_freeSticker), TB_FIELD(_freeStickerLabel), TB_FIELD(_buttonlabel),
         TB_FIELD(_buttonKeyIcon), TB_FIELD(_buttonLabelSpacer), TB_FIELD(_buttonLayout), TB_FIELD(_bg),
         TB_FIELD(_stripes), TB_FIELD(_tokenMysteryBoxGuideWidgetLarge),
         TB_FIELD(_tokenMysteryBoxGuideWidgetSmall), TB_FIELD(_modelView)});
}
#undef TB_FIELD
