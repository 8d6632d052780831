#pragma once
// The shop rows of the platform's gift bag and raffle (UIViravevGiftButton, UIViravevRaffleButton):
// one slot per prop identity that the activity hands out (a sum: no plus sign before the first), the
// activity's name, and a press that opens the platform's activity page. When the platform hands out
// the award the row reports it back; once the report is accepted the props are paid as game items,
// at most once per device day: the props and the day's mark are saved in one write, and a second
// answer of the same press, or an answer after the day's collection, pays nothing. The shop screen that made
// the row hears the success (successCallBack) and hides the row.
//
// Ownership: the slots are widgets of the row; the subscriptions live from the press to the answer
// that ends them, and die with the row.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class ViravevActivityBag;
struct ViravevActivityItem;

// One prop's slot: its amount and the plus sign that joins it to the slot before.
class UIViravevGiftItem : public eng::Script {
  public:
    ui::Label* labelAmount = nullptr;
    eng::Node* labelPlus = nullptr;
    void Init(int amount, bool showPlus);
    void SetPlusActive(bool active);
    void remapReferences(const eng::CloneMap& map) override;
};

// The raffle's slots are the gift bag's.
using UIViravevRaffleItem = UIViravevGiftItem;

class ViravevBagButton : public eng::Script {
    ENG_MESSAGES(ViravevBagButton, M("OnClick", &ViravevBagButton::OnClick))
  public:
    ui::Sprite* spriteFillGray = nullptr;
    ui::Sprite* spriteFillColor = nullptr;
    ui::Label* labelGiftName = nullptr;
    ui::Label* labelPrice = nullptr;
    // Indexed by prop identity: 0 coins, 1 keys, 2 boards, 3 head starts, 4 score boosters.
    std::vector<UIViravevGiftItem*> uiViravevGiftItems;
    // Set by the shop screen that made the row; called with the row once the props are paid.
    std::function<void(eng::Node&)> successCallBack;

    void OnClick();
    void CheckCollectGiftSucceededCallback(const std::string& info);
    void CheckCollectGiftFailedCallback(const std::string& info);
    void ReportUserGameDataSucceededCallback(const std::string& info);
    void ReportUserGameDataFailedCallback(const std::string& info);
    // The first prize's identity of the award text ("" when it names none or does not read).
    static std::string GetCollectedGiftId(const std::string& info);
    // Pays one prop by its identity (nothing below 1 or for an unknown identity).
    static void GiveItem(const ViravevActivityItem& item);
    // An SDK answer that names another activity's kind ("type") is not this row's.
    static bool ForOtherKind(const std::string& info, std::string_view kind);
    // The row whose collection runs (none: no press waits for the platform). One at a time: a press of
    // either row while one runs does nothing.
    static ViravevBagButton* InFlight() { return inFlight_; }

    void start() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();

  protected:
    virtual ViravevActivityBag& Manager() const = 0;
    // The kind the report names.
    virtual const char* Kind() const = 0;
    virtual bool CollectedToday() const = 0;
    virtual void MarkCollectedToday() const = 0;

  private:
    void EndCollection();
    static inline ViravevBagButton* inFlight_ = nullptr;
    eng::ScopedConnection collected_, collectFailed_, reported_, reportFailed_;
};

class UIViravevGiftButton : public ViravevBagButton {
  protected:
    ViravevActivityBag& Manager() const override;
    const char* Kind() const override { return "viravev_awards_bag"; }
    bool CollectedToday() const override;
    void MarkCollectedToday() const override;
};

class UIViravevRaffleButton : public ViravevBagButton {
  protected:
    ViravevActivityBag& Manager() const override;
    const char* Kind() const override { return "yyb_lucky_draw_awards"; }
    bool CollectedToday() const override;
    void MarkCollectedToday() const override;
};

// The look of the upgrade shop's platform video row: its title, and the key prize before today's video
// for keys was watched or the mystery-box prize after it. Refreshed when made and whenever the shop
// shows the row.
class ViravevScoreWallButton : public eng::Script {
  public:
    ui::Label* labelTitle = nullptr;
    ui::Label* labelSub = nullptr;
    eng::Node* icon = nullptr;
    eng::Node* icon_box = nullptr;
    eng::Node* keyPrize = nullptr;
    eng::Node* boxPrize = nullptr;

    void RefreshUI();
    void start() override { RefreshUI(); }
    void remapReferences(const eng::CloneMap& map) override;
};
