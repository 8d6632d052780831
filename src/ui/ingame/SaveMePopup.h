#pragma once
// Stand-in for the revive popup until the in-run screens land.
class SaveMePopup {
  public:
    static inline bool hasShownFirstRevivePopup = false;
};
