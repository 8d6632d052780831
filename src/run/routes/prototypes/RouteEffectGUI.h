#pragma once
// The optional feed of route effects to screen-side listeners (gear steps, the tally screen). A
// subject offers six events; a listener is handed a subject and lets go of it again. Nothing in the
// run provides a subject yet: listeners work without one.
//
// Ownership: the subject owns its events and must outlive the listeners' subscriptions, which they
// hold as scoped connections.
#include "engine/core/Event.h"

namespace NORVAK::Velmor::Routes::Prototypes {

class IRouteEffectGUISubject {
  public:
    virtual ~IRouteEffectGUISubject() = default;
    virtual eng::Event<>& OnCharacterEntryStarted() = 0;
    virtual eng::Event<>& OnEnteredSkatePark() = 0;
    virtual eng::Event<>& OnEnteredTallyScreen() = 0;
    virtual eng::Event<>& OnExitedSkatePark() = 0;
    virtual eng::Event<int>& OnGearChanged() = 0;
    virtual eng::Event<int>& OnTokenChanged() = 0;
};

class IRouteEffectGUIListener {
  public:
    virtual ~IRouteEffectGUIListener() = default;
    virtual void Initialize(IRouteEffectGUISubject& subject) = 0;
    virtual void DeInitialize() = 0;
};

}  // namespace NORVAK::Velmor::Routes::Prototypes
