/*
 * Registers framework components and enumerations with the engine's TypeRegistry, each under a
 * text name, and lists the fields exposed for a component. The body of Register runs once per
 * process; later calls return at the flag. The names are separate string literals, so renaming a
 * C++ class does not change the name it is registered under. A new component field stays unknown
 * to the registry until it is added to the matching list here.
 */
#include "framework/core/FrameworkTypes.h"

#include "engine/core/TypeRegistry.h"
#include "framework/builders/StackablePrefabBuilderComponent.h"
#include "framework/builders/StackablePrefabData.h"
#include "framework/components/DeselectMeComponent.h"
#include "framework/components/HRecycler.h"
#include "framework/components/InstantiatePrefabComponent.h"
#include "framework/components/ResetValuesOnDisable.h"
#include "framework/components/SetActiveComponent.h"
#include "framework/components/TimeDelays.h"
#include "framework/components/ValueResetters.h"
#include "framework/pools/PreRuntimePoolItem.h"

namespace NORVAK::Common {

void FrameworkTypes::Register() {
    static bool done = false;
    if (done) return;
    // Set before the work, so even a nested call would return at once.
    done = true;
    using Components::StackablePrefabBuilderComponent;
    using Data::StackableBuildDirection;
    using eng::TypeRegistry;
    // These texts match the ones ToString gives in StackablePrefabData.h; a new direction has to
    // be added in both places.
    TypeRegistry::addEnum<StackableBuildDirection>(
        "StackableBuildDirection",
        {{"ZOnly", StackableBuildDirection::ZOnly}, {"YDownToFloor", StackableBuildDirection::YDownToFloor}});
    // One field covers the whole record, since StackablePrefabData lists its own two members
    // through ENG_RECORD.
    TypeRegistry::add<StackablePrefabBuilderComponent>(
        "StackablePrefabBuilderComponent",
        {ENG_FIELD(StackablePrefabBuilderComponent, _stackablePrefabData)});
    // Registered by name alone, with no fields listed.
    TypeRegistry::add<Components::DeselectMeComponent>("DeselectMeComponent");

    using Tovrik::ResetValuesOnDisable;
    using Tovrik::SpaceType;
    TypeRegistry::addEnum<SpaceType>("SpaceType", {{"World", SpaceType::World}, {"Local", SpaceType::Local}});
    // _valueResetters is left out, because start builds it from these two settings.
    TypeRegistry::add<ResetValuesOnDisable>("ResetValuesOnDisable",
                                            {ENG_FIELD(ResetValuesOnDisable, _positionSpaceType),
                                             ENG_FIELD(ResetValuesOnDisable, _rotationSpaceType)});
    using Tovrik::RandomTimeDelay;
    TypeRegistry::add<RandomTimeDelay>("RandomTimeDelay", {ENG_FIELD(RandomTimeDelay, _maxTimeDelay),
                                                           ENG_FIELD(RandomTimeDelay, _minTimeDelay)});

    // The running count _time is not listed; onEnable sets it to zero.
    TypeRegistry::add<HRecycler>("HRecycler",
                                 {ENG_FIELD(HRecycler, _duration), ENG_FIELD(HRecycler, _isPoolObject),
                                  ENG_FIELD(HRecycler, _isEnablerObject), ENG_FIELD(HRecycler, _particles)});
    using Components::InstantiatePrefabComponent;
    // _prefabInstance stays unlisted, being filled by InstantiatePrefab at run time.
    TypeRegistry::add<InstantiatePrefabComponent>(
        "InstantiatePrefabComponent",
        {ENG_FIELD(InstantiatePrefabComponent, _parent), ENG_FIELD(InstantiatePrefabComponent, _prefab),
         ENG_FIELD(InstantiatePrefabComponent, _prefabLocalPosition),
         ENG_FIELD(InstantiatePrefabComponent, _willInstantiateOnWakeUp)});
    using Components::SetActiveComponent;
    // Names the two values that _toggleActiveTiming of SetActiveComponent can hold.
    TypeRegistry::addEnum<Components::Timing>(
        "Timing", {{"WakeUp", Components::Timing::WakeUp}, {"Start", Components::Timing::Start}});
    TypeRegistry::add<SetActiveComponent>("SetActiveComponent",
                                          {ENG_FIELD(SetActiveComponent, _toggleActiveValue),
                                           ENG_FIELD(SetActiveComponent, _toggleActiveTiming)});

    using NORVAK::Components::Utilities::PreRuntimePoolItem;
    // This type lives in NORVAK::Components::Utilities, not under NORVAK::Common, hence the full
    // name in the using line.
    TypeRegistry::add<PreRuntimePoolItem>(
        "PreRuntimePoolItem",
        {ENG_FIELD(PreRuntimePoolItem, poolName), ENG_FIELD(PreRuntimePoolItem, prefabName),
         ENG_FIELD(PreRuntimePoolItem, despawnOnStart), ENG_FIELD(PreRuntimePoolItem, doNotReparent)});
}

}  // namespace NORVAK::Common
