// The facade's payments: the product purchase with its routing between carrier billing and direct
// payment, the six-keys pack, and the carrier, SIM-card and quick-pay answers the shop decides by.
#include <climits>
#include <exception>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "events/holiday/SurveyManager.h"
#include "events/holiday/ViravevGiftManager.h"
#include "events/holiday/ViravevRaffleManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/TheUniquePayManager.h"
#include "shop/iap/ThirdPaymentManager.h"

using corvala_detail::activity;
using corvala_detail::boolText;
using corvala_detail::debugError;
using corvala_detail::debugInfo;

namespace {

// The coin product the SMS check asks about.
constexpr const char* kSmsCheckProduct = "com.tovrik.velmorglidders.coinstier2";
// The fallback payment-method id when a predicted payment cannot be read.
constexpr const char* kFallbackMethodId = "79";

bool specialPhone() {
    return Corvala::isSpecialPhoneForThirdPayment || Globals::isSpecialPhoneForThirdPayment;
}

// The quick-pay agreement is offered neither on the carrier channels nor on the app-store and QQ ones.
bool quickPayChannel() {
    return Corvala::IsEnabled() && !Corvala::Version_CM() && !Corvala::Version_Halvex() &&
           !Corvala::Version_QQ();
}

// The member at the end of a path of object keys; nothing when a step is missing or no object.
const nlohmann::json* member(const nlohmann::json& j, std::initializer_list<const char*> path) {
    const nlohmann::json* at = &j;
    for (const char* key : path) {
        if (!at->is_object()) return nullptr;
        const auto it = at->find(key);
        if (it == at->end()) return nullptr;
        at = &*it;
    }
    return at;
}

template <class... A>
void quickPayCall(const char* method, A&&... args) {
    if (!quickPayChannel()) return;
    try {
        activity().call(method, OnlineSettings::instance().ALIPAY_QUICK, std::forward<A>(args)...);
    } catch (const std::exception&) {
        // the quick-pay screens wait for the platform's answer and keep their own time limit
    }
}

}  // namespace

// ---- product purchase -----------------------------------------------------------------------------------

bool Corvala::PurchaseProduct(const std::string& productID, const std::string&, bool thirdPay) {
    if (!IsEnabled()) {
        if (storeStandIn_ == nullptr) return false;
        storeStandIn_->Purchase(productID);
        return true;
    }
    const OnlineSettings& settings = OnlineSettings::instance();
    const int32_t chosen = Globals::ThirddPayType;
    try {
        debugInfo("purchase:" + productID);
        debugInfo("Globals.ThirddPayType" + std::to_string(chosen));
        debugError("isSpecialPhoneForThirdPayment---------" + boolText(specialPhone()));
        if (Version_GOOGLE() && !HasGetGooglePrice()) {
            GetGooglePrice();
            if (CorvalaSDKController* receiver = CorvalaSDKController::SharedInstance())
                receiver->onPurchaseProductFail(productID);
            return false;
        }
        InAppManager::buyFromThirdPayment = false;
        PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
        debugError(
            "TurnThirdPayment-TurnThirdPayment:" + boolText(settings.TurnThirdPayment()) +
            "+++++++PlayerInfo.Instance.HasPayBuyThirdPayment:" + boolText(pay.HasPayBuyThirdPayment()));
        debugInfo("thirdPay:" + boolText(thirdPay));
        // while family mode is on there is no direct-payment list: no payment starts
        const ThirdPayProducts* data = ThirdPaymentManager::thirdPayData();
        if (!data) throw std::runtime_error(": no direct-payment data while family mode is on");
        const bool listed = data->Contains(productID);
        const bool doThirdPay = ThirdPaymentManager::DoThirdPay();
        debugInfo("ThirdPaymentManager.instance.thirdPayData.products.Contains(productID)" +
                  boolText(listed));
        debugError("ThirdPaymentManager.instance.DoThirdPay()" + boolText(doThirdPay));

        // The first rule that holds decides; each ends the request.
        if (thirdPay || (listed && doThirdPay)) {
            debugInfo("三方支付:" + productID);
            activity().call("PurchaseProduct", productID, true);
            return true;
        }
        if (InAppData::IsThirdPayTypeTier(productID) || specialPhone()) {
            activity().call("PurchaseProduct", productID, true);
            return true;
        }
        if (settings.TurnThirdPayment() && pay.HasPayBuyThirdPayment()) {
            debugError("TurnThirdPayment-----------");
            activity().call("PurchaseProduct", productID, true);
            return true;
        }
        if (InAppData::IsGiftPackInAppId(productID) && chosen != settings.MESSAGEPAY) {
            debugInfo("InAppData.IsGiftPackInAppId(productID)");
            if (Version_QQ())
                activity().call("PurchaseProduct", productID);
            else
                activity().call("PurchaseProduct", productID, chosen, 1.0f);
            return true;
        }
        if (chosen == settings.WEIXINPAY) {
            debugInfo("Globals.ThirddPayType == OnlineSettings.instance.WEIXINPAY");
            activity().call("WeixinPayProduct", productID, chosen, 1.0f);
            return true;
        }
        if (chosen == settings.VIVOPAY) {
            debugInfo("Globals.ThirddPayType == OnlineSettings.instance.VIVOPAY");
            activity().call("PurchaseProduct", productID, true);
            return true;
        }
        // The unique-pay rule: products without another rule are paid by one kind; enough cancels of
        // that kind switch to the other.
        if (TheUniquePayManager::haveData && pay.cancelPayTime() >= TheUniquePayManager::cancelTime) {
            pay.theUniquePayCode(pay.theUniquePayCode() == 0 ? 1 : 0);
            pay.cancelPayTime(0);
        }
        debugInfo("PurchaseProduct   2------PlayerInfo.Instance.theUniquePayCode--" +
                  std::to_string(pay.theUniquePayCode()));
        if (pay.theUniquePayCode() == 0 || !TheUniquePayManager::haveData) {
            activity().call("PurchaseProduct", productID, false);
            return true;
        }
        if (pay.theUniquePayCode() == 1) {
            activity().call("PurchaseProduct", productID, true);
            return true;
        }
        return false;
    } catch (const std::exception& e) {
        debugInfo(std::string("PurchaseProduct") + e.what());
        return false;
    }
}

