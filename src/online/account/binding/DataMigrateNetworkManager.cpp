/*
 * Builds the form fields and checksum values of the phone-binding and backup requests and passes
 * them through one helper to the shared game-server client. Two calls go out with an empty
 * callback; the other replies come back through a small lambda to the matching DataMigrateManager
 * callback. The number and code being bound live in that manager, not here: BindPhone stores both
 * before it sends, and RestoreData reads them back later.
 */
#include "online/account/binding/DataMigrateNetworkManager.h"

#include <utility>

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/PowerupType.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"

namespace {

using Result = GenericNetworkManager::NetworkResult;

// Every caller here passes the same values, in the same order, as form fields and as signed
// values. The user id goes in front of the signed values and is not added to the form, so a new
// parameter has to be given in both lists.
void Send(const char* path, net::FormFields fields, std::vector<std::optional<std::string>> signedValues,
          bool printResult, GenericNetworkManager::APICallback done) {
    GenericNetworkManager::NetworkRequest request;
    request.url = path;
    request.wwwform = std::move(fields);
    request.checksumArray = {Corvala::_userid()};
    for (auto& v : signedValues) request.checksumArray.push_back(std::move(v));
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), std::move(done));
}

DataMigrateManager& Manager() {
    return DataMigrateManager::Instance();
}

}  // namespace

DataMigrateNetworkManager& DataMigrateNetworkManager::Instance() {
    static DataMigrateNetworkManager m;
    return m;
}

void DataMigrateNetworkManager::CheckBindingPhone() {
    Send("/backup/readUserBind", {}, {}, printResult,
         [](const Result& r) { Manager().OnCheckBindingPhoneCallback(r); });
}

void DataMigrateNetworkManager::GetMessageCode(const std::string& phoneNumber) {
    Send("/backup/sendCodeMsg", {{"phone", phoneNumber}}, {phoneNumber}, printResult,
         [](const Result& r) { Manager().OnGetMessageCodeCallback(r); });
}

// The code is kept along with the number because RestoreData takes no arguments and sends this
// same pair again.
void DataMigrateNetworkManager::BindPhone(const std::string& phoneNumber, const std::string& code) {
    Manager().tempPhoneNumber = phoneNumber;
    Manager().tempCode = code;
    Send("/backup/bindPhone", {{"phone", phoneNumber}, {"code", code}}, {phoneNumber, code}, printResult,
         [](const Result& r) { Manager().OnBindPhoneCallback(r); });
}

// This request carries no code, and tempCode keeps whatever it held before.
void DataMigrateNetworkManager::BindSDKPhone(const std::string& phoneNumber) {
    Manager().tempPhoneNumber = phoneNumber;
    Send("/backup/bindSdkPhone", {{"phone", phoneNumber}}, {phoneNumber}, printResult,
         [](const Result& r) { Manager().OnBindSDKPhoneCallback(r); });
}

// Number and code come from the manager, so a bind call must have stored them before this one.
void DataMigrateNetworkManager::RestoreData() {
    const std::string phone = Manager().tempPhoneNumber;
    const std::string code = Manager().tempCode;
    Send("/backup/restoreUserData", {{"phone", phone}, {"code", code}}, {phone, code}, printResult,
         [](const Result& r) { Manager().OnRestoreDataCallback(r); });
}

void DataMigrateNetworkManager::ReadBasicData() {
    Send("/backup/readBasicData", {}, {}, printResult,
         [](const Result& r) { Manager().OnReadBasicDataCallback(r); });
}

void DataMigrateNetworkManager::UploadConsumables() {
    PlayerInfo& p = PlayerInfo::Instance();
    // Each amount is turned into text once, so the form and the checksum carry identical strings.
    // They are read at the moment of the call, so a purchase must already be credited to the
    // profile.
    const std::string coins = std::to_string(p.amountOfCoins());
    const std::string keys = std::to_string(p.amountOfKeys());
    const std::string skids = std::to_string(p.Powerups().GetUpgradeAmount(PowerupType::hoverboard));
    const std::string sbster = std::to_string(p.Powerups().GetUpgradeAmount(PowerupType::scorebooster));
    const std::string hstart = std::to_string(p.Powerups().GetUpgradeAmount(PowerupType::headstart2000));
    const std::string vid = std::to_string(p.DataVersionId());
    // Result printing is fixed to false here, whatever printResult says.
    Send("/game/submitGold",
         {{"coins", coins},
          {"keys", keys},
          {"skids", skids},
          {"sbster", sbster},
          {"hstart", hstart},
          {"vid", vid}},
         {coins, keys, skids, sbster, hstart, vid}, false, {});
}

void DataMigrateNetworkManager::NotifyClearData() {
    Send("/backup/reseatUserAction", {}, {}, printResult, {});
}
