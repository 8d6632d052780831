#pragma once
// The credentials of the local services' players for a test's own client: issued by the store at the
// first use of each player (as "/user/credential" issues them) and added to a form as the game adds
// its own, under the field "credential" for the form's "userid" (else "userId").
#include <httplib.h>

#include <map>
#include <string>

#include "services/Store.h"

namespace testkit {

class PlayerCredentials {
  public:
    explicit PlayerCredentials(services::Store& store) : store_(store) {}

    const std::string& of(const std::string& player) {
        auto it = held_.find(player);
        if (it == held_.end()) it = held_.emplace(player, store_.issueCredential(player, 0).value_or("")).first;
        return it->second;
    }
    // Adds the credential of the form's player unless the form carries one already.
    void addTo(httplib::Params& form) {
        if (form.count("credential")) return;
        auto player = form.find("userid");
        if (player == form.end()) player = form.find("userId");
        if (player != form.end() && !player->second.empty()) form.emplace("credential", of(player->second));
    }

  private:
    services::Store& store_;
    std::map<std::string, std::string> held_;
};

}  // namespace testkit
