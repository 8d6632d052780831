#include "app/previews/Previews.h"

#include <system_error>

#include "app/previews/AccountPreview.h"
#include "app/previews/AdPreview.h"
#include "app/previews/ChallengePreview.h"
#include "app/previews/CollectPreview.h"
#include "app/previews/DuelPreview.h"
#include "app/previews/FestivalActivityPreview.h"
#include "app/previews/FestivalPreview.h"
#include "app/previews/FragmentPreview.h"
#include "app/previews/FriendsPreview.h"
#include "app/previews/HolidayPreview.h"
#include "app/previews/LeaguePreview.h"
#include "app/previews/LimitedOfferPreview.h"
#include "app/previews/LotteryPreview.h"
#include "app/previews/OfferPreview.h"
#include "app/previews/RacePreview.h"
#include "app/previews/RoomPreview.h"
#include "app/previews/ScheduledEventPreview.h"
#include "app/previews/TopRunPreview.h"
#include "app/previews/TreasurePreview.h"
#include "app/previews/WelfarePreview.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "online/transport/AsyncImageDownload.h"
#include "ui/framework/NotebookScreen.h"

namespace previews {

void Prepare(const std::string& name) {
    // A screen shown with sample replies asks servers that are not there (some previews point the game
    // at a closed loopback port so that its requests fail at once): no warning for what is meant to fail.
    net::ReachPolicy::setQuiet(true);
    accountpreview::PrepareProfile(name);
    duelpreview::Prepare(name);
    challengepreview::Prepare(name);
    holidaypreview::Prepare(name);
    toprunpreview::Prepare(name);
    treasurepreview::Prepare(name);
    lotterypreview::Prepare(name);
    welfarepreview::Prepare(name);
    festivalpreview::Prepare(name);
    scheduledeventpreview::Prepare(name);
    festivalactivitypreview::Prepare(name);
    leaguepreview::Prepare(name);
    velmor_app::racepreview::Prepare(name);
    PrepareFriendsPreview(name);
    PrepareCollectPreview(name);
    fragmentpreview::Prepare(name);
    PrepareHubFriendsPreview(name);
    roompreview::Prepare(name);
    adpreview::Prepare(name);
    if (offerpreview::Is(name)) offerpreview::Prepare(name);
    limitedofferpreview::Prepare(name);
}

void Finish(const std::string& name) {
    // The notebook as a player sees it after a race: the settling sign over the page while the result
    // is worked out (it would hide by itself a minute later).
    if (name == "NotebookPanel2")
        if (NotebookScreen* notebook = NotebookScreen::Instance()) notebook->SetJieShuanZhong(true, 60.0f);
    accountpreview::FinishProfile(name);
    duelpreview::Finish(name);
    velmor_app::racepreview::Finish(name);
    FinishFriendsPreview(name);
    FinishCollectPreview(name);
    FinishHubFriendsPreview(name);
    toprunpreview::Finish(name);
    holidaypreview::Finish(name);
    leaguepreview::Finish(name);
    roompreview::Finish(name);
}

void CacheSamplePicture(const std::filesystem::path& picture, const std::string& url) {
    AsyncImageDownload& pictures =
        AsyncImageDownload::Instance ? *AsyncImageDownload::Instance : AsyncImageDownload::CreateSingleton();
    std::error_code ec;
    std::filesystem::copy_file(std::filesystem::path(eng::Application::contentPath()) / picture,
                               pictures.CacheFile(url), std::filesystem::copy_options::overwrite_existing,
                               ec);
}

}  // namespace previews
