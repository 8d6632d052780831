#pragma once
// The news and notice manager as far as the housekeeper and the front screen use it: the start-up
// check is recorded until its subsystem lands, and whether notices wait to be shown (none until the
// notice download lands; tests set it).
#include "debug/StandInTrace.h"

class NoticeManager {
  public:
    static NoticeManager& Instance() {
        static NoticeManager m;
        return m;
    }
    void CheckNoticeUpdate() { StandInTrace::Record("NoticeManager.CheckNoticeUpdate"); }
    // Notices wait to be shown in "NoticePopup".
    bool CheckNotice() const { return hasNotice; }
    bool hasNotice = false;
};

// The notice windows as far as the welcome checks read them: the holiday notice window is open, and
// the SDK's notice window is open (both set with the notice download once it lands).
class NoticeInformation {
  public:
    static inline bool isPushNotice = false;
    static inline bool isPushNoticeFromHB = false;
};

// The public notice popup "Publicpopup": which notice it shows (1 the SDK's).
class PublicPopup {
  public:
    static inline int publicNotice = 0;
};
