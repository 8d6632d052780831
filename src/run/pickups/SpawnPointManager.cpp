/*
 * Decides which pickup, if any, each spawn point shows, and keeps a separate tally for
 * diagnostics. A spawn point hands itself to the single shared manager, which refreshes the event
 * weights, draws one kind by weight and then goes through the point's nine children. The limits
 * that space pickups out live in the manager, so a choice at one point affects the points visited
 * after it, and Restart must clear them for a new run. Egg points bypass that draw and use their
 * own shared timer, while the tally is fed by name and cleared after printing.
 */
#include "run/pickups/SpawnPointManager.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>

#include "data/store/Globals.h"
#include "engine/math/Rng.h"
#include "events/collection/WeeklyHuntManager.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/analytics/SDebug.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/Upgrades.h"
#include "run/control/Game.h"
#include "run/pickups/PickupTypes.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Velmor::Level::GamePositionRoot;
using NORVAK::Velmor::Pickups::PickupsMigration;

namespace {
// Converts the table's metres to the units of game z: 250 m become 2000.
constexpr float kUnitsPerMeter = 8.0f;
const Upgrade& Row(PowerupType t) {
    return Upgrades::upgrades[t];
}
}  // namespace

// The local static delays construction to the first call, so the constructor reads the upgrade
// table then and not during static initialisation.
SpawnPointManager& SpawnPointManager::Instance() {
    static SpawnPointManager m;
    return m;
}

// The array holds pointers to this object's own rows, so a copied manager would still draw from
// the original's rows. The array order is also the order in which the draw adds up the weights.
SpawnPointManager::SpawnPointManager()
    : pickups{&characterLetterPickupType,
              &dailyLetter,
              &doubleScoreMultiplier,
              &jetpackPickup,
              &jumpBooster,
              &magnetBooster,
              &saveMeToken,
              &mysteryBox,
              &mysteryPowerup},
      // Drawn from the engine's shared generator (seeded from the system), so a seeded run draws the
      // same pickups.
      randomGen(eng::Rng::global().next()) {
    // Fills one row from its table entry. The child is passed as a pointer to member, so the same
    // lambda serves all nine kinds and the row later reads that field from whichever spawn point
    // it is given.
    auto row = [](PickupType& r, PowerupType t, eng::Node* SpawnPoint::*child) {
        r.spawnProbability = Row(t).spawnProbability;
        r.spawnDistanceMin = static_cast<float>(Row(t).minimumMeters) * kUnitsPerMeter;
        r.ExtractGameObject = [child](const SpawnPoint& p) { return p.*child; };
    };
    // For character letters, daily letters and the mystery power-up the weight set here is
    // replaced before each draw by RefreshEventWeights; their minimum distance stays as set here.
    row(characterLetterPickupType, PowerupType::characterLetter, &SpawnPoint::characterLetter);
    row(dailyLetter, PowerupType::letters, &SpawnPoint::dailyLetter);
    row(doubleScoreMultiplier, PowerupType::doubleMultiplier, &SpawnPoint::doubleScoreMultiplier);
    row(jetpackPickup, PowerupType::jetpack, &SpawnPoint::jetpackPickup);
    row(jumpBooster, PowerupType::supersneakers, &SpawnPoint::jumpBooster);
    row(magnetBooster, PowerupType::coinmagnet, &SpawnPoint::magnetBooster);
    row(mysteryBox, PowerupType::mysterybox, &SpawnPoint::mysteryBox);
    row(saveMeToken, PowerupType::saveMeToken, &SpawnPoint::saveMeToken);
    row(mysteryPowerup, PowerupType::mysteryPowerup, &SpawnPoint::mysteryPowerup);
}

void SpawnPointManager::Restart() {
    spawnGamePositionZ = static_cast<float>(Upgrades::UPGRADE_FIRST_SPAWN_METERS) * kUnitsPerMeter;
    spawnSpacing = static_cast<float>(Upgrades::UPGRADE_SPAWN_SPACING_METERS) * kUnitsPerMeter;
    // The lowest float lies below any real position, so each kind is free again. Without this,
    // limits from a long run would block kinds far into the next one. The weights are left alone.
    for (PickupType* r : pickups) r->spawnGamePositionZ = std::numeric_limits<float>::lowest();
}

// Takes the weight from the table again for a normal run and sets 0 for other run types, which
// keeps the kind out of the draw. Without a Game the weight stays as it was. A debug weight set
// earlier is overwritten.
void SpawnPointManager::SetCanSpawnMysteryBox() {
    Game* g = Game::Instance();
    if (g == nullptr) return;
    mysteryBox.spawnProbability =
        g->type_ == GameType::Normal ? Row(PowerupType::mysterybox).spawnProbability : 0;
}

