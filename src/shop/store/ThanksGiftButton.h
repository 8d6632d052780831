#pragma once
// The thanks gift packs, as far as the front screen's shop sticker reads them until the shop's gift
// buttons land.
class ThanksGiftButton {
  public:
    // How many thanks packs the server offers (0: none).
    static inline int show_packs = 0;
};
