#pragma once
// The social-network profiles of the local player and of friends. Plain records; a profile may be
// referred to by several friends and by the hub's table of Facebook profiles at once, so a picture
// stored into it shows through all of them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framework/text/DateTime.h"

namespace eng {
class Texture2D;
}

struct FacebookProfile {
    std::string id;
    // Absent and empty differ: a profile without a name gives a friend no name at all.
    std::optional<std::string> name;
    std::string fullName;
    std::shared_ptr<eng::Texture2D> image;
    Tovrik::DateTime refreshedTime;
    std::string avatarUrl;
    int32_t score = 0;
};

struct GameCenterProfile {
    std::string id;
    std::optional<std::string> alias;
    std::string displayName;
    std::shared_ptr<eng::Texture2D> image;
    Tovrik::DateTime refreshedTime;
};

struct OfflineProfile {
    enum class ProfileOrigin { Facebook = 0, GameCenter = 1 };
    std::optional<std::string> name;
    ProfileOrigin origin = ProfileOrigin::Facebook;
};
