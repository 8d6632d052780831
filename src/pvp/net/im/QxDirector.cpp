/*
 * Keeps a list of callbacks and a queue of edits to it, both static, so they outlive the component
 * that steps them. Inserting and removing only append to the queue; fixedUpdate replays it and
 * then walks the list, so an edit queued by a callback cannot disturb the walk.
 */
#include "pvp/net/im/QxDirector.h"

#include <utility>

namespace Server {

std::vector<QxDirector::Entry>& QxDirector::_updateAction_Array() {
    static std::vector<Entry> list;
    return list;
}

std::vector<QxDirector::Op>& QxDirector::_updateAction_OpArr() {
    static std::vector<Op> ops;
    return ops;
}

QxDirector::ActionId QxDirector::UpdateAction_Insert(Action action) {
    const ActionId id = s_nextId++;
    _updateAction_OpArr().push_back(Op{true, Entry{id, std::move(action)}});
    return id;
}

void QxDirector::UpdateAction_Remove(ActionId id) {
    _updateAction_OpArr().push_back(Op{false, Entry{id, {}}});
}

// The id counter runs on, so an id from before the reset cannot match an action inserted after it.
void QxDirector::ResetForTests() {
    _updateAction_Array().clear();
    _updateAction_OpArr().clear();
}

void QxDirector::awake() {
    m_shared = eng::Ref<QxDirector>(this);
}

void QxDirector::onDestroy() {
    if (m_shared.get() == this) m_shared.reset();
}

void QxDirector::fixedUpdate() {
    auto& list = _updateAction_Array();
    auto& ops = _updateAction_OpArr();
    if (!ops.empty()) {
        // Replay keeps the queued order: insert 7 followed by remove 7 within one step means that
        // action 7 never runs. Removing an unknown id does nothing.
        for (Op& op : ops) {
            if (op.insert) {
                list.push_back(std::move(op.entry));
                continue;
            }
            for (auto it = list.begin(); it != list.end(); ++it)
                if (it->id == op.entry.id) {
                    list.erase(it);
                    break;
                }
        }
        ops.clear();
    }
    // By index: an action may queue more operations, which wait for the next step.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].action) list[i].action();
}

}  // namespace Server
