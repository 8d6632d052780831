/*
 * Shows the three goods of the rotation, counts down to the next one and sells the goods. Opening
 * the popup restores the remembered goods, asks for the server's time and rebuilds the list from
 * the answer, with new goods when the countdown has run out. Each cell then sets its button, price
 * and picture and, where it can, puts a 3D model on the popup's stage a few frames later. Ordinary
 * goods are granted and paid for within the click, while physical goods wait for the manager to
 * report the order. Cells are reused between lists, so subscriptions and models must be dropped
 * before new data goes in.
 */
#include "events/lottery/MysteriousMallPopup.h"

#include <algorithm>
#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/lottery/RulePanel.h"
#include "events/welfare/LuckyRollPopup.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/DateTimeFunc.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "run/character/Hoverboard.h"
#include "run/control/Game.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "ui/celebration/CelebrationReward.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

namespace {

using GT = MysteriousMallData::GoodsType;

MysteriousMallManager& mgr() {
    return MysteriousMallManager::Instance();
}

// Gives null when either the node or its component is missing. The helpers below accept null, so a
// layout without an optional widget skips that step.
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

void LogMall(const std::string& key, const std::string& value) {
    EventLog::LogStr(EventLogType::MysteriousMall, key, value);
}

// Falls back to the enum's own name when the catalogue has no entry, so the title is not left
// blank.
std::string CharacterName(Characters::CharacterType c) {
    const auto m = Characters::Find(c);
    return m ? Strings::Get(m->name) : std::string(NameOf(c));
}

std::string BoardName(Rovurirediz::BoardType b) {
    const auto r = Rovurirediz::Find(b);
    return r ? Strings::Get(r->name) : std::string(NameOf(b));
}

}  // namespace

// ---- a cell ----------------------------------------------------------------------------------------------

bool MysteriousMallCell::HasBuy(const MysteriousMallData& d) {
    PlayerInfo& p = PlayerInfo::Instance();
    switch (d.Type) {
        case GT::Character:
            return p.Collection().IsCollectionComplete(d.CharacterType);
        case GT::Hoverboard:
            return p.Boards().isHoverboardUnlocked(d.BoardType);
        case GT::EffectSkill: {
            const int index = EffectSkillManager::GetEffectsSkillIndex(d.EffectsType);
            return index >= 0 && EffectSkillManager::HasBoughtEffectSkill1(index);
        }
        case GT::HuaFei:
            return mgr().HasBoughtHuaFei;
        case GT::XiaoYaZai:
            return mgr().HasBoughtXiaoYaZai;
        case GT::Coin:
            return MysteriousMallManager::HasBoughtCoin();
        case GT::Key:
            return MysteriousMallManager::HasBoughtKey();
        // A bundle counts as bought only when both parts are owned. With one part owned it stays
        // on sale at its full price, and OnClick then grants just the missing part.
        case GT::CharacterAndHoverboard:
            return p.Collection().IsCollectionComplete(d.CharacterType) &&
                   p.Boards().isHoverboardUnlocked(d.BoardType);
    }
    // Reached only by a value outside the enum, which is treated as bought so that it cannot be
    // offered.
    return true;
}

// Chooses the coin pack to offer from the number of coins missing. The limits are inclusive: 60
// missing gives the first pack, 61 the second. Above 480 the last pack is offered, however large
// the gap.
std::string MysteriousMallCell::PackFor(int shortfall) {
    if (shortfall <= 60) return std::string(InAppData::inAppTier59);
    if (shortfall <= 240) return std::string(InAppData::inAppTier60);
    if (shortfall <= 480) return std::string(InAppData::inAppTier61);
    return std::string(InAppData::inAppTier62);
}

void MysteriousMallCell::Disabled(const char* textId) {
    show(node().findChild("NormalBtn"), false);
    show(node().findChild("DisableBtn"), true);
    Set(At<ui::Label>(node(), "DisableBtn/Label"), Strings::Get(std::string_view(textId)));
}

