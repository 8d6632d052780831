#pragma once
// The shop's hoverboard pack button shares one value with every hoverboard grant: the number of boards
// of the latest grant, which the hoverboard counters' floating "+N" shows when their stock next rises.
class BuyHoverboardButton {
  public:
    // Set by whoever grants boards, just before the grant; 0: the next rise floats nothing.
    static inline int s_hoverBoardNum = 0;
};
