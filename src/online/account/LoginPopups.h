#pragma once
// What the SDK bridge and the binding flows write for the account popups: the account switch's login
// types, the account centre's explanation and the backup resume's text choice (the WeChat popups
// themselves are in WeChatPopups.h).
#include <cstdint>

#include "online/account/binding/WeChatPopups.h"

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
