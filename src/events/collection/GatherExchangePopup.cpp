/*
 * Shows the exchange activity and passes its button presses on to GatherExchangeManager, which
 * holds the state and makes the decisions. Init finds the widgets once, Show subscribes to
 * UpdateData and fills them, and an exchange made from a row comes back through that event as a
 * full Refresh. A share instead updates just its mark and the total. The outfit model is created
 * during a Refresh and dropped in Hide, which also ends the subscription.
 */
#include "events/collection/GatherExchangePopup.h"

#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/activities/ActivityPageKit.h"
#include "events/activities/SpecificActivity.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/Characters.h"
#include "online/platform/Corvala.h"
#include "online/platform/PrintScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"

using activitypage::Find;
using activitypage::SetText;

namespace {
// The outfit stands with its feet at the guide's foot, turned a little towards the rows.
constexpr eng::Vec3 kModelOffset{0, -80, 0};
constexpr eng::Vec3 kModelRotation{8, -170, 4};
constexpr eng::Vec3 kModelScale{2.6f, 2.6f, 2.6f};
}  // namespace

// ---- a prize row ---------------------------------------------------------------------------------------

void GatherExchangeItem::SetState(::ExchangeState s) {
    exchangeState_ = s;
    const bool exchanged = s != ::ExchangeState::OFF && s != ::ExchangeState::ON;
    if (spriteExchange) spriteExchange->node().activate(exchanged);
    if (buttonExchange) buttonExchange->activate(!exchanged);
    if (exchanged) return;
    if (s == ::ExchangeState::ON) {
        if (spriteButtonIcon) spriteButtonIcon->spriteName = "gather_m";
        if (spriteButtonBG) spriteButtonBG->spriteName = "collect_button_green";
    } else {
        if (spriteButtonIcon) spriteButtonIcon->spriteName = "gather_add_m";
        if (spriteButtonBG) spriteButtonBG->spriteName = "collect_button_black";
    }
}

// Points a cloned row at its own child widgets instead of those of the row it was copied from. A
// new pointer field must be added here as well as in registerType.
void GatherExchangeItem::remapReferences(const eng::CloneMap& map) {
    spriteIcon = map.map(spriteIcon);
    labelNum = map.map(labelNum);
    labelPrice = map.map(labelPrice);
    buttonExchange = map.map(buttonExchange);
    spriteExchange = map.map(spriteExchange);
    spriteButtonBG = map.map(spriteButtonBG);
    spriteButtonIcon = map.map(spriteButtonIcon);
}

// exchangeState_ is not registered because Refresh sets it through SetData each time.
void GatherExchangeItem::registerType() {
    eng::TypeRegistry::add<GatherExchangeItem>(
        "GatherExchangeItem",
        {ENG_FIELD(GatherExchangeItem, spriteIcon), ENG_FIELD(GatherExchangeItem, labelNum),
         ENG_FIELD(GatherExchangeItem, labelPrice), ENG_FIELD(GatherExchangeItem, buttonExchange),
         ENG_FIELD(GatherExchangeItem, spriteExchange), ENG_FIELD(GatherExchangeItem, spriteButtonBG),
         ENG_FIELD(GatherExchangeItem, spriteButtonIcon), ENG_FIELD(GatherExchangeItem, _index)});
}

// ---- the popup ----------------------------------------------------------------------------------------

std::string GatherExchangePopup::TimeToToString(Tovrik::DateTime date) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d.%02d.%02d", date.Year(), date.Month(), date.Day());
    return buf;
}

void GatherExchangePopup::Init() {
    UIScreen::Init();
    eng::Node& root = node();
    TitleLabel = Find<ui::Label>(root, "Title");
    SubTitleLabel = Find<ui::Label>(root, "Dates");
    labelDesc = Find<ui::Label>(root, "Desc");
    for (int i = 0; i < 3; ++i)
        labelGatherNum[static_cast<std::size_t>(i)] =
            Find<ui::Label>(root, ("Digits/Digit" + std::to_string(i + 1)).c_str());
    // Node names count from 1 and the array from 0, so Row1 holds prize 0. Refresh skips a row
    // that was not found.
    for (int i = 0; i < 7; ++i)
        exchangeItems[static_cast<std::size_t>(i)] =
            Find<GatherExchangeItem>(root, ("Rows/Row" + std::to_string(i + 1)).c_str());
    qqShareReward = root.findChild("QQ/Mark");
    wxShareReward = root.findChild("WX/Mark");
    // Both amounts come from constants, so they are set once here and not in Refresh.
    SetText(Find<ui::Label>(root, "QQ/Mark/Amount"),
            "+" + std::to_string(GatherExchangeManager::QQSharetNum));
    SetText(Find<ui::Label>(root, "WX/Mark/Amount"),
            "+" + std::to_string(GatherExchangeManager::WXSharetNum));
    modelGuide_ = root.findChild("ModelGuide");
    modelStage_ = root.get<UIModelStage>();
}

