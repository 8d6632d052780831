#pragma once
// The tests' messaging server is the local services' own (services/ImServer.h).
#include "services/ImServer.h"

namespace testkit {
using services::ImServer;
}  // namespace testkit
