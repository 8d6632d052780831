#pragma once
// The lucky gift popup's presentation, filled before "GiftPopupSingapore" is queued. The popup itself
// belongs to the gift offers; what is here is what the end of a run and the new-player offers set.
#include <map>
#include <string>

struct PopupListEntry;
struct CustomizationDataStruct;

class GiftPopupSingapore {
  public:
    static inline std::string title_, subTitle_, buttonText_, inAppTier_, onlyOneTimeTagText_;
    static inline bool showOnlyOneTime = false;
    static inline const PopupListEntry* popupActivity_ = nullptr;
    static inline const CustomizationDataStruct* giftData_ = nullptr;
    static inline std::map<std::string, std::string> NewbeeGiftTitleDict, NewbeeGiftSubTitleDict;
    // The lucky gift's product id.
    static inline std::string luckyProductId;

    // At every third reward reveal, with flag and no new-player bundle tier due: fills the popup with
    // the lucky gift and queues it. Answers whether it did.
    static bool ShowLucky(bool flag, const PopupListEntry* ac);
};