// Fills the cell with a good, which it keeps by pointer and does not own. Null only clears the
// pointer and leaves the widgets as they were.
void MysteriousMallCell::SetData(const MysteriousMallData* data) {
    m_data = data;
    if (!data) return;
    const bool physical = data->Type == GT::HuaFei || data->Type == GT::XiaoYaZai;
    const bool ordered = data->Type == GT::HuaFei ? mgr().HasBoughtHuaFei : mgr().HasBoughtXiaoYaZai;
    if (physical && !ordered) {
        // Shown as sold out until the server answers, so the button cannot be pressed while the
        // stock is unknown.
        Disabled("MYSTERY_MALL_SOLD_OUT");
        // The previous subscription goes first, otherwise a cell filled twice would handle one
        // answer twice. Subscribing comes before the request, so an immediate answer is not
        // missed.
        mgr().OnGetRemain.unsubscribe(remain_);
        remain_ = mgr().OnGetRemain.subscribe([this](int n, bool has) { OnGetRemainFromServer(n, has); });
        mgr().GetRemainFromServer(data->Type == GT::HuaFei ? 13 : 14);
    } else if (HasBuy(*data)) {
        Disabled("UI_LAYOUT_STORE_BOUGHT");
    } else {
        show(node().findChild("NormalBtn"), true);
        show(node().findChild("DisableBtn"), false);
    }
    // Only a factor strictly between 0 and 1 counts as a discount. A bundle with 0.3 shows its
    // list price of 600 beside the 180 to pay, while a good with 1.0 shows the time-limit box.
    const bool discounted = data->Discount > 0 && data->Discount < 1;
    show(node().findChild("TimeLimitBox"), !discounted);
    show(node().findChild("DiscountBox"), discounted);
    if (discounted) Set(At<ui::Label>(node(), "DiscountBox/Original"), std::to_string(data->RequirePoints));
    SetupContainer();
}

void MysteriousMallCell::OnGetRemainFromServer(int nRemain, bool bHave) {
    // One answer is enough. Dropping the subscription here keeps the replies to later queries away
    // from this cell.
    mgr().OnGetRemain.unsubscribe(remain_);
    remain_ = 0;
    if (!m_data || (m_data->Type != GT::HuaFei && m_data->Type != GT::XiaoYaZai)) return;
    // Ownership is tested before stock, so a player who already has the good sees it as bought
    // even when none are left.
    if (bHave) {
        Disabled("UI_LAYOUT_STORE_BOUGHT");
    } else if (nRemain < 1) {
        Disabled("MYSTERY_MALL_SOLD_OUT");
    } else {
        show(node().findChild("NormalBtn"), true);
        show(node().findChild("DisableBtn"), false);
        Set(At<ui::Label>(node(), "DisableBtn/Label"),
            Strings::Get(std::string_view("MYSTERY_MALL_SOLD_OUT")));
    }
}

