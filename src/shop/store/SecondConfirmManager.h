#pragma once
// The purchase waiting for the player's second confirmation (how to pay), as far as the shop buttons
// fill it. Stand-in until the second-confirmation popups land: the popup reads these fields.
#include <string>

#include "engine/core/Event.h"

enum class SecondConfirmType { None = 0, package = 1, coins = 2, keys = 3, revive = 4, treasurekeys = 5 };

class SecondConfirmManager {
  public:
    static SecondConfirmManager& instance() {
        static SecondConfirmManager m;
        return m;
    }
    SecondConfirmType confirmType = SecondConfirmType::None;
    std::string lastPopup;
    std::string desc;
    float price = 0.0f;
    std::string appid;
    std::string title;
    // Raised with the price when keys bought through the confirmation are to pay for a waiting item.
    // Static, so clearProfile leaves its subscribers alone.
    static inline eng::Event<int> buyKeysAction;
    // Show the confirmation when the direct purchase fails.
    bool shouldShowSecondConfirmIfFail = false;

    void clearProfile() { *this = SecondConfirmManager{}; }
    void setProfile(const std::string& popup, const std::string& description, float cost,
                    const std::string& id, const std::string& titleText) {
        lastPopup = popup;
        desc = description;
        price = cost;
        appid = id;
        title = titleText;
    }
};
