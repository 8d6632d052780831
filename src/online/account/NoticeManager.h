#pragma once
// The game server's news notices: text notices, picture notices and shop pictures, each with an
// optional jump (a web address, a product to buy, a screen of the game). NoticeManager keeps the set,
// downloads it again only when the news digest changed or the app version moved on, stores it in the
// profile, decides which notices pop up on the front screen and how often, and carries out the jumps.
// Without a SIM card nothing is fetched, selected or listed.
//
// Schedule: one window (start and end both included, device local time); at most one popup sequence
// per app start, and only when the first check of the start finds notices; under TimesPerDay at most
// popupTimes starts of the same day, days told apart by their day of the year. The popup record (day of
// the last popup, count) is kept in the profile in the profile's fixed date form, so a change of device
// language cannot lose it.
//
// NoticeInformation: the holiday push notice's windows and the kind of offer it promotes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

enum class ActivityMD5Type : int32_t;

enum class NoticeType : int32_t { Text = 1, Picture = 2, ShopPicture = 3 };
enum class NoticeFrequency : int32_t { OncePerStart = 1, TimesPerDay = 2 };
enum class NoticeJumpType : int32_t { None = 0, OutGameUrl = 1, GameBlock = 2 };
enum class NoticeJumpTarget : int32_t {
    None = 0,
    ProductId = 1,
    UI_LuckyRoll = 2,
    UI_ItemShop = 3,
    UI_SkillShop = 4,
    UI_TreasureShop = 5,
    UI_PVP = 6,
    UI_TreasureLottery = 7,
    UI_Character = 8,
    UI_REAL_PVP = 9,
    UI_JOIN_QQGROUP = 10,
    UI_LEAGUE_MATCH = 11,
    WechatPublic = 12,
    UI_ACTIVITY = 13,
    UI_BIRTHDAY = 14,
};
// The member's name ("UI_ItemShop"), or the number for a value without one.
std::string NoticeJumpTargetName(NoticeJumpTarget target);

// One notice as the server sends it.
struct NoticeDetials {
    NoticeType type = NoticeType::Text;
    NoticeJumpType jumpType = NoticeJumpType::None;
    NoticeJumpTarget jumpTarge = NoticeJumpTarget::None;
    std::string id;
    std::string picture;
    std::string url;
    // ProductId: the product; UI_Character: the character's name; UI_JOIN_QQGROUP: group id, Android
    // key and iOS key joined by "|".
    std::string productId;
    std::string title, content, buttonText;
    // WechatPublic: the text copied; ProductId: the showcase model, "character[|board]".
    std::string ext;
};

// The popup schedule of a notice set.
struct NoticeData {
    std::string title;
    std::vector<std::string> showList;
    Tovrik::DateTime startTime, endTime;
    NoticeFrequency popupFreq = NoticeFrequency::OncePerStart;
    int32_t popupTimes = 0;
};

class NoticeManager {
  public:
    static NoticeManager& Instance();
    // The front notice was closed: the popup shows the next one.
    static eng::Event<>& OnChangeNoticeDetials();
    // A product bought from a notice was delivered (the shop rebuilds its carousel).
    eng::Event<> OnPurhcaseSucceed;

    static constexpr const char* kNewsPath = "/game/getNews";
    // The popup that shows the notices, also the origin of a package bought from one.
    static constexpr const char* kPopupName = "NoticePopup";
    // How long the back key stays locked after a notice appears.
    static constexpr float kLockSeconds = 0.5f;

    void Init();
    // With a SIM card, asks whether the news digest changed; the answer loads or downloads.
    void CheckNoticeUpdate();
    void OnReadMD5KeySuccess(ActivityMD5Type type, bool isSame);
    void RequestNotice();
    // resultCode / contentCode / reply as the signed client reports them.
    void OnRequestNoticeCallback(int32_t resultCode, int32_t contentCode, const MyJsonData::Json* reply);
    // Rebuilds the notices and the popup record from the profile.
    void LoadData();

    // Rebuilds the popup list; whether anything is to pop up now.
    bool CheckNotice();
    const NoticeDetials* ShowNoticeDetials() const;
    void CloseNotice();
    void JumpTarget(const NoticeDetials* notice);
    void JumpTarget(const NoticeDetials& notice, const std::string& productId);
    // The first stored shop picture that is no bought-out product offer; none without a SIM card.
    const NoticeDetials* GetShopNotice() const;
    // Up to three shop pictures by id, ascending (an id that is no number counts as 0); the same list
    // object every call.
    const std::vector<NoticeDetials>& GetShopNoticeList();
    void SaveData();
    // The gift package of that product can no longer be offered.
    static bool HasBuyProductId(const std::string& productId);
    void OnPurhcaseSuccess();

