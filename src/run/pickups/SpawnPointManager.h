#pragma once
// The older system's power-up spawn points and the one manager that decides, for each of them, which
// of its nine prepared children (if any) appears: a weighted draw over the pickup kinds, with a
// minimum distance between two pickups of one kind and a global spacing between any two pickups.
// Weights follow the upgrade table, the run type, the daily word and the live events.
//
// Ownership: SpawnPointManager is a plain object made on first use and kept for the application's
// life. Spawn points are selectors inside chunk templates; their child references point into their
// own template and are remapped when a chunk is cloned.
#include <array>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "run/routes/selectors/Selector.h"

class SpawnPoint;

class SpawnPointManager {
  public:
    struct PickupType {
        std::function<eng::Node*(const SpawnPoint&)> ExtractGameObject;
        int spawnProbability = 0;
        float spawnDistanceMin = 0.0f;
        float spawnGamePositionZ = std::numeric_limits<float>::lowest();
    };

    static SpawnPointManager& Instance();

    // A new run: first pickup beyond 2000 (250 m), then at least 2400 (300 m) between two, no kind
    // blocked.
    void Restart();
    void SetCanSpawnMysteryBox();
    void SetJetPackProbability();
    // The choice for one spawn point: appends the chosen child to objectsToVisit, switches the others off.
    void PerformSelection(SpawnPoint& spawnPoint, std::vector<eng::Node*>& objectsToVisit);
    bool CanSpawnPickup(float gamePositionZ) const { return spawnGamePositionZ < gamePositionZ; }
    void SetNextSpawnPosition(float gamePositionZ) { spawnGamePositionZ = gamePositionZ + spawnSpacing; }
    void DebugPickUpCharacterLettersProbabilty(bool turnOn);
    void DebugPickUpMysteryBoxProbabilty(bool turnOn);
    // Character letters may appear: the build forces the letter event, or a character-name event is
    // active and wants letters.
    static bool CharacterLettersMaySpawn();
    // The engine's generator stands in for the clock-seeded one in tests that want a repeatable draw.
    void Seed(unsigned seed) { randomGen.seed(seed); }

    PickupType characterLetterPickupType, dailyLetter, doubleScoreMultiplier, jetpackPickup, jumpBooster,
        magnetBooster, mysteryBox, saveMeToken, mysteryPowerup;
    // The nine rows in the order that breaks ties and orders the children.
    std::array<PickupType*, 9> pickups;
    // Extra diagnostics of the draw (the row chosen); off in every build.
    static constexpr bool TEMP_WILL_SHOW_EXTRA_LOG_MESSAGES = false;
    float spawnGamePositionZ = 2000.0f;
    float spawnSpacing = 2400.0f;
    bool isWeekendDebugOn = false;

  private:
    SpawnPointManager();
    void RefreshEventWeights();

    std::mt19937 randomGen;
};

class SpawnPoint : public NORVAK::Velmor::Level::Selector {
  public:
    SpawnPoint() = default;
    SpawnPoint(const SpawnPoint& o);
    void remapReferences(const eng::CloneMap& m) override;

    void PerformSelection(std::vector<eng::Node*>& objectsToVisit) override;

    eng::Node* characterLetter = nullptr;
    eng::Node* dailyLetter = nullptr;
    eng::Node* doubleScoreMultiplier = nullptr;
    eng::Node* jetpackPickup = nullptr;
    eng::Node* jumpBooster = nullptr;
    eng::Node* magnetBooster = nullptr;
    eng::Node* mysteryBox = nullptr;
    eng::Node* saveMeToken = nullptr;
    eng::Node* mysteryPowerup = nullptr;
};

class SpawnPointDock : public SpawnPoint {
  public:
    SpawnPointDock() = default;
    SpawnPointDock(const SpawnPointDock& o) : SpawnPoint(o) {}
};

// The weekly-hunt egg: its own window rule, one shared clock for every egg spawn point.
class SpawnPointEgg : public NORVAK::Velmor::Level::Selector {
  public:
    static constexpr float SPAWN_MINIMUM_TIME = 5.0f;
    static constexpr float SPAWN_MAXIMUM_TIME = 240.0f;
    static constexpr float SPAWN_PROBABILTY = 0.06f;
    // Elapsed game time of the last egg; 0 at application start, never reset.
    static inline float lastSpawn = 0.0f;

    SpawnPointEgg() = default;
    SpawnPointEgg(const SpawnPointEgg& o) : Selector(o), easterEgg(o.easterEgg) {}
    void remapReferences(const eng::CloneMap& m) override { easterEgg = m.map(easterEgg); }
    void PerformSelection(std::vector<eng::Node*>& objectsToVisit) override;

    eng::Node* easterEgg = nullptr;
};

class SpawnPointObject : public eng::Script {
  public:
    SpawnPointObject() = default;
    SpawnPointObject(const SpawnPointObject& o) : eng::Script(o), probabilityWeight(o.probabilityWeight) {}
    float probabilityWeight = 1.0f;
};

// A diagnostic tally of what spawned, by name; not connected to the spawn points.
class SpawnedObjects {
  public:
    static inline int dailyLetterCounter = 0, doubleScoreMultiplierCounter = 0, jetpackPickupCounter = 0,
                      jumpBoosterCounter = 0, magnetBoosterCounter = 0, mysteryBoxCounter = 0,
                      saveMeTokenCounter = 0, huntTokenCounter = 0, coinCounter = 0, pogoCounter = 0,
                      superMysteryBoxCounter = 0, others = 0, metersCounter = 0, total = 0;
    static inline double startTime = 0, endTime = 0;
    static void countUP(const std::string& powerUp);
    static void startPowerUpCount();
    static void endPowerUpCount();
    static void printInConsole();
    static void resetCounter();
};
