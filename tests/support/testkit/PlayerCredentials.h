#pragma once
// The credentials of the local services' players for a test's own client: made and registered with
// the store at the first use of each player (as the game registers its own through "/user/credential",
// here also for a player whose data the test set up first) and added to a form as the game adds its
// own, under the field "credential" for the form's "userid" (else "userId").
#include <httplib.h>
#include <openssl/rand.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "engine/codec/Digest.h"
#include "services/Store.h"

namespace testkit {

class PlayerCredentials {
  public:
    explicit PlayerCredentials(services::Store& store) : store_(store) {}

    const std::string& of(const std::string& player) {
        auto it = held_.find(player);
        if (it == held_.end()) {
            std::string secret = made();
            store_.keepCredential(player, secret, 0);
            it = held_.emplace(player, std::move(secret)).first;
        }
        return it->second;
    }
    // Adds the credential of the form's player unless the form carries one already.
    void addTo(httplib::Params& form) {
        if (form.count("credential")) return;
        auto player = form.find("userid");
        if (player == form.end()) player = form.find("userId");
        if (player != form.end() && !player->second.empty()) form.emplace("credential", of(player->second));
    }

    // A fresh credential as a game makes one: 64 hexadecimal digits.
    static std::string made() {
        uint8_t secret[32];
        RAND_bytes(secret, sizeof secret);
        return codec::toHex(secret);
    }

  private:
    services::Store& store_;
    std::map<std::string, std::string> held_;
};

}  // namespace testkit
