/*
 * Fills the mystery box prize tables, opens and closes them, and registers their types with the
 * engine. DescriptionButtonHelper picks a table for a box type and queues it by name;
 * PrizeListPopup later closes it by looking at which popup, parent and top screen surround it.
 * PrizeTableCaptions writes the fixed captions in awake, while SetJackpotLabels rewrites the
 * jackpot rows on enable and again whenever an event starts or finishes or the application
 * resumes. The normal and super tables share that code and differ by isSuper(), which selects text
 * keys, amounts and the odds popup. Layout pointers may be null and are checked before use; they
 * go through remapReferences when a layout is cloned.
 */
#include "ui/celebration/PrizeListPopup.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/Flurry.h"
#include "meta/progression/MysteryBox.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/ColorData.h"

namespace {

// A null label is skipped, which lets one caption routine serve two layouts that each lack some of
// the other's rows.
void Set(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

// Writes a caption and the second label that forms its shadow together, so the two can't drift
// apart.
void Pair(ui::Label* a, ui::Label* b, const std::string& text) {
    Set(a, text);
    Set(b, text);
}

}  // namespace

// ---- PrizeListPopup --------------------------------------------------------------------------------------

void PrizeListPopup::ClosePrizeList() {
    // Both names are read before anything is closed, so every branch below decides on the screens
    // as they stood when the close was requested.
    const std::string popup = UIScreenController::GetCurrentPopupName();
    const std::string top = UIScreenController::GetTopScreenName();
    // Over the celebration popup the table is the popup's own child, which the popup closes itself.
    if (eng::Node* parent = node().parent();
        parent && (popup == "CelebrationPopup" || parent->get<CelebrationPopup>())) {
        // The message goes to the parent node, not to this one, so this handler is not re-entered.
        // Returning here keeps ClosePopup from running, which would act on the controller's
        // current popup instead of this child table.
        parent->post("ClosePrizeList");
        return;
    }
    // In the shop the table was queued on top of the upgrade rows, so closing it is enough to
    // return to them.
    if (top == "UpgradesUI_shop" || top == "UpgradesUI_shop_Permanent") {
        UIScreenController::ClosePopup();
        return;
    }
    // After a run the table was opened from the quick upgrade popup, which
    // DescriptionButtonHelper::Send closed before queuing the table. It has to be queued again
    // here, or the player would land on the game-over screen without it. The table is closed
    // first, then its successor queued, the same order as in Send.
    if (top == "GameoverUI") {
        UIScreenController::ClosePopup();
        UIScreenController::QueuePopup("UpgradesUI_quick");
        return;
    }
    // An unknown combination is logged with both names and the table still closes, so the player
    // is not left stuck in it.
    eng::Log::warning("unhandled case, " + popup + " " + top);
    UIScreenController::ClosePopup();
}

void PrizeListPopup::registerType() {
    eng::TypeRegistry::add<PrizeListPopup>("PrizeListPopup", {UISCREEN_FIELDS(PrizeListPopup)});
}

// ---- the captions and jackpot rows
// --------------------------------------------------------------------------

std::string PrizeTableCaptions::Grouped(int amount) {
    // The sign is taken off before grouping and put back at the end, so it doesn't count as a
    // digit: -1500 becomes "1500", then "1,500", then "-1,500".
    std::string digits = std::to_string(amount < 0 ? -amount : amount);
    // Works from the right, so an inserted comma doesn't shift the positions still to come. For
    // 1234567 the seven digits give i = 4 ("1234,567"), then i = 1 ("1,234,567"), then -2 ends the
    // loop. Stopping at i > 0 avoids a leading comma: 500 starts at i = 0 and stays "500".
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return amount < 0 ? "-" + digits : digits;
}

// Writes the texts that don't depend on a running event; the jackpot rows belong to
// SetJackpotLabels. A new caption needs a key for both tables, and its field must also be listed
// in remapReferences and AddCaptions.
void PrizeTableCaptions::awake() {
    const bool s = isSuper();
    Set(titleLabel, Strings::Get(s ? "PRIZE_SMB_POPUP_TITLE" : "PRIZE_MB_POPUP_TITLE"));
    Set(subtitleLabel, Strings::Get(s ? "PRIZE_SMB_POPUP_SUBTITLE" : "PRIZE_MB_POPUP_SUBTITLE"));
    Set(rareLabel, Strings::Get(s ? "PRIZE_SMB_RARE" : "PRIZE_MB_POPUP_RARE"));
    Set(keyLabel, Strings::Get(s ? "PRIZE_SMB_KEYS" : "PRIZE_MB_POPUP_KEY"));
    Set(scoreLabel, Strings::Get(s ? "PRIZE_SMB_SCORE" : "PRIZE_MB_POPUP_SCORE"));
    Set(boosterLabel, Strings::Get(s ? "PRIZE_SMB_BOOSTER" : "PRIZE_MB_POPUP_BOOSTER"));
    Set(specialLabel, Strings::Get(s ? "PRIZE_SMB_SPECIAL" : "PRIZE_MB_POPUP_SPECIAL"));
    Set(megaLabel, Strings::Get(s ? "PRIZE_SMB_MEGA" : "PRIZE_MB_POPUP_MEGA"));
    Set(headstartsLabel, Strings::Get(s ? "PRIZE_SMB_HEADSTARTS" : "PRIZE_MB_POPUP_HEADSTARTS"));
    Set(commonLabel, Strings::Get(s ? "PRIZE_SMB_COMMON" : "PRIZE_MB_POPUP_COMMON"));
    Set(amountOfCoinsLabel, Strings::Get(s ? "PRIZE_SMB_AMOUNT_OF_COINS" : "PRIZE_MB_POPUP_5000"));
    Set(coinsAmountLabel, Strings::Get(s ? "PRIZE_SMB_COINS" : "PRIZE_MB_POPUP_COINS"));
    Set(upToCoinsLabel, Strings::Get(s ? "PRIZE_SMB_UP_TO_COINS" : "PRIZE_MB_POPUP_UP_TO_COINS"));
    Set(coinsLabel, Strings::Get(s ? "PRIZE_SMB_COINS" : "PRIZE_MB_POPUP_COINS"));
    // The board and trophy rows differ in number and meaning between the two tables, so they are
    // written to separate sets of labels instead of by a choice of key.
    if (s) {
        Set(upTo40BoardsLabel, Strings::Get("PRIZE_SMB_BOX"));
        Set(boardsUpTo40BoardsLabel, Strings::Get("PRIZE_MB_POPUP_TROPHIES"));
        Set(upTo20BoardsLabel, Strings::Get("PRIZE_SMB_UP_TO_20_BOARDS"));
        Set(boardsUpTo20BoardsLabel, Strings::Get("PRIZE_SMB_BOARDS"));
    } else {
        Set(trophiesLabel, Strings::Get("PRIZE_MB_POPUP_TROPHIES"));
        Set(upToBoardsLabel, Strings::Get("PRIZE_MB_POPUP_UP_TO_BOARDS"));
        Set(boardsLabel, Strings::Get("PRIZE_MB_POPUP_BOARDS"));
    }
    // SetJackpotLabels writes this same pair with the amount filled in when no bigger-jackpot
    // event runs, and leaves it alone during one.
    if (s) Pair(coinsTitleLabel, coinsTitleShadowLabel, Strings::Get("PRIZE_MB_POPUP_COINS_TITLE"));
    if (m_probabilityBtn) m_probabilityBtn->activate(true);
}

void PrizeTableCaptions::onEnable() {
    // The handlers hold a checked reference instead of a bare this, so a call that arrives after
    // the table is gone does nothing.
    eng::Ref<PrizeTableCaptions> self(this);
    // A table left open across the start or end of an event, or a pause, switches its row at once.
    _eventStarted = TGEventsManagerController::OnTGEventStartedHandler().subscribeScoped([self] {
        if (self) self->SetJackpotLabels();
    });
    _eventFinished = TGEventsManagerController::OnTGEventFinishedHandler().subscribeScoped([self] {
        if (self) self->SetJackpotLabels();
    });
    _resumed = UIScreenController::OnApplicationResumed().subscribeScoped([self] {
        if (self) self->SetJackpotLabels();
    });
    // The subscriptions report later changes only, so the current state is written once here. This
    // also catches an event that began or ended while the table was disabled.
    SetJackpotLabels();
}

// Assigning empty connections drops the subscriptions, so a disabled table is no longer rewritten;
// onEnable makes them anew.
void PrizeTableCaptions::onDisable() {
    _eventStarted = {};
    _eventFinished = {};
    _resumed = {};
}

// Can be called any number of times: it reads the active event afresh and sets both row groups and
// their texts from it, keeping nothing from the previous call.
void PrizeTableCaptions::SetJackpotLabels() {
    auto jackpotText = [](int n) {
        std::string out;
        const std::string text = Strings::Get("PRIZE_MB_POPUP_COINS_TITLE");
        // If the translated text can't be formatted with the amount, the amount is appended after
        // a space, so the number is still shown. For 100000 the inserted or appended part is
        // "100,000".
        return Strings::Format(text, {Grouped(n)}, out) ? out : text + " " + Grouped(n);
    };
    const bool s = isSuper();
    const int base = s ? MysteryBox::superMysteryBoxJackpotAmount : MysteryBox::mysteryBoxJackpotAmount;
    const bool bigger = TGEventsManagerController::ActiveEventType() == TGEventType::BiggerJackpot;
    // The two groups are switched with opposite values, so the ordinary and the enlarged row are
    // not shown together.
    if (defaultJackpotElements) defaultJackpotElements->activate(!bigger);
    if (megaJackpotElements) megaJackpotElements->activate(bigger);
    if (bigger) {
        Pair(newJackpotTitleLabel, newJackpotTitleShadowLabel, Strings::Get("PRIZE_MB_POPUP_JACKPOT"));
        if (s) Pair(newSuperTitleLabel, newSuperTitleShadowLabel, Strings::Get("PRIZE_SMB_SUPER"));
        // During the event the usual amount stays visible as the old jackpot, next to the enlarged
        // one for the same box type.
        Pair(oldJackpotLabel, oldJackpotShadowLabel, jackpotText(base));
        Pair(newJackpotLabel, newJackpotShadowLabel,
             jackpotText(
                 MysteryBox::GetMegaJackpotAmount(s ? MysteryBox::Type::Super : MysteryBox::Type::Normal)));
    } else {
        Pair(coinsTitleLabel, coinsTitleShadowLabel, jackpotText(base));
        Pair(jackpotLabel, jackpotShadowLabel, Strings::Get("PRIZE_MB_POPUP_JACKPOT"));
    }
    // Outside the branch because the super table's name label is written whether or not the event
    // runs; the normal table skips it.
    if (s) Pair(superLabel, superShadowLabel, Strings::Get("PRIZE_SMB_SUPER"));
}

void PrizeTableCaptions::ClickProbabilityHandler() {
    const std::string path = std::string(POPUP_PATH) +
                             (isSuper() ? "SuperMysteryBoxProbabilityPopup" : "MysteryBoxProbabilityPopup");
    // The odds popup is cloned directly under this table instead of being queued with
    // UIScreenController, which is why its OK button destroys its node and doesn't call
    // ClosePopup. If the template can't be loaded, the click does nothing.
    if (const auto tpl = eng::Resources::loadTemplate(path)) {
        eng::Node& n = world().clone(*tpl, &node());
        n.activate(true);
    }
}

// Turns the layout pointers of a cloned table into those of the clone. The list holds addresses of
// the fields so the loop can write the mapped pointer back in place. A label left out of it would
// not be remapped, and captions meant for the copy could go to another table's label.
void PrizeTableCaptions::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l : {&titleLabel,
                          &subtitleLabel,
                          &rareLabel,
                          &keyLabel,
                          &scoreLabel,
                          &boosterLabel,
                          &specialLabel,
                          &megaLabel,
                          &headstartsLabel,
                          &commonLabel,
                          &trophiesLabel,
                          &upTo40BoardsLabel,
                          &boardsUpTo40BoardsLabel,
                          &amountOfCoinsLabel,
                          &coinsAmountLabel,
                          &upToBoardsLabel,
                          &boardsLabel,
                          &upTo20BoardsLabel,
                          &boardsUpTo20BoardsLabel,
                          &upToCoinsLabel,
                          &coinsLabel,
                          &coinsTitleLabel,
                          &coinsTitleShadowLabel,
                          &jackpotLabel,
                          &jackpotShadowLabel,
                          &newJackpotTitleLabel,
                          &newJackpotTitleShadowLabel,
                          &oldJackpotLabel,
                          &oldJackpotShadowLabel,
                          &newJackpotLabel,
                          &newJackpotShadowLabel,
                          &superLabel,
                          &superShadowLabel,
                          &newSuperTitleLabel,
                          &newSuperTitleShadowLabel})
        *l = map.map(*l);
    defaultJackpotElements = map.map(defaultJackpotElements);
    megaJackpotElements = map.map(megaJackpotElements);
    m_probabilityBtn = map.map(m_probabilityBtn);
}

