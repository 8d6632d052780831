/*
 * Puts the shop's shared static state into the shape a limited offer needs, picked by the
 * preview's name. Is decides which names count and Layout cuts a name down to the screen it opens.
 * Prepare fills the popup list, the package list or the offer fields, while PrepareMenu does the
 * same for the two front-screen names, which Prepare leaves alone. Both package paths write
 * CustomizationDataManager::mData first and only then fill mData_Center, because the centre's list
 * holds pointers into mData.
 */
#include "app/previews/LimitedOfferPreview.h"

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "events/festival/EventClock.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CharactersAdManager.h"
#include "shop/offers/CharactersAdPopup.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/MoneyGiftSingapore.h"
#include "shop/offers/PackageCenterPopup.h"
#include "shop/offers/TGEventsPopupAd.h"
#include "shop/store/PopupManager.h"

namespace limitedofferpreview {
namespace {
using CT = Characters::CharacterType;
using BT = Rovurirediz::BoardType;

// Builds a sample package whose window runs from one day before now to two days after, so it is
// open whenever the preview starts. The other fields are common defaults, and callers overwrite
// some of them afterwards through mData, such as characterName and giftStatus.
CustomizationDataStruct Package(int type, const std::string& product, const std::string& name,
                                const std::string& subTitle, float price) {
    CustomizationDataStruct d;
    d.packageType = type;
    d.productId = product;
    d.name = name;
    d.subTitle = subTitle;
    d.price = price;
    d.clickTitle = 3;
    d.showIcon = 1;
    d.giftStatus = 1;
    d.giftFrequency = 2;
    d.giftLoginNum = 1;
    d.activityStartTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromDays(1);
    d.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(2);
    return d;
}

// An offer the popup list holds on the second place, shown every third day.
PopupListEntry OfferEntry(PopupPopType type, int clickTitle, bool fresh) {
    PopupListEntry e;
    e.popType = type;
    e.popPlace = 2;
    e.frequency = 3;
    e.clickTitle = clickTitle;
    e.newPopup = fresh;
    return e;
}

}  // namespace

// The package centre is matched by its layout, so "PackageCenterPopup.Try" or any other suffix
// passes. The remaining names must match whole: "EventsPopup2.Old" is refused although its layout
// is EventsPopup2.
bool Is(const std::string& name) {
    return name == "EventsPopup2" || name == "EventsPopup2.New" || name == "EventsPopupAd" ||
           name == "EventsPopupAd.New" || Layout(name) == "PackageCenterPopup" ||
           name == "MoneyGiftSingapore_Board" || name == "MoneyGiftSingapore_Character" ||
           name == "FrontUI.Packages" || name == "FrontUI.Dodizad";
}

// Keeps what stands before the first dot: "FrontUI.Packages" gives "FrontUI". A name without a dot
// comes back unchanged, and an underscore does not cut, so "MoneyGiftSingapore_Board" stays whole.
std::string Layout(const std::string& name) {
    const auto dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// A name that Is refuses returns before anything is changed. The last branch has no test of its
// own and counts on this: a new name added to Is needs its own branch here, or it gets the
// MoneyGiftSingapore sample.
void Prepare(const std::string& name) {
    if (!Is(name)) return;
    InAppData::Build();
    // Read from the full name, since Layout drops the suffix that tells the two forms apart.
    const bool fresh = name.ends_with(".New");
    if (Layout(name) == "EventsPopup2") {
        PopupListEntry e = OfferEntry(PopupPopType::Characters, 3, fresh);
        e.characters = Characters::MakeCharacterList({CT::tony, CT::kim});
        PopupManager::PopupList.push_back(e);
        PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
        // The offer's window as the server sets it: from yesterday to the end of the day after tomorrow.
        OnlineSettings::SetForTests(
            {{std::string(CharactersAdManager::ONLINE_SETTING_EVENT_START), eventclock::EventDayDigits(-1)},
             {std::string(CharactersAdManager::ONLINE_SETTING_EVENT_END), eventclock::EventDayDigits(3)}});
        CharactersAdPopup::shouldCallShow = true;
    } else if (Layout(name) == "EventsPopupAd") {
        PopupListEntry e = OfferEntry(PopupPopType::Rovurirediz, 1, fresh);
        e.rovurirediz = {BT::cloudBoard, BT::fireBoard};
        PopupManager::PopupList.push_back(e);
        TGEventsPopupAd::shouldCallShow = true;
    } else if (name == "FrontUI.Packages" || name == "FrontUI.Dodizad") {
        // set up before the menu scene (PrepareMenu)
    } else if (Layout(name) == "PackageCenterPopup") {
        Globals::hasSIM = true;
        using M = CustomizationDataManager;
        // The order matters, as the lines below pick packages by index: 1, 3 and 4 are the three
        // of type 13 that get a character, 0 is the double coins and 5 the board trial.
        M::mData = {
            Package(21, "com.tovrik.velmorglidders.doublecoins", SampleReplies::Pick("双倍金币", "2x coins"),
                    SampleReplies::Pick("金币永久翻倍", "Every coin counts twice, forever"), 6),
            Package(13, "com.tovrik.velmorglidders.giftpackage20",
                    SampleReplies::Pick("超值角色礼包", "Character pack"),
                    SampleReplies::Pick("角色与四样道具一次带走", "A character and four items in one go"),
                    18),
            Package(39, "com.tovrik.velmorglidders.tentimes", SampleReplies::Pick("十倍积分", "10x score"),
                    SampleReplies::Pick("本局分数十倍", "Ten times the score this run"), 12),
            Package(13, "com.tovrik.velmorglidders.giftpackage30",
                    SampleReplies::Pick("豪华礼包", "Deluxe pack"),
                    SampleReplies::Pick("钥匙与金币大礼", "A big gift of keys and coins"), 30),
            Package(13, "com.tovrik.velmorglidders.giftpackage6",
                    SampleReplies::Pick("新手礼包", "Starter pack"),
                    SampleReplies::Pick("开局冲刺与钥匙", "Head starts and keys"), 6),
            Package(62, "com.tovrik.velmorglidders.tryboard", SampleReplies::Pick("滑板试用", "Board trial"),
                    SampleReplies::Pick("先试再买", "Try before you buy"), 12)};
        M::mData[1].characterName = "tony";
        M::mData[3].characterName = "kim";
        M::mData[4].characterName = "nick";
        // The old pointers refer to the list that was just replaced, so they go before the new
        // ones are added.
        M::mData_Center.clear();
        // The loop must take each package by reference. With a copy, the stored address would be
        // that of the loop variable. The pointers hold only while mData is neither replaced nor
        // resized.
        for (auto& d : M::mData) M::mData_Center.push_back(&d);
        // The first-pay view (".FirstPay"), the try-board view (".Try") or the gift view.
        const int tab = name.ends_with(".FirstPay") ? 0 : name.ends_with(".Try") ? 5 : 1;
        // The tab numbers line up with the list above: 0 is the double coins, 5 the board trial
        // and 1 the first character pack. Any other suffix ends up on 1.
        PackageCenterPopup::currentIndex = tab;
        M::SetPackageCenterData(tab);
    } else {
        using M = CustomizationDataManager;
        // Reached by both MoneyGiftSingapore names, and both halves are filled whichever was asked
        // for, because the offer shows a character tab and a board tab together. Index 0 is the
        // character package and index 1 the board package.
        M::mData = {
            Package(18, std::string(InAppData::inAppTierLimitTimeCharacter),
                    SampleReplies::Pick("限时角色", "Limited-time character"),
                    SampleReplies::Pick("角色和装扮全解锁", "The character and every outfit unlocked"), 15),
            Package(19, std::string(InAppData::inAppTierLimitTimeHoverBoard),
                    SampleReplies::Pick("限时滑板", "Limited-time board"),
                    SampleReplies::Pick("滑板和技能全解锁", "The board and every ability unlocked"), 20)};
        const auto characters = M::Singapore_LimitCharacterList_NotBuy();
        const auto boards = M::Singapore_LimitBoardList_NotBuy();
        // Calling front() on an empty list is undefined, so when nothing is left to buy the popup
        // keeps the character it had. The board below follows the same rule.
        if (!characters.empty()) MoneyGiftSingaporeCharacter::character_ = characters.front();
        if (!boards.empty()) MoneyGiftSingaporeBoard::board_ = boards.front();
        MoneyGiftSingaporeCharacter::data_ = M::mData[0];
        MoneyGiftSingaporeBoard::data_ = M::mData[1];
        M::hasTwoPackageInLimitedPackage = true;
    }
}

// Handles just the two "FrontUI." names and ignores the rest. "FrontUI.Dodizad" needs only the
// finished tutorial and its setting, so it returns before any package is built.
void PrepareMenu(const std::string& name) {
    if (name == "FrontUI.Dodizad") {
        // The front screen while the first-purchase bonus is offered: its button with the character.
        PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
        OnlineSettings::SetForTests({{"DodizadButton", "true"}});
        return;
    }
    if (name != "FrontUI.Packages") return;
    InAppData::Build();
    // The front screen of a returning player with the centre's packages (the button with its first
    // package and the day's red dot) and the character pack of the slot it shares with the colour
    // board.
    Globals::hasSIM = true;
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    using M = CustomizationDataManager;
    M::mData = {
        Package(13, "com.tovrik.velmorglidders.giftpackage20",
                SampleReplies::Pick("超值角色礼包", "Character pack"),
                SampleReplies::Pick("角色与四样道具一次带走", "A character and four items in one go"), 18),
        Package(21, "com.tovrik.velmorglidders.doublecoins", SampleReplies::Pick("双倍金币", "2x coins"),
                SampleReplies::Pick("金币永久翻倍", "Every coin counts twice, forever"), 6),
        Package(63, "com.tovrik.velmorglidders.ayicharacter", SampleReplies::Pick("阿姨礼包", "Ayi pack"),
                SampleReplies::Pick("角色与装扮", "A character and outfits"), 12)};
    M::mData[0].characterName = "tony";
    // Package sets giftStatus to 1; only this third package, the one kept out of the centre, is
    // turned to 0.
    M::mData[2].giftStatus = 0;
    M::mData[2].characterName = "kim";
    // By reference, so the changes land in mData itself. They replace the frequency of 2 that
    // Package gave.
    for (auto& d : M::mData) {
        d.giftFrequency = 1;  // counted across starts, none allowed: the centre waits for its button
        d.giftFrequencyNum = 0;
    }
    // Taken after mData is complete, since resizing it would leave these pointers dangling. The
    // third package is left out because it belongs to the shared slot and not to the centre.
    M::mData_Center = {&M::mData[0], &M::mData[1]};
}

}  // namespace limitedofferpreview
