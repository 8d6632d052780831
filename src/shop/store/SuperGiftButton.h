#pragma once
// The super gift button's sale, as far as the front screen's shop sticker reads it until the shop's
// gift buttons land.
class SuperGiftButton {
  public:
    // The super gift pack is on sale: the shop sticker reads "overflow, giving".
    static inline bool Discount = false;
};
