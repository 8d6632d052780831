#pragma once
// Build-wide constants, the game-server base address by server mode, and the text forms in which the
// profile keeps small dictionaries ("k,v,k,v" and "k-1,2;k-3"; no escaping, so keys and values must
// not contain the separators).
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <functional>
#include <map>
#include <nlohmann/ordered_map.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>
#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"

#include "data/store/EnumNames.h"
#include "data/store/StoreErrors.h"
#include "engine/core/Log.h"
#include "engine/math/Color.h"

namespace eng {
class Node;
}

class Globals {
  public:
    static constexpr int PLAYERINFO_REDUNDANT_FILES = 1;
    static constexpr int PLAYERINFO_BACKUP_SLOTS = 5;
    static constexpr int PLAYERINFO_ALTERNATE_REDUNDANT_FILES = 0;
    static constexpr int PLAYERINFO_ALTERNATE_BACKUP_SLOTS = 0;
    static constexpr int LAYER_2DGUI = 30, LAYER_3DGUI = 31, LAYER_2DOVERLAY = 28, LAYER_3DCLIP = 29,
                         LAYER_2DOVERLAY_CLIP = 26, LAYER_3DRT1 = 23;
    static constexpr float DRAG_THRESHOLD = 0.08f;
    static constexpr float BUTTON_TWEEN_DURATION = 0.05f;
    static constexpr int MAX_MULTIPLIER = 30;
    static constexpr int MAX_RANK = 1;
    static constexpr int INITIAL_AMOUNT_OF_KEYS = 5;
    static constexpr int BONUS_FACEBOOK = 5000, BONUS_GAMECENTER = 250, BONUS_ACTIVITYCENTER = 500;
    static constexpr int MIN_FRIEND_SCORE_REQUEST_INTERVAL = 15;
    static constexpr int GIFT_BREADCRUMBS_TO_SHOW = 30;
    static constexpr int PICKUP_HONGBAO_SCORE = 500;
    static constexpr double HONGBAO_COUNT_REFRESH_INTERVAL = 60.0;
    static constexpr int DAILY_QUEST_MIN_REQUEST_INTERVAL = 120;
    static constexpr std::string_view SAVE_ME_DEFAULT_LOCALES = "all";
    static constexpr std::string_view LAST_SEEN_BUNDLE_VERSION_KEY = "lastSeenBundleVersionKey";
    static constexpr bool isBeta = false;
    static constexpr bool DEBUG_CHINATELECOM_SECOND_BUY = true;
    static constexpr std::string_view DEBUG_DAILYWORD = "zoooooooooom";

    // Server hosts of the modes (build settings). The live server is HTTPS only.
    static constexpr std::string_view BASE_URL_VELMOR = "https://game.velmor.net";
    static constexpr std::string_view BASE_URL_TEST = "http://test.velmor.net";
    static constexpr std::string_view BASE_URL_Beta = "http://beta.velmor.net";
    static constexpr std::string_view BASE_URL_IP = "http://10.0.0.15:8080";
    static constexpr std::string_view BASE_URL_FURTHER = "https://game2.velmor.net";
    // The store pages where the player rates the game (build settings).
    static constexpr std::string_view RATING_URL_IPHONE = "itms-apps://apps.apple.com/app/net.velmor.game";
    static constexpr std::string_view RATING_URL_ANDROID = "market://details?id=net.velmor.game";
    // The publisher's disclaimer page, opened in the system browser from the settings and about pages.
    static constexpr std::string_view DISCLAIMER_URL = "https://www.velmor.net/disclaimer.html";
    // The publisher's privacy policy, opened from the privacy popup.
    static constexpr std::string_view PRIVACY_POLICY_URL = "https://www.velmor.net/privacy.html";
    // The W3i offer-wall service's app id for this game, sent as a session request's "AppId".
    static constexpr std::string_view W3i_OFFERS_APPID = "10483";

    enum class LogInState { Offline = 0, Facebook = 1, GameCenter = 2, Both = 3 };

    // Process-wide flags (main thread).
    static inline bool EnableInput = true;
    // Set when a social login starts from the game-over screen: the game-over friends list places its
    // grid for the friends it will show.
    static inline bool _hasInitForGamoverLeaderboard = false;
    static inline std::string newVersionUrl;
    static inline bool isClearShaderCache = true;
    // Whether the phone counts as having a usable SIM card. Worked out on every read by the answer the
    // payment set-up installs above this layer (the platform's SIM flag or operator, else the profile's
    // local-SIM flag); false while none is installed. An assignment pins the answer (tests, the debug
    // panel) until Unpin().
    class SimCardFlag {
      public:
        operator bool() const { return pinned_ ? *pinned_ : (derive && derive()); }
        bool operator()() const { return static_cast<bool>(*this); }
        SimCardFlag& operator=(bool pinned) {
            pinned_ = pinned;
            return *this;
        }
        void Unpin() { pinned_.reset(); }
        std::function<bool()> derive;

