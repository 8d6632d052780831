#pragma once
// Purchases of goods the player lacks; for now the keys a revive needs, bought through the store.
class PurchaseHandler {
  public:
    static PurchaseHandler& Instance() {
        static PurchaseHandler h;
        return h;
    }
    // Opens the store purchase of the keys missing for a revive of this cost.
    void PurchaseKeysToSaveMe(int amountToSaveMe);
};
