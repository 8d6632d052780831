#pragma once
// Hosts routines for code that has no component of its own: on one shared hidden runner
// ("CoroutineRunner"), or each on a runner of its own ("CoroutineRunnerObject" carries them) that is
// stopped by its identifier and removes itself when its routine ends.
//
// Ownership: the runner objects are the world's and kept across scene loads; the class keeps weak
// handles. Routines run on the main thread, resumed by the engine once per frame.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace Tovrik::Common {

// A random 128-bit identifier; the all-zero value is the empty one.
struct Guid {
    std::array<std::uint8_t, 16> bytes{};
    static Guid NewGuid();
    static Guid Empty() { return {}; }
    bool IsEmpty() const { return bytes == std::array<std::uint8_t, 16>{}; }
    std::string ToString() const;
    friend bool operator==(const Guid&, const Guid&) = default;
    friend auto operator<=>(const Guid&, const Guid&) = default;
};

class CoroutineUtil {
  public:
    class CoroutineRunner : public eng::Script {
      public:
        eng::Event<> OnCoroutineFinished;
        eng::RoutineId StartCoroutine(eng::Routine routine);
        eng::Routine RunAndNotifyAfterwards(eng::Routine routine);
    };

    // Throws std::logic_error when the application is not playing (the runner objects would leak).
    static eng::RoutineId StartCoroutine(eng::Routine routine);
    // 0, or no shared runner: nothing.
    static void StopCoroutine(eng::RoutineId handle);

    static Guid StartCoroutineOnObject(eng::Routine routine);
    // The empty or an unknown identifier: nothing.
    static void StopCoroutineOnObject(const Guid& id);
    static bool IsRunningOnObject(const Guid& id) { return _runners.count(id) != 0; }

    // Yields each wait in turn; on host, or on the shared runner when host is null.
    static eng::RoutineId WaitForAll(std::vector<eng::Yield> waits, eng::Script* host = nullptr);
    static eng::Routine WaitForAllCoroutine(std::vector<eng::Yield> waits);

    static eng::Script& SharedRunner();

  private:
    struct Shared : eng::Script {};
    inline static eng::Ref<Shared> _shared;
    inline static eng::Ref<eng::Node> _carrier;
    inline static std::map<Guid, eng::Ref<CoroutineRunner>> _runners;
};

}  // namespace Tovrik::Common