// ---- probabilities, view-prices buttons, the token box's table
// ----------------------------------------------

void PrizeMMBPopup::remapReferences(const eng::CloneMap& map) {
    for (ui::Label** l : {&_titleLabel, &_subtitleLabel, &_rareLabel, &_keyLabel, &_scoreBoosterLabel,
                          &_commonLabel, &_boardsLabel, &_coinsLabel})
        *l = map.map(*l);
}

void MysteryBoxProbabilityPopup::awake() {
    // Capturing this is tied to the member _okClicked: the scoped connection ends with the popup,
    // so the handler doesn't outlive it. Without a button in the layout no handler is set.
    if (m_okBtn) _okClicked = m_okBtn->clicked.subscribeScoped([this](ui::Button& b) { CloseHandler(b); });
}

void MysteryBoxProbabilityPopup::CloseHandler(ui::Button&) {
    world().destroy(node());
}

void MysteryBoxProbabilityPopup::remapReferences(const eng::CloneMap& map) {
    // The base class remaps the references it holds itself; this override adds only the button, so
    // the call must stay.
    UIPopUpScreen::remapReferences(map);
    m_okBtn = map.map(m_okBtn);
}

// Any type other than the super and token boxes gets the normal box's table, including powerups
// that are not boxes.
std::string DescriptionButtonHelper::TableFor(PowerupType type) {
    if (type == PowerupType::supermysterybox) return "PrizeSMBPopup_Keys";
    if (type == PowerupType::tokenmysterybox) return "TokenMysteryBoxPrizesPopup";
    return "PrizeMBPopup_Keys";
}

