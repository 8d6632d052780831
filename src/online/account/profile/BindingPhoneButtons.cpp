/*
 * Keeps the phone-binding controls in step with DataMigrateManager: a refresh asks it whether a
 * number is bound and sets title, red dot and description to match. The small helpers skip null
 * widgets, so a layout may leave parts out. BindPhoneUnifyButton follows a binding of its own and
 * also refreshes on that binding's event while enabled; the other two controls have no
 * subscription and catch up when they are enabled. Taps only open the next step and leave the
 * binding itself to others.
 */
#include "online/account/profile/BindingPhoneButtons.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "online/account/binding/DataMigrateManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
void setText(ui::Label* l, const char* id) {
    if (l) l->text = Strings::Get(id);
}
void enable(ui::Sprite* s, bool on) {
    if (s) s->node().activate(on);
}
void activate(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// The description of a bound number: masked when it has the length of a mobile number, else as it was.
void describeBound(ui::Label* l, const std::string& number) {
    const std::string masked = phonebinding::MaskedNumber(number);
    // An empty mask leaves the label's present text standing.
    if (l && !masked.empty()) l->text = masked;
}
}  // namespace

std::string phonebinding::MaskedNumber(const std::string& number) {
    // "01234567890" becomes "012****7890". The length test also protects the second substr, which
    // throws when the text is shorter than 7.
    if (number.size() != 11) return {};
    return number.substr(0, 3) + "****" + number.substr(7, 4);
}

// ---- BindingPhoneButton ------------------------------------------------------------------------------

void BindingPhoneButton::awake() {
    setText(labelButton, "BINDING_PHONE_BUTTON_LABEL");
}

void BindingPhoneButton::onEnable() {
    Refresh();
}

void BindingPhoneButton::Refresh() {
    // With the setting off the control looks unbound whatever the manager says: no red dot, the
    // plain title and an empty description.
    const bool on = OnlineSettings::instance().BoundPhone();
    DataMigrateManager& phone = DataMigrateManager::Instance();
    const bool bound = phone.HasBoundPhoneNumber();
    enable(spriteRedPoint, on && !bound);
    if (labelButton) {
        setText(labelButton, on && bound ? "BINDING_PHONE_END_BUTTON_LABEL" : "BINDING_PHONE_BUTTON_LABEL");
        // The title sits at height 11 while the setting is on and a description goes with it, and
        // at 0 when the description is emptied.
        labelButton->node().xform().setLocalPosition({40, on ? 11.0f : 0.0f, -1});
    }
    if (!theDescription) return;
    if (!on)
        theDescription->text.clear();
    else if (bound)
        describeBound(theDescription, phone.BindingPhoneNumber());
    else
        setText(theDescription, "BINDING_PHONE_END_DES");
}

void BindingPhoneButton::OnClick() {
    EventLog::LogStr(EventLogType::Settings, "Settings", "BindPhoneNumber");
    // Set ahead of the push, so it already holds when the popup comes up.
    showFromSettingPopup = true;
    UIScreenController::PushPopup("DataMovePopup");
}

void BindingPhoneButton::remapReferences(const eng::CloneMap& map) {
    // A cloned component starts with links to the original's widgets; mapping them makes Refresh
    // write to the clone's own. A new widget link has to be added here as well as in registerType.
    labelButton = map.map(labelButton);
    spriteRedPoint = map.map(spriteRedPoint);
    theDescription = map.map(theDescription);
}

void BindingPhoneButton::registerType() {
    eng::TypeRegistry::add<BindingPhoneButton>(
        "BindingPhoneButton",
        {ENG_FIELD(BindingPhoneButton, labelButton), ENG_FIELD(BindingPhoneButton, spriteRedPoint),
         ENG_FIELD(BindingPhoneButton, theDescription)});
}

// ---- BindPhoneUnifyButton ----------------------------------------------------------------------------

void BindPhoneUnifyButton::onEnable() {
    // The callback captures this, so the connection is kept in bound_ and lasts only while the
    // component is enabled. The direct Refresh after it picks up a binding made while nothing was
    // subscribed.
    bound_ = DataMigrateManager::Instance().OnBindPhoneUnify().subscribeScoped([this] { Refresh(); });
    Refresh();
}

void BindPhoneUnifyButton::onDisable() {
    // Ends the subscription; without this the event would go on refreshing a disabled control.
    bound_.reset();
}

void BindPhoneUnifyButton::Refresh() {
    DataMigrateManager& phone = DataMigrateManager::Instance();
    // No online setting is asked here, unlike in BindingPhoneButton: the binding alone decides
    // what is shown.
    const bool bound = phone.HasBindPhoneUnify();
    enable(spriteRedPoint, !bound);
    if (m_titleLabel) {
        if (bound) {
            setText(m_titleLabel, "BINDING_PHONE_END_BUTTON_LABEL");
            // Only m_awardGo is switched off for a bound number; the key and character parts are
            // set again at the next unbound refresh.
            activate(m_awardGo, false);
        } else {
            setText(m_titleLabel, "BIND_PHONE_UNIFY_BUTTON_LABEL");
            activate(m_awardGo, true);
            activate(m_awardKey, true);
            activate(m_awardCharacter, false);
        }
    }
    if (!m_descLabel) return;
    if (bound)
        describeBound(m_descLabel, phone.BindPhoneNumberUnify());
    else
        setText(m_descLabel, "BINDING_PHONE_END_DES");
}

