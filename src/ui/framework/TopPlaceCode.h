#pragma once
// The event log's place code of what the player looks at now: the screen on top of the stack and the
// popup at the head of the queue. A header of its own, so the many popups and buttons that tag their
// reports with it need neither the screen controller's header nor a rebuild when that one changes.
#include <string>

std::string TopPlaceCode();
