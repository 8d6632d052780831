/*
 * Keeps the bound phone number in the preferences, where it reads as empty text until one is
 * written; writing saves them at once.
 */
#include "online/account/DataMigrateManager.h"

#include "engine/platform/Prefs.h"

std::string DataMigrateManager::BindPhoneNumberUnify() const {
    return eng::Prefs::getString(BIND_PHONE_NUMBER_UNIFY_KEY, "");
}

void DataMigrateManager::BindPhoneNumberUnify(const std::string& number) {
    eng::Prefs::setString(BIND_PHONE_NUMBER_UNIFY_KEY, number);
    eng::Prefs::save();
}