// Works the other way round from the mystery box: only a PVP run removes the jetpack, and every
// other run type gets the table weight.
void SpawnPointManager::SetJetPackProbability() {
    Game* g = Game::Instance();
    if (g == nullptr) return;
    jetpackPickup.spawnProbability =
        g->type_ == GameType::PVP ? 0 : Row(PowerupType::jetpack).spawnProbability;
}

bool SpawnPointManager::CharacterLettersMaySpawn() {
    // The build switch is tested first, so with it set no event manager is asked.
    if (Globals::DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER) return true;
    CharacterNameEventManager* m =
        TGEventsManagerController::instance().GetActiveEventManagerOfType<CharacterNameEventManager>(
            TGEventType::CharacterName);
    return m != nullptr && m->ShouldSpawnLetters();
}

// Runs before every selection, so an event that starts or ends during a run takes effect at the
// next spawn point. A weight of 0 is how a kind is switched off, since the draw skips it.
void SpawnPointManager::RefreshEventWeights() {
    if (CharacterLettersMaySpawn()) {
        if (characterLetterPickupType.spawnProbability != Upgrades::SPAWNRATE_FOR_CHARACTER_LETTERS)
            characterLetterPickupType.spawnProbability = Upgrades::SPAWNRATE_FOR_CHARACTER_LETTERS;
        // The debug weight is applied after the normal one so that it wins, but only while letters
        // may spawn at all.
        if (isWeekendDebugOn)
            characterLetterPickupType.spawnProbability = Upgrades::DEBUG_SPAWNRATE_FOR_CHARACTER_LETTERS;
    } else {
        characterLetterPickupType.spawnProbability = 0;
    }
    PlayerInfoMissions& missions = PlayerInfo::Instance().Missions();
    // Zero means there is no letter to offer, and it is tested before the time left so that the
    // message about expired time is not logged in that case.
    if (missions.GetNewDailyLetter() == 0) {
        dailyLetter.spawnProbability = 0;
    } else if (missions.dailyWordTimeLeft().TotalSeconds() <= 0.0) {
        // Logged only while the weight is still non-zero, so the message appears once when the
        // time runs out and not at every spawn point.
        if (dailyLetter.spawnProbability != 0) SDebug::Log("time ran out sorry, no more letters for you");
        dailyLetter.spawnProbability = 0;
    } else {
        dailyLetter.spawnProbability = Upgrades::SPAWNRATE_FOR_LETTERS;
    }
    mysteryPowerup.spawnProbability =
        TGEventsManagerController::instance().GetActiveEventManager(TGEventType::MysteryPowerup)
            ? Upgrades::SPAWNRATE_FOR_MYSTERYPOWERUP
            : 0;
}

// Chooses at most one kind, then applies the choice to the children. The weights are refreshed
// even when the point is too close to the last pickup, but the draw itself is skipped then and
// every child is switched off.
void SpawnPointManager::PerformSelection(SpawnPoint& spawnPoint, std::vector<eng::Node*>& objectsToVisit) {
    const float z = GamePositionRoot::Get().GetGamePosition(spawnPoint.node()).z;
    RefreshEventWeights();
    PickupType* chosen = nullptr;
    if (z > spawnGamePositionZ) {
        // Running totals of the candidates, in row order; the sum stays below 2^31 (the daily
        // letter's weight dwarfs the others together but leaves room).
        std::array<PickupType*, 9> candidates{};
        std::array<long long, 9> totals{};
        int n = 0;
        long long total = 0;
        for (PickupType* r : pickups) {
            // Both limits are strict: a point exactly on a limit gets nothing. Leaving out zero
            // weights keeps the running totals strictly rising.
            if (r->spawnGamePositionZ < z && r->spawnProbability > 0) {
                total += r->spawnProbability;
                candidates[static_cast<std::size_t>(n)] = r;
                totals[static_cast<std::size_t>(n)] = total;
                ++n;
            }
        }
        // With no candidate the spacing does not move, so the very next spawn point may try again.
        if (n > 0) {
            // Both ends of the range are included. With weights 30 and 50 the totals are 30 and
            // 80: a draw of 0 to 30 takes the first kind and 31 to 80 the second. No draw exceeds
            // the last total, so the loop always finds a kind.
            std::uniform_int_distribution<long long> draw(0, total);
            const long long r = draw(randomGen);
            for (int i = 0; i < n; ++i)
                if (totals[static_cast<std::size_t>(i)] >= r) {
                    chosen = candidates[static_cast<std::size_t>(i)];
                    break;
                }
            if (chosen) {
                if constexpr (TEMP_WILL_SHOW_EXTRA_LOG_MESSAGES)
                    SDebug::Log("CLP: selected to spawn: min:" + std::to_string(chosen->spawnDistanceMin) +
                                " ,prob: " + std::to_string(chosen->spawnProbability));
                // Two limits move on: one for this kind and one for all kinds. At z 2500 with a
                // kind minimum of 800 and a spacing of 2400, the kind is free beyond 3300, but
                // nothing at all spawns until z passes 4900.
                chosen->spawnGamePositionZ = z + chosen->spawnDistanceMin;
                spawnGamePositionZ = z + spawnSpacing;
            }
        }
    }
    // Children are handled after the draw, in row order. The chosen one is only queued for
    // visiting, not activated here; the rest are switched off. Missing or destroyed children are
    // passed over.
    for (PickupType* r : pickups) {
        eng::Node* child = r->ExtractGameObject(spawnPoint);
        if (child == nullptr || child->isDestroyed()) continue;
        if (r == chosen) {
            // The older manager keeps only objects whose names it can convert: a misnamed child is a
            // content fault that ends the choice here.
            (void)PickupsMigration::Migration_ConvertFromPickupTypeName2014(child->name());
            objectsToVisit.push_back(child);
        } else {
            child->activate(false);
        }
    }
}