void DescriptionButtonHelper::Send() {
    // The name is worked out before any popup closes, so nothing after ClosePopup reads this
    // button's fields.
    const std::string table = TableFor(type);
    // From the quick upgrade popup, that popup gives way to the table, and
    // PrizeListPopup::ClosePrizeList brings it back when the top screen is GameoverUI. Elsewhere
    // the table is queued and the current popup is left open. The logged screen name tells the two
    // routes apart.
    if (UIScreenController::GetCurrentPopupName() == "UpgradesUI_quick") {
        UIScreenController::ClosePopup();
        UIScreenController::QueuePopup(table);
        Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "QuickBoost");
        return;
    }
    UIScreenController::QueuePopup(table);
    Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", "Boost");
}

// Only the description gets its text here; the title and subtitle keep the layout's wording and
// are just coloured. Each part is checked on its own, so a layout missing one still gets the rest.
void TokenMysteryBoxPrizesPopup::awake() {
    if (_descriptionLabel) {
        _descriptionLabel->text = Strings::Get("TOKEN_MYSTERY_BOX_DESCRIPTION");
        _descriptionLabel->effect = ui::TextEffect::Shadow;
        _descriptionLabel->effectDistance = {1, 1};
        UI::ColorData::Apply(_descriptionLabel->color, &UI::ColorData::pit);
        UI::ColorData::Apply(_descriptionLabel->effectColor, &UI::ColorData::turquoise);
    }
    if (_titleLabel) UI::ColorData::Apply(_titleLabel->color, &UI::ColorData::midnight);
    if (_subTitleLabel) UI::ColorData::Apply(_subTitleLabel->color, &UI::ColorData::peacock);
    if (_gradientBackground) {
        _gradientBackground->applyGradient = true;
        UI::ColorData::Apply(_gradientBackground->gradientTop, &UI::ColorData::teal);
        UI::ColorData::Apply(_gradientBackground->gradientBottom, &UI::ColorData::turquoise);
    }
    // Entries of the stripe list may be null and are skipped.
    for (ui::Sprite* s : _stripes)
        if (s) UI::ColorData::Apply(s->color, &UI::ColorData::stripeColor);
    if (_bottomBackground) UI::ColorData::Apply(_bottomBackground->color, &UI::ColorData::push);
}

