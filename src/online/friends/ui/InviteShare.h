#pragma once
// The invitation through QQ or WeChat that the friend and invite popups offer: a share link asked of
// the platform, then the invitation with that link and the game's share icon. The handler of the link
// is subscribed once per slot (a new ask replaces one that never got an answer) and leaves with the
// answer; a link that is empty or "false" shows the no-connection banner and shares nothing.
#include <string>

#include "engine/core/Event.h"

namespace invite {

enum class Channel { QQ, WeChat };

void AskShareLinkThenInvite(eng::ScopedConnection& slot, Channel channel);
// The answer's part, for the slot's handler.
void OnShareLink(eng::ScopedConnection& slot, Channel channel, const std::string& url);

}  // namespace invite
