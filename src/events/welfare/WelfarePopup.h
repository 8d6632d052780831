#pragma once
// Stand-in for the welfare hub's returning-player rule until the welfare feature lands.
class WelfarePopup {
  public:
    static inline bool canShowHuiLiu = false;
    static bool CanShow_HuiLiu() { return canShowHuiLiu; }
    // Hours since the last login after which the returning-player reward shows.
    static inline int HuiLiuPopupTotalHours = 72;
};
