#pragma once
// Stand-in for the duel result screen until the duel subsystem lands: whether the result of the
// current duel has been fetched; every duel run clears it.
class PVPResultScreen {
  public:
    static inline bool isGet_ = false;
};