// Draws texts, picture and model for the current good. It reads m_data without a check, so it may
// be called only after SetData has stored a good.
void MysteriousMallCell::SetupContainer() {
    DestroyModel();
    const MysteriousMallData& d = *m_data;
    // A reused cell may still show the effect picture of its previous good, so all four are hidden
    // first. The general picture is switched back on below for the same reason, since a model or
    // an effect may have hidden it.
    for (const char* s : {"IceAndFire", "Ghost", "YanHuo", "Wing"}) show(node().findChild(s), false);
    Set(At<ui::Label>(node(), "Consume"), std::to_string(d.DiscountPrice()));
    Set(At<ui::Label>(node(), "DescLabel"),
        d.Desc.empty() ? std::string() : Strings::Get(std::string_view(d.Desc)));
    auto* picture = At<ui::Sprite>(node(), "Picture");
    auto* title = At<ui::Label>(node(), "Title");
    show(node().findChild("Picture"), true);
    switch (d.Type) {
        case GT::Character:
            Set(title, CharacterName(d.CharacterType));
            if (picture) picture->spriteName = "icon_random_character";
            break;
        case GT::Hoverboard:
            Set(title, BoardName(d.BoardType));
            if (picture) picture->spriteName = "icon_random_board";
            break;
        case GT::EffectSkill: {
            Set(title, Strings::Get(EffectSkillManager::GetEffectsSkill(d.EffectsType).title));
            show(node().findChild("Picture"), false);
            static constexpr const char* kSprites[] = {"IceAndFire", "Ghost", "YanHuo", "Wing"};
            // The enum value is used as an index, so the array has to follow the order of the
            // enum. A value outside 0 to 3 shows no effect picture.
            const int i = static_cast<int>(d.EffectsType);
            if (i >= 0 && i < 4) show(node().findChild(kSprites[i]), true);
            break;
        }
        case GT::CharacterAndHoverboard:
            Set(title, CharacterName(d.CharacterType) + "+" + BoardName(d.BoardType));
            if (picture) picture->spriteName = "icon_bundle_03";
            break;
        case GT::HuaFei:
            if (picture) picture->spriteName = "icon_gift_phone";
            break;
        case GT::XiaoYaZai:
            if (picture) picture->spriteName = "Toy_01";
            break;
        default:
            break;
    }
    // Made only while the mall shows: a list rebuilt while it is closed (a late server-time answer)
    // gets its models when the mall opens again.
    UIModelStage* stage = Stage();
    if (!stage || !stage->stage || !node().isActiveInTree() || !At<ui::Widget>(node(), "Bg")) return;
    Placement placement = kDefault;
    eng::Node* model = MakeModel(d, *stage, placement);
    // Without a model the general picture simply stays visible.
    if (!model) return;
    show(node().findChild("Picture"), false);  // the model stands in the picture's place
    containerModel_ = eng::Ref<eng::Node>(*model);
    placement_ = placement;
    // The table may not have laid out its cells yet, so the final position is taken a few updates
    // later.
    placeIn_ = 2;
}

// Builds the model and reports through placement how it should stand. A null result means the good
// has no model or its maker is not available.
eng::Node* MysteriousMallCell::MakeModel(const MysteriousMallData& d, UIModelStage& stage,
                                         Placement& placement) {
    const auto* guide = At<ui::Widget>(node(), "Bg");
    UIModelController* models = UIModelController::Instance();
    HoverboardModelPreviewFactory* factory = HoverboardModelPreviewFactory::Instance();
    eng::Node* model = nullptr;
    switch (d.Type) {
        case GT::Character:
            // A missing controller is not an error here: the cell keeps its picture.
            if (!models) return nullptr;
            model = models->CreateModel(d.CharacterType, 0,
                                        UIModelController::ModelScreen::LimitedCharacterPopup, true);
            placement = kCharacter;
            break;
        case GT::Hoverboard: {
            const auto board = Rovurirediz::Find(d.BoardType);
            const std::string name(board ? board->boardModelName : std::string_view());
            // A board this build ships no preview for keeps its picture.
            if (!factory || name.empty() || !factory->Setup(name)) return nullptr;
            model = factory->GetHoverboardModelPreview(name, d.BoardType, false, 0);
            placement = kHoverboard;
            break;
        }
        case GT::CharacterAndHoverboard:
            if (!models) return nullptr;
            // The bundle is shown as one character model. Its board is not a model of its own but
            // is attached to the character further down.
            model = models->CreateModel(d.CharacterType, 0,
                                        UIModelController::ModelScreen::LimitedCharacterPopup, false);
            placement = kBundle;
            break;
        default:
            return nullptr;  // effect skills and prizes show their pictures
    }
    if (!model || !guide) return model;
    // On the stage at once, which owns it from now on; shown once placed.
    stage.Stand(*model, *guide, placement.offset, placement.rotation, placement.scale);
    model->activate(false);
    if (CharacterModel* avatar = model->findInTree<CharacterModel>(true)) {
        if (d.Type == GT::Character) {
            avatar->HideAllPowerups();
            // A single character stands idle without power-ups; the bundle's character takes the
            // other branch and is given its board and the matching animation instead.
            avatar->StartIdleAnimations(UIModelController::ModelScreen::TutorialPopup);
        } else if (eng::Node* holder = avatar->GetHoverboardGameObject(); holder && factory) {
            if (eng::ClipPlayer* animation = avatar->CharacterAnimation())
                factory->ChangeHoverboard(d.BoardType, *holder, *animation, true, false,
                                          ::Hoverboard::BoardAbility::None);
        }
    }
    return model;
}

