/*
 * Drives one row of the upgrades list. InitSingle sets up a row bought by the piece and
 * InitPermanent one bought tier by tier; both end in RefreshUpgrade, which does nothing until
 * _hasInited is set. While the row is enabled, amount and purchase events lead to that same
 * refresh. UITierHelper draws the tier marks and reports the last tier, upon which ShowFull gives
 * the row its final look and destroys its buttons. A tap starts a fold in AnimationStarted, and
 * AnimationEnded settles it as Open or Closed.
 */
#include "meta/progression/UpgradeHelper.h"

#include <algorithm>
#include <cctype>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/Flurry.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/ContentChange.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/store/BuyButtonIngame.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/celebration/PrizeListPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ScreenFit.h"

namespace {
using P = PowerupType;

// Gives a pointer into the shared upgrade table, or null for a type without an entry, so callers
// test it before use.
const Upgrade* entry(P type) {
    auto it = Upgrades::upgrades.find(type);
    return it == Upgrades::upgrades.end() ? nullptr : &it->second;
}
// An empty id and the literal id "NULL" both mean that there is no text, and neither is looked up.
std::string text(std::string_view id) {
    return id.empty() || id == "NULL" ? std::string() : Strings::Get(id);
}
std::string upper(std::string s) {
    // Works byte by byte. The unsigned char parameter matters: toupper is undefined for negative
    // values, which plain char can give for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::toupper(c); });
    return s;
}
// The description formatted with a duration in whole seconds.
std::string described(const Upgrade& e, int tier) {
    const std::string d = text(e.description);
    // A tier outside the duration list returns the text with its placeholder unfilled instead of
    // reading past the end.
    if (d.empty() || tier < 0 || tier >= static_cast<int>(e.durations.size())) return d;
    std::string out;
    // The cast cuts the fraction off, so 12.9 shows as 12. If formatting fails, the plain
    // description is used.
    return Strings::Format(d, {std::to_string(static_cast<int>(e.durations[tier]))}, out) ? out : d;
}
bool isBox(P t) {
    return t == P::mysterybox || t == P::supermysterybox || t == P::tokenmysterybox;
}
// The types whose amount line RefreshUpgrade rewrites with the amount it is handed; for other
// types that argument is ignored.
bool isStock(P t) {
    return t == P::hoverboard || t == P::hoverboard125 || t == P::headstart500 || t == P::headstart2000 ||
           t == P::scorebooster;
}
// The types that are refreshed from the current tier in the profile instead of from an amount.
bool isTiered(P t) {
    return t == P::jetpack || t == P::supersneakers || t == P::coinmagnet || t == P::letters ||
           t == P::doubleMultiplier;
}
void setText(ui::Label* l, const std::string& s) {
    if (l) l->text = s;
}
bool BiggerJackpot() {
    return TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot;
}
// The boxes' daily limit, added to their line while the online settings limit them; empty otherwise.
std::string LimitedLine() {
    const OnlineSettings& settings = OnlineSettings::instance();
    if (!settings.isMysteryBoxLimited()) return {};
    return Strings::Get("LIMITED_NUMBER_OF_BOX", {std::to_string(settings.getMysteryBoxLimitedNum())});
}
}  // namespace

// ---- set-up -----------------------------------------------------------------------------------------

