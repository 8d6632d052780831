#include "meta/profile/ProfileParking.h"

#include "meta/profile/AccountFolders.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"

bool ProfileParking::Editor_ParkFile(const std::string& lastid) {
    // the running profile belongs to the player given up: it must never be written again
    PlayerInfo::StopSavesForFolderMove();
    if (!AccountFolders::Park(ProfileServices::SaveFolder(), AccountFolders::FolderNameFor(lastid)))
        return false;
    // a second copy outside the save folder would bring the old profile back on the next start
    PlayerInfo::Editor_DeleteFile();
    return true;
}
