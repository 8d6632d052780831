#pragma once
// The tests' TLS front is the local services' own (services/TlsRelay.h).
#include "services/TlsRelay.h"

namespace testkit {
using services::TlsRelay;
}  // namespace testkit