      private:
        std::optional<bool> pinned_;
    };
    static inline SimCardFlag hasSIM;
    // The highlight of the player's own row in ranking lists, also the darkening of a long-pressed row.
    static constexpr eng::Color32 ME_ITEM_BACKGROUND_COLOR{17, 67, 103, 255};
    // The phone model, as the SDK reports it at start-up.
    static inline std::string phoneModel;
    // Phone-model words for which direct payment is always used, and those of phones that must not
    // heat up: the online texts "SpecialPhoneList" and "NoHeatedPhoneList" split at "#", set by the
    // online settings' follow-up steps.
    static inline std::vector<std::string> specialPhoneList;
    static inline std::vector<std::string> noHeatedPhoneList;
    // The phone model is one that pays through the third-party channel (SetSpecialPhoneThirdPayment).
    static inline bool isSpecialPhoneForThirdPayment = false;
    // Marks the facade's special-phone flag when the model contains one of specialPhoneList.
    static void SetSpecialPhoneThirdPayment();
    // Marks a no-heat phone (neverBeHeated) when the model contains one of noHeatedPhoneList.
    static void SetNoHeatedPhone();
    // The id of the platform's SIM-card gift bag; 0 when none.
    static inline int simCardId = 0;
    static bool hasSimCardActivity() { return simCardId != 0; }
    // Debug overrides that force the newer pickup system's event pickups on; nothing in the game
    // sets them.
    static inline bool DEBUG_USE_ENABLE_TG_EVENT_TYPE___SUPER_MYSTERY_BOX = false;
    static inline bool DEBUG_USE_ENABLE_TG_EVENT_TYPE___MYSTERY_POWER_UP = false;
    static inline bool DEBUG_USE_ENABLE_TG_EVENT_TYPE___LETTER_HUNT_CHARACTER = false;
    static inline bool DEBUG_USE_ENABLE_WEEKLY_HUNT___TOKEN_HUNT = false;
    static inline bool DEBUG_USE_ENABLE_PLAYER_INFO___IS_ACTIVE_DAILY_LETTER_EVENT = false;
    static inline bool DEBUG_USE_ENABLE_PLAYER_INFO___HAS_DAILY_WORD_TIME_LEFT = false;
    // The other debug-panel switches; off in every build until the panel turns them on.
    static inline bool DEBUG_LIMITED_CHARACTER_POPUP_IGNORE_EXPIRE = false;
    static inline bool DEBUG_LIMITED_BOARD_POPUP = false;
    static inline bool DEBUG_LIMITED_BOARD_POPUP_IGNORE_EXPIRE = false;
    static inline bool DEBUG_SHOW_EXPIRED_LIMITED_BOARD = false;
    static inline bool DEBUG_SHOW_EXPIRED_LIMITED_CHARACTER = false;
    // Every mystery power-up gives the hoverboard.
    static inline bool DEBUG_IS_HOVERBOARD_ALWAYS_REWARDED_FOR_MYSERY_POWERUP = false;
    static inline bool DEBUG_SKIP_DAILY_LETTERS = false;
    // Use DEBUG_DAILYWORD as the daily word.
    static inline bool DEBUG_USE_DEBUG_DAILYWORD = false;
    // Character and board type values (the catalogue's enumerations live above this layer).
    static inline int32_t DEBUG_LIMITED_CHARACTER_POPUP_TYPE = 0;
    static inline int32_t DEBUG_LIMITED_BOARD_POPUP_TYPE = 0;
    // The board and the character that the board and character screens open on when a new-item cell
    // sends the player there (type values as above).
    static inline int32_t AC_BOARD_TYPE = 0;
    static inline int32_t AC_CHARACTER_TYPE = 0;

