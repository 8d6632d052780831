#pragma once
#include <optional>
#include <vector>

// One running activity of the server's list, as far as the profile reads it.
struct SpecificActivity {
    int gameId = 0;
    // The running activities; absent before the list was read.
    static inline std::optional<std::vector<SpecificActivity>> listActivitySystem;
};