void SpawnPointManager::DebugPickUpCharacterLettersProbabilty(bool turnOn) {
    characterLetterPickupType.spawnProbability = turnOn ? Upgrades::DEBUG_SPAWNRATE_FOR_CHARACTER_LETTERS
                                                        : Row(PowerupType::characterLetter).spawnProbability;
    // The flag makes RefreshEventWeights apply the debug weight again; without it the next
    // selection would overwrite the weight set above.
    isWeekendDebugOn = turnOn;
}

// Changes weight and distance together, and turning it off restores both from the table. The run
// type is not looked at, so a later SetCanSpawnMysteryBox decides the weight afresh.
void SpawnPointManager::DebugPickUpMysteryBoxProbabilty(bool turnOn) {
    mysteryBox.spawnProbability =
        turnOn ? Upgrades::DEBUG_SPAWNRATE_FOR_MYSTERYBOX : Row(PowerupType::mysterybox).spawnProbability;
    mysteryBox.spawnDistanceMin = static_cast<float>(turnOn ? Upgrades::DEBUG_MINIMUMMETERS_FOR_MYSTERYBOX
                                                            : Row(PowerupType::mysterybox).minimumMeters) *
                                  kUnitsPerMeter;
}

// ---- SpawnPoint ---------------------------------------------------------------------------------

SpawnPoint::SpawnPoint(const SpawnPoint& o)
    : Selector(o),
      characterLetter(o.characterLetter),
      dailyLetter(o.dailyLetter),
      doubleScoreMultiplier(o.doubleScoreMultiplier),
      jetpackPickup(o.jetpackPickup),
      jumpBooster(o.jumpBooster),
      magnetBooster(o.magnetBooster),
      mysteryBox(o.mysteryBox),
      saveMeToken(o.saveMeToken),
      mysteryPowerup(o.mysteryPowerup) {}

// A child field added to the class must join this list and the copy constructor, or a cloned chunk
// would lose it or reach into its template.
void SpawnPoint::remapReferences(const eng::CloneMap& m) {
    for (eng::Node** p : {&characterLetter, &dailyLetter, &doubleScoreMultiplier, &jetpackPickup,
                          &jumpBooster, &magnetBooster, &mysteryBox, &saveMeToken, &mysteryPowerup})
        *p = m.map(*p);
}

void SpawnPoint::PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
    Selector::PerformSelection(objectsToVisit);
    SpawnPointManager::Instance().PerformSelection(*this, objectsToVisit);
}

// Shows the egg when its time window is open and a hunt period is active, and otherwise switches
// it off.
void SpawnPointEgg::PerformSelection(std::vector<eng::Node*>& objectsToVisit) {
    Selector::PerformSelection(objectsToVisit);
    Game* g = Game::Instance();
    // Without a Game the time counts as 0, which is below the minimum wait, so no egg appears.
    const float t = g ? g->ElapsedGameDuration() : 0.0f;
    // With the last egg at 100 s, nothing appears before 105 s, each visit up to 340 s has a
    // chance of 0.06, and after 340 s the window is open without a draw.
    const bool window =
        t >= lastSpawn + SPAWN_MINIMUM_TIME &&
        (t > lastSpawn + SPAWN_MAXIMUM_TIME || eng::Rng::global().value() <= SPAWN_PROBABILTY);
    if (easterEgg && window && WeeklyHuntManager::IsAnyPeriodActive()) {
        objectsToVisit.push_back(easterEgg);
        // The time moves only when an egg is queued, so a point without an egg, or one visited
        // outside a hunt, does not use up the wait.
        lastSpawn = t;
    } else if (easterEgg) {
        easterEgg->activate(false);
    }
}