    // Payment-channel state, written and read by the payment channels.
    static inline bool isFirstThirdPayMent = false;
    static inline int32_t PayType = 0;
    static inline int32_t ThirddPayType = 0;
    // What SetThirdPayType reads, installed by the payment set-up above this layer: the profile's
    // remembered pay type (1 WeChat, 2 Alipay, 3 the channel's own, else carrier billing) and the
    // channel's own pay code (0 none). Without them the carrier code is chosen.
    static inline std::function<int32_t()> rememberedThirdPayType;
    static inline std::function<int32_t()> specialPayCode;
    // ThirddPayType from the remembered pay type.
    static void SetThirdPayType();
    static int32_t ThirdPayTypeFor(int32_t rememberedPayType, int32_t specialPay);
    // Carrier of a mobile number: 0 unknown, 1 China Mobile, 2 China Unicom, 3 China Telecom. Only a
    // number of exactly 11 ASCII digits can be any of them.
    enum SIM_TYPE : int32_t {
        SIM_TYPE_UNKNOWN = 0,
        SIM_TYPE_CMCC = 1,
        SIM_TYPE_UNICOM = 2,
        SIM_TYPE_TELECOM = 3
    };
    static int32_t GetPhoneNumType(std::string_view phoneNum);
    static inline bool ShouldShowConfirm = false;
    static inline std::vector<std::string> PayTypeList;
    static inline bool WechatPay = false;
    static inline bool ZhifubaoPay = false;
    static inline bool MessagePay = false;
    // The phone model is one of noHeatedPhoneList: the online switch "HotClick" reads off.
    static inline bool neverBeHeated = false;
    // Asks the platform for the payment it predicts for the player (installed by the platform set-up
    // above this layer; nothing while none is installed).
    static inline std::function<void()> predictPayment;
    static void getFirstPayType() {
        if (predictPayment) predictPayment();
    }

    // Base address by the SDK's current server mode, worked out on every read (no trailing "/"). The
    // text is a kept one (made once per mode, or the override): valid until the override changes.
    static const std::string& BASE_URL();
    // When set, BASE_URL answers it whatever the server mode (loopback servers in tests).
    static inline std::string BaseUrlOverride;
    static std::string BASE_URL_ForMode(int mode);
    // The daily-word address, fixed once when the program starts from the server mode then (the SDK
    // reports its mode later, so it is the live host's whatever mode follows); the loopback override,
    // when set, stands in for the base address.
    static std::string DAILY_QUEST_URL();
    // The daily-word request secret, from the build's keys file.
    static const std::string& DAILY_QUEST_SECRET();
    static std::string RATING_URL();
    // Whole days from 30 October 2014 00:00 to the given local time, plus 1; never below 1.
    static int DaysPassedAt(int64_t localUnixSeconds);
    static int DaysPassed();
    static LogInState GetLoginState();
    // That many empty friend entries, for screens shown without a social network. The friend type lives
    // in the online layer, above this one.
    // A negative count raises OverflowError.
    template <class Friend>
    static std::vector<Friend> GetDebugFriends(int numberOfFriends) {
        if (numberOfFriends < 0)
            throw Tovrik::Common::OverflowError("Arithmetic operation resulted in an overflow.");
        return std::vector<Friend>(static_cast<size_t>(numberOfFriends));
    }
    // Whether the player is logged in to the social network; the social hub installs its answer.
    static inline std::function<bool()> facebookLoggedIn = [] { return false; };
    static bool hasInstallPackage();
    // The folder of downloaded advert pictures: the device's external save path + "/tg/pictures/".
    // Without external storage (desktop, or none mounted) the app's own save folder stands in, so
    // the pictures never land in "/tg/pictures/" at the file-system root.
    static std::string BaseAdUrl();
    // Destroys (at the end of the frame) every direct child of the node; nothing for null. The
    // children are collected first, so the destruction does not disturb the walk.
    static void DestroyAllChildren(eng::Node* go);
    // Adds the event to the named clip of the player once: false when the same player, clip name, time
    // and function name were added before, or when the player has no clip of that name (logged).
    static bool TryAddAnimationEvent(eng::ClipPlayer& animation, const std::string& clipName,
                                     const eng::ClipEvent& aniEvent);
    // The adds TryAddAnimationEvent remembers: those for players still alive, as of its last call.
    static std::size_t RememberedAnimationEventCount();

    // Raise std::invalid_argument on the first text that does not parse.
    static std::vector<int32_t> convertAllStringToInt(const std::vector<std::string>& texts);
    static std::vector<bool> convertAllStringToBool(const std::vector<std::string>& texts);
    static std::vector<std::string> convertAllIntToString(const std::vector<int32_t>& values);
    static std::vector<std::string> convertAllBoolToString(const std::vector<bool>& values);

    // Integer text: optional white space, optional sign, decimal digits; 32-bit range.
    static std::optional<int32_t> TryParseInt(std::string_view text);
    // "true"/"false" in any letter case, white space around allowed.
    static std::optional<bool> TryParseBool(std::string_view text);
    static std::vector<std::string_view> Split(std::string_view text, char separator);