void UpgradeHelper::InitSingle(PowerupType type) {
    const Upgrade* e = entry(type);
    // Leaves before _type and _hasInited are touched, so a new row with an unknown type stays deaf
    // to refreshes.
    if (!e) return eng::Log::error("UpgradeHelper: no upgrade entry for " + std::string(NameOf(type)));
    // A row priced in keys reuses the coin sprite for its currency, with the entry's icon and a
    // narrower width.
    if (e->currencyType == Upgrade::kKeys && coin) {
        coin->spriteName = std::string(e->currencyIconName);
        coin->width = 14;
    }
    _type = type;
    if (powerupIcon) {
        powerupIcon->spriteName = std::string(e->iconName);
        if (isBox(type))
            powerupIcon->setSize(28, 26);
        else
            powerupIcon->makePixelPerfect();
    }
    setText(titleLabel, upper(text(e->name)));
    setText(descLabel, text(e->description));
    // A row bought by the piece has its price at index 0. The ten-board row and the token box
    // replace this text further down.
    setText(priceLabel, std::to_string(e->getPrice(0)));
    setText(_descButtonTitle, Strings::Get("UPGRADEBUTTONSINGLE_DESCBUTTONTITLE"));
    _animState = AnimState::Closed;
    // Tells the general block below that a branch has already written the amount line. The token
    // box leaves it false, as its line is written there.
    bool amountDone = false;
    if (type == P::tokenmysterybox) {
        UpdateTokenMysteryBoxPrice();
    } else {
        if (type == P::hoverboard) {
            // Wraps the title that was set above, so it has to come after that. The price below is
            // clamped at 0, so a negative cost shows as 0.
            if (titleLabel) titleLabel->text = Strings::Get("UI_TEN_OF", {titleLabel->text});
            // The coin buy of ten boards, with what the tap takes: the player sees the price first.
            setText(priceLabel, Strings::Get("BUY_ONE_HOVERBOARD_POPUP_BUTTON_PRICE_COIN",
                                             {std::to_string(std::max(PurchaseHandler::CostOf(type), 0))}));
        }
        if (type == P::mysterybox) {
            const bool limited = OnlineSettings::instance().isMysteryBoxLimited();
            setText(amountLabel,
                    Strings::Get(BiggerJackpot()
                                     ? (limited ? "UPGRADES_HELPER_MYSTERY_BOX_IN_BIGGERJACKPOT_LIMMITTED"
                                                : "UPGRADES_HELPER_MYSTERY_BOX_IN_BIGGERJACKPOT")
                                     : (limited ? "UPGRADES_HELPER_MYSTERY_BOX_LIMMITTED"
                                                : "UPGRADES_HELPER_MYSTERY_BOX")) +
                        LimitedLine());
            if (contentChanger) contentChanger->powerupType = P::mysterybox;
            amountDone = true;
        } else if (type == P::skipmission1 || type == P::skipmission2 || type == P::skipmission3) {
            // Gives mission 0, 1 or 2, which relies on the three skip types having consecutive
            // values.
            const int n = static_cast<int>(type) - static_cast<int>(P::skipmission1);
            const MissionInfo info = MissionsManager::Instance().GetMissionInfo(n);
            const int goal = info.mission.goal;
            // A goal of exactly 1 takes the singular wording; every other goal takes the general
            // one, with the number filled in below.
            const std::string_view form =
                goal == 1 ? info.template_.ultraShortDescriptionSingle : info.template_.ultraShortDescription;
            std::string out = text(form);
            std::string formatted;
            // The formatted text replaces the raw one only on success, so a failed format still
            // leaves a readable line.
            if (Strings::Format(out, {std::to_string(goal)}, formatted)) out = formatted;
            setText(amountLabel, out);
            amountDone = true;
        }
    }
    if (!amountDone) {
        if (type == P::supermysterybox) {
            // Once the box has no character left to give, the line tells what it still holds.
            const PlayerInfoCollection& owned = PlayerInfo::Instance().Collection();
            // True when the box lists no characters at all, or when the profile holds both of the
            // named ones complete.
            const bool charactersGiven =
                MysteryBox::listSuperMysteryBoxCharacters().empty() ||
                (owned.IsCollectionComplete(Characters::CharacterType::facebookRewardCharacter01) &&
                 owned.IsCollectionComplete(Characters::CharacterType::lionMan));
            const bool limited = OnlineSettings::instance().isMysteryBoxLimited();
            std::string_view id = "UPGRADES_HELPER_SUPER_MYSTERY_BOX";
            // The first id stands as long as a character is left. After that, the jackpot event
            // and the daily limit choose between four others.
            if (charactersGiven && BiggerJackpot())
                id = limited ? "UPGRADES_HELPER_SUPER_MYSTERY_BOX_AFTER_DRAGON_ACT_NOW_LIMMITTED"
                             : "UPGRADES_HELPER_SUPER_MYSTERY_BOX_AFTER_DRAGON_ACT_NOW";
            else if (charactersGiven)
                id = limited ? "UPGRADES_HELPER_SUPER_MYSTERY_BOX_AFTER_DRAGON_NO_ACT_LIMMITTED"
                             : "UPGRADES_HELPER_SUPER_MYSTERY_BOX_AFTER_DRAGON_NO_ACT";
            setText(amountLabel, Strings::Get(id) + LimitedLine());
            if (contentChanger) contentChanger->powerupType = P::supermysterybox;
        } else if (type == P::tokenmysterybox) {
            setText(amountLabel, Strings::Get("UPGRADES_HELPER_TOKEN_MYSTERY_BOX"));
            if (contentChanger) contentChanger->powerupType = P::tokenmysterybox;
        } else {
            SetAmountLine(PlayerInfo::Instance().Powerups().GetUpgradeAmount(type));
        }
    }
    if (buyButton) buyButton->initBuyButton(type);
    // The boxes' description button shows their prize table; the other rows have nothing to explain.
    if (eng::Node* about = contentChanger ? contentChanger->descriptionButton : nullptr) {
        // Only a box keeps its description button, and the button's helper has to know which box's
        // prizes to show.
        if (isBox(type)) {
            if (auto* helper = about->get<DescriptionButtonHelper>()) helper->type = type;
        } else {
            // The folding part and this row both hold pointers to the button or its parts. They
            // are cleared before the button is destroyed, because later steps such as the depth
            // fix in RefreshUpgrade use them whenever they are not null.
            contentChanger->descriptionButton = nullptr;
            contentChanger->descButtonCollider = nullptr;
            contentChanger->descButtonSprite = nullptr;
            contentChanger->descButtonLabel = nullptr;
            descriptionButtonCollider = nullptr;
            _descButtonTitle = nullptr;
            world().destroy(*about);
        }
    }
    // Must precede the refresh, which returns at once on a row that is not set up.
    _hasInited = true;
    RefreshUpgrade(type, isStock(type) ? PlayerInfo::Instance().Powerups().GetUpgradeAmount(type) : 0);
    // Asks the next update to switch the row's tap collider on.
    _fixCollider = true;
}

