#pragma once
// Stand-in for the revive relay until the in-run screens land: whether the relay is bought and on.
class ReviveRelayManager {
  public:
    static inline bool HasBoughtReviveRelay = false;
    static inline bool HasTurnedOnReviveRelay = false;
};
