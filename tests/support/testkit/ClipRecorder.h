#pragma once
// Records what a clip player was asked to do (play, cross-fade, queued cross-fade, stop), in order,
// from the player's own request event, so tests read clip, fade and queue rule as they were asked.
#include <string>
#include <vector>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"

namespace testkit {

class ClipRecorder {
  public:
    ClipRecorder() = default;
    explicit ClipRecorder(eng::ClipPlayer& player) { attach(player); }
    void attach(eng::ClipPlayer& player) {
        connection_ =
            player.commands.subscribeScoped([this](const eng::ClipCommand& c) { commands.push_back(c); });
    }
    void clear() { commands.clear(); }
    // The requests of one kind, in order.
    std::vector<eng::ClipCommand> of(eng::ClipCommand::Kind kind) const {
        std::vector<eng::ClipCommand> out;
        for (const auto& c : commands)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
    // "CrossFade run 0.2, CrossFadeQueued run 0.5" for failure messages.
    std::string text() const {
        std::string out;
        for (const auto& c : commands) {
            if (!out.empty()) out += ", ";
            out += std::string(eng::ToString(c.kind)) + " " + c.name + " " + std::to_string(c.fade);
        }
        return out;
    }

    std::vector<eng::ClipCommand> commands;

  private:
    eng::ScopedConnection connection_;
};

}  // namespace testkit