void UpgradeHelper::InitPermanent(PowerupType type) {
    const Upgrade* e = entry(type);
    if (!e) return eng::Log::error("UpgradeHelper: no upgrade entry for " + std::string(NameOf(type)));
    _type = type;
    // Letters is tiered too, but gets no video icon.
    if (type == P::jetpack || type == P::supersneakers || type == P::coinmagnet ||
        type == P::doubleMultiplier)
        CreateTVIcon();
    if (contentChanger) contentChanger->powerupType = type;
    if (powerupIcon) {
        powerupIcon->spriteName = std::string(e->iconName);
        powerupIcon->makePixelPerfect();
    }
    setText(titleLabel, upper(text(e->name)));
    // Also stores the type in the tier helper. The refresh at the end of this method calls
    // ResetTiers, which redraws from that stored type.
    if (tierHelper) tierHelper->SetupTiers(type);
    _animState = AnimState::Closed;
    const int t = PlayerInfo::Instance().Powerups().GetCurrentTier(type);
    // Tiers count from 0. With six tiers the last is 5, so at tier 2 the row shows the duration of
    // tier 2 and the price of tier 3, and at tier 5 it shows the full look.
    if (t < e->numberOfTiers - 1) {
        setText(priceLabel, std::to_string(e->getPrice(t + 1)));
        setText(descLabel, described(*e, t));
    } else if (!_fullBG) {
        ShowFull(10);
    }
    // ShowFull may just have destroyed the button and cleared the pointer, hence the test.
    if (buyButton) buyButton->initBuyButton(type);
    _hasInited = true;
    RefreshUpgrade(type, 0);
    _fixCollider = true;
}

// ---- the full state ---------------------------------------------------------------------------------

