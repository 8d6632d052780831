#pragma once
// The profile's change notifications are engine events: subscribe returns a connection, subscribeScoped
// a connection that ends with its owner, and invoke calls the subscribers present when the call began.
#include "engine/core/Event.h"

template <typename... Args>
using ProfileEvent = eng::Event<Args...>;
