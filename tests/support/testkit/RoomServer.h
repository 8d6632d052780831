#pragma once
// The tests' room service is the local services' own (services/RoomServer.h).
#include "services/RoomServer.h"

namespace testkit {
using services::RoomServer;
}  // namespace testkit
