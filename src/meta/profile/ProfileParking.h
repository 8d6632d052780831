#pragma once
// Giving the local data up for another platform account without losing it.
#include <string>

class ProfileParking {
  public:
    // The save folder is parked under `lastid` (AccountFolders::FolderNameFor), what is left of the
    // profile outside it is deleted, and the running profile is never written again. False (logged)
    // when the save folder could not be moved; it then keeps its files.
    static bool Editor_ParkFile(const std::string& lastid);
};
