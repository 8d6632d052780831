#pragma once
// The character screen's state that grants reach before the screen itself lands: a grant of a character
// asks the screen to rebuild its list of characters the next time it is shown.
class CharacterScreen {
  public:
    static inline bool needToRefreshSuperMysteryBoxRecyclableCharacter = false;
};
