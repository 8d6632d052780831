#include "run/control/PvpCoroutine.h"

#include <memory>
#include <utility>

#include "run/control/PvpBehaviour.h"

PvpCoroutine::PvpCoroutine(RunEnumeratorPtr routine, const void* owner) {
    g_stack.push_back(std::move(routine));
    SetOwner(owner);
}

PvpCoroutine::PvpCoroutine(RunRoutine routine, const void* owner)
    : PvpCoroutine(std::make_unique<RunRoutine>(std::move(routine)), owner) {}

RunYield& PvpCoroutine::Current() {
    // The stack's top is reported as "a routine is current"; the value itself stays with the stack.
    m_current = std::monostate{};
    return m_current;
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
        IRunEnumerator* top = g_stack.back().get();
        if (top == nullptr) {
            g_stack.pop_back();
            continue;
        }
        if (!top->MoveNext()) {
            // The parent resumes at the next advance, not in this one.
            g_stack.pop_back();
            break;
        }
        RunYield& value = top->Current();
        if (auto* nested = std::get_if<RunEnumeratorPtr>(&value)) {
            RunEnumeratorPtr child = std::move(*nested);
            value = std::monostate{};
            g_stack.push_back(std::move(child));
        } else if (auto* f = std::get_if<float>(&value)) {
            m_delayValue = *f < 0.0f ? 0.0f : *f;
        } else if (auto* i = std::get_if<int>(&value)) {
            m_delayValue = *i < 0 ? 0 : *i;
            m_lastFrameCount = PvpBehaviour::Time::frameCount();
        } else if (auto* phase = std::get_if<WaitForPhase>(&value)) {
            switch (*phase) {
                case WaitForPhase::FpsLogicUpdate:
                    m_nextStep = ExecuteStep::FpsLogicUpdate;
                    break;
                case WaitForPhase::EndOfFpsUpdate:
                    m_nextStep = ExecuteStep::EndOfFpsUpdate;
                    break;
                case WaitForPhase::RenderUpdate:
                    m_nextStep = ExecuteStep::RenderUpdate;
                    break;
            }
        }
        break;
    }
    if (g_stack.empty()) m_state = CoroutineState::Finish;
}
