/*
 * Steps a task in one of three phases, each entry point recording its phase before MoveNext runs,
 * so Forward can tell which phase it is in.
 */
#include "run/control/BaseCoroutine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

bool BaseCoroutine::MoveNext() {
    if (m_state != CoroutineState::Play) return m_state == CoroutineState::Pause;
    try {
        Forward();
    } catch (const std::exception& e) {
        eng::Log::error(std::string("Frame task failed: ") + e.what());
    } catch (...) {
        eng::Log::error("Frame task failed: unknown error");
    }
    // Read after the step: a task cancelled inside Forward answers true here and false next time.
    return m_state != CoroutineState::Finish;
}

bool BaseCoroutine::FpsLogicUpdate() {
    m_nowStep = ExecuteStep::FpsLogicUpdate;
    return MoveNext();
}
bool BaseCoroutine::EndOfFpsUpdate() {
    m_nowStep = ExecuteStep::EndOfFpsUpdate;
    return MoveNext();
}
bool BaseCoroutine::RenderUpdate() {
    m_nowStep = ExecuteStep::RenderUpdate;
    return MoveNext();
}
