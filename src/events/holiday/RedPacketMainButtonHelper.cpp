/*
 * Drives the main screen's red packet button: whether it shows, its title or countdown, and its
 * twinkling stars. Visibility is decided once the packet data have loaded, through a one-time
 * subscription if they are still on their way. While enabled, it refreshes about once a second
 * from the player's prizes and the packet manager's clock.
 */
#include "events/holiday/RedPacketMainButtonHelper.h"

#include <charconv>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rng.h"
#include "engine/ui/Label.h"
#include "engine/ui/Tween.h"
#include "events/holiday/RedPacketManager.h"
#include "framework/analytics/EventLog.h"
#include "framework/text/MiscExtensions.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

RedPacketMainButtonHelper::~RedPacketMainButtonHelper() {
    // The subscribed lambda holds this object's address, so it must not outlive the object.
    RedPacketManager::instance().OnLoadDataComplete.unsubscribe(loadConnection_);
}

void RedPacketMainButtonHelper::CheckRedPacket() {
    RedPacketManager& packets = RedPacketManager::instance();
    if (packets.IsLoadDataComplete) {
        CheckShowButton();
        return;
    }
    // Zero means not subscribed; repeated calls while loading therefore add no second handler.
    if (loadConnection_ == 0)
        loadConnection_ = packets.OnLoadDataComplete.subscribe([this] { OnLoadComplete(); });
}

void RedPacketMainButtonHelper::OnLoadComplete() {
    RedPacketManager::instance().OnLoadDataComplete.unsubscribe(loadConnection_);
    loadConnection_ = 0;
    CheckShowButton();
}

void RedPacketMainButtonHelper::CheckShowButton() {
    RedPacketManager& packets = RedPacketManager::instance();
    // Runs before the index is read, so that a move to the next award counts in the test below.
    // With 5 awards, index 4 shows the button and index 5 hides it.
    packets.CheckGotoNextAward();
    const int index = PlayerInfo::Instance().Prizes().RedPacketIndex();
    node().activate(index < packets.TotalAwardCount());
}

void RedPacketMainButtonHelper::LabelText(std::string& out, bool opened, long long secondsLeft) {
    if (!opened) {
        out = Strings::Get(std::string_view("UI_LAYOUT_RED_PACKET_TITLE"));
        return;
    }
    out = Tovrik::Common::Extensions::MiscExtensions::NicifyTimeString(
        Tovrik::TimeSpan::FromSeconds(secondsLeft < 0 ? 0 : secondsLeft));
}

// Only ever hides the button; CheckShowButton is what can show it again.
void RedPacketMainButtonHelper::RefreshTime() {
    RedPacketManager& packets = RedPacketManager::instance();
    packets.CheckGotoNextAward();
    const PlayerInfoPrizes& p = PlayerInfo::Instance().Prizes();
    if (p.RedPacketIndex() >= packets.TotalAwardCount()) node().activate(false);
    if (!m_cdLabel) return;
    m_cdLabel->node().activate(true);
    const bool opened = p.RedPacketHasOpen();
    // Opened at 1000 with LastTime 3600 and a clock of 1600, 3000 seconds are left. An unopened
    // packet uses -1, for which LabelText writes the title.
    const long long left =
        opened ? static_cast<long long>(p.RedPacketOpenTime()) + packets.LastTime - RedPacketManager::Now()
               : -1;
    // The text is rebuilt only when the shown second changes.
    if (left == shownSeconds_) return;
    shownSeconds_ = left;
    LabelText(m_cdLabel->text, opened, left);
}

void RedPacketMainButtonHelper::ActivateStars() {
    // Each star gets its own routine and its own random waits, so they don't twinkle in step.
    for (ui::Tweener* star : m_starAnis)
        if (star) startRoutine(AnimateStar(star), "Stars");
}

eng::Routine RedPacketMainButtonHelper::AnimateStar(ui::Tweener* star) {
    for (;;) {
        // The wait is drawn anew in each round; the loop ends only when the routine is stopped, as
        // onDisable does.
        co_yield eng::ScaledSeconds{eng::Rng::global().range(minSecondsToNextAnim, maxSecondsToNextAnim)};
        star->resetToBeginning();
        star->playForward();
    }
}

void RedPacketMainButtonHelper::OnClick() {
    EventLog::LogStr(EventLogType::RedPacketUI, "ClickMainRedPacket", "");
    if (PlayerInfo::Instance().Prizes().RedPacketHasOpen()) {
        // The opened paid packet is revealed again with its buy button.
        RedPacketManager::instance().ShowRedPacketAward();
        return;
    }
    UIScreenController::PushPopup("RedPacketPopup");
}

void RedPacketMainButtonHelper::onEnable() {
    // Differs from the -1 of an unopened packet, so the title is written again after enabling.
    shownSeconds_ = -2;
    RefreshTime();
    ActivateStars();
}

void RedPacketMainButtonHelper::onDisable() {
    stopAllRoutines();
}

void RedPacketMainButtonHelper::update() {
    m_interval += eng::Time::delta();
    if (m_interval < 1.0f) return;
    // The part beyond one second is dropped without making the countdown drift, because
    // RefreshTime computes it from the clock.
    m_interval = 0.0f;
    RefreshTime();
}

void RedPacketMainButtonHelper::remapReferences(const eng::CloneMap& map) {
    m_cdLabel = map.map(m_cdLabel);
    // Taken by reference, so the list's own entries are replaced.
    for (auto*& s : m_starAnis) s = map.map(s);
}

void RedPacketMainButtonHelper::registerType() {
    using H = RedPacketMainButtonHelper;
    eng::TypeRegistry::add<H>("RedPacketMainButtonHelper",
                              {ENG_FIELD(H, m_cdLabel), ENG_FIELD(H, m_starAnis)});
}