void Corvala::PurchaseSixKeys(const std::string& product) {
    if (!IsEnabled()) return;
    try {
        debugError("call PurchaseSixKeys:");
        activity().call("PurchaseSixKeys", product);
    } catch (const std::exception& e) {
        debugError(std::string("PurchaseSixKeys:") + e.what());
    }
}

// ---- SIM card and carrier billing -----------------------------------------------------------------------

int32_t Corvala::getSimCardType() {
    if (simCardTypeForTests) return *simCardTypeForTests;
    if (!IsEnabled() || Version_GOOGLE()) return 0;
    try {
        // The operator is asked on the first three calls only.
        if (callSimType <= 2) {
            sim_type = activity().call<int32_t>("getSimCardType");
            ++callSimType;
        }
        return sim_type >= 1 && sim_type <= 3 ? sim_type : 0;
    } catch (const std::exception& e) {
        debugError(e.what());
        return 0;
    }
}

bool Corvala::isSimCardAndLocationOk() {
    return getSimCardType() != 0 && isUserLocationInCn();
}

bool Corvala::isSmsUser() {
    if (!IsEnabled() || Version_JL() || Version_CM()) return true;
    if (TheUniquePayManager::haveData) return PlayerInfo::Instance().Purchases().theUniquePayCode() == 0;
    try {
        return activity().call<bool>("isSmsUser", std::string(kSmsCheckProduct));
    } catch (const std::exception& e) {
        debugInfo(e.what());
        return true;
    }
}

void Corvala::setlastPayTypeBySimCard(const std::string& method_id) {
    static constexpr const char* kCarrierMethods[] = {"26", "32", "7"};
    const int32_t sim = getSimCardType();
    PlayerInfo::Instance().Purchases().lastPayType(sim >= 1 && sim <= 3 ? kCarrierMethods[sim - 1]
                                                                        : method_id);
}

namespace {
eng::Connection lastPayTypeHandler = 0;
}

void Corvala::GetLastTimePayType() {
    if (Version_Halvex() || Version_QQ()) return;
    CorvalaSDKController::getLastTimePayTypeEvent.unsubscribe(lastPayTypeHandler);
    lastPayTypeHandler =
        CorvalaSDKController::getLastTimePayTypeEvent.subscribe(&Corvala::GetLastTimePayTypeSuccess);
    if (!IsEnabled()) return;
    try {
        activity().call("getLastTimePayType");
    } catch (const std::exception& e) {
        debugError(std::string("getLastTimePayType:") + e.what());
    }
}

void Corvala::GetLastTimePayTypeSuccess(const std::string& data) {
    CorvalaSDKController::getLastTimePayTypeEvent.unsubscribe(lastPayTypeHandler);
    lastPayTypeHandler = 0;
    if (!IsEnabled()) return;
    const auto j = nlohmann::json::parse(data, nullptr, false);
    if (!j.is_object()) {
        debugError("GetLastTimePayTypeSuccess: the answer is no JSON object");
        return;
    }
    int code = 0;
    if (const nlohmann::json* count = member(j, {"result", "payment", "0", "count"});
        count && count->is_number_integer()) {
        const auto v = count->get<std::int64_t>();
        code = v >= INT32_MIN && v <= INT32_MAX ? static_cast<int>(v) : 0;
    }
    ThirdPaymentStruct* record = ThirdPaymentManager::thirdPayment();
    if (code == 0 || !record) return;
    const int kind = code == OnlineSettings::instance().WEIXINPAY ? 1 : 2;
    record->lastTimePayType = kind;
    PlayerInfo::Instance().Purchases().thirdLastPayType(kind);
}