// Looks for the stage upwards from the cell, where the popup carries it on its own node. A cell
// outside such a popup finds none and shows pictures only.
UIModelStage* MysteriousMallCell::Stage() const {
    for (eng::Node* n = node().parent(); n; n = n->parent())
        if (auto* stage = n->get<UIModelStage>()) return stage;
    return nullptr;
}

void MysteriousMallCell::update() {
    // The test uses the value before the decrement. Starting from 2, the first two updates count
    // down to 0, the third places the model and leaves -1, and later updates do nothing.
    if (placeIn_ >= 0 && placeIn_-- == 0) DelayPositioning();
}

// The model, the stage or the guide can have gone while the counter ran, for example when the
// popup was hidden, so all three are looked up again.
void MysteriousMallCell::DelayPositioning() {
    placeIn_ = -1;
    eng::Node* model = containerModel_.get();
    UIModelStage* stage = Stage();
    const auto* guide = At<ui::Widget>(node(), "Bg");
    // Where the cell shows now that the table has laid out.
    if (model && stage && guide)
        stage->Stand(*model, *guide, placement_.offset, placement_.rotation, placement_.scale);
}

void MysteriousMallCell::DestroyModel() {
    // Cancels a pending placement, which would otherwise run for a model that no longer exists.
    placeIn_ = -1;
    if (eng::Node* model = containerModel_.get()) {
        model->activate(false);
        // Removed at once and not at the end of the frame, because SetupContainer builds the next
        // model in the same call and both would stand on the stage together.
        world().destroyNow(*model);
    }
    containerModel_ = {};
}