    bool LockNotice() const { return m_lockNotice; }
    void LockNotice(bool locked) { m_lockNotice = locked; }

    // Readers of the reply's "data" object (also used on the stored copy).
    void ParseNoticeDetials(const MyJsonData::Json* data);
    void PareseNoticeList(const MyJsonData::Json* data);
    bool IsInTime(const std::string& key) const;
    bool CheckPopupFrequency(const NoticeData* data);
    // The popup record's text: the date in the profile's fixed form, a comma and the count. Reading
    // takes that form or the server's "yyyy-MM-dd HH:mm:ss"; anything else leaves the values as they are.
    static std::string PopupRecordText(Tovrik::DateTime date, int32_t times);
    static bool ReadPopupRecord(std::string_view text, Tovrik::DateTime& date, int32_t& times);
    // A server date: "yyyy-MM-dd[ HH:mm[:ss]]" (or "/"), else the profile's form.
    static std::optional<Tovrik::DateTime> ParseServerDate(std::string_view text);

    const std::vector<NoticeDetials>& Detials() const { return m_detials; }
    const NoticeData* Schedule() const { return m_datas ? &*m_datas : nullptr; }
    const std::vector<NoticeDetials>& ShowList() const { return m_showDetials; }
    Tovrik::DateTime PopupDate() const { return m_popupDate; }
    int32_t PopupTimes() const { return m_popupTimes; }

    // A new app start: everything in memory forgotten (tests and the restart seam).
    static void ResetForTests();

  private:
    // Adds the entries of "news" in order; throws on an entry that cannot be added.
    void AddNoticeDetials(const MyJsonData::Json& news, int64_t paid);
    const NoticeDetials* Find(const std::string& id) const;
    void CloseNoticeUnlessShop(const NoticeDetials& notice);

    // The schedule under the key "0" (the server sends one).
    std::optional<NoticeData> m_datas;
    std::vector<NoticeDetials> m_detials;
    std::vector<NoticeDetials> m_showDetials;
    Tovrik::DateTime m_popupDate = Tovrik::DateTime::MinValue();
    int32_t m_popupTimes = 0;
    bool m_hasPopupByStart = false;
    bool m_hasCheckNotice = false;
    bool m_lockNotice = false;
    std::string m_productIdData;
    std::string m_productOrderId;  // the order of that package, while it runs
    std::vector<NoticeDetials> m_shopNoticeList;
    eng::ScopedConnection digest_, purchase_;
};

// An empty record nothing in the game fills.
struct NoticeContent {};

// The holiday push notice: whether its windows are open (the settings' and the platform's), which kind
// of offer it promotes, and the promoted items.
class NoticeInformation {
  public:
    enum class NoticeType { none = 0, character = 1, hoverboard = 2, coin = 3, shopNotice = 4 };
    // The online settings' window "notice_start_time" .. "notice_end_time" (days "yyyyMMdd"), the end
    // day included; false (logged) when either is not a real day.
    static bool isPushNotice();
    // The window of the notice the platform delivered, the end day included.
    static bool isPushNoticeFromHB();
    // The same for the platform's shop notice.
    static bool isPushNoticeFromHBShop();
    // The push notice is on and promotes a character or a board.
    static bool isAnyAward();
    // Read and written by nothing in the game.
    static inline int AwardType = 0;
    // A "yyyyMMdd" number as that day's midnight; none (logged) for anything else.
    static std::optional<Tovrik::DateTime> ParseDay(int64_t digits);
    static constexpr Characters::CharacterType HolidayCharacter =
        Characters::CharacterType::summerHolidayCharacter01;
    static constexpr Rovurirediz::BoardType HolidayBoard = Rovurirediz::BoardType::gliderboard;
    // The online setting "holiday" by its member's name, read until it names one other than none; an
    // unknown name counts as none (logged).
    static NoticeType currentType();
    static void ResetForTests() { _currentType = NoticeType::none; }

  private:
    static inline NoticeType _currentType = NoticeType::none;
};
