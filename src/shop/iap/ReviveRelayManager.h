#pragma once
// The permanent revive relay: one free revive in every run once bought. Ownership lives in the
// preference store ("HasBoughtReviveRelay", the text of a boolean) and survives restarts. The on/off
// switch is stored too, but the relay is on whenever it is owned: the switch changes nothing.
class ReviveRelayManager {
  public:
    static ReviveRelayManager& Instance() {
        static ReviveRelayManager m;
        return m;
    }
    bool HasBoughtReviveRelay() const;
    void HasBoughtReviveRelay(bool owned);
    bool HasTurnedOnReviveRelay() const { return HasBoughtReviveRelay(); }
    void HasTurnedOnReviveRelay(bool on);
};
