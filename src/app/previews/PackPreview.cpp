/*
 * Fills the packages behind the pack popups, each made as a full sample that is then copied and
 * altered for its relatives. Fields a copy does not set again carry over from its source, so the
 * order of copying and editing matters. SeedPacks always replaces the shared package list, while
 * SeedGiftPackages fills only the popup whose name it is given.
 */
#include "app/previews/PackPreview.h"

#include "data/settings/SampleReplies.h"
#include "framework/text/CDateTime.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "shop/iap/InAppData.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/GiftPopupSingapore.h"
#include "shop/offers/SpecialGiftPopup.h"
#include "shop/store/PackPopups.h"
#include "shop/store/TryRovuriredizPopup.h"

namespace packpreview {

// The two front-screen packs as the gift-package list would bring them: the multi pack with its three
// pairs, and the colour-board pack on the board the front button offers first.
void SeedPacks() {
    CustomizationDataStruct multi;
    multi.packageType = packpopups::MultiCharAndBoard_Pack;
    multi.productId = "com.tovrik.velmorglidders.multipack";
    multi.name = SampleReplies::Pick("超值组合礼包", "Combo value pack");
    multi.price = 30;
    multi.discount = 0.8f;
    multi.costPrice = "68";
    multi.clickTitle = 4;
    multi.payType = {79};
    multi.activityEndTime = Tovrik::CDateTime::UtcNow() + Tovrik::TimeSpan{3 * Tovrik::TimeSpan::TicksPerDay};
    using C = Characters::CharacterType;
    using B = Rovurirediz::BoardType;
    multi.MultiCharacterAndBoardList = {{C::tony, B::kitty}, {C::kim, B::rose}, {C::nick, B::panda}};
    // Copied once multi is complete, so the pay type, the end time and the struck price "68" carry
    // over. A change to multi above this line reaches the colour pack, and the board try through
    // it.
    CustomizationDataStruct colour = multi;
    colour.packageType = packpopups::ColorBoard_Pack;
    colour.productId = "com.tovrik.velmorglidders.colorboard";
    colour.name = SampleReplies::Pick("炫彩滑板", "Colour boards");
    // Three parts divided by "#", each a board, a colon and its text. Both languages keep the same
    // shape.
    colour.subTitle =
        SampleReplies::Pick("孟买滑板：自动变色#新手滑板：双重主题#里约滑板：双重主题",
                            "Mumbai board: changes colour#Starter board: two themes#Rio board: two themes");
    colour.boardName = "mumbaiBoard02";
    colour.clickTitle = 3;
    colour.price = 12;
    colour.discount = 0.85f;
    // The pairs came along with the copy and belong to the multi pack alone.
    colour.MultiCharacterAndBoardList.clear();
    // The board try: a free try a day, then the buy with its struck former price.
    CustomizationDataStruct tryBoard = colour;
    tryBoard.packageType = TryRovuriredizPopup::Hoverboard_Try;
    tryBoard.productId = "com.tovrik.velmorglidders.tryboard";
    tryBoard.name = SampleReplies::Pick("限时试用滑板", "Board trial");
    tryBoard.subTitle =
        SampleReplies::Pick("先试玩一局，喜欢再带走", "Try it for a run, keep it if you like it");
    // Drops the board inherited from the colour pack, so the try package names none.
    tryBoard.boardName.clear();
    tryBoard.clickTitle = 4;
    tryBoard.price = 6;
    tryBoard.costPrice = "18";
    tryBoard.discount = 0.35f;
    tryBoard.try_ = 1;
    tryBoard.try_Num = 1;
    // Replaces the whole list, so this must come after the last edit to the three packages. The
    // multi pack's popup also has data of its own, filled below from the same package.
    CustomizationDataManager::mData = {multi, colour, tryBoard};
    MultiCharAndBoardPopup::data() = multi;
}

// The gift package popups with a package as the server's list would bring it: a character with four
// items on a 40 % discount, the login-day package with its double coins, and the lucky reward gift.
void SeedGiftPackages(const std::string& name) {
    using RT = CustomizationRewardType;
    // The base package is built for any name but stored only on a match, so an unknown name leaves
    // the popups untouched.
    CustomizationDataStruct gift;
    gift.packageType = 13;
    gift.productId = "com.tovrik.velmorglidders.giftpackage20";
    gift.name = SampleReplies::Pick("超值角色礼包", "Character value pack");
    gift.subTitle = SampleReplies::Pick("角色与四样道具一次带走", "A character and four items in one go");
    gift.price = 18;
    gift.costPrice = "30";
    // The factor that remains to be paid: 30 times 0.6 is the price of 18, which is 40 % off.
    gift.discount = 0.6f;
    gift.clickTitle = 4;
    gift.payType = {79};
    gift.characterName = "tony";
    gift.iHeadStartNum = 3;
    gift.iKeyNum = 10;
    gift.iHoverboardNum = 5;
    gift.iGoldNum = 20000;
    // Names the four items counted above in the same order: 3 head starts, 10 keys, 5 boards and
    // 20000 coins.
    gift.currencyOrder = {RT::Headstarts, RT::Keys, RT::Rovurirediz, RT::Coins};
    gift.activityStartTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromDays(1);
    gift.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(2);
    if (name == CustomizeGiftNewPopup::NAME) CustomizeGiftNewPopup::data = gift;
    if (name == SpecialGiftPopup::NAME) {
        // The copy keeps the item counts, their order, the struck price and the window. Only the
        // fields set below differ.
        CustomizationDataStruct special = gift;
        special.packageType = 35;
        special.productId = "com.tovrik.velmorglidders.specialgift6";
        special.name = SampleReplies::Pick("登录第一天礼包", "First login day pack");
        special.subTitle = SampleReplies::Pick("双倍金币，永久有效", "Double coins, forever");
        special.popDay = 1;
        special.price = 6;
        // A factor of 1 means no reduction, in place of the 0.6 that was copied.
        special.discount = 1;
        special.clickTitle = 3;
        // Without this the copied "tony" would stay in the package.
        special.characterName.clear();
        special.isDoubleCoine = true;
        SpecialGiftPopup::data = special;
    }
    // This popup is fed by separate static texts and a product id, and takes nothing from the
    // package built above.
    if (name == GiftPopupSingapore::NAME) {
        InAppData::Build();
        GiftPopupSingapore::title_ =
            SampleReplies::Pick("恭喜您刷新3次新纪录!!!", "You set 3 new records!!!");
        GiftPopupSingapore::subTitle_ =
            SampleReplies::Pick("仅需8元获得原价80元奖励礼包!", "An 80 yuan reward pack for only 8 yuan!");
        GiftPopupSingapore::buttonText_ = SampleReplies::Pick("立即购买", "Buy now");
        GiftPopupSingapore::inAppTier_ = std::string(InAppData::inAppTierLuckyRewardGift);
        GiftPopupSingapore::showOnlyOneTime = true;
        // The tag has to agree with the subtitle: 8 of 80 yuan is a tenth of the price, so 90 %
        // off.
        GiftPopupSingapore::onlyOneTimeTagText_ = SampleReplies::Pick("1折特惠", "90% off");
        GiftPopupSingapore::SetSources(nullptr, nullptr);
    }
}

}  // namespace packpreview
