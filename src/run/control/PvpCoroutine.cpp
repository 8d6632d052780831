#include "run/control/PvpCoroutine.h"

#include <utility>

#include "run/control/PvpBehaviour.h"

PvpCoroutine::PvpCoroutine(eng::Routine routine, const void* owner) {
    // The stack holds nested routines too; a few slots spare the first pushes an allocation.
    g_stack.reserve(4);
    g_stack.push_back(std::move(routine));
    SetOwner(owner);
}

eng::Yield& PvpCoroutine::Current() {
    if (g_stack.empty()) {
        m_empty = eng::Null{};
        return m_empty;
    }
    return g_stack.back().current();
}

void PvpCoroutine::Forward() {
    if (m_nowStep != m_nextStep) return;
    m_nextStep = ExecuteStep::FpsLogicUpdate;

    if (m_nowStep == ExecuteStep::FpsLogicUpdate) {
        if (auto* w = std::get_if<float>(&m_delayValue); w && *w > 0.0f) {
            float left = *w - PvpBehaviour::Time::deltaTime();
            if (left < 0.0f) left = 0.0f;
            *w = left;
            if (left > 0.0f) return;
        } else if (auto* n = std::get_if<int>(&m_delayValue); n && *n >= 1) {
            const int frame = PvpBehaviour::Time::frameCount();
            int left = *n + (m_lastFrameCount - frame);
            m_lastFrameCount = frame;
            if (left < 0) left = 0;
            *n = left;
            if (left > 0) return;
        }
    }

    while (!g_stack.empty()) {
        eng::Routine& top = g_stack.back();
        if (!top.valid()) {
            g_stack.pop_back();
            continue;
        }
        if (!top.step()) {
            // The parent resumes at the next advance, not in this one.
            g_stack.pop_back();
            break;
        }
        eng::Yield& value = top.current();
        if (auto* nested = std::get_if<eng::Routine>(&value)) {
            eng::Routine child = std::move(*nested);
            value = eng::Null{};
            // push_back may move the stack: `top` and `value` are not used past this point.
            g_stack.push_back(std::move(child));
        } else if (auto* f = std::get_if<float>(&value)) {
            m_delayValue = *f < 0.0f ? 0.0f : *f;
        } else if (auto* i = std::get_if<int>(&value)) {
            m_delayValue = *i < 0 ? 0 : *i;
            m_lastFrameCount = PvpBehaviour::Time::frameCount();
        } else if (auto* marker = std::get_if<eng::Marker>(&value)) {
            switch (static_cast<WaitFor>(marker->value)) {
                case WaitFor::FpsLogicUpdate:
                    m_nextStep = ExecuteStep::FpsLogicUpdate;
                    break;
                case WaitFor::EndOfFpsUpdate:
                    m_nextStep = ExecuteStep::EndOfFpsUpdate;
                    break;
                case WaitFor::RenderUpdate:
                    m_nextStep = ExecuteStep::RenderUpdate;
                    break;
                default:
                    // Another marker is no phase of this task: continue at the next logic phase.
                    break;
            }
        }
        break;
    }
    if (g_stack.empty()) m_state = CoroutineState::Finish;
}