void UpgradeHelper::ShowFull(float backgroundY) {
    const Upgrade* e = entry(_type);
    if (!e) return;
    // A full row describes the last tier, so with six tiers it uses duration 5.
    setText(descLabel, described(*e, e->numberOfTiers - 1));
    if (priceLabel) {
        priceLabel->text = Strings::Get("UPGRADES_HELPER_FULL");
        priceLabel->color = eng::Color(69 / 255.0f, 67 / 255.0f, 67 / 255.0f, 1);
        priceLabel->effect = ui::TextEffect::Shadow;
        priceLabel->effectColor = eng::Color(218 / 255.0f, 218 / 255.0f, 218 / 255.0f, 1);
        priceLabel->pivot = ui::Pivot::Top;
        // Only x changes, to line the text up with the badge made below, which has the same x;
        // height and depth stay as the template has them.
        eng::Vec3 p = priceLabel->node().xform().localPosition();
        priceLabel->node().xform().setLocalPosition({101, p.y, p.z});
    }
    // The badge goes beside the price label, in the same parent, so their positions share one
    // origin. Without a label or a parent it hangs on the row itself.
    eng::Node* parent = priceLabel && priceLabel->node().parent() ? priceLabel->node().parent() : &node();
    eng::Node& bg = world().create("4FullBG", parent);
    ui::Sprite& s = bg.add<ui::Sprite>();
    // The badge borrows the coin sprite's atlas, so this must happen before the coin is destroyed
    // at the end.
    if (coin) s.atlas = coin->atlas;
    s.spriteName = "background_buy_full";
    s.depth = 5;
    s.pivot = ui::Pivot::Center;
    bg.xform().setLocalPosition({101, backgroundY, 0});
    s.setSize(52, 20);
    s.color = eng::Color(156 / 255.0f, 156 / 255.0f, 156 / 255.0f, 1);
    // The art has borders: sliced, with its centre filled. Whole size at a whole position, it is already
    // pixel-perfect (the kit's makePixelPerfect would take the art's own 64 x 64 instead).
    s.type = ui::SpriteType::Sliced;
    s.fillCenter = true;
    // Doubles as the mark that the full look is done: callers test it and do not build a second
    // badge.
    _fullBG = &s;
    // A full row never returns to a buyable look; its folding part lets go of the buttons first.
    if (contentChanger) {
        contentChanger->button = nullptr;
        contentChanger->buyButtonCollider = nullptr;
        contentChanger->buyButtonSprite = nullptr;
        contentChanger->buyButtonLabel = nullptr;
    }
    // Each pointer is cleared together with its object, because refreshes go on running on a full
    // row and test these pointers before using them.
    if (coin) world().destroy(coin->node()), coin = nullptr;
    if (buyButton) world().destroy(buyButton->node()), buyButton = nullptr;
    if (videoButton) world().destroy(*videoButton), videoButton = nullptr;
}

// ---- refresh ----------------------------------------------------------------------------------------

void UpgradeHelper::SetAmountLine(int amount) {
    setText(amountLabel, Strings::Get("UPGRADES_HELPER_YOU_HAVE") + " " + std::to_string(amount));
}

void UpgradeHelper::RefreshTiered(float fullBackgroundY) {
    const Upgrade* e = entry(_type);
    if (!e) return;
    const int t = PlayerInfo::Instance().Powerups().GetCurrentTier(_type);
    // ResetTiers does two jobs here: it redraws the marks and says whether the last tier is
    // reached. A row without a tier helper works out the same condition itself.
    const bool full = tierHelper ? tierHelper->ResetTiers() : t >= e->numberOfTiers - 1;
    if (!full) {
        setText(descLabel, described(*e, t));
        setText(priceLabel, std::to_string(e->getPrice(t + 1)));
    } else if (!_fullBG) {
        ShowFull(fullBackgroundY);
    }
}