// Refreshes on its own because AddCollectNum raises no UpdateData event: items gathered since the
// last showing would otherwise be missing from the digits.
void GatherExchangePopup::Show() {
    UIPopUpScreen::Show();
    // The handler holds a Ref and tests it, so it does nothing if the popup is gone when the event
    // arrives.
    eng::Ref<GatherExchangePopup> self(this);
    update_ = GatherExchangeManager::UpdateData().subscribeScoped([self] {
        if (self) self->Refresh();
    });
    Refresh();
    EventLog::LogStr(EventLogType::GatherExchange, "GatherExchangeUI", "");
}

void GatherExchangePopup::Hide() {
    // Unsubscribing comes first, so no later exchange can call Refresh and put a new model on the
    // stage of a closed popup.
    update_ = {};
    // The outfit goes with the stage's models; the next showing dresses a new one.
    if (model_) model_->activate(false);
    if (modelStage_) {
        modelStage_->Clear();
        modelStage_->SetShown(false);
    }
    // CreateCC builds only while this is null, so clearing it lets the next showing create its
    // model.
    model_ = nullptr;
    UIPopUpScreen::Hide();
}

// Without a running activity the texts stay as they were, while the digits, rows and marks are
// still updated from the profile.
void GatherExchangePopup::Refresh() {
    if (const SpecificActivitySystem* a = GatherExchangeManager::Activity()) {
        SetText(TitleLabel, a->activityTitle);
        SetText(SubTitleLabel,
                TimeToToString(a->activityStartTime) + "-" + TimeToToString(a->activityEndTime));
        SetText(labelDesc, a->content);
    }
    UpdateCakeData();
    for (std::size_t i = 0; i < exchangeItems.size(); ++i)
        if (GatherExchangeItem* row = exchangeItems[i])
            row->SetData(static_cast<int>(i), GatherExchangeManager::ItemState(static_cast<int>(i)));
    // A mark needs both an unused share today and a prize still to exchange, the same two
    // conditions ShareReward tests, so it does not promise items that would be refused.
    const bool can = GatherExchangeManager::CanCreateCake();
    if (qqShareReward) qqShareReward->activate(GatherExchangeManager::HasQQShare() && can);
    if (wxShareReward) wxShareReward->activate(GatherExchangeManager::HasWXShare() && can);
    CreateCC();
}

// Splits totals from 0 to 999 into single digits: 247 gives 2, 4 and 7, and 5 gives 0, 0 and 5,
// keeping the leading zeros.
void GatherExchangePopup::UpdateCakeData() {
    const int total = GatherExchangeManager::CollectNumAll();
    const int digits[3] = {total / 100, (total % 100) / 10, total % 10};
    for (std::size_t i = 0; i < 3; ++i) SetText(labelGatherNum[i], std::to_string(digits[i]));
}

// Called on every Refresh but builds at most one model per showing. If the stage, the guide or the
// model controller is not there, model_ stays null and the next Refresh tries again.
void GatherExchangePopup::CreateCC() {
    if (model_ || !modelStage_ || !modelStage_->stage) return;
    UIModelController* models = UIModelController::Instance();
    const auto* guide = modelGuide_ ? modelGuide_->get<ui::Widget>() : nullptr;
    if (!models || !guide) return;
    // The last prize: the elf in its first outfit, with the outfit's own props.
    eng::Node* m = models->CreateModel(Characters::CharacterType::elfnimble, 1,
                                       UIModelController::ModelScreen::LimitedCharacterPopup, true);
    if (!m) return;
    m->setName("XXAAASASAS");
    // Stored in model_ only after it has been placed, which stops further Refresh calls from
    // adding a second figure.
    modelStage_->Stand(*m, *guide, kModelOffset, kModelRotation, kModelScale);
    model_ = m;
}

// The share is opened and logged even when today's reward is already taken; only the reward
// depends on ShareReward.
void GatherExchangePopup::Share(bool qq) {
    if (!Corvala::isServerReachable()) {
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::ErrorMessage,
                                         Strings::Get("GATHER_EXCHANGE_SHARE_ERROR"));
        return;
    }
    // Without a PrintScreen instance the share goes out with an empty icon.
    const std::string icon =
        PrintScreen::HasInstance() ? PrintScreen::Instance().GetIconByte() : std::string();
    const std::string url = OnlineSettings::instance().ShareUrl();
    if (qq)
        Corvala::OnQQShareCustom(url, icon);
    else
        Corvala::OnWeChatInviteCustom(url, icon);
    EventLog::LogInt(qq ? EventLogType::GatherExchangeQQShare : EventLogType::GatherExchangeWXShare, "", 1);
    // The reward comes with the share's start; the SDK's answer is not awaited.
    if (!GatherExchangeManager::ShareReward(qq)) return;
    // A share changes neither the exchange position nor the row states, so hiding this mark and
    // redrawing the digits is enough.
    if (eng::Node* mark = qq ? qqShareReward : wxShareReward) mark->activate(false);
    UpdateCakeData();
}

// The row type is registered along with the popup, whose layout holds the rows as children, so one
// call covers both.
void GatherExchangePopup::registerTypes() {
    GatherExchangeItem::registerType();
    eng::TypeRegistry::add<GatherExchangePopup>("GatherExchangePopup",
                                                {UISCREEN_FIELDS(GatherExchangePopup)});
}