void TokenMysteryBoxPrizesPopup::remapReferences(const eng::CloneMap& map) {
    _titleLabel = map.map(_titleLabel);
    _subTitleLabel = map.map(_subTitleLabel);
    _descriptionLabel = map.map(_descriptionLabel);
    _gradientBackground = map.map(_gradientBackground);
    _bottomBackground = map.map(_bottomBackground);
    // The loop variable is a reference to the pointer, so the mapped value replaces the entry in
    // the vector; a plain copy would leave the old pointers there.
    for (auto*& s : _stripes) s = map.map(s);
}

namespace prizetables {
// Registers a field declared in PrizeTableCaptions as a member of the concrete table T. The
// address of an inherited member has the base class's type, so it is cast to a member pointer of
// T, which field<T> is given here. The field's own identifier becomes its registered name, so
// renaming a field also changes the name a layout must use.
#define CAP_FIELD(f) \
    ::eng::field<T>(#f, static_cast<decltype(PrizeTableCaptions::f) T::*>(&PrizeTableCaptions::f))
// One field list serves both tables, since the base class is abstract and can't be created itself.
// Rows that a table's layout doesn't set stay null and are skipped by Set.
template <typename T>
void AddCaptions(const char* name) {
    eng::TypeRegistry::add<T>(name, {CAP_FIELD(titleLabel),
                                     CAP_FIELD(subtitleLabel),
                                     CAP_FIELD(rareLabel),
                                     CAP_FIELD(keyLabel),
                                     CAP_FIELD(scoreLabel),
                                     CAP_FIELD(boosterLabel),
                                     CAP_FIELD(specialLabel),
                                     CAP_FIELD(megaLabel),
                                     CAP_FIELD(headstartsLabel),
                                     CAP_FIELD(commonLabel),
                                     CAP_FIELD(trophiesLabel),
                                     CAP_FIELD(upTo40BoardsLabel),
                                     CAP_FIELD(boardsUpTo40BoardsLabel),
                                     CAP_FIELD(amountOfCoinsLabel),
                                     CAP_FIELD(coinsAmountLabel),
                                     CAP_FIELD(upToBoardsLabel),
                                     CAP_FIELD(boardsLabel),
                                     CAP_FIELD(upTo20BoardsLabel),
                                     CAP_FIELD(boardsUpTo20BoardsLabel),
                                     CAP_FIELD(upToCoinsLabel),
                                     CAP_FIELD(coinsLabel),
                                     CAP_FIELD(coinsTitleLabel),
                                     CAP_FIELD(coinsTitleShadowLabel),
                                     CAP_FIELD(defaultJackpotElements),
                                     CAP_FIELD(megaJackpotElements),
                                     CAP_FIELD(jackpotLabel),
                                     CAP_FIELD(jackpotShadowLabel),
                                     CAP_FIELD(newJackpotTitleLabel),
                                     CAP_FIELD(newJackpotTitleShadowLabel),
                                     CAP_FIELD(oldJackpotLabel),
                                     CAP_FIELD(oldJackpotShadowLabel),
                                     CAP_FIELD(newJackpotLabel),
                                     CAP_FIELD(newJackpotShadowLabel),
                                     CAP_FIELD(superLabel),
                                     CAP_FIELD(superShadowLabel),
                                     CAP_FIELD(newSuperTitleLabel),
                                     CAP_FIELD(newSuperTitleShadowLabel),
                                     CAP_FIELD(m_probabilityBtn)});
}

#undef CAP_FIELD

// Makes the prize table types known to the engine by name. The strings are lookup keys shared with
// the layouts and must stay in step with them.
void registerTypes() {
    PrizeListPopup::registerType();
    AddCaptions<PrizeMBPopup>("PrizeMBPopup");
    AddCaptions<PrizeSMBPopup>("PrizeSMBPopup");
    eng::TypeRegistry::add<MysteryBoxProbabilityPopup>(
        "MysteryBoxProbabilityPopup",
        {UISCREEN_FIELDS(MysteryBoxProbabilityPopup), ENG_FIELD(MysteryBoxProbabilityPopup, m_okBtn)});
    eng::TypeRegistry::add<PrizeMMBPopup>(
        "PrizeMMBPopup",
        {ENG_FIELD(PrizeMMBPopup, _titleLabel), ENG_FIELD(PrizeMMBPopup, _subtitleLabel),
         ENG_FIELD(PrizeMMBPopup, _rareLabel), ENG_FIELD(PrizeMMBPopup, _keyLabel),
         ENG_FIELD(PrizeMMBPopup, _scoreBoosterLabel), ENG_FIELD(PrizeMMBPopup, _commonLabel),
         ENG_FIELD(PrizeMMBPopup, _boardsLabel), ENG_FIELD(PrizeMMBPopup, _coinsLabel)});
    // The button is inherited from the normal odds popup, so its member pointer needs the same
    // cast to the derived class as in CAP_FIELD.
    eng::TypeRegistry::add<SuperMysteryBoxProbabilityPopup>(
        "SuperMysteryBoxProbabilityPopup",
        {UISCREEN_FIELDS(SuperMysteryBoxProbabilityPopup),
         ::eng::field<SuperMysteryBoxProbabilityPopup>(
             "m_okBtn", static_cast<ui::Button * SuperMysteryBoxProbabilityPopup::*>(
                            &MysteryBoxProbabilityPopup::m_okBtn))});
    // The trigger belongs to the base button class; registering it here along with the type lets a
    // layout set both what fires the button and which box's table it opens.
    eng::TypeRegistry::add<DescriptionButtonHelper>(
        "DescriptionButtonHelper",
        {ENG_FIELD(DescriptionButtonHelper, type),
         ::eng::field<DescriptionButtonHelper>(
             "trigger",
             static_cast<UIBasicButton::Trigger DescriptionButtonHelper::*>(&UIBasicButton::trigger))});
    eng::TypeRegistry::add<TokenMysteryBoxPrizesPopup>(
        "TokenMysteryBoxPrizesPopup", {ENG_FIELD(TokenMysteryBoxPrizesPopup, _titleLabel),
                                       ENG_FIELD(TokenMysteryBoxPrizesPopup, _subTitleLabel),
                                       ENG_FIELD(TokenMysteryBoxPrizesPopup, _descriptionLabel),
                                       ENG_FIELD(TokenMysteryBoxPrizesPopup, _gradientBackground),
                                       ENG_FIELD(TokenMysteryBoxPrizesPopup, _bottomBackground),
                                       ENG_FIELD(TokenMysteryBoxPrizesPopup, _stripes)});
}
}  // namespace prizetables