void Corvala::getPredictPaymentSuccess(const std::string& data) {
    hasGetPredictPayment = true;
    if (!IsEnabled()) return;
    std::string text = data;
    for (char& c : text)
        if (c == '\'') c = '"';
    const auto j = nlohmann::json::parse(text, nullptr, false);
    PlayerInfo& profile = PlayerInfo::Instance();
    if (j.is_object()) {
        const auto it = j.find("method_id");
        profile.Purchases().lastPayType(it != j.end() && it->is_string() ? it->get<std::string>()
                                                                         : std::string());
    } else {
        setlastPayTypeBySimCard(kFallbackMethodId);
        debugError("getPredictPaymentSuccess: the answer is no JSON object");
    }
    eng::Log::error("getPredictPayment----PlayerInfo.Instance.IsTutorialCompleted:" +
                    boolText(profile.Get<PlayerInfo::Key::TutorialCompleted>()));
    // the user id is an account id of the platform, not a payment id: it is logged as it always was
    eng::Log::error("getPredictPayment----PlayerInfo.Instance.corvalaUserId:" + profile.corvalaUserId());
    if (!profile.corvalaUserId().empty()) {
        debugError("getPredictPayment: HandleGetUserId()");
        HandleGetUserId();
    }
}

void Corvala::HasBoughtMonthCard() {
    if (!IsEnabled() || InAppData::WechatMonthCard.empty()) return;
    try {
        (void)activity().call<bool>("HasBoughtMonthCard", InAppData::WechatMonthCard.front());
    } catch (const std::exception& e) {
        debugError(std::string(" HasBoughtMonthCard :") + e.what());
    }
}

// ---- SIM-card activities ---------------------------------------------------------------------------------

void Corvala::ApplySimCardActivityList(const std::string& data) {
    const auto json = nlohmann::json::parse(data, nullptr, false);
    const nlohmann::json* list = member(json, {"result", "data"});
    if (!list || !list->is_array()) return;
    debugInfo("no.0--updateSimCardActivity----" + data);
    const auto idOf = [](const nlohmann::json& entry) -> std::optional<int32_t> {
        const auto it = entry.find("id");
        if (it == entry.end()) return std::nullopt;
        if (it->is_number_integer()) {
            const auto v = it->get<std::int64_t>();
            if (v >= INT32_MIN && v <= INT32_MAX) return static_cast<int32_t>(v);
            return std::nullopt;
        }
        if (it->is_string()) return Globals::TryParseInt(it->get_ref<const std::string&>());
        return std::nullopt;
    };
    for (const auto& entry : *list) {
        // an element that is no object ends the list; the entries before it keep their effect
        if (!entry.is_object()) return;
        debugInfo("no.0.1--listdata----");
        const auto type = entry.find("type");
        if (type == entry.end() || !type->is_string()) continue;
        const std::string& t = type->get_ref<const std::string&>();
        if (t == "sim_type_bag") {
            if (const auto id = idOf(entry)) Globals::simCardId = *id;
        } else if (t == "viravev_awards_bag") {
            ViravevGiftManager::Instance().LoadData(entry);
        } else if (t == "yyb_lucky_draw_awards") {
            ViravevRaffleManager::Instance().LoadData(entry);
        } else if (t == "report_aq") {
            if (const auto id = idOf(entry)) {
                SurveyManager::surveyId = *id;
                SurveyManager::CheckHasDoneSurvey(*id);
            }
        }
    }
}

// ---- quick pay and the calls nothing in the game makes ------------------------------------------------

void Corvala::IsQuickPayCustomer() {
    quickPayCall("isQuickPayCustomer");
}

void Corvala::ThirdpayAgreementSign(const std::string& phone, const std::string& alipay_login_id) {
    quickPayCall("thirdpayAgreementSign", phone, alipay_login_id);
}

void Corvala::GotoSignAck(const std::string& ack_no) {
    quickPayCall("gotoSignAck", ack_no);
}

void Corvala::GotoUnsignQuickPayAgreement() {
    quickPayCall("gotoUnsignQuickPayAgreement");
}

void Corvala::CanUsedSIMCard() {
    if (!IsEnabled()) return;
    try {
        activity().call("canUsedSIMCard");
    } catch (const std::exception& e) {
        debugInfo(e.what());
    }
}

void Corvala::isAvailablePayment(int32_t methodId) {
    if (!IsEnabled()) return;
    try {
        activity().call("isAvailablePayment", methodId);
    } catch (const std::exception& e) {
        debugError(e.what());
    }
}
