#pragma once
// What a phone lays of a race track, chunk by chunk: each chunk's template, spawn index and start,
// and every active node of its content once it is built and its selections are made (name and
// position; pooled copies by their template's name; a power-up spawn point without what it shows,
// which follows each player's own power-ups; a coin curve without its coins, which it places one a
// frame from its chunk's activation). Two phones lay the same track when their prints are equal.
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinCurve.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"

namespace racetest {

struct TrackPrint {
    std::vector<std::string> chunks;
    std::set<int> seen;

    // Records the chunks of the builder that are ready and not yet recorded.
    void take(NORVAK::Velmor::Routes::Builders::RouteBuilder& b) {
        for (NORVAK::Velmor::Routes::RouteChunk* c : b.Chunks()) {
            if (!c->IsBuilt() || b.GetWorker().HasPendingWork(*c) || seen.count(c->spawnIndex())) continue;
            seen.insert(c->spawnIndex());
            std::string line = std::to_string(c->spawnIndex()) + " " +
                               (c->SourcePrefab() ? c->SourcePrefab()->node().name() : c->node().name()) +
                               " @" + std::to_string(static_cast<int>(std::lround(c->GamePositionStartZ()))) +
                               ":";
            content(c->node(), line, 0);
            chunks.push_back(line);
        }
    }

  private:
    static void content(const eng::Node& n, std::string& out, int depth) {
        for (int i = 0; i < n.childCount(); ++i) {
            const eng::Node* c = n.child(i);
            if (!c->isActiveSelf()) continue;
            if (n.get<NORVAK::Velmor::Coins::CoinCurve>() != nullptr &&
                c->findInTree<NORVAK::Velmor::Coins::Coin>(true) != nullptr)
                continue;
            const eng::Vec3 p = c->xform().localPosition();
            // Pooled copies are numbered by the pool's history, which is no part of the track.
            const std::string& name = c->name();
            out += " " + std::to_string(depth) + name.substr(0, name.find("(Clone)")) + "(" +
                   std::to_string(std::lround(p.x)) + "," + std::to_string(std::lround(p.z)) + ")";
            // What a power-up spawn point shows follows the player's own power-ups, not the track.
            if (name != "PowerupSpawnPoint") content(*c, out, depth + 1);
        }
    }
};

}  // namespace racetest