// ---- SpawnedObjects -----------------------------------------------------------------------------

void SpawnedObjects::countUP(const std::string& powerUp) {
    // Names are lowercased and trimmed first, so " JetpackPickup " becomes "jetpackpickup" and
    // counts as a jetpack through the substring test.
    std::string s = powerUp;
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const auto b = s.find_first_not_of(" \t\r\n");
    const auto e = s.find_last_not_of(" \t\r\n");
    // A name of blanks alone gives npos, which substr would reject with an exception; it becomes
    // empty and counts under others.
    s = b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
    auto has = [&](const char* x) { return s.find(x) != std::string::npos; };
    if (s == "dailyletter")
        ++dailyLetterCounter;
    else if (s == "doublescoremultiplier")
        ++doubleScoreMultiplierCounter;
    else if (has("jetpack"))
        ++jetpackPickupCounter;
    else if (s == "jumpbooster")
        ++jumpBoosterCounter;
    else if (s == "magnetbooster")
        ++magnetBoosterCounter;
    else if (s == "mysterybox")
        ++mysteryBoxCounter;
    else if (s == "savemetoken")
        ++saveMeTokenCounter;
    else if (has("hunttoken"))
        ++huntTokenCounter;
    else if (s == "coin")
        ++coinCounter;
    else if (s == "meter")
        ++metersCounter;
    else if (s == "pogo")
        ++pogoCounter;
    else if (has("supermysterybox"))
        ++superMysteryBoxCounter;
    else
        ++others;
    // Daily letters, coins and metres have their own counters but stay out of the total;
    // unrecognised names are part of it.
    if (s != "dailyletter" && s != "coin" && s != "hunttoken" && s != "meter") ++total;
}

namespace {
// Only the difference of two readings is used, so the constant shift of 28800 s cancels out.
double SecondsSinceEpochPlus8() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count() - 8 * 3600.0;
}
}  // namespace

void SpawnedObjects::startPowerUpCount() {
    startTime = SecondsSinceEpochPlus8();
}
void SpawnedObjects::endPowerUpCount() {
    endTime = SecondsSinceEpochPlus8();
}

// Call endPowerUpCount first, as the duration comes from the two stored times.
void SpawnedObjects::printInConsole() {
    const std::string frame = "---------------------NUMBER OF POWER UPS SPAWNED-------------------------";
    std::string out = frame + "\n";
    // The span is rounded to whole seconds before 3 is taken off: 63.4 s prints as 60.
    out +=
        "Time (seconds): " + std::to_string(static_cast<long long>(std::nearbyint(endTime - startTime)) - 3) +
        "\n";
    auto line = [&](const char* label, int v) { out += std::string(label) + std::to_string(v) + "\n"; };
    line("Coins: ", coinCounter);
    line("Meters: ", metersCounter);
    line("Magnet: ", magnetBoosterCounter);
    line("Sneakers: ", jumpBoosterCounter);
    line("2X Score: ", doubleScoreMultiplierCounter);
    line("Letter: ", dailyLetterCounter);
    line("Jetpack: ", jetpackPickupCounter);
    line("Mystery Box: ", mysteryBoxCounter);
    line("Keys: ", saveMeTokenCounter);
    line("HuntObject: ", huntTokenCounter);
    line("PogoSticks: ", pogoCounter);
    line("SuperMysteryBox: ", superMysteryBoxCounter);
    line("Other: ", others);
    line("TOTAL_POWER_UPS: ", total);
    out += frame;
    SDebug::Log(out);
    // Clears the counters so that the next report starts from zero; the start and end times are
    // kept.
    resetCounter();
}

void SpawnedObjects::resetCounter() {
    dailyLetterCounter = doubleScoreMultiplierCounter = jetpackPickupCounter = jumpBoosterCounter = 0;
    magnetBoosterCounter = mysteryBoxCounter = saveMeTokenCounter = huntTokenCounter = coinCounter = 0;
    pogoCounter = superMysteryBoxCounter = others = metersCounter = total = 0;
}
