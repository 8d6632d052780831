#pragma once
// The tests make their certificates with the local services' authority (services/LocalCa.h).
#include "services/LocalCa.h"

namespace testkit {
using TestCa = services::LocalCa;
using TestCert = services::ServerCert;
}  // namespace testkit
