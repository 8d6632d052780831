#pragma once
// The tests' HTTP stand-in is the local services' own server (services/HttpServer.h).
#include "services/HttpServer.h"

namespace testkit {
using HttpStub = services::HttpServer;
using services::parseForm;
}  // namespace testkit