// Sells the good. The balance is checked first, then the good is granted and BuySuccess takes the
// price; a physical good only gets its order prepared here.
void MysteriousMallCell::OnClick() {
    if (!canClick || !m_data) return;
    PlayerInfo& p = PlayerInfo::Instance();
    const int price = m_data->DiscountPrice();
    if (p.amountOfZeveCoins() < price) {
        // Too few coins leads to a coin pack that fits the gap: a price of 180 with 100 coins asks
        // for the pack for 80. The good itself is not bought, and the button stays usable because
        // canClick has not been touched yet.
        InAppManager::Instance().BuyInApp(PackFor(price - p.amountOfZeveCoins()), "", 0, false, nullptr,
                                          "MysteriousMallPopup");
        return;
    }
    // Blocked before anything is granted, so a second tap during the purchase cannot grant or
    // charge again. BuySuccess or a rebuilt list releases it.
    canClick = false;
    const MysteriousMallData& d = *m_data;
    const auto giveCharacter = [&] {
        const auto m = Characters::Find(d.CharacterType);
        // The amount passed is the catalogue's own Price, not the mall's. The mall price is taken
        // from the coins separately in BuySuccess.
        p.Collection().CollectToken(d.CharacterType, m ? m->Price : 0, false, false);
        UIScreenController::ShowUnlockAnimationForCharacter(static_cast<int>(d.CharacterType), 0);
        LogMall("MysteriousMall_BuyGoods", std::string(NameOf(d.CharacterType)));
    };
    const auto giveBoard = [&] {
        p.Boards().UnlockHoverboard(d.BoardType, false);
        // No power of its own: the unlock shows the board ridden by slick.
        UIScreenController::ShowUnlockAnimationForHoverboard(
            d.BoardType, static_cast<int>(::Hoverboard::BoardAbility::None), false,
            static_cast<int>(Characters::CharacterType::slick));
        LogMall("MysteriousMall_BuyGoods", std::string(NameOf(d.BoardType)));
    };
    switch (d.Type) {
        case GT::Character:
            // The price leaves the balance in the same save as the grant (BuySuccess saves).
            giveCharacter();
            BuySuccess();
            break;
        case GT::Hoverboard:
            giveBoard();
            BuySuccess();
            break;
        case GT::CharacterAndHoverboard:
            // A part already owned is not granted again.
            if (!p.Collection().IsCollectionComplete(d.CharacterType)) giveCharacter();
            if (!p.Boards().isHoverboardUnlocked(d.BoardType)) giveBoard();
            BuySuccess();
            break;
        case GT::EffectSkill: {
            const int n = static_cast<int>(d.EffectsType);
            // The effect's value is an index into the table, so it is checked against the table's
            // size first.
            if (n >= 0 && n < static_cast<int>(EffectSkillManager::EffecsSkillData.size()))
                EffectSkillManager::BoughtEffectSkill1(
                    n, EffectSkillManager::EffecsSkillData[static_cast<std::size_t>(n)].price);
            if (Game* game = Game::Instance()) game->CheckCharactersEffects();
            const std::string title = Strings::Get(EffectSkillManager::GetEffectsSkill(d.EffectsType).title);
            UIScreenController::QueueSlideIn(UIScreenController::SlideInType::Unlock, title);
            LogMall("MysteriousMall_BuyGoods", title);
            BuySuccess();
            break;
        }
        case GT::HuaFei:
        case GT::XiaoYaZai:
            // An order that was started earlier may still hold a subscription. Without dropping
            // it, one result would call this cell twice.
            mgr().OnCommitResult.unsubscribe(commit_);
            commit_ = mgr().OnCommitResult.subscribe([this](bool ok) { OnCommitResult(ok); });
            // The same numbers as in the stock query of SetData. SortID and the armed order must
            // be in place before the phone popup opens, because sending the form reads the one and
            // settling it reads the other.
            mgr().SortID = d.Type == GT::HuaFei ? 13 : 14;
            mgr().ArmOrder(d.Type, price);  // nothing is charged until the server takes the order
            LogMall("MysteriousMall_BuyGoods", d.Type == GT::HuaFei ? "HuaFei" : "XiaoYaZai");
            UIScreenController::PushPopup("LuckyRollPhoneNumberPopup");
            break;
        case GT::Coin:
        case GT::Key: {
            // The bought mark goes into the preference store, so it is still set after a restart,
            // unlike the marks of the physical goods, which live in the manager's memory.
            if (d.Type == GT::Coin)
                MysteriousMallManager::HasBoughtCoin(true);
            else
                MysteriousMallManager::HasBoughtKey(true);
            CelebrationReward r;
            r.isWelfare = true;
            r.welfareStr = Strings::Get(std::string_view("UI_LAYOUT_MYSTERY_SHOP"));
            r.origin = CelebrationRewardOrigin::WeeklyChallengeNormal;
            r.rewardType = d.Type == GT::Coin ? CelebrationRewardType::coins : CelebrationRewardType::keys;
            r.amount = d.Amount;
            RewardManager::AddRewardToUnlock(r, true);
            UIScreenController::PushPopup("CelebrationPopup");
            LogMall("MysteriousMall_BuyGoods", d.Type == GT::Coin ? "Coin" : "Key");
            BuySuccess();
            break;
        }
    }
}

// The common end of each purchase that is paid on the spot: takes the price, saves and frees the
// button. Physical goods must not come here, as the manager charges for them in SettleOrder and
// they would be paid twice.
void MysteriousMallCell::BuySuccess() {
    PlayerInfo& p = PlayerInfo::Instance();
    const int price = m_data ? m_data->DiscountPrice() : 0;
    p.amountOfZeveCoins(std::max(0, p.amountOfZeveCoins() - price));
    p.SaveIfDirty();
    // Logged under the same key as the good's name, so one purchase leaves several entries: a
    // bundle of two new parts logs both names and then the price.
    LogMall("MysteriousMall_BuyGoods", std::to_string(price));
    if (m_data && m_data->Type == GT::EffectSkill && m_shop) {
        m_shop->RefreshCoin();
        // False keeps the remembered goods, so buying an effect does not draw a new rotation.
        // CreateList frees the buttons of the cells it fills, which is why this path returns
        // before setting canClick.
        m_shop->CreateList(false);
        return;  // this cell is gone with the old list
    }
    canClick = true;
}

