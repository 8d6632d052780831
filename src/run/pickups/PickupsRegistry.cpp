/*
 * Enters the pickup and coin scripts into the engine's type registry, each under a string name
 * together with the fields and enum values that data may set. One function does all of it, behind
 * a static flag that makes repeat calls return at once. Geometry types are registered first, and
 * the closing call passes on to the registration of the second pickup system. The strings act as
 * keys for templates, so changing one orphans data that still uses the old spelling, even when the
 * C++ name stays the same.
 */
#include "run/pickups/PickupsRegistry.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "events/activities/ActivityPickups.h"
#include "events/collection/CollectItemPickup.h"
#include "events/collection/GatherExchangePickup.h"
#include "events/collection/PickupActivityItem.h"
#include "events/collection/PickupCollectModel.h"
#include "events/collection/PickupHongBao.h"
#include "events/collection/PickupMoonCake.h"
#include "events/collection/PickupRorizDebris.h"
#include "events/collection/PickupYuanBao.h"
#include "events/festival/LuckyHolidayPickup.h"
#include "run/environment/geometry/GeometryTypes.h"
#include "run/pickups/EventPickups.h"
#include "run/pickups/LetterPickups.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupManager.h"
#include "run/pickups/PickupRotate.h"
#include "run/pickups/PickupTypes.h"
#include "run/pickups/PowerupPickups.h"
#include "run/pickups/SpawnPointManager.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinCurve.h"
#include "run/pickups/coins/CoinLayouts.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/pickups/coins/CoinPool.h"
#include "run/pickups/refactored/PickupSystemRegistry.h"
#include "run/rendering/CharacterPickupParticles.h"
#include "run/routes/placeholders/Placeholder.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Pickups {

namespace {
// Builds the nine node slots shared by spawn points, described as fields of T. T must be
// SpawnPoint or a class derived from it, because the cast below turns a pointer to a SpawnPoint
// member into a pointer to a T member, and that conversion exists only from base to derived.
template <typename T>
std::vector<eng::FieldInfo> SpawnPointFields() {
    std::vector<eng::FieldInfo> f;
    // The pairs form one initializer list, so they must all deduce to the same type: a C string
    // and a pointer to an eng::Node* member. Names of different lengths are no problem, as they
    // decay to const char*. A slot of any other type cannot join this list and has to be added to
    // f separately.
    for (auto [name, member] : {std::pair{"characterLetter", &SpawnPoint::characterLetter},
                                std::pair{"dailyLetter", &SpawnPoint::dailyLetter},
                                std::pair{"doubleScoreMultiplier", &SpawnPoint::doubleScoreMultiplier},
                                std::pair{"jetpackPickup", &SpawnPoint::jetpackPickup},
                                std::pair{"jumpBooster", &SpawnPoint::jumpBooster},
                                std::pair{"magnetBooster", &SpawnPoint::magnetBooster},
                                std::pair{"mysteryBox", &SpawnPoint::mysteryBox},
                                std::pair{"saveMeToken", &SpawnPoint::saveMeToken},
                                std::pair{"mysteryPowerup", &SpawnPoint::mysteryPowerup}})
        f.push_back(eng::field<T, eng::Node*>(name, static_cast<eng::Node * T::*>(member)));
    return f;
}
}  // namespace