void UpgradeHelper::RefreshUpgrade(PowerupType type, int newAmount) {
    // The events reach each enabled row with any type, so a row answers only to its own.
    if (!_hasInited || type != _type) return;
    if (type == P::tokenmysterybox)
        UpdateTokenMysteryBoxPrice();
    else if (isTiered(type))
        RefreshTiered(10);
    else if (isStock(type) && amountLabel)
        SetAmountLine(newAmount);
    // The widget kit's colliders have no depth of their own: the buttons' widgets stand 15 deep instead.
    if (_animState == AnimState::Closed) {
        // Taking the maximum only ever raises a widget: depth 5 becomes 15, while 20 stays 20.
        // This waits for the Closed state, so a refresh during a fold leaves the depths alone.
        if (ui::Widget* w = buyButton ? buyButton->node().get<ui::Widget>() : nullptr)
            w->depth = std::max(w->depth, 15);
        if (descriptionButtonCollider)
            descriptionButtonCollider->depth = std::max(descriptionButtonCollider->depth, 15);
    }
    // This only hides the button; no refresh brings it back.
    if (videoButton && !Upgrades::CanThisPowerupSkipWithVideo(_type)) videoButton->activate(false);
}

void UpgradeHelper::UpdateTokenMysteryBoxPrice() {
    // When this flag is set the row shows the normal price, the buy text and the currency icon.
    // When it is not, both texts read as free and the icon is hidden.
    const bool received = PlayerInfo::Instance().Get<ProfileKey::HasFreeTokenMysteryBox>();
    const Upgrade* e = entry(P::tokenmysterybox);
    if (received) {
        setText(priceLabel, e ? std::to_string(e->getPrice(0)) : std::string());
        setText(buyButtonTitle, Strings::Get("UI_BUY"));
    } else {
        setText(priceLabel, Strings::Get("UI_FREE"));
        setText(buyButtonTitle, Strings::Get("UI_FREE"));
    }
    if (coin) coin->setEnabled(received);
}

// ---- after a purchase -------------------------------------------------------------------------------

void UpgradeHelper::UpgradePurchased(PowerupType type) {
    PlayerInfoPowerups& powerups = PlayerInfo::Instance().Powerups();
    // This first switch carries out the effects of the purchase; the second one further down only
    // logs it.
    switch (type) {
        case P::hoverboard:
        case P::headstart500:
        case P::headstart2000:
            SetAmountLine(powerups.GetUpgradeAmount(type));
            break;
        case P::hoverboard125:
            // The 125 pack has no line of its own to show here: the row displays the stock counted
            // under the plain hoverboard type.
            SetAmountLine(powerups.GetUpgradeAmount(P::hoverboard));
            break;
        case P::mysterybox:
        case P::supermysterybox:
        case P::tokenmysterybox:
            // The reward is registered first, under the origin that matches the box, so that it is
            // already pending when the two queue calls below run.
            RewardManager::AddRewardToUnlock(type == P::mysterybox ? CelebrationRewardOrigin::MysteryBox
                                             : type == P::supermysterybox
                                                 ? CelebrationRewardOrigin::SuperMysteryBox
                                                 : CelebrationRewardOrigin::TokenMysteryBox);
            RewardManager::QueuePendingMysteryboxesIfNeeded();
            UIScreenController::QueueMysteryBox();
            VelmorAdManager::VideoFrom = VideoRequestFrom::None;
            break;
        case P::jetpack:
        case P::supersneakers:
        case P::coinmagnet:
        case P::letters:
        case P::doubleMultiplier:
            // 28 is the badge's height in the row, against 10 in the other paths. It matters only
            // when this purchase reaches the last tier and the row has no badge yet.
            RefreshTiered(28);
            break;
        case P::skipmission1:
        case P::skipmission2:
        case P::skipmission3: {
            const int n = static_cast<int>(type) - static_cast<int>(P::skipmission1);
            MissionsManager& missions = MissionsManager::Instance();
            // Logged before the skip, so the set number is read while the skipped mission's set is
            // still current. The second mission of set 4 is logged as "4-1".
            Flurry::LogEventWithAParameter(
                "Boost Mission Skip purchased", "Mission Set and Index",
                std::to_string(missions.currentMissionSet()) + "-" + std::to_string(n));
            missions.SkipMission(n, false);
            break;
        }
        default:
            break;
    }
    // Read after the effects above. Only the log entries of the tiered types use it.
    const std::string tier = std::to_string(powerups.GetCurrentTier(type));
    switch (type) {
        case P::hoverboard:
        case P::hoverboard125:
            Flurry::LogEvent("Boost Hoverboard purchased");
            break;
        case P::headstart500:
            Flurry::LogEvent("Boost Headstart500 purchased");
            break;
        case P::headstart2000:
            Flurry::LogEvent("Boost Headstart2000 purchased");
            break;
        case P::mysterybox:
            Flurry::LogEvent("Boost MysteryBox purchased");
            break;
        case P::jetpack:
            Flurry::LogEventWithAParameter("Boost jetpack purchased", "Tier", tier);
            break;
        case P::supersneakers:
            Flurry::LogEventWithAParameter("Boost supersneakers purchased", "Tier", tier);
            break;
        case P::coinmagnet:
            Flurry::LogEventWithAParameter("Boost Coinmagnet purchased", "Tier", tier);
            break;
        case P::letters:
            Flurry::LogEventWithAParameter("Boost letters purchased", "Tier", tier);
            break;
        case P::doubleMultiplier:
            Flurry::LogEventWithAParameter("Boost 2x multiplier purchased", "Tier", tier);
            break;
        case P::scorebooster:
            Flurry::LogEvent("Boost Scorebooster purchased");
            break;
        default:
            break;
    }
}

