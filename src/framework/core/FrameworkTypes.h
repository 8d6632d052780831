#pragma once
// The framework's scene components, by the names scenes and templates give them. The game's boot
// registers them once, with its own types.

namespace NORVAK::Common {

struct FrameworkTypes {
    // Idempotent: a second call registers nothing more.
    static void Register();
};

}  // namespace NORVAK::Common
