#pragma once
// Puts the process in a named system time zone (one with daylight saving, say) for one scope, with
// no pinned device offset; the previous zone comes back at the end of the scope.
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/platform/Culture.h"

namespace testkit {

class SystemZone {
  public:
    explicit SystemZone(const char* zone) {
        if (const char* previous = std::getenv("TZ")) previous_ = previous;
        setenv("TZ", zone, 1);
        tzset();
        eng::Culture::clearTimeZoneOverride();
    }
    ~SystemZone() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    SystemZone(const SystemZone&) = delete;
    SystemZone& operator=(const SystemZone&) = delete;

  private:
    std::optional<std::string> previous_;
};

}  // namespace testkit