// ---- open and close ---------------------------------------------------------------------------------

UpgradeRowOwner* UpgradeHelper::Owner() {
    // The found owner is remembered. A failed search is not, so a row that is placed under its
    // owner later still finds it.
    if (_owner) return _owner;
    for (eng::Node* n = node().parent(); n; n = n->parent())
        for (eng::Script* s : n->getAll<eng::Script>())
            if (auto* owner = dynamic_cast<UpgradeRowOwner*>(s)) return _owner = owner;
    // Reached when no ancestor carries an owner script; the row then folds without closing any
    // others.
    return nullptr;
}

void UpgradeHelper::OnClick() {
    AnimationStarted();
}

// Flips the direction of the fold. Closed or Closing turns to Opening, and Open or Opening turns
// to Closing, so a call in mid-fold reverses it.
void UpgradeHelper::AnimationStarted() {
    if (_animState == AnimState::Closed || _animState == AnimState::Closing) {
        _animState = AnimState::Opening;
        // Keeps one row open at a time. Only rows that are fully Open get the click, so each of
        // them goes to Closing, and that branch clicks no further rows.
        if (UpgradeRowOwner* owner = Owner())
            for (UpgradeHelper* other : owner->cachedUpgradeHelpers)
                if (other && other != this && other->_animState == AnimState::Open) other->OnClick();
    } else {
        _animState = AnimState::Closing;
    }
    if (contentChanger) contentChanger->FoldClicked();
    // No taps while the panel folds.
    if (auto* w = node().get<ui::Widget>()) w->collider = false;
    // The fold's tween calls AnimationEnded when it ends (set in the row template); a fold without a
    // tween ends at once.
    if (!contentChanger || !contentChanger->hasFoldTweens()) AnimationEnded();
}

// Settles a running fold, then makes the row tappable again and lets the folding part update its
// content.
void UpgradeHelper::AnimationEnded() {
    switch (_animState) {
        case AnimState::Opening:
            _animState = AnimState::Open;
            break;
        case AnimState::Closing:
            _animState = AnimState::Closed;
            break;
        default:
            // A call with no fold under way is logged and changes nothing: neither the collider
            // nor the content is touched.
            eng::Log::error("Unexpected anim state: " + std::string(NameOf(_animState)));
            return;
    }
    // Undoes the collider switch-off from AnimationStarted; without it the row would take no more
    // taps.
    ColliderFixer();
    if (contentChanger) contentChanger->TriggerContent();
}

// ---- video upgrade ----------------------------------------------------------------------------------

void UpgradeHelper::OnClickVideo() {
    // Drops the wait of an earlier tap, so two taps followed by one finished video raise the tier
    // once.
    _video.clear();
    // Subscribes before the video is requested, so a finish event cannot come too early to be
    // heard.
    _video.add(CorvalaSDKController::VideoFinishEvent.subscribeScoped(
        [this](const std::string& id) { VideoSuccess(id); }));
    Corvala::ShowVideo(Upgrades::kVideoUpgradePlacement);
}

