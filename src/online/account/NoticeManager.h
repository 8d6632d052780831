#pragma once
// The news and notice manager as far as the housekeeper and the front screen use it: the start-up
// check is recorded until its subsystem lands, and whether notices wait to be shown (none until the
// notice download lands; tests set it).
#include <string>

#include "data/settings/OnlineSettings.h"
#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"

class NoticeManager {
  public:
    static NoticeManager& Instance() {
        static NoticeManager m;
        return m;
    }
    void CheckNoticeUpdate() { StandInTrace::Record("NoticeManager.CheckNoticeUpdate"); }
    // Notices wait to be shown in "NoticePopup".
    bool CheckNotice() const { return hasNotice; }
    bool hasNotice = false;
};

// The holiday push notice: whether its windows are open (the settings' and the platform's, both set with
// the notice download once it lands), which kind of offer it promotes, and the promoted items.
class NoticeInformation {
  public:
    enum class NoticeType { none = 0, character = 1, hoverboard = 2, coin = 3, shopNotice = 4 };
    static inline bool isPushNotice = false;
    static inline bool isPushNoticeFromHB = false;
    static constexpr Characters::CharacterType HolidayCharacter =
        Characters::CharacterType::summerHolidayCharacter01;
    static constexpr Rovurirediz::BoardType HolidayBoard = Rovurirediz::BoardType::gliderboard;
    // The online setting "holiday" by its member's name, read until it names one other than none; an
    // unknown name counts as none.
    static NoticeType currentType() {
        if (_currentType == NoticeType::none) {
            const std::string v = OnlineSettings::instance().GetValue("holiday", std::string("none"));
            _currentType = v == "character"    ? NoticeType::character
                           : v == "hoverboard" ? NoticeType::hoverboard
                           : v == "coin"       ? NoticeType::coin
                           : v == "shopNotice" ? NoticeType::shopNotice
                                               : NoticeType::none;
        }
        return _currentType;
    }
    static void ResetForTests() { _currentType = NoticeType::none; }

  private:
    static inline NoticeType _currentType = NoticeType::none;
};
