#include "pvp/net/im/QxLocalCoroutine.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Server {

QxLocalCoroutine::QxLocalCoroutine(eng::Routine item, const void* owner) {
    stack.reserve(4);
    if (item.valid()) stack.push_back(std::move(item));
    SetOwner(owner);
    if (stack.empty()) m_state = CoroutineState::Finish;
}

void QxLocalCoroutine::Restart(eng::Routine item, const void* owner) {
    stack.clear();
    m_empty = eng::Null{};
    delayTime = 0.0f;
    m_state = CoroutineState::Play;
    m_nowStep = ExecuteStep::FpsLogicUpdate;
    m_nextStep = ExecuteStep::FpsLogicUpdate;
    m_ownType = tOwnType::kNormal;
    if (item.valid()) stack.push_back(std::move(item));
    SetOwner(owner);
    if (stack.empty()) m_state = CoroutineState::Finish;
}

eng::Yield& QxLocalCoroutine::Current() {
    if (stack.empty()) {
        m_empty = eng::Null{};
        return m_empty;
    }
    return stack.back().current();
}

void QxLocalCoroutine::Forward() {
    // The task acts once in each logic phase and asks for that phase again every time.
    if (m_nowStep != m_nextStep) return;
    m_nextStep = ExecuteStep::FpsLogicUpdate;

    if (delayTime > 0.0f) {
        float left = delayTime - eng::Time::delta();
        if (left < 0.0f) left = 0.0f;
        delayTime = left;
        if (left > 0.0f) return;
    }

    while (!stack.empty()) {
        eng::Routine& top = stack.back();
        if (!top.valid()) {
            stack.pop_back();
            continue;
        }
        bool yielded = false;
        try {
            yielded = top.step();
        } catch (const std::exception& e) {
            // The routine has ended; it is popped at the next step like any ended routine.
            eng::Log::error(std::string("[IM] task routine failed: ") + e.what());
            break;
        } catch (...) {
            eng::Log::error("[IM] task routine failed: unknown error");
            break;
        }
        if (!yielded) {
            stack.pop_back();
            break;
        }
        eng::Yield& value = top.current();
        if (auto* nested = std::get_if<eng::Routine>(&value)) {
            eng::Routine child = std::move(*nested);
            value = eng::Null{};
            // push_back may move the stack: `top` and `value` are not used past this point.
            stack.push_back(std::move(child));
        } else if (const float* f = std::get_if<float>(&value)) {
            delayTime = *f < 0.0f ? 0.0f : *f;
        }
        break;
    }
    if (stack.empty()) m_state = CoroutineState::Finish;
}

}  // namespace Server