// Handles the answer to a physical order. It only updates what is shown and never touches the
// balance, and it listens for a single result.
void MysteriousMallCell::OnCommitResult(bool bSuccess) {
    mgr().OnCommitResult.unsubscribe(commit_);
    commit_ = 0;
    if (!bSuccess || !m_data) return;  // no charge; the button takes no click until the list is rebuilt
    // The manager marked the good and took the price when the order was accepted.
    Disabled("UI_LAYOUT_STORE_BOUGHT");
    if (m_shop) m_shop->RefreshCoin();
}

// The check matters at shutdown: the cell can outlive the manager, and mgr() would create a new
// one just to unsubscribe from it.
void MysteriousMallCell::Detach() {
    // The order itself is the manager's (it charges once when the server takes it), so a cell rebuilt
    // away only stops listening.
    if (!MysteriousMallManager::IsAlive()) return;
    mgr().OnGetRemain.unsubscribe(remain_);
    mgr().OnCommitResult.unsubscribe(commit_);
    remain_ = commit_ = 0;
}

void MysteriousMallCell::onDestroy() {
    // Both subscriptions capture this cell, so they have to end before it does.
    Detach();
    // The model stands on the stage, not under the cell: it goes with the cell.
    if (eng::Node* model = containerModel_.get(); model && !model->isDestroyed()) world().destroy(*model);
    containerModel_ = {};
    placeIn_ = -1;
}

void MysteriousMallCell::registerType() {
    eng::TypeRegistry::add<MysteriousMallCell>("MysteriousMallCell", {});
}

// ---- the popup
// ---------------------------------------------------------------------------------------------

std::string MysteriousMallPopup::FormatTime(float t) {
    const int hours = static_cast<int>(t / 3600.0f);
    const int minutes = static_cast<int>((t - static_cast<float>(hours) * 3600.0f) / 60.0f);
    const int seconds =
        static_cast<int>(t - static_cast<float>(hours) * 3600.0f - static_cast<float>(minutes) * 60.0f);
    char text[40];  // room for three whole ints
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", std::max(0, hours), std::max(0, minutes),
                  std::max(0, seconds));
    return text;
}

// Null when the layout has no such cell, so callers have to check.
MysteriousMallCell* MysteriousMallPopup::Cell(int i) const {
    return At<MysteriousMallCell>(node(), "Table/Cell" + std::to_string(i));
}

UIModelStage* MysteriousMallPopup::modelStage() const {
    return node().get<UIModelStage>();
}

void MysteriousMallPopup::Init() {
    UIPopUpScreen::Init();
    // Gives the back key the same way out as the close button. The handler captures this popup, so
    // onDestroy must remove it again.
    mgr().onClickBackButton = [this] { OnClickCloseButton(); };
}

void MysteriousMallPopup::onDestroy() {
    if (MysteriousMallManager::IsAlive()) mgr().onClickBackButton = {};
    CollectGoldBoxManager::Instance().OnRequestTimeFinished.unsubscribe(time_);
}

void MysteriousMallPopup::Show() {
    UIPopUpScreen::Show();
    // The rules may have been left open the last time, so each opening starts with them closed.
    show(node().findChild("RulePanel"), false);
    // Keeps the coin label and the refresh button up to date while the popup is open; Hide drops
    // the subscription.
    coins_ = PlayerInfo::Instance().onZeveCoinsChanged.subscribeScoped([this] { RefreshCoin(); });
    // The remembered goods show at once (restoring draws nothing); the server's clock then decides
    // whether the rotation is over.
    const std::string remembered = MysteriousMallManager::CurrentGoodsIDList();
    // Two commas mean three stored keys, the only number GetFinalDataList restores. With any other
    // number this call would draw new goods, so the list waits for the server's time.
    if (std::count(remembered.begin(), remembered.end(), ',') == 2) CreateList(false);
    RequestTime();
    mgr().IsFromMysteriousMall = true;
    LuckyRollPhoneNumberPopup::IsFromMysteriousMall = true;
    PlayerInfo& p = PlayerInfo::Instance();
    const auto days = DateTimeFunc::SubDateAndGetDaysAsResult(
        OnlineSettings::instance().ServerTime(), p.Container<ProfileKey::MysteriousMall_LastTime>().Value());
    // Days can be empty when the dates give no result, and then nothing is granted. Setting the
    // counter to 1 instead of adding means that five days away still bring one free refresh.
    if (days && *days > 0) {
        // One free refresh a day, never piled up.
        mgr().FreeTime(1);
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                         Strings::Get(std::string_view("MYSTERIOUS_FREE_TIP")));
        // The day is stored along with the grant, so opening the popup again on the same day
        // counts zero days and gives nothing.
        p.Container<ProfileKey::MysteriousMall_LastTime>().Value(OnlineSettings::instance().ServerTime());
        p.SetDirty();
        p.SaveIfDirty();
    }
    // Comes last because the grant above may have changed the refresh button from paid to free.
    RefreshCoin();
}

