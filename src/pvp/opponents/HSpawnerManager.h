#pragma once
// Applies the other phones' track events (a box taken, a bump, a stumble) to the track object they
// name: the chunk by its spawn index and the object by its path below the chunk. A bump whose chunk
// this phone has not laid yet is kept until the chunk's content spawns, and then only hides its
// obstacle. One instance for the process; main thread only.
#include <vector>

#include "engine/core/Event.h"
#include "engine/rt/Value.h"

namespace NORVAK::Velmor::Routes {
class RouteChunk;
}
class PVPRouteBuilder;
namespace eng {
class Node;
}

class HSpawnerManager {
  public:
    // A phone far behind cannot make the cache grow without end: past this the oldest bump is dropped.
    static constexpr std::size_t kMaxBumperCaches = 64;

    static HSpawnerManager& instance();
    static void Init() { instance()._Init(); }
    static void Clear() { instance()._Clear(); }

    // Room events 10002, 10001, 10005 (tables the network director has checked).
    void DoPowerup(const rt::Table& table);
    void DoBump(const rt::Table& table);
    void DoStumble(const rt::Table& table);
    void _OnRouteChunkContentSpawned(NORVAK::Velmor::Routes::RouteChunk* chunk);
    // Tells the other phones of a track event of this phone's racer on obj (10001 bump with "bumper",
    // 10002 box taken, 10005 stumble with "stumbler" = who): obj's chunk's spawn index and its path below
    // the chunk. Nothing when obj is in no chunk. The tables are kept and refilled in place, so a
    // race's boxes and crashes send without a heap block once warm.
    static void PostTrackEvent(int cmd, const eng::Node& obj, int who);
    std::size_t cachedBumps() const { return _bumperCaches.size(); }

  private:
    HSpawnerManager() { _bumperCaches.reserve(kMaxBumperCaches); }
    void _Init();
    void _Clear();
    static PVPRouteBuilder* RaceBuilder();
    template <class T>
    T* _FindInChunk(const rt::Table& table) const;
    void _Cache(const rt::Table& table);

    std::vector<rt::Table> _bumperCaches;
    eng::ScopedConnection _chunkSpawned;
};
