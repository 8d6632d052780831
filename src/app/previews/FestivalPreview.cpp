/*
 * Puts sample sales and a sample purchase in place for the festival popups, choosing by screen
 * name and doing nothing for other names. Sales reach their popups by two ways: as online settings
 * holding start and end dates, or as a package record handed over directly. Every sale still has
 * days left to run, counted from one reading of the local clock.
 */
#include "app/previews/FestivalPreview.h"

#include <cstdio>

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "engine/platform/WallClock.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/account/clock/ServerTimeManager.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/NewYearPopup.h"

namespace festivalpreview {

namespace {
// Packs a date into yyyyMMdd digits: 7 March 2025 gives 20250000 + 300 + 7 = 20250307. The factors
// keep two places each for month and day, so no zero padding is needed.
std::string DateNumber(const Tovrik::DateTime& d) {
    return std::to_string(d.Year() * 10000 + d.Month() * 100 + d.Day());
}
}  // namespace

void Prepare(const std::string& name) {
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    if (name == "NewYearPopup") {
        OnlineSettings::SetForTests(
            {{"NewYearPackageEnable", "true"},
             {"MultiCharAndBoardButton", "true"},
             {"NewYearPackageStartTime", DateNumber(now - Tovrik::TimeSpan::FromDays(1))},
             {"NewYearPackageEndTime", DateNumber(now + Tovrik::TimeSpan::FromDays(10))}});
        // The settings have to be in place before this call, and the package has to exist before
        // it is looked up. If the lookup gives null, the popup's data is left unset.
        CustomizationDataManager::CheckCreateNewYearPackage();
        if (const CustomizationDataStruct* d = CustomizationDataManager::GetGiftData(1002))
            NewYearPopup::SetData(*d);
    }
    // The sales run for another twenty days, so their countdowns count.
    if (name == "ChristmasPopup" || name == "NewOrleansCharacterAndBoardPopup" || name == "BirthdayPopup") {
        const std::string start = "2020-01-01";
        const Tovrik::DateTime end = now + Tovrik::TimeSpan::FromDays(20);
        char iso[16];
        // These settings take dashed dates, unlike the New Year ones. Ten characters and the
        // terminator fit in the buffer.
        std::snprintf(iso, sizeof iso, "%04d-%02d-%02d", end.Year(), end.Month(), end.Day());
        OnlineSettings::SetForTests({{"MultiCharAndBoardButton", "true"},
                                     {"character_starttime_elfnimble", start},
                                     {"character_expiretime_elfnimble", iso},
                                     {"character_starttime_newOrleansCharacter01", start},
                                     {"character_expiretime_newOrleansCharacter01", iso},
                                     {"hoverboard_starttime_jinliBoard", start},
                                     {"hoverboard_expiretime_jinliBoard", iso}});
    }
    if (name == "DavurPackagePopup") {
        CustomizationDataStruct d;
        d.packageType = 54;
        d.name = SampleReplies::Pick("达沃尔礼包", "Davur pack");
        d.subTitle = SampleReplies::Pick("超值角色礼包 限时特惠", "Character value pack, for a limited time");
        // Price, cost price and discount have to agree: 18 / 30 = 0.6.
        d.price = 18;
        d.costPrice = "30";
        d.clickTitle = 4;
        d.discount = 0.6f;
        d.characterName = "summerHolidayCharacter01";
        d.productId = std::string(InAppData::inAppTierGiftThridPay_30_16);
        d.payType = {0};
        d.activityStartTime = now - Tovrik::TimeSpan::FromDays(1);
        d.activityEndTime = now + Tovrik::TimeSpan::FromDays(10);
        // Appends, so each call with this name adds another pack.
        CustomizationDataManager::mData.push_back(d);
    }
    if (name == "DavurAwardPopup") {
        PlayerInfoEvents& events = PlayerInfo::Instance().Events();
        // Whole seconds in UTC, less one day of 86400. The division comes before the cast because
        // a present-day time in milliseconds does not fit in a 32-bit int.
        events.DavurPackageDrawTime(static_cast<int>(eng::WallClock::nowUtcMs() / 1000 - 86400));
        events.DavurPackageDrawDay(1);
    }
}

}  // namespace festivalpreview