// Runs its body on the first call only. A second call finds done already true and leaves before
// touching the registry, so callers need not coordinate who comes first. The flag is a plain bool
// without a lock, which means that calls must not overlap on different threads.
void RegisterPickupTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work rather than after it, so that a nested call, should one of the
    // registration functions called below lead back here, returns instead of recursing.
    done = true;
    using eng::TypeRegistry;
    using namespace NORVAK::Velmor::Coins;
    // Coin curves name a curve parent and its points.
    NORVAK::Velmor::Level::GeometryTypes::Register();

    // Only the difficulty is exposed. The track object pointer and the registered flag are run
    // state, and the component's copy constructor likewise carries over nothing but the
    // difficulty.
    TypeRegistry::add<PickupsMigration2014Component>(
        "PickupsMigration2014Component",
        {ENG_FIELD(PickupsMigration2014Component, _defaultSpawnPointDifficulty)});
    // The marker has no data of its own, so the name is enough: its presence on a node and its
    // awake() do the work.
    TypeRegistry::add<PickupsMigration2015Component>("PickupsMigration2015Component");
    // The same two names also stand in the EnumTraits list in PickupTypes.h. The lists are
    // independent, so a new difficulty must be added to both.
    TypeRegistry::addEnum<SpawnPointDifficulty>(
        "SpawnPointDifficulty",
        {{"Easy", SpawnPointDifficulty::Easy}, {"Medium", SpawnPointDifficulty::Medium}});
    TypeRegistry::add<PickupRotate>(
        "PickupRotate", {ENG_FIELD(PickupRotate, _target), ENG_FIELD(PickupRotate, _speed),
                         ENG_FIELD(PickupRotate, _rotatePhase), ENG_FIELD(PickupRotate, _isCoin)});
    TypeRegistry::add<Glow>("Glow", {ENG_FIELD(Glow, _isDebugGlowEnabled)});
    // CanBeSpawned is listed separately for Pickup and PickupEvent, since each descriptor is bound
    // to the class named in it.
    TypeRegistry::add<Pickup>("Pickup", {ENG_FIELD(Pickup, CanBeSpawned)});
    TypeRegistry::add<PickupEvent>("PickupEvent", {ENG_FIELD(PickupEvent, CanBeSpawned)});
    TypeRegistry::add<PickupDefault>(
        "PickupDefault", {ENG_FIELD(PickupDefault, meshRenderer), ENG_FIELD(PickupDefault, glow),
                          ENG_FIELD(PickupDefault, rings), ENG_FIELD(PickupDefault, ShouldSpawnParticles)});
    TypeRegistry::add<PickupController>(
        "PickupController",
        {ENG_FIELD(PickupController, meshRenderer), ENG_FIELD(PickupController, meshRenderer2),
         ENG_FIELD(PickupController, glow), ENG_FIELD(PickupController, ShouldSpawnParticles)});

    // This and the eight reward components after it are added by name alone. Their armed flag,
    // game pointer and subscriptions are filled in at run time by awake() and OnActivate(), so
    // there is nothing for a template to set. What a template must supply instead is a sibling
    // Pickup, without which the reward is never triggered.
    TypeRegistry::add<CoinMagnetPickup>("CoinMagnetPickup");
    TypeRegistry::add<JetpackPickup>("JetpackPickup");
    TypeRegistry::add<SuperSneakersPickup>("SuperSneakersPickup");
    TypeRegistry::add<DoubleScoreMultiplierPickup>("DoubleScoreMultiplierPickup");
    TypeRegistry::add<PogoStickPickup>("PogoStickPickup");
    TypeRegistry::add<MysteryBoxPickup>("MysteryBoxPickup");
    TypeRegistry::add<MysteryPowerupPickup>("MysteryPowerupPickup");
    TypeRegistry::add<SuperMysteryBoxPickup>("SuperMysteryBoxPickup");
    TypeRegistry::add<SaveMeTokenPickup>("SaveMeTokenPickup");
    // Not the same class as SuperMysteryBoxPickup above. The two strings differ only in word
    // order, so a mix-up in a template selects the other script without any spelling error to
    // notice.
    TypeRegistry::add<PickupSuperMysteryBox>("PickupSuperMysteryBox");
    TypeRegistry::add<PickupVideoMysteryBox>("PickupVideoMysteryBox");
    TypeRegistry::add<PickupHeartModel>("PickupHeartModel");
    TypeRegistry::add<PickupHuntToken>(
        "PickupHuntToken", {ENG_FIELD(PickupHuntToken, _collider), ENG_FIELD(PickupHuntToken, _meshRenderer),
                            ENG_FIELD(PickupHuntToken, _glow)});

    // Both letter pickups spell the member shouldSpawnParticles, while PickupDefault and
    // PickupController spell it with a capital S. Field names are case-sensitive in C++, so a
    // descriptor copied from one group to the other does not compile.
    TypeRegistry::add<DailyLetterPickup>(
        "DailyLetterPickup",
        {ENG_FIELD(DailyLetterPickup, model), ENG_FIELD(DailyLetterPickup, shouldSpawnParticles)});
    TypeRegistry::add<CharacterLetterPickup>(
        "CharacterLetterPickup",
        {ENG_FIELD(CharacterLetterPickup, model), ENG_FIELD(CharacterLetterPickup, shouldSpawnParticles)});

    // SpawnPoint and SpawnPointDock get equal field names from one helper, but separate
    // descriptors typed for each class. A slot added to the helper therefore appears on both.
    TypeRegistry::add<SpawnPoint>("SpawnPoint", SpawnPointFields<SpawnPoint>());
    TypeRegistry::add<SpawnPointDock>("SpawnPointDock", SpawnPointFields<SpawnPointDock>());
    // The egg and object spawn points list just their own field; the nine shared slots are not
    // described for them.
    TypeRegistry::add<SpawnPointEgg>("SpawnPointEgg", {ENG_FIELD(SpawnPointEgg, easterEgg)});
    TypeRegistry::add<SpawnPointObject>("SpawnPointObject", {ENG_FIELD(SpawnPointObject, probabilityWeight)});

    using K = SpawnSetup::SpawnPrefabType;
    // The enum is nested in SpawnSetup but is registered under its short name. Another nested enum
    // called SpawnPrefabType would need a different string to be told apart. Strings match the
    // enumerators letter for letter, including the underscores, as in GatherExchange_Cake.
    TypeRegistry::addEnum<K>("SpawnPrefabType", {{"HuntToken", K::HuntToken},
                                                 {"SuperMysteryBox", K::SuperMysteryBox},
                                                 {"YuanBao", K::YuanBao},
                                                 {"HongBao", K::HongBao},
                                                 {"HeartModel", K::HeartModel},
                                                 {"MoonCake", K::MoonCake},
                                                 {"GreatWall", K::GreatWall},
                                                 {"Candy", K::Candy},
                                                 {"CollectModel1", K::CollectModel1},
                                                 {"CollectModel2", K::CollectModel2},
                                                 {"CollectModel3", K::CollectModel3},
                                                 {"CollectModel4", K::CollectModel4},
                                                 {"ACollect", K::ACollect},
                                                 {"RorizDebris", K::RorizDebris},
                                                 {"LuckyHoliday_JiangBingRen", K::LuckyHoliday_JiangBingRen},
                                                 {"VideoMysteryBox", K::VideoMysteryBox},
                                                 {"GoldBox", K::GoldBox},
                                                 {"GatherExchange_Cake", K::GatherExchange_Cake},
                                                 {"CollectItem", K::CollectItem},
                                                 {"None", K::None}});
    // spawnSetups is the manager's link to data, and the prefab type enum is entered just before
    // it.
    TypeRegistry::add<PickupManager>(
        "PickupManager", {ENG_FIELD(PickupManager, spawnSetups), ENG_FIELD(PickupManager, _minSpawnDistance),
                          ENG_FIELD(PickupManager, _debug)});
    TypeRegistry::add<PickupPoint>("PickupPoint");

    // CoinEFX and coinEffect, like PowerUpEFX and powerupEffect, are distinct members despite the
    // similar names, so each needs its own entry.
    TypeRegistry::add<CharacterPickupParticles>(
        "CharacterPickupParticles",
        {ENG_FIELD(CharacterPickupParticles, CoinEFX), ENG_FIELD(CharacterPickupParticles, PowerUpEFX),
         ENG_FIELD(CharacterPickupParticles, CoinPickup), ENG_FIELD(CharacterPickupParticles, PowerUpPickup),
         ENG_FIELD(CharacterPickupParticles, compressCurve), ENG_FIELD(CharacterPickupParticles, coinEffect),
         ENG_FIELD(CharacterPickupParticles, powerupEffect)});

    TypeRegistry::add<Coin>(
        "Coin", {ENG_FIELD(Coin, _trackObject), ENG_FIELD(Coin, _coinRenderer), ENG_FIELD(Coin, _collider),
                 ENG_FIELD(Coin, _pickupRotate), ENG_FIELD(Coin, glow)});
    TypeRegistry::add<CoinRenderer>("CoinRenderer",
                                    {ENG_FIELD(CoinRenderer, _renderer), ENG_FIELD(CoinRenderer, _glow)});
    // The two QA_ switches are ordinary fields here, so data can set them just like the coin
    // prefab.
    TypeRegistry::add<CoinManager>(
        "CoinManager", {ENG_FIELD(CoinManager, _coinPrefab), ENG_FIELD(CoinManager, QA_SpawnNewDynamicCoins),
                        ENG_FIELD(CoinManager, QA_SpawnOldDynamicCoins)});
    TypeRegistry::add<CoinPool>("CoinPool", {ENG_FIELD(CoinPool, coinPrefab), ENG_FIELD(CoinPool, numPrepool),
                                             ENG_FIELD(CoinPool, numDeletedPerCleanup),
                                             ENG_FIELD(CoinPool, cleanupIntervalInSeconds)});
    // Both of CoinCurve's nested enums go in under short names, ahead of the class itself, which
    // is registered further down.
    TypeRegistry::addEnum<CoinCurve::ScaleMode>("ScaleMode",
                                                {{"NoScale", CoinCurve::ScaleMode::NoScale},
                                                 {"PreserveSpacing", CoinCurve::ScaleMode::PreserveSpacing},
                                                 {"ScaleSpacing", CoinCurve::ScaleMode::ScaleSpacing}});
    TypeRegistry::addEnum<CoinCurve::CoinSpaceMode>("CoinSpaceMode",
                                                    {{"NonStraight", CoinCurve::CoinSpaceMode::NonStraight},
                                                     {"Straight", CoinCurve::CoinSpaceMode::Straight}});
    TypeRegistry::add<CollectItemPickup>("CollectItemPickup", {ENG_FIELD(CollectItemPickup, ItemId)});
    // These event pickups carry no fields for data to set, so a template picks one by script name
    // alone.
    TypeRegistry::add<PickupYuanBao>("PickupYuanBao");
    TypeRegistry::add<PickupGreatWall>("PickupGreatWall");
    TypeRegistry::add<PickupGoldBox>("PickupGoldBox");
    TypeRegistry::add<PickupHongBao>("PickupHongBao");
    TypeRegistry::add<PickupActivityItem>("PickupActivityItem");
    TypeRegistry::add<PickupRorizDebris>("PickupRorizDebris");
    TypeRegistry::add<PickupMoonCake>("PickupMoonCake");
    TypeRegistry::add<LuckyHolidayPickup>("LuckyHolidayPickup");
    TypeRegistry::add<GatherExchangePickup>("GatherExchangePickup");
    // CollectModel1 to CollectModel4 and None also occur as strings in SpawnPrefabType. They are
    // separate enums told apart by their type, so a fifth model would need an entry in each.
    TypeRegistry::addEnum<CollectActivityType>("CollectActivityType",
                                               {{"CollectModel1", CollectActivityType::CollectModel1},
                                                {"CollectModel2", CollectActivityType::CollectModel2},
                                                {"CollectModel3", CollectActivityType::CollectModel3},
                                                {"CollectModel4", CollectActivityType::CollectModel4},
                                                {"None", CollectActivityType::None}});
    TypeRegistry::add<PickupCollectModel>("PickupCollectModel",
                                          {ENG_FIELD(PickupCollectModel, collectModelType)});
    // The curve parent in this list is the reason for registering the geometry types at the top of
    // the function.
    TypeRegistry::add<CoinCurve>(
        "CoinCurve",
        {ENG_FIELD(CoinCurve, _curveParent), ENG_FIELD(CoinCurve, _scaleMode),
         ENG_FIELD(CoinCurve, _spacingMode), ENG_FIELD(CoinCurve, _curveOffset),
         ENG_FIELD(CoinCurve, _coinIndexToSkip), ENG_FIELD(CoinCurve, _redistributeAlongCurveOnSpeedChange),
         ENG_FIELD(CoinCurve, _debugIsMovingTrain)});
    TypeRegistry::add<MovingCoinPlacer>("MovingCoinPlacer", {ENG_FIELD(MovingCoinPlacer, _coinCurve),
                                                             ENG_FIELD(MovingCoinPlacer, _placeholder)});
    TypeRegistry::add<CoinPlaceholder>("CoinPlaceholder");
    TypeRegistry::add<CoinLine>("CoinLine", {ENG_FIELD(CoinLine, length), ENG_FIELD(CoinLine, coinSpacing)});
    TypeRegistry::add<CoinJumpCurve>(
        "CoinJumpCurve", {ENG_FIELD(CoinJumpCurve, speed), ENG_FIELD(CoinJumpCurve, curveOffset),
                          ENG_FIELD(CoinJumpCurve, coinSpacing), ENG_FIELD(CoinJumpCurve, beginRatio),
                          ENG_FIELD(CoinJumpCurve, endRatio), ENG_FIELD(CoinJumpCurve, superSneakers)});
    TypeRegistry::add<PogostickCoinsManager>("PogostickCoinsManager");
    TypeRegistry::add<InAirCoinsManager>(
        "InAirCoinsManager",
        {ENG_FIELD(InAirCoinsManager, stayInTrackDistance), ENG_FIELD(InAirCoinsManager, coinDistance)});
    TypeRegistry::add<MovingCoin>("MovingCoin", {ENG_FIELD(MovingCoin, speed)});
    // Called whichever pickup system is active: registration makes no version test. The choice
    // falls later, when a component wakes and asks PickupsMigration. Being inside the guarded
    // body, this call too happens once at most from here.
    RegisterPickupSystem2Types();
}

}  // namespace NORVAK::Velmor::Pickups