void BindPhoneUnifyButton::OnClick() {
    EventLog::LogStr(EventLogType::Settings, "Settings", "BindPhoneUnify");
    // Nothing is redrawn at the tap; the control changes when OnBindPhoneUnify is raised, or when
    // it is next enabled.
    DataMigrateManager::Instance().ShowBindPhoneDialogUnify();
}

void BindPhoneUnifyButton::remapReferences(const eng::CloneMap& map) {
    m_titleLabel = map.map(m_titleLabel);
    spriteRedPoint = map.map(spriteRedPoint);
    m_descLabel = map.map(m_descLabel);
    m_awardGo = map.map(m_awardGo);
    m_awardKey = map.map(m_awardKey);
    m_awardCharacter = map.map(m_awardCharacter);
}

void BindPhoneUnifyButton::registerType() {
    eng::TypeRegistry::add<BindPhoneUnifyButton>(
        "BindPhoneUnifyButton",
        {ENG_FIELD(BindPhoneUnifyButton, m_titleLabel), ENG_FIELD(BindPhoneUnifyButton, spriteRedPoint),
         ENG_FIELD(BindPhoneUnifyButton, m_descLabel), ENG_FIELD(BindPhoneUnifyButton, m_awardGo),
         ENG_FIELD(BindPhoneUnifyButton, m_awardKey), ENG_FIELD(BindPhoneUnifyButton, m_awardCharacter)});
}

// ---- BoundTelphone -----------------------------------------------------------------------------------

void BoundTelphone::awake() {
    // Without a SIM card the whole row is hidden.
    node().activate(static_cast<bool>(Globals::hasSIM));
}

// The row switches the red dot's component; a tap deactivates its object, which the row never
// activates again, so the dot stays away once the row was tapped.
void BoundTelphone::onEnable() {
    ShowLabel();
    // ShowLabel has to come first, as it sets the flag tested here: for a bound number it has just
    // switched the dot off, and this line must not switch it on again.
    if (!hongDianShow && boundSprite) boundSprite->setEnabled(true);
}

void BoundTelphone::ShowLabel() {
    DataMigrateManager& phone = DataMigrateManager::Instance();
    if (!phone.HasBoundPhoneNumber()) {
        setText(mainTile, "BOUND_TELPHONE_SETTING_POPUP");
        setText(Describle, "BOUND_TELPHONE_AWARD");
        return;
    }
    if (boundSprite) boundSprite->setEnabled(false);
    setText(mainTile, "HAS_BOUND_TELPHONE_NUMBER_TITLE");
    if (Describle) Describle->text = phone.BindingPhoneNumber();
    // Nothing in this class clears the flag, so once a bound number was seen onEnable leaves the
    // dot alone.
    hongDianShow = true;
}

void BoundTelphone::OnClickBoundTelphoneButton() {
    // Asked afresh instead of relying on hongDianShow, so a number bound since the row was last
    // enabled already leads to the other popup.
    if (DataMigrateManager::Instance().HasBoundPhoneNumber()) {
        UIScreenController::QueuePopup("BoundTelphoneNumberPopup");
    } else {
        EventLog::LogStr(EventLogType::Settings, "Settings", "BindPhoneNumber");
        UIScreenController::QueuePopup("DataMovePopup");
    }
    // The null test comes before node() is called, and activate skips the null it is then given.
    activate(boundSprite ? &boundSprite->node() : nullptr, false);
    // The next popup is queued before this call, so it is already waiting when the current one
    // closes.
    UIScreenController::ClosePopup();
}

void BoundTelphone::remapReferences(const eng::CloneMap& map) {
    mainTile = map.map(mainTile);
    Describle = map.map(Describle);
    boundSprite = map.map(boundSprite);
}

void BoundTelphone::registerType() {
    eng::TypeRegistry::add<BoundTelphone>(
        "BoundTelphone", {ENG_FIELD(BoundTelphone, mainTile), ENG_FIELD(BoundTelphone, Describle),
                          ENG_FIELD(BoundTelphone, boundSprite)});
}

// ---- BoundTelphoneNumberPopup ------------------------------------------------------------------------

void BoundTelphoneNumberPopup::OnClick() {
    // There is nothing to confirm, so this button and the close button do the same.
    UIScreenController::ClosePopup();
}

void BoundTelphoneNumberPopup::CloseClick() {
    UIScreenController::ClosePopup();
}

void BoundTelphoneNumberPopup::registerType() {
    eng::TypeRegistry::add<BoundTelphoneNumberPopup>(
        "BoundTelphoneNumberPopup",
        {UISCREEN_FIELDS(BoundTelphoneNumberPopup), ENG_FIELD(BoundTelphoneNumberPopup, mainTitle),
         ENG_FIELD(BoundTelphoneNumberPopup, gameInfo)});
}
