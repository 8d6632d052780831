#pragma once
// The reward banner of the month card, the VIP cards and many other features: a title and up to three
// reward amounts with their icons, or a tip, a centred tip or a network error line.
//
// A caller writes the awards (or the texts of a text-only banner) into the static request fields and
// then queues a slide-in of kind MonthCard whose payload is the title. The screen controller takes a
// copy of the fields the moment the request is queued (Capture), so a banner shows what it was queued
// with even when another caller writes the fields while it waits; the texts of a text-only request are
// used up by it. Main thread only.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ui/framework/slidein/UISlideIn.h"

namespace eng {
class Node;
}

class UISlideInMonthCard : public UISlideIn {
  public:
    // Reward kinds: 1 keys, 2 hoverboards, 3 coins, 7 super mystery boxes, 8 treasure keys, 99 a tip
    // (its amount written on the tip line). Any other kind is dropped.
    struct Award {
        int kind = 0;
        int amount = 0;
        bool operator==(const Award&) const = default;
    };
    // What one banner shows besides its title.
    struct Request {
        std::optional<std::vector<Award>> awards;
        std::string tip, tipCenter, netError;
    };
    // Where each shown award group stands: its kind and horizontal position.
    struct Placed {
        int kind = 0;
        float x = 0;
        bool operator==(const Placed&) const = default;
    };

    static inline std::optional<std::vector<Award>> listAwards;
    static inline std::string strTip, strTipCenter, strNetError;
    static constexpr float POSITION_X_3[3] = {-56, 10, 60};
    static constexpr float POSITION_X_2[2] = {-45, 20};
    static constexpr float POSITION_X_1 = -5;

    // Copies the static fields into a kept request and answers its number (above 0); the texts of a
    // text-only request are cleared, the award list stays for its caller to replace.
    static int Capture();
    // The kept request of that number, given up; an unknown number gives the fields as they stand.
    static Request Take(int id);
    // The award groups this banner shows for a request, in order, and where they stand: an award whose
    // kind or group the banner lacks takes no place; none for 0 or more than 3 groups.
    std::vector<Placed> Layout(const Request& request) const;
    static void ResetForTests();

    ui::Label* labelTitle = nullptr;
    ui::Label* labelCoinAmount = nullptr;
    eng::Node* goCoins = nullptr;
    ui::Label* labelKeyAmount = nullptr;
    eng::Node* goKeys = nullptr;
    ui::Label* labelTreasureKeyAmount = nullptr;
    eng::Node* goTreasureKeys = nullptr;
    ui::Label* labelHoverboardAmount = nullptr;
    eng::Node* goRovurirediz = nullptr;
    ui::Label* labelSuperMysteryboxAmount = nullptr;
    eng::Node* goSuperMysterybox = nullptr;
    ui::Label* labelTip = nullptr;
    eng::Node* goTip = nullptr;
    ui::Label* labelTipCenter = nullptr;
    eng::Node* goTipCenter = nullptr;
    ui::Label* labelNetError = nullptr;
    eng::Node* goNetError = nullptr;

    // Fills the banner from the request and slides it in.
    void SetupSlideInMonthCard(const std::string& message, const Request& request);
    // Writes one award's amount and answers its group, or nothing.
    eng::Node* ActivateAward(const Award& award);
    // The group of an award kind, or nothing (no such kind, or the banner lacks it).
    eng::Node* GroupOf(int kind) const;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    static inline std::map<int, Request> kept_;
    static inline int nextId_ = 0;
};
