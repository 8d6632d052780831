#pragma once
// The redeem-code button as far as the purchase manager needs it: the mark that a redeem code is in
// use, set when the platform's redeem page opens and cleared when redeeming fails. One process-wide
// object; main thread only.
class RedemptionCodeBtn {
  public:
    static RedemptionCodeBtn& Instance() {
        static RedemptionCodeBtn b;
        return b;
    }
    bool useRedemptionCode = false;
};
