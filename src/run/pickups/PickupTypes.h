#pragma once
// The vocabulary both pickup systems share (pickup kinds, picker kinds, spawn point difficulty and
// height, which system is active), the conversion of the older system's pickup object names into
// pickup kinds, and the two template markers that keep the content of one system out of the other.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "framework/random/EnumUtility.h"
#include "meta/profile/PlayerInfo.h"

class TrackObject;

namespace NORVAK::Velmor::Pickups {

// Flags: a kind may be tested against a set of kinds with FlagsHelper::IsSet.
enum class PickupType : int {
    Key = 1,
    CoinMagnet = 2,
    SuperSneakers = 4,
    JetPack = 8,
    MysteryBox = 16,
    MultiplierScore2x = 32,
    MysteryPowerup = 64,
    LetterHuntCharacter = 128,
    SuperMysteryBox = 256,
    TokenHunt = 512,
    LetterHuntDaily = 1024,
    PogoStick = 2048,
};
const char* ToString(PickupType t);

enum class PickerType : int {
    Default = 1,
    LetterHuntDaily = 2,
    TokenHunt = 4,
    SuperMysteryBox = 8,
    MysteryPowerUp = 16,
    XTest = 32
};
enum class SpawnPointDifficulty : int { Easy = 1, Medium = 2 };
enum class SpawnPointHeight : int { OnGround = 1, OnTrain = 2, InSky = 4 };
enum class SpawnDistanceMinToPreviousMode : int { ResetAtSessionStart = 0, ResetAtRunStart = 1 };
enum class PickupEnabledState : int { Enabled = 0, NotEnabled = 1, SetProgrammatically = 2 };
namespace Pickers {
enum class PickerEnabledState : int { Enabled = 0, NotEnabled = 1, SetProgrammatically = 2 };
}

// Which pickup system places the pickups of a run; the profile holds the current value.
using ActivePickupSystemVersion = PlayerInfo::ActivePickupSystemVersion;

// Static answers about the active pickup system; never instantiated.
class PickupsMigration {
  public:
    PickupsMigration() = delete;
    // The profile's version is Version2014 or Version2014And2015.
    static bool Migration_IsActivePickupSystemVersion2014();
    // The newer system never places pickups.
    static bool Migration_IsActivePickupSystemVersion2015() { return false; }
    // Exact, case-sensitive name of an older pickup object; any other name throws
    // SwitchDefaultException carrying the name.
    static PickupType Migration_ConvertFromPickupTypeName2014(std::string_view name);
};

// Marker on older-system pickup templates: removes the pickup from demo-video runs.
class PickupsMigration2014Component : public eng::Script {
  public:
    PickupsMigration2014Component() = default;
    PickupsMigration2014Component(const PickupsMigration2014Component& o)
        : eng::Script(o), _defaultSpawnPointDifficulty(o._defaultSpawnPointDifficulty) {}

    SpawnPointDifficulty GetSpawnPointDifficulty() const { return _defaultSpawnPointDifficulty; }
    // The pogo-stick state's own test: the object's name, lower-cased, contains "pogo".
    bool _isThisPogostickPickup() const;
    // Diagnostics; they write nothing.
    void DebugLogBeforeDestroy(const std::string&, const eng::Node*) {}
    // The object's "/"-joined hierarchy path, a comma and its instance id.
    static std::string DebugGetGOName(const eng::Node& n);

    void awake() override;

    SpawnPointDifficulty _defaultSpawnPointDifficulty = SpawnPointDifficulty::Easy;
    TrackObject* _selfTrackObject = nullptr;
    bool _isSpawnPoint2014Registered = false;
};

// Marker on newer-system content: such content never survives loading.
class PickupsMigration2015Component : public eng::Script {
  public:
    PickupsMigration2015Component() = default;
    PickupsMigration2015Component(const PickupsMigration2015Component& o) : eng::Script(o) {}
    void awake() override;
};

}  // namespace NORVAK::Velmor::Pickups

// The value lists the flag helpers walk (SetEverything, SetNothing).
template <>
struct NORVAK::Common::Utilities::EnumTraits<NORVAK::Velmor::Pickups::PickupType> {
    using T = NORVAK::Velmor::Pickups::PickupType;
    static constexpr std::array<std::pair<T, std::string_view>, 12> entries{
        {{T::Key, "Key"},
         {T::CoinMagnet, "CoinMagnet"},
         {T::SuperSneakers, "SuperSneakers"},
         {T::JetPack, "JetPack"},
         {T::MysteryBox, "MysteryBox"},
         {T::MultiplierScore2x, "MultiplierScore2x"},
         {T::MysteryPowerup, "MysteryPowerup"},
         {T::LetterHuntCharacter, "LetterHuntCharacter"},
         {T::SuperMysteryBox, "SuperMysteryBox"},
         {T::TokenHunt, "TokenHunt"},
         {T::LetterHuntDaily, "LetterHuntDaily"},
         {T::PogoStick, "PogoStick"}}};
};
template <>
struct NORVAK::Common::Utilities::EnumTraits<NORVAK::Velmor::Pickups::SpawnPointDifficulty> {
    using T = NORVAK::Velmor::Pickups::SpawnPointDifficulty;
    static constexpr std::array<std::pair<T, std::string_view>, 2> entries{
        {{T::Easy, "Easy"}, {T::Medium, "Medium"}}};
};
template <>
struct NORVAK::Common::Utilities::EnumTraits<NORVAK::Velmor::Pickups::SpawnPointHeight> {
    using T = NORVAK::Velmor::Pickups::SpawnPointHeight;
    static constexpr std::array<std::pair<T, std::string_view>, 3> entries{
        {{T::OnGround, "OnGround"}, {T::OnTrain, "OnTrain"}, {T::InSky, "InSky"}}};
};
