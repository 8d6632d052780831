#pragma once
// The per-physics-step action list of the instant-messaging framework. Insertions and removals are
// queued and applied, in order, at the start of the next step; then every action runs in order.
// An action that throws ends that step's walk (the engine logs it).
//
// A scene singleton; the list is process-wide. Main thread only.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Script.h"

namespace Server {

class QxDirector : public eng::Script {
  public:
    using Action = std::function<void()>;
    using ActionId = std::uint32_t;

    static QxDirector* Shared() { return m_shared.get(); }

    // Queues an insertion; the id names the action for its removal.
    static ActionId UpdateAction_Insert(Action action);
    // Queues the removal of an inserted action.
    static void UpdateAction_Remove(ActionId id);
    static void ResetForTests();

    void awake() override;
    void onDestroy() override;
    void fixedUpdate() override;

  private:
    struct Entry {
        ActionId id = 0;
        Action action;
    };
    struct Op {
        bool insert = true;
        Entry entry;
    };
    static inline eng::Ref<QxDirector> m_shared;
    static std::vector<Entry>& _updateAction_Array();
    static std::vector<Op>& _updateAction_OpArr();
    static inline ActionId s_nextId = 1;
};

}  // namespace Server