    template <class Dict>
    static std::string convertEnumBoolDictionaryToString(const Dict& dict) {
        std::string out;
        appendEnumBoolDictionary(out, dict);
        return out;
    }
    template <class Dict>
    static std::string convertEnumIntDictionaryToString(const Dict& dict) {
        std::string out;
        appendEnumIntDictionary(out, dict);
        return out;
    }
    template <class Dict>
    static std::string convertStringStringDictionaryToString(const Dict& dict) {
        std::string out;
        appendStringStringDictionary(out, dict);
        return out;
    }
    template <class Dict>
    static std::string convertEnumIntArrayDictionaryToString(const Dict& dict) {
        std::string out;
        appendEnumIntArrayDictionary(out, dict);
        return out;
    }
    // The same texts appended to `out`: a buffer kept from one save to the next takes them without a
    // new block once it has had room for them.
    template <class Dict>
    static void appendEnumBoolDictionary(std::string& out, const Dict& dict) {
        const std::size_t start = out.size();
        for (const auto& [k, v] : dict) {
            AppendKey(out, k);
            out += v ? ",True," : ",False,";
        }
        DropLastOf(out, start);
    }
    template <class Dict>
    static void appendEnumIntDictionary(std::string& out, const Dict& dict) {
        const std::size_t start = out.size();
        for (const auto& [k, v] : dict) {
            AppendKey(out, k);
            out += ',';
            AppendNumber(out, v);
            out += ',';
        }
        DropLastOf(out, start);
    }
    template <class Dict>
    static void appendStringStringDictionary(std::string& out, const Dict& dict) {
        const std::size_t start = out.size();
        for (const auto& [k, v] : dict) {
            out += k;
            out += ',';
            out += v;
            out += ',';
        }
        DropLastOf(out, start);
    }
    template <class Dict>
    static void appendEnumIntArrayDictionary(std::string& out, const Dict& dict) {
        const std::size_t start = out.size();
        for (const auto& [k, values] : dict) {
            AppendKey(out, k);
            out += '-';
            const std::size_t part = out.size();
            for (int32_t v : values) {
                AppendNumber(out, v);
                out += ',';
            }
            DropLastOf(out, part);
            out += ';';
        }
        DropLastOf(out, start);
    }

    template <class E>
    static std::map<E, bool> convertStringToEnumBoolDictionary(std::string_view text) {
        std::map<E, bool> out;
        ReadPairs(text, [&](std::string_view key, std::string_view value) {
            auto e = Tovrik::Common::EnumFromExactName<E>(key);
            if (!e) return;
            if (auto b = TryParseBool(value))
                out[*e] = *b;
            else
                eng::Log::error("Source string could not parse bool");
        });
        return out;
    }
    template <class E>
    static std::map<E, int32_t> convertStringToEnumIntDictionary(std::string_view text) {
        std::map<E, int32_t> out;
        ReadPairs(text, [&](std::string_view key, std::string_view value) {
            auto e = Tovrik::Common::EnumFromExactName<E>(key);
            if (!e) return;
            if (auto n = TryParseInt(value))
                out[*e] = *n;
            else
                eng::Log::error("Source string could not parse int");
        });
        return out;
    }
    // In the text's order; a repeated key keeps its first place and takes the later value.
    static nlohmann::ordered_map<std::string, std::string> convertStringToStringStringDictionary(
        std::string_view text);
    // Raises std::invalid_argument for an item without "-".
    template <class E>
    static std::map<E, std::vector<int32_t>> convertStringToEnumIntArrayDictionary(std::string_view text) {
        std::map<E, std::vector<int32_t>> out;
        for (std::string_view item : Split(text, ';')) {
            if (item.empty()) continue;
            auto dash = item.find('-');
            if (dash == std::string_view::npos)
                throw std::invalid_argument("Item without '-': " + std::string(item));
            auto e = Tovrik::Common::EnumFromExactName<E>(item.substr(0, dash));
            if (!e) continue;
            std::string_view rest = item.substr(dash + 1);
            std::vector<int32_t> values;
            for (std::string_view part : Split(rest.substr(0, rest.find('-')), ',')) {
                auto n = TryParseInt(part);
                if (!n) eng::Log::error("Source string could not parse int");
                values.push_back(n.value_or(0));
            }
            out[*e] = std::move(values);
        }
        return out;
    }

  private:
    template <class E>
    static void AppendKey(std::string& out, E key) {
        // a value without a declared name is written as its number, which the readers then skip
        if (auto name = Tovrik::Common::EnumToName(key))
            out += *name;
        else
            AppendNumber(out, static_cast<long long>(key));
    }
    template <class N>
    static void AppendNumber(std::string& out, N value) {
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        out.append(digits, end);
    }
    // Drops the final separator of what was appended since `start`, if anything was.
    static void DropLastOf(std::string& out, std::size_t start) {
        if (out.size() > start) out.pop_back();
    }
    template <class F>
    static void ReadPairs(std::string_view text, F&& onPair) {
        if (text.empty()) return;
        auto items = Split(text, ',');
        for (size_t i = 0; i + 1 < items.size(); i += 2) onPair(items[i], items[i + 1]);
    }
};
