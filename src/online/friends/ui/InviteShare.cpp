/*
 * Runs an invitation in two steps joined by one event: the ask leaves a handler in the caller's
 * slot, and the handler passes the link to the QQ or WeChat call.
 */
#include "online/friends/ui/InviteShare.h"

#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PrintScreen.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace invite {

void AskShareLinkThenInvite(eng::ScopedConnection& slot, Channel channel) {
    slot.reset();
    // Subscribed before the ask below, so an answer that comes during that call is still caught.
    // The handler refers to the slot itself, which must stay in place.
    slot = CorvalaSDKController::GetShareUrlEvent.subscribeScoped(
        [&slot, channel](const std::string& url) { OnShareLink(slot, channel, url); });
    Corvala::getShareUrl();
}

void OnShareLink(eng::ScopedConnection& slot, Channel channel, const std::string& url) {
    slot.reset();
    if (url.empty() || url == "false") {
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::ErrorMessage,
                                         Strings::Get(std::string_view("INVITE_RESULT_FAIL_NOT_INTERNET")));
        return;
    }
    const std::string icon =
        PrintScreen::HasInstance() ? PrintScreen::Instance().GetIconByte() : std::string();
    if (channel == Channel::QQ)
        Corvala::sendQQInvite(url, icon);
    else
        Corvala::sendWeixinInvite(url, icon);
}

}  // namespace invite
