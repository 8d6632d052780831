#pragma once
// Where the purchase ledger is kept: its own checksummed file of the file store, beside the profile
// ("purchaseledger" in the profile's save folder, with the profile's protection key), so that an order
// is on disk before the platform is asked and a claim before its grant, and both survive a restart.
// The profile keeps the other half of every grant: the ledger id of each delivered order in its
// delivered-orders history, saved together with the goods (see InAppManager). Main thread only.
#include <filesystem>
#include <string>

#include "shop/iap/PurchaseLedger.h"

namespace PurchaseLedgerFile {

// The logical path of the ledger (the store adds the copies' numbers).
std::filesystem::path Path();

struct Loaded {
    PurchaseLedger ledger;
    // Orders or whole copies could not be read (logged); the copies that did not verify were moved
    // aside ("purchaseledger-damaged-<ms>"), never saved over.
    bool damaged = false;
};
// The saved ledger; an empty one when none was saved yet, or when none verifies.
Loaded Load();

// Writes the ledger, every copy complete or not at all; false (logged) when nothing could be written.
bool Save(const PurchaseLedger& ledger);

}  // namespace PurchaseLedgerFile