void UpgradeHelper::VideoSuccess(const std::string& id) {
    // Each tap waits for one finished video, whichever it is, so the subscription goes first.
    _video.clear();
    // Another placement's video ends the wait and changes nothing.
    if (id != Upgrades::kVideoUpgradePlacement) return;
    // The tier has to rise before the refresh, which reads it back from the profile. The amount 0
    // passed there has no effect on a tiered row.
    Upgrades::VideoIncreasePowerupTier(_type);
    RefreshUpgrade(_type, 0);
    // The refresh may have reached the last tier and destroyed both buttons, so each is tested
    // again. Otherwise the buy button takes the place of the video button.
    if (buyButton) buyButton->node().activate(true);
    if (videoButton) videoButton->activate(false);
}

// ---- lifecycle --------------------------------------------------------------------------------------

void UpgradeHelper::onEnable() {
    PlayerInfoPowerups& powerups = PlayerInfo::Instance().Powerups();
    // Both events carry a type and an amount and end in the same refresh. The connections are kept
    // in _connections so that onDisable can drop them together.
    _connections.add(powerups.onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType t, int amount) { RefreshUpgrade(t, amount); }));
    _connections.add(PurchaseHandler::onUpgradePurchase.subscribeScoped(
        [this](PowerupType t, int amount) { RefreshUpgrade(t, amount); }));
    // Catches up with changes made while the row was disabled. On a first enable before set-up it
    // does nothing.
    RefreshUpgrade(_type, powerups.GetUpgradeAmount(_type));
}

void UpgradeHelper::onDisable() {
    // The handlers hold a pointer to this row. Dropping them stops calls while it is disabled, and
    // keeps the next enable from subscribing twice.
    _connections.clear();
    RefreshUpgrade(_type, 0);
}

void UpgradeHelper::update() {
    // Runs once after each set-up, as ColliderFixer clears the flag.
    if (_fixCollider) ColliderFixer();
}

void UpgradeHelper::ColliderFixer() {
    if (auto* w = node().get<ui::Widget>()) w->collider = true;
    _fixCollider = false;
}

void UpgradeHelper::CreateTVIcon() {
    // The icon is optional: a row with no template path or no container goes without it, as does
    // one whose template fails to load.
    if (_animatedTVIconPrefab.empty() || _animatedTVIconContainer == nullptr) return;
    const auto tpl = eng::Resources::loadTemplate(_animatedTVIconPrefab);
    if (!tpl) return;
    eng::Node& icon = world().clone(*tpl, &_animatedTVIconContainer->node());
    if (auto* fit = icon.get<FitSpriteToWidget>()) {
        // The container is handed over before FitNow, which has it to work with.
        fit->setWidgetContainer(_animatedTVIconContainer);
        fit->FitNow();
    }
}

// Moves the row's references from the source's widgets to those of the clone. The pointers mapped
// here are the ones registerType lists as fields, so a new widget pointer belongs in both places.
void UpgradeHelper::remapReferences(const eng::CloneMap& map) {
    iconBG = map.map(iconBG), DescriptionTitle = map.map(DescriptionTitle),
    powerupIcon = map.map(powerupIcon);
    titleLabel = map.map(titleLabel), descLabel = map.map(descLabel), priceLabel = map.map(priceLabel);
    amountLabel = map.map(amountLabel), _descButtonTitle = map.map(_descButtonTitle);
    buyButton = map.map(buyButton), descriptionButtonCollider = map.map(descriptionButtonCollider);
    buyButtonTitle = map.map(buyButtonTitle), buyButtonBackground = map.map(buyButtonBackground);
    tierHelper = map.map(tierHelper), coin = map.map(coin), videoButton = map.map(videoButton);
    _animatedTVIconContainer = map.map(_animatedTVIconContainer);
    contentChanger = map.map(contentChanger);
}

// ---- tier marks -----------------------------------------------------------------

