/*
 * Constant tables of name-and-reason pairs, one table for each thing a crawl of the game's screens
 * may meet and still pass, plus one stateless matcher that tests an entry's name against a text.
 * The tables share one entry type but read the name differently: a layout, a request path, a piece
 * of a log line, a state written as screen and popup, or a pattern with '*'. The matcher takes one
 * entry and one text and gives back only yes or no, so walking a table, and remembering which
 * entries were used, is left to the caller. Everything is constexpr and views string literals, so
 * nothing is built at start-up, owned or changed, and no order of calls matters.
 */
#pragma once
// What the crawl (Crawler.h) may leave unreached, or hear refused or logged, each with its reason. The
// crawl's map names every entry it used; an entry the crawl no longer needs is printed as one to remove.
//
// Kinds of reason: a screen of the phone's platform alone (a store or SDK page), a debug screen, a
// screen the game opens only from outside (a notification, a link, the platform's account switch), a
// screen nothing in the game opens, and "not yet reached": a screen the shipped game should reach by taps,
// which nothing leads to today.
#include <array>
#include <string_view>

namespace velmor_app {

// One entry of any table below. It has to stay a plain aggregate that can be built at compile
// time, since the tables are inline constexpr arrays filled by braces. They fill it by position,
// name first and reason second; both members have the same type, so swapping them would still
// compile and the reasons would then be searched for as names. The arrays state their sizes by
// hand, so adding or removing an entry means changing the count too. One entry too many does not
// compile, but one too few leaves a last element with an empty name, which CrawlExceptionMatches
// finds in every text.
struct CrawlException {
    // Does not own its characters. The entries here view string literals, which live as long as
    // the program; an entry made from a temporary std::string would be left pointing at freed
    // memory. In kCrawlKnownBackKeys the name is a state, such as "PauseUI > HoverboardPopup", or
    // the screen alone, such as "RealPVPMatchScreen". Only the names in kCrawlKnownOverlaps hold a
    // '*'. Upper and lower case, slashes, parentheses and spaces all count as written, so the
    // space that ends "GameoverUI* over MessageAnchor/MessageLabel " is part of what must be
    // found.
    std::string_view name;    // a layout's name; a request's path; a piece of a log line
    // Plays no part in matching; it is there for people to read. In kCrawlUnreached it starts with
    // the kind of reason and a colon, such as "phone-only:" or "not yet reached:", while the other
    // tables give the cause directly. Some reasons rest on facts kept elsewhere and go stale
    // without any compile error: FriendCollectInfoPopup's counts on the seasoned profile having 5
    // mission sets where the hint needs 8 or 9. Long texts are split into neighbouring literals
    // that the compiler joins as they stand, so the space between two words must sit inside one of
    // them.
    std::string_view reason;  // why, as found
};

// Whether the text holds the exception's pieces of text, in order: the name's parts between '*'.
inline bool CrawlExceptionMatches(const CrawlException& e, std::string_view text) {
    // The place in the text from which the next piece may start. It begins at 0 and only moves
    // forward, to just past the piece found last, which is what keeps the pieces in order. It
    // never goes beyond text.size(), because a piece that was found lies wholly inside the text.
    // The name is not tied to the start or the end of the text: "ended with signal 11" matches a
    // line with words before and after it, and would match "ended with signal 110" too. In the
    // same way, "DiamondVipPopup" is found inside "DiamondVipPopup2", so a short name tested here
    // also covers longer ones that contain it.
    std::size_t at = 0;
    // Each turn handles one piece of the name, so a name with one '*' takes at most two turns. The
    // loop has no condition of its own: it ends by the return for a missing piece or the return
    // after the last one, so control never runs off the end of the function. It does end, since
    // each turn that goes on shortens the rest by at least the '*'. The rest is a view of its own,
    // and cutting it leaves the entry's name as it was. The first turn runs even for an empty
    // name, whose single empty piece is found at 0, giving true.
    for (std::string_view rest = e.name;;) {
        // Gives the length of the piece in front of the next '*', or npos when no '*' is left,
        // which marks the last piece. There is no way to escape the sign, so a '*' in a name is
        // always a gap and cannot stand for itself. In "GameoverUI* over
        // MessageAnchor/MessageLabel " it is 10 on the first turn and npos on the second.
        const std::size_t star = rest.find('*');
        // With npos as the count, substr gives all that is left, so the last piece needs no case
        // of its own. The piece is empty when the name is empty, when it starts or ends with '*',
        // or when two '*' stand side by side. An empty piece asks for nothing, so "a**b" matches
        // just what "a*b" does, and a '*' at either end of a name changes nothing.
        const std::string_view piece = rest.substr(0, star);
        // Takes the first place the piece occurs at or after the last match. That is enough
        // without ever going back to try a later place, as the earliest match leaves the most text
        // for the pieces still to come. Take the state GameoverUI: Title "A" over
        // MessageAnchor/MessageLabel "B", tested against the first entry of kCrawlKnownOverlaps.
        // "GameoverUI" is found at 0, so the second search starts at 10 and finds " over
        // MessageAnchor/MessageLabel " at 21. With the two labels the other way round, the second
        // piece is not found, so an entry covers one order of the labels only.
        at = text.find(piece, at);
        // Must come before the position is moved on. npos is the largest std::size_t, so adding a
        // piece's length would wrap round to a small number: with a piece of 10 characters it
        // would become 9, and the search would carry on as if the piece had been found. One
        // missing piece settles the answer, whatever pieces are left. An empty piece never ends
        // here, since find gives back the starting place itself as long as that is not beyond the
        // end of the text.
        if (at == std::string_view::npos) return false;
        // Steps past the whole piece, so that two pieces cannot share characters: "ab*ba" does not
        // match "aba", because after "ab" the search goes on from 2 and the "ba" at 1 is already
        // behind it. The gap may still be empty, so "ab*ba" does match "abba". In the overlap
        // example the second piece is 33 characters long, which takes the position from 21 to 54.
        at += piece.size();
        // Tested only after the search, because the last piece has to be found as well; testing it
        // earlier would let a name through without its ending. Whatever text follows the last
        // piece is ignored, such as the second label's own text in an overlap line. For a name
        // without '*', this returns true on the first turn, which makes the whole function a plain
        // search for the name inside the text.
        if (star == std::string_view::npos) return true;
        // Drops the piece and the '*' after it. The extra 1 is what lets the loop move on: if the
        // sign stayed at the front, the next turn would find it at 0, take an empty piece and cut
        // nothing, without end. The cut never goes past the end of the view, which remove_prefix
        // requires, since the '*' was found inside it and star + 1 is at most its size. When the
        // '*' is the name's last character the rest becomes empty, and the next turn finds its
        // empty piece and returns true.
        rest.remove_prefix(star + 1);
    }
}

// Layouts under Prefabs/Screens and Prefabs/Popups that no tap path reaches.
inline constexpr std::array<CrawlException, 193> kCrawlUnreached = {{
    {"3DPrintPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ACResultPopup",
     "nothing opens it: only the publisher activity screen offers it, which nothing opens (see "
     "ActivityCenterUI)"},
    {"ADHomePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"AboutFamilyMode",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ActivityCenterUI",
     "nothing opens it: only the publisher activity popup's go button pushes it, and no screen of the game "
     "asks that popup to show (its front-screen and game-over entry points have no caller); its activities "
     "come only as replies of the phone's platform SDK"},
    {"ActivityPopup",
     "nothing opens it: no screen of the game calls its front-screen or game-over entry point, and its "
     "activities come only as replies of the phone's platform SDK"},
    {"AdvicePopup",
     "not yet reached: the front screen queues it once per start \"on the China Unicom channel or with "
     "the online switch UnicomRule on\"; the desktop build is of no carrier's channel and the local "
     "services send no such switch, which would also change the shop's and the revive offer's prices"},
    {"AppDLAdPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"BindWeChatPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"BirthdayPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"BonusPointBoardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"BonusPointCharacterPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"BonusPointPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"BragPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ChalleCheckPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ChallengePrizeScreen",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ChallengePrize_popup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ChallengeScreen",
     "from outside the game: opened when the platform SDK begins a competition or returns from game over "
     "to it, and by the back key on the Game Center friends screen; the front screen's challenge button is "
     "hidden at wake-up"},
    {"CharacterNameEventPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ChargeActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ChinaTelecomSecondConfirmPopUp",
     "phone-only: the confirmation of a purchase paid through the China Telecom carrier"},
    {"ChristmasPopup",
     "nothing opens it: no screen of the game asks the holiday popup's own check, the one thing that shows "
     "it"},
    {"CollectActivityCheckPhoneNumPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"CollectActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"CollectActivityPutPhoneNumPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"CollectCoinActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"CollectGoldBoxActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"CollectGreatWallActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"CollectPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ColorBoardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ConfirmChangeNickName",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ConfirmRemoveFriendPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"CustomizationCoinBackPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"CustomizeGiftNewPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DailyChallengePopup",
     "nothing opens it: the tabbed daily challenge screen has no opener; the challenges screen shows the "
     "daily challenge as its own page"},
    {"DavurAwardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DavurPackagePopup",
     "nothing opens it by name: its packages are sold by the generic gift popup of the offers"},
    {"DebugSystemPopup", "debug: the testers' panel, opened only with the server's debugSystem switch on"},
    {"DiamondCTRulePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DiamondVipPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DiamondVipPopup2",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DragonBoatActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DragonBoatSharePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DragonBoatSharePopup2",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DragonPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"DuelScreen",
     "from outside the game: queued when the platform SDK begins a competition; the front screen's duel "
     "button is hidden at wake-up and no rule shows it again"},
    {"EventsPopup2",
     "not yet reached: the returning-character offer runs only while the sales-popup schedule holds a "
     "character entry, and the local services schedule none"},
    {"EventsPopupAd",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"FacebookPayoutPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"FamilyModePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"FirstPayPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"FirstPurchaseBonusPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"FreeCharacterPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"FriendCollectInfoPopup",
     "not yet reached: the front screen's friends button queues it through its hint at 8 or 9 completed "
     "mission sets; the crawl's seasoned profile has 5"},
    {"FriendsUI_offline",
     "nothing opens it: the game tells what the friends screen of a player not signed in does once shown "
     "(it pushes the online one when Game Center signs him in), but no screen, button or manager pushes "
     "it; the front screen's friends button opens \"FriendsUI\""},
    {"FriendsUI_online",
     "phone-only: pushed over the friends screen when Game Center starts signing the player in"},
    {"GWWakeboardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"GameCenterPayoutPopup", "phone-only: the payout of a Game Center sign-in, which the platform reports"},
    {"GameOverAdPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"GatherExchangePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"GiftPopupSingapore",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"GoldVipShowPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"GoldVipTipPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"GotoLoginTipPopup",
     "from outside the game: the platform SDK's request to switch accounts, or that request still pending at "
     "wake-up"},
    {"HolidaySharePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"HolidaySharePopup2",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"HoverboardCustomizationPopup",
     "nothing opens it: no screen or button of the game opens the board themes' introduction"},
    {"InsiderPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"Invite_Friends_Popup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"LDTVPopup",
     "nothing opens it: the character tip of lucy is registered by name, and no screen or button of the game "
     "opens it"},
    {"LeaderboardUI",
     "nothing opens it: no screen or button pushes the legacy leaderboard; its Game Center screen only "
     "swaps it for the online one"},
    {"LeaderboardUI_offline",
     "not yet reached: only the game-over screen's all-friends button of its top-run tab opens it, hidden "
     "in the layout, and the crawl met nothing that shows it"},
    {"LeaderboardUI_online",
     "phone-only: pushed over the leaderboard when Game Center starts signing the player in"},
    {"LeagueMatchCheckPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"LeagueMatchPhoneNumber",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"LoginBoxPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"LoginHalvexOnGameStartPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"LoginOppoPopup", "phone-only: the daily login box of the OPPO store's build of the game"},
    {"LoginVivoPopup", "phone-only: the daily login box of the VIVO store's build of the game"},
    {"LuckyHolidayPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"LuckyRollPhoneNumberPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"LuckyRollPopup",
     "not yet reached: the front screen's lucky-roll button is hidden by its rule, and the wardrobe queues "
     "it only for a shown character whose unlock type is the activity, which no character of the catalogue "
     "has (the activity unlocks the dragon and Barcelona boards alone); the crawl does try the wardrobe's "
     "buttons for a character of each kind"},
    {"MailDetailPopup",
     "not yet reached: the local services' mail box holds friends' gifts only, and no crawl player has a "
     "friend who sent one"},
    {"Marquee",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"MoneyGiftSingapore_Board",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"MoneyGiftSingapore_Character",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"MonkeyKingPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"MultiCharAndBoardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"MyAvatarPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"MysteryBoxProbabilityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NewActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NewOrleansCharacterAndBoardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NewYearPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NickNameTips",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NinjaPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NotEnoughKeysPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NotebookPanel2",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NotebookPanelPoster",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NotebookPanelPosterPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"NoticePopup",
     "not yet reached: the local services hold no notice in force, so the front screen's notice step has "
     "nothing to show"},
    {"OppoMoreGamePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPAwardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPEnterHintPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPHeadAwardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPHistoryPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPMatchPopUp",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPMatchPopUp2",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPRankUpScreen",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPResultScreen2",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPRulePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPRulePopup3",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPSeasonResultScreen",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PVPWaitSettleScreen",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PackageCenterPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PackagePopupAd",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ParentModePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ParticipatePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PauseUI_classic",
     "nothing opens it: the run's pause shows the pause screen, and no setting chooses the classic one"},
    {"PhoneNumberPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PreBragPopup",
     "nothing opens it: the game names it among its screens' constant names alone, and no screen, button "
     "or manager opens it"},
    {"Print3DRulePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PrivacyPolicyPopup",
     "nothing opens it: its button's press \"does nothing\", and the settings' and about page's privacy "
     "entries open the publisher's disclaimer web page in the system browser instead"},
    {"PrizeMBPopup_Keys",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PrizeMMBPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PrizeSMBPopup_Keys",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PublicTipsPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"Publicpopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"PurchaseSuccessPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"QuicktobuyPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RankRaisePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RatingPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealNameAuthPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPVPDisconnectPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPVPEntry",
     "nothing opens it: no screen of the game opens the room-kind screen by name; the multiplayer hub is "
     "the entry players reach"},
    {"RealPVPLeagueFinalMatch",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPVPLeagueMatchNewsUI",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPVPLeagueMatchRankUI",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPVPResultData",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPVPResultEntry",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPVPUserFeedback",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPVPUserInfo",
     "nothing opens it: the game names it among its screens' constant names alone, and no screen, button "
     "or manager opens it"},
    {"RealPvpSeasonAnnouncementPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealPvpSeasonRewardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RealprizePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RechargePackage",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RemovePayPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ReplaceDataPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ReplaceWarningPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RequestsPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RestorePurcharsePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ResumeBackupPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ResumeDataPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"Revive5tPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"RorIzCollectActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ScoreActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ScoreChallangePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ScratchPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ShareHongbao",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"SharePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ShieldAlertPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"Signed4399GiftPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"SpecialGiftPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"SummerHolidayActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"SuperGoldVipPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"SuperMysteryBoxProbabilityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"SuperVipPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"SuperVipTipPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"TeleboardAdPopup",
     "nothing opens it: the board tip is registered by name, and no screen or button of the game opens it"},
    {"TenTimesScorePopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"ThreePayPackagePopup",
     "nothing opens it: the game names it among its screens' constant names alone, and no screen, button "
     "or manager opens it"},
    {"TokenMysteryBoxPrizesPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"TopRunRewardPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"TreasureBlessPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"TreasureInfoPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"TryEffectSkillFinishPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"TryPvpTipPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"TryRovuriredizPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"TutorialBBSPopup",
     "nothing opens it: \"no code of the system opens them by name; they are reachable only through scene "
     "content\", and no layout or scene of the game has a button that opens it"},
    {"TutorialCollectFromFriendsPopup",
     "nothing opens it: \"no code of the system opens them by name; they are reachable only through scene "
     "content\", and no layout or scene of the game has a button that opens it"},
    {"TutorialEndGameMissionsPopup",
     "not yet reached: the front screen queues it once the player has completed the last mission set of "
     "the story in play; the crawl's runs complete no mission set, and the seasoned player's levels are "
     "given, not played"},
    {"TutorialFacebookPopup",
     "nothing opens it: \"no code of the system opens them by name; they are reachable only through scene "
     "content\", and no layout or scene of the game has a button that opens it"},
    {"TutorialMissionPopup",
     "nothing opens it: \"no code of the system opens them by name; they are reachable only through scene "
     "content\", and no layout or scene of the game has a button that opens it"},
    {"TutorialRovuriredizPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"UnifyTipPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"UpdateAppPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"UpgradesPermanentPopup",
     "nothing opens it: only the legacy social login button of the top-run list's cells queues it, and no "
     "layout carries that button"},
    {"UpgradesUI_quick",
     "nothing opens it: the pause screen carries no quick-upgrades button, and no other screen opens it"},
    {"ValenvtineActivityPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"WeChatHintPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"WeChat_Login_Popup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"WeiXinAttentionHowToGetPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"WeiXinAttentionPopup",
     "not yet reached: no tap path from boot leads to it, offline or online, fresh profile or seasoned"},
    {"WelcomePopup",
     "not yet reached: the front screen queues it once after the game was updated (\"an update, not a "
     "first install\": the last seen version differs from the running one and is not empty); every crawl "
     "step boots this one version, and the seasoned player saw its news already"},
}};

// Requests the local services refuse (by path), known with their cause.
inline constexpr std::array<CrawlException, 4> kCrawlKnownRefusals = {{
    {"/friend/friendList",
     "from boot on the friend list is asked for with a credential the services do not take as the player's "
     "(3501)"},
    {"/user/register",
     "the nickname's request carries a credential the services do not take as the player's (3501)"},
    {"/game/getTreasureProb", "the local services keep no treasure odds (5203), asked for at boot"},
    {"/photon/randUser", "the race search polls while the match still forms and hears \"searching\" (300)"},
}};

// Warning and error lines (by a piece of their text), known with their cause.
inline constexpr std::array<CrawlException, 2> kCrawlKnownProblems = {{
    {"ended with signal 11",
     "on the local services a game that quits while the in-house HTTP client's worker pool still makes a TLS "
     "connection (Request::Connect, TlsStream, X509Store::system) crashes in OpenSSL, whose exit clean-up "
     "ran "
     "under it: about one step in forty, and one headless online game in four"},
    {"IngameScreen == NULL",
     "closing the quick upgrades of a paused run asks for the in-run screen while none is up"},
}};

// States (the screen, and the popup over it) whose back key does not do what their own close or back
// button does, known with their cause.
inline constexpr std::array<CrawlException, 17> kCrawlKnownBackKeys = {{
    {"FrontUI > TurboHeadstartIntroductionPopup",
     "the popup's buttons pay its head starts and open the upgrade shop; the back key has no rule of its own "
     "for it and only closes it"},
    {"PvpSelection > RealPVPCreateRoomPopup",
     "when the room is made before the tap, the create-room popup's close button goes on into the room; the "
     "back key closes the popup"},
    {"PauseUI > HoverboardPopup",
     "the back key closes the boards popup and resumes the run; its close button goes back to the pause "
     "screen"},
    {"RealRankUI > HoverboardPopup",
     "over a paused run, the back key closes the boards popup and resumes the run; its close button keeps "
     "the ranking"},
    {"TreasureScreen > TreasureCoinsUI",
     "the close button goes back to the lottery popup it came from, the back key to the treasure screen"},
    {"Alipay_Register_Screen > AboutPopup",
     "over the Alipay page the back key does nothing; the close button goes back to the settings"},
    {"Alipay_Register_Screen > HoverboardPopup",
     "over the Alipay page the back key does nothing; the close button closes the popup"},
    {"Alipay_Register_Screen > BoundTelphoneNumberPopup",
     "over the Alipay page the back key does nothing; the close button goes back to the data move popup"},
    {"Alipay_Register_Screen > NotEnoughCurrencyPopup",
     "over the Alipay page the back key does nothing; the close button closes the popup"},
    {"Alipay_Register_Screen > MyMailPopup",
     "over the Alipay page the back key does nothing; the close button goes back to the settings"},
    {"Alipay_Register_Screen > RealRankPopup",
     "over the Alipay page the back key does nothing; the close button closes the popup"},
    {"Alipay_Register_Screen > SettingsPopup",
     "over the Alipay page the back key does nothing; the close button closes the popup"},
    {"FrontUI > MyAccountPopup",
     "the back key goes back to the player's card, the close button on to the data recovery popup"},
    {"RealPVPMatchScreen",
     "the back key does nothing on the race search; its back button goes back to the race screen"},
    {"RealPVPRoom > RealRankPopup",
     "in a friend room the back key does nothing over the ranking popup; its close button closes it"},
    {"RealPVPSinglePropScreen",
     "the back key goes to the front screen, the back button to the race choice it came from"},
    {"TrophiesScreen",
     "the back key goes back to the awards screen it came from, its back button to the front screen"},
}};

// Shown labels over one another on a state at rest (by pieces of "STATE: LABEL \"TEXT\" over LABEL
// \"TEXT\"", '*' standing for any text between them), known with their cause.
inline constexpr std::array<CrawlException, 2> kCrawlKnownOverlaps = {{
    {"GameoverUI* over MessageAnchor/MessageLabel ",
     "the run's message label (its start tip, a duel's notices) shows the messages queued in the run one "
     "after "
     "another: the screen controller hides it only as the screen changes, so a tip that comes up after the "
     "run "
     "ended early (the pause's end-run button) prints over the game-over screen's title until its time is "
     "up"},
    {"TopBarAnchor/TopBar(Clone)/Center/* over SlideIns/",
     "a slide-in banner drops from the top edge to 5 units under it and stays 3 s, over the middle of the "
     "top bar (the hoverboard and key counts): the banners stand where their own layout puts them, and "
     "the bar keeps its place while one shows"},
}};

}  // namespace velmor_app
