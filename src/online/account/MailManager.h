#pragma once
// Stand-in for the mail manager until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class MailManager {
  public:
    static MailManager& Instance() {
        static MailManager m;
        return m;
    }
    void CheckMailFromServer() { StandInTrace::Record("MailManager.CheckMailFromServer"); }
    // Mails not read yet (the top bar's red dot); none until mail arrives from the server.
    int GetNewMailCount() const { return newMailCount; }
    int newMailCount = 0;
    // New mail arrived since the menu last announced it; the menu's banner clears it.
    static inline bool HasNewMailTips = false;
    // Mail is a feature of the server; closed until it says otherwise.
    static inline bool OPEN_MAIL = false;
};
