#pragma once
// A scene component that supplies the log's settings and user data.
#include <string>

#include "engine/core/Script.h"
#include "framework/logging/LogSettings.h"

namespace NORVAK::Components::Logging {

class LogSettingsProvider : public eng::Script {
  public:
    virtual const LogSettings& GetSettings() const = 0;
    virtual std::string GetUserData() const = 0;
};

}  // namespace NORVAK::Components::Logging
