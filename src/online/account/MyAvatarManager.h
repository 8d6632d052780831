#pragma once
// Stand-in for the avatar and nickname manager until the account subsystem lands.
#include <memory>
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class MyAvatarManager {
  public:
    static bool HasInstance() { return static_cast<bool>(slot()); }
    static MyAvatarManager& Instance() {
        if (!slot()) slot() = std::make_unique<MyAvatarManager>();
        return *slot();
    }
    static void ResetForTests() { slot().reset(); }
    bool HasUploadAvatar = false;
    // A built-in avatar name or a picture address.
    std::string CurrentAvatar;
    void UploadAvatar() { StandInTrace::Record("MyAvatarManager.UploadAvatar"); }
    // Raised after the avatar or the nickname changed.
    static eng::Event<>& OnAvatarChange() {
        static eng::Event<> e;
        return e;
    }
    static eng::Event<>& OnNickNameChange() {
        static eng::Event<> e;
        return e;
    }

  private:
    static std::unique_ptr<MyAvatarManager>& slot() {
        static std::unique_ptr<MyAvatarManager> s;
        return s;
    }
};
