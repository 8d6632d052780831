#include "shop/vip/VIPManager.h"

#include <exception>
#include <string>

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "online/platform/Corvala.h"
#include "shop/vip/VIPNetworkManager.h"

namespace {
// Reads one card's record: today's free revives from "freeGoods"; a record without it is refused.
void LoadVIPData(VIP& card, const nlohmann::json& record) {
    const nlohmann::json& goods = record.at("freeGoods");
    const auto it = goods.find("102");
    card.RewardData.FreeReviveTimes = it != goods.end() && it->is_number_integer() ? it->get<int>() : 0;
    card.HasBought = true;
}
}  // namespace

void VIPManager::AddEventWhenGameStarts() {
    StandInTrace::Record("VIPManager.AddEventWhenGameStarts");
    userId_ = Corvala::getUserIdHandler().subscribeScoped([this] {
        userId_.reset();
        VIPNetworkManager::Instance().CheckVIP();
    });
}

void VIPManager::OnUpdateVIPCallback(int resultCode, int contentCode) {
    if (resultCode != 0 || contentCode != 0) {
        eventUpdateVIPCallback.invoke(-1);
        return;
    }
    VIPNetworkManager::Instance().CheckVIP();
}

void VIPManager::OnCheckVIPCallback(int resultCode, int contentCode, const std::string& replyJson) {
    int outcome = 0;
    if (resultCode != 0) {
        outcome = -1;
    } else if (contentCode == 500) {
        for (VIP* card : {&Diamond, &NewDiamond, &NewDiamond2}) {
            card->HasBought = false;
            card->RewardData.FreeReviveTimes = 0;
        }
        outcome = 500;
    } else if (contentCode != 0) {
        outcome = -1;
    } else {
        try {
            const nlohmann::json reply = nlohmann::json::parse(replyJson);
            if (reply.is_object() && reply.contains("data") && reply["data"].is_object()) {
                const nlohmann::json& data = reply["data"];
                for (auto [key, card] : {std::pair{"2", &Diamond}, std::pair{"3", &NewDiamond}}) {
                    if (data.contains(key))
                        LoadVIPData(*card, data[key]);
                    else
                        *card = VIP{};
                }
            }
        } catch (const std::exception& e) {
            // A record the phone cannot read must still answer whoever waits for it.
            eng::Log::error(std::string("OnCheckVIPCallback Exception=======================") + e.what());
            outcome = -1;
        }
    }
    eventUpdateVIPCallback.invoke(outcome);
}

bool VIPManager::CanShowSuperVip() {
    return OnlineSettings::instance().ShowSuperVIP();
}

void VIPManager::ResetForTests() {
    VIPManager& m = Instance();
    m.Diamond = m.NewDiamond = m.NewDiamond2 = m.SuperGold = m.Gold = VIP{};
    m.userId_.reset();
    eventUpdateVIPCallback.clear();
}

Tovrik::DateTime VIPManager::ShowVipGoldPopupLastTime() {
    const std::string text = eng::Prefs::getString("ShowVipGoldPopupLastTime", "");
    int64_t ticks = 0;
    try {
        ticks = text.empty() ? 0 : std::stoll(text);
    } catch (const std::exception&) {
        ticks = 0;  // an unreadable value counts as never shown
    }
    return Tovrik::DateTime(ticks, Tovrik::DateTimeKind::Local);
}

void VIPManager::ShowVipGoldPopupLastTime(const Tovrik::DateTime& t) {
    eng::Prefs::setString("ShowVipGoldPopupLastTime", std::to_string(t.Ticks()));
}

bool VIPManager::CansShowVipDiamondCTPopup() {
    constexpr int kSimTelecom = 3;
    return !Corvala::Version_CU() && OnlineSettings::instance().ShowVipDiamondCT() &&
           Corvala::getSimCardType() == kSimTelecom;
}