void UITierHelper::SetupTiers(PowerupType type) {
    // Kept so that ResetTiers can redraw later without being told the type.
    _type = type;
    const Upgrade* e = entry(type);
    const int n = e ? e->numberOfTiers : 0;
    const int c = PlayerInfo::Instance().Powerups().GetCurrentTier(type);
    eng::World& world = node().world();
    // Makes one child sprite of the marks. The pivot is the bottom left corner, so x and y place
    // that corner.
    const auto mark = [&](const std::string& name, float x, float y, int w, int h, int depth) -> ui::Sprite& {
        eng::Node& child = world.create(name, &node());
        child.xform().setLocalPosition({x, y, 0});
        auto& s = child.add<ui::Sprite>();
        s.atlas = usedAtlas;
        s.pivot = ui::Pivot::BottomLeft;
        s.setSize(w, h);
        s.depth = depth;
        return s;
    };
    // A type without an entry has 0 tiers and gets no marks at all.
    if (n < 1) return;
    // With six tiers the bar is 20 * 6 - 10 = 110 wide, and its five slots start at x 5, 25, 45,
    // 65 and 85.
    mark("0background", 0, 0, 20 * n - 10, 16, 11).spriteName = "progressbar_background";
    // One slot fewer than there are tiers, because tier 0 is the starting state and has no mark.
    for (int i = 0; i < n - 1; ++i) {
        ui::Sprite& slot =
            mark("slot" + std::to_string(i + 1), static_cast<float>(20 * i + 5), 3, 16, 10, 12);
        slot.spriteName = "progressbar_bar_off";
        slot.makePixelPerfect();
    }
    // One lit mark per tier reached: at tier 2 they stand at x 4 and 24. Depth 13 puts them over
    // the slots at 12 and the bar at 11.
    for (int j = 0; j < c; ++j) {
        ui::Sprite& lit =
            mark("ActiveSlot" + std::to_string(j + 1), static_cast<float>(20 * j + 4), 3, 18, 9, 13);
        lit.spriteName = "progressbar_bar_on";
        lit.makePixelPerfect();
    }
}

bool UITierHelper::ResetTiers() {
    // Gather first: destroying changes the child list.
    std::vector<eng::Node*> children;
    for (const auto& child : node().children()) children.push_back(child.get());
    // Destroyed at once, so the old marks are gone before SetupTiers adds new ones under the same
    // names.
    for (eng::Node* child : children) node().world().destroyNow(*child);
    SetupTiers(_type);
    const Upgrade* e = entry(_type);
    // With six tiers this turns true at tier 5. A type without an entry compares against -1 and so
    // counts as full from tier 0 on.
    return PlayerInfo::Instance().Powerups().GetCurrentTier(_type) >= (e ? e->numberOfTiers : 0) - 1;
}

// Registers the row together with the component types it works with, so one call covers the tier
// marks, the folding part and the buy button. The field names are what templates fill in.
void UpgradeHelper::registerType() {
    using H = UpgradeHelper;
    eng::TypeRegistry::add<H>(
        "UpgradeHelper", {ENG_FIELD(H, iconBG), ENG_FIELD(H, DescriptionTitle), ENG_FIELD(H, powerupIcon),
                          ENG_FIELD(H, titleLabel), ENG_FIELD(H, descLabel), ENG_FIELD(H, priceLabel),
                          ENG_FIELD(H, amountLabel), ENG_FIELD(H, _descButtonTitle), ENG_FIELD(H, buyButton),
                          ENG_FIELD(H, descriptionButtonCollider), ENG_FIELD(H, buyButtonTitle),
                          ENG_FIELD(H, buyButtonBackground), ENG_FIELD(H, tierHelper), ENG_FIELD(H, coin),
                          ENG_FIELD(H, videoButton), ENG_FIELD(H, _animatedTVIconPrefab),
                          ENG_FIELD(H, _animatedTVIconContainer), ENG_FIELD(H, contentChanger)});
    eng::TypeRegistry::add<UITierHelper>("UITierHelper", {ENG_FIELD(UITierHelper, usedAtlas)});
    ContentChange::registerType();
    eng::TypeRegistry::add<BuyButtonIngame>("BuyButtonIngame");
}
