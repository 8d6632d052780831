#include "online/account/binding/DataMigrateManager.h"

#include "data/settings/OnlineSettings.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"

DataMigrateManager& DataMigrateManager::Instance() {
    static DataMigrateManager manager;
    return manager;
}

std::string DataMigrateManager::BindingPhoneNumber() const {
    return eng::Prefs::getString(PREFS_BINDING_PHONE_NUMBER, "");
}

void DataMigrateManager::BindingPhoneNumber(const std::string& number) {
    eng::Prefs::setString(PREFS_BINDING_PHONE_NUMBER, number);
    eng::Prefs::save();
}

std::string DataMigrateManager::BindPhoneNumberUnify() const {
    return eng::Prefs::getString(PREFS_BIND_PHONE_NUMBER_UNIFY, "");
}

void DataMigrateManager::BindPhoneNumberUnify(const std::string& number) {
    eng::Prefs::setString(PREFS_BIND_PHONE_NUMBER_UNIFY, number);
    eng::Prefs::save();
}

bool DataMigrateManager::HasBoundPhoneNumber() const {
    return !Corvala::Version_WC() && !BindingPhoneNumber().empty();
}

bool DataMigrateManager::HasBindPhoneUnify() const {
    return !Corvala::Version_WC() && !BindPhoneNumberUnify().empty();
}

bool DataMigrateManager::HasShowAlertBindPhoneAfterDailyChallenge() const {
    return eng::Prefs::getInt(PREFS_ALERT_AFTER_DAILY_CHALLENGE, 0) > 0;
}

void DataMigrateManager::HasShowAlertBindPhoneAfterDailyChallenge(bool shown) {
    eng::Prefs::setInt(PREFS_ALERT_AFTER_DAILY_CHALLENGE, shown ? 1 : 0);
    eng::Prefs::save();
}

bool DataMigrateManager::NeedToNotifyClearData() const {
    return eng::Prefs::getInt(PREFS_NEED_TO_NOTIFY_CLEAR_DATA, 0) == 1;
}

void DataMigrateManager::NeedToNotifyClearData(bool need) {
    eng::Prefs::setInt(PREFS_NEED_TO_NOTIFY_CLEAR_DATA, need ? 1 : 0);
}

void DataMigrateManager::CheckShowAlertBindPhone() {
    if (!m_needShowAlertBindPhone || !OnlineSettings::instance().Unify() || HasBindPhoneUnify()) return;
    PlayerInfoPrompts& prompts = PlayerInfo::Instance().Prompts();
    if (prompts.HasShowAlertBindPhone()) return;
    m_needShowAlertBindPhone = false;
    prompts.HasShowAlertBindPhone(true);
    Corvala::ShowAlertPopupUnify();
}
