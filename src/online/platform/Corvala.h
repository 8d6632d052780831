#pragma once
// Stand-in for the platform SDK facade's run snapshot until the SDK bridge lands.
class Corvala {
  public:
    static inline int amountOfKeys = 0;
    static inline int amountOfCoins = 0;
    static inline int hoverboardNum = 0;
};