void MysteriousMallPopup::Hide() {
    UIPopUpScreen::Hide();
    coins_ = {};
    // The models are not part of the layout: they go with it, and come back with the next list.
    for (int i = 0; i < 3; ++i)
        if (MysteriousMallCell* cell = Cell(i)) cell->DestroyModel();
    if (UIModelStage* stage = modelStage()) stage->SetShown(false);
}

// Called on opening and whenever the countdown ends. The old subscription is dropped first, so two
// quick requests do not rebuild the list twice for one answer.
void MysteriousMallPopup::RequestTime() {
    auto& clock = CollectGoldBoxManager::Instance();
    clock.OnRequestTimeFinished.unsubscribe(time_);
    time_ = clock.OnRequestTimeFinished.subscribe(
        [this](bool ok, const std::string& from) { OnRequestTimeFinished(ok, from); });
    clock.RequestServerTime("MysteriousMallPopup");
}

void MysteriousMallPopup::OnRequestTimeFinished(bool bSuccess, const std::string& from) {
    // The time event is shared by several requesters. This name must match the one passed in
    // RequestTime, or the popup would ignore its own answer.
    if (from != "MysteriousMallPopup") return;  // another requester's answer
    CollectGoldBoxManager::Instance().OnRequestTimeFinished.unsubscribe(time_);
    time_ = 0;
    // On failure the goods already shown and the current countdown stay as they are.
    if (!bSuccess) {
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR")));
        return;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    const std::int64_t now = CollectGoldBoxManager::Instance().ServerTime;
    // Subtracted as whole numbers before turning into a float. Near 1.7 billion neighbouring
    // floats are 128 apart, so converting each time first could be wrong by minutes.
    m_expireTime = static_cast<float>(p.Collect().CountdownOfMysterious() - now);
    bool forced = false;
    // Less than a second left starts a new rotation. With a stored end of 10000, a time of 9400
    // leaves 600 seconds and keeps the goods; a time of 10000 stores 11200 as the next end and
    // draws new ones.
    if (m_expireTime < 1) {
        p.Collect().CountdownOfMysterious(static_cast<int>(now + MysteriousMallManager::Countdown));
        // Saved before the list is drawn, so closing the game right after does not start the same
        // rotation over.
        p.SetDirty();
        p.SaveIfDirty();
        m_expireTime = static_cast<float>(MysteriousMallManager::Countdown);
        forced = true;
    }
    CreateList(forced);
    FrontScreen::m_expireTime = m_expireTime;
}

void MysteriousMallPopup::update() {
    if (m_expireTime <= 0) return;
    // Uses unscaled time, so slowing or pausing the game does not stretch the countdown.
    m_expireTime -= eng::Time::unscaledDelta();
    Set(At<ui::Label>(node(), "Time"), FormatTime(std::max(0.0f, m_expireTime)));
    // The next update returns at the top until an answer sets a new time. After a failed answer
    // nothing is asked again until the popup is shown anew, which avoids a request per frame.
    if (m_expireTime <= 0) RequestTime();  // one request per expiry
}

void MysteriousMallPopup::RefreshCoin() {
    Set(At<ui::Label>(node(), "Coin"), std::to_string(PlayerInfo::Instance().amountOfZeveCoins()));
    // Below one free refresh the button names the paid one. Using up or gaining a free refresh
    // therefore needs a call to this method to show.
    Set(At<ui::Label>(node(), "RefreshButton/Cost"),
        Strings::Get(std::string_view(mgr().FreeTime() < 1 ? "MYSTERY_MALL_REFRESH_ONE"
                                                           : "UI_LAYOUT_MALL_FREE_REFRESH")));
}

// Puts the goods into the fixed cells in order, bundle first. True draws new goods, false keeps
// the remembered ones where they can be restored. Cells without a good are hidden and lose their
// model.
void MysteriousMallPopup::CreateList(bool bForceRefresh) {
    // One pointer shared by all cells, through which they refresh the balance and rebuild the
    // list. It has to be set before any cell can be clicked.
    MysteriousMallCell::m_shop = this;
    if (UIModelStage* stage = modelStage()) stage->SetShown(false);  // shown again as models stand
    const auto goods = mgr().GetFinalDataList(bForceRefresh);
    for (int i = 0; i < 3; ++i) {
        eng::Node* n = node().findChild("Table/Cell" + std::to_string(i));
        if (!n) continue;
        auto* cell = n->get<MysteriousMallCell>();
        const bool has = i < static_cast<int>(goods.size()) && cell;
        // Must come before SetData, because a cell builds its model only while it is active in the
        // tree.
        n->activate(has);
        if (!has) {
            if (cell) cell->DestroyModel();
            continue;
        }
        // A rebuilt cell starts afresh: no pending answer of its previous good reaches it.
        cell->Detach();
        // Also frees a button that was left blocked by a physical order that failed or was never
        // sent.
        cell->canClick = true;
        cell->SetData(goods[static_cast<std::size_t>(i)]);
    }
    RefreshCoin();
}

void MysteriousMallPopup::ClickCell(int i) {
    if (auto* cell = Cell(i)) cell->OnClick();
}

// Draws new goods on request, spending the free refresh first and coins otherwise. The countdown
// is not restarted, so the next regular change comes at its old time.
void MysteriousMallPopup::OnClickRefresh() {
    LogMall("MysteriousMall_ClickRefresh", "clickRefreshStart");
    PlayerInfo& p = PlayerInfo::Instance();
    if (mgr().FreeTime() < 1) {
        // With too few coins only a coin pack is offered. The method returns before anything is
        // spent or drawn, and the player has to press refresh again afterwards.
        if (p.amountOfZeveCoins() < nRefreshConsume) {
            InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier59), "", 0, false, nullptr,
                                              "MysteriousMallPopup");
            return;
        }
        // Paid and saved before the draw, so the new goods are never shown without the cost having
        // been taken.
        p.amountOfZeveCoins(p.amountOfZeveCoins() - nRefreshConsume);
        p.SaveIfDirty();
    } else {
        mgr().FreeTime(0);
    }
    LogMall("MysteriousMall_ClickRefresh", "clickRefreshSuccess");
    CreateList(true);
}

void MysteriousMallPopup::OnClickBuy() {
    UIScreenController::PushPopup("ZeveCoinPopup");
}

void MysteriousMallPopup::OnOpenRule() {
    eng::Node* rule = node().findChild("RulePanel");
    // The button works as a switch: pressing it while the rules are open closes them. The node's
    // own state is read, so hidden parents do not affect the result.
    if (rule) rule->activate(!rule->isActiveSelf());
}

void MysteriousMallPopup::OnCloseRule() {
    show(node().findChild("RulePanel"), false);
}

// Reached from the close button as well as from the back key through the handler set in Init.
void MysteriousMallPopup::OnClickCloseButton() {
    rulepanel::CloseElsePopup(node());
}

void MysteriousMallPopup::registerType() {
    using P = MysteriousMallPopup;
    eng::TypeRegistry::add<P>("MysteriousMallPopup", {UISCREEN_FIELDS(P)});
}

namespace mysteriousmall {
void registerTypes() {
    MysteriousMallCell::registerType();
    MysteriousMallPopup::registerType();
}
}  // namespace mysteriousmall
