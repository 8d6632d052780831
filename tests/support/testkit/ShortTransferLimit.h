#pragma once
// A silent server's transfer ends only at the engine's whole-transfer limit (a minute), and the game's
// requests wait for that end. While this lives, transfers started meanwhile end after `ms` of real
// time instead, so a test meets a silent server's end in a fraction of a second. Restores the engine's
// start-up limit when it goes.
#include <cstdint>

#include "engine/net/WebTransfer.h"

namespace testkit {

class ShortTransferLimit {
  public:
    explicit ShortTransferLimit(int64_t ms = 200) { net::WebTransfer::setDefaultTimeoutMs(ms); }
    ~ShortTransferLimit() { net::WebTransfer::setDefaultTimeoutMs(kEngineStartUpMs); }
    ShortTransferLimit(const ShortTransferLimit&) = delete;
    ShortTransferLimit& operator=(const ShortTransferLimit&) = delete;

    static constexpr int64_t kEngineStartUpMs = 60000;
};

}  // namespace testkit
