#pragma once
// What the SDK bridge writes for the account popups (WeChat hint and login, account switch, backup
// resume): their login types and text choice. Stand-in until the account subsystem's popups land.
#include <cstdint>

#include "engine/core/Script.h"

// The login popup's component: the loading screen marks it when it shows the popup in its place, so
// that the popup removes the finished loading screen after the login.
class WeChatLoginPopup : public eng::Script {
  public:
    static constexpr int32_t GUEST = 0, QQ = 201, WECHAT = 202;
    static inline int32_t curLoginType = 0;
    bool isLoadScene = false;
};

class WeChatHintPopup {
  public:
    static inline int32_t curLoginType = 0;
};

class GotoLoginTipPopup {
  public:
    static inline int32_t preLoginType = 0, curLoginType = 0;
};

// The explanation shown before the first visit to the platform's account centre, and which of its pages
// its button then opens.
class UnifyTipPopup {
  public:
    enum class GotoType : int32_t { None = 0, UserCenter = 1, BindPhone = 2 };
    static inline GotoType gotoType = GotoType::None;
    static void SetGotoType(GotoType type) { gotoType = type; }
};

class ResumeBackupPopup {
  public:
    // 0 to 3: the title and subtitle texts (2 after a unified re-login with another user, 3 after a
    // user-id conflict).
    static inline int32_t textType = 0;
};
