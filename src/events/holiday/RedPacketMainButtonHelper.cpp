#include "events/holiday/RedPacketMainButtonHelper.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "events/holiday/RedPacketManager.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "ui/framework/UIScreenController.h"

RedPacketMainButtonHelper::~RedPacketMainButtonHelper() {
    RedPacketManager::instance().OnLoadDataComplete.unsubscribe(loadConnection_);
}

void RedPacketMainButtonHelper::CheckRedPacket() {
    RedPacketManager& packets = RedPacketManager::instance();
    if (packets.IsLoadDataComplete) {
        CheckShowButton();
        return;
    }
    if (loadConnection_ == 0)
        loadConnection_ = packets.OnLoadDataComplete.subscribe([this] { OnLoadComplete(); });
}

void RedPacketMainButtonHelper::OnLoadComplete() {
    RedPacketManager::instance().OnLoadDataComplete.unsubscribe(loadConnection_);
    loadConnection_ = 0;
    CheckShowButton();
}

void RedPacketMainButtonHelper::CheckShowButton() {
    const int index = PlayerInfo::Instance().Get<PlayerInfo::Key::RedPacketIndex>();
    node().activate(index < RedPacketManager::instance().TotalAwardCount());
}

void RedPacketMainButtonHelper::OnClick() {
    EventLog::LogStr(EventLogType::RedPacketUI, "ClickMainRedPacket", "");
    UIScreenController::PushPopup("RedPacketPopup");
}

void RedPacketMainButtonHelper::registerType() {
    eng::TypeRegistry::add<RedPacketMainButtonHelper>("RedPacketMainButtonHelper", {});
}
