#pragma once
// The season's two rank lists (nationwide and the player's region) on two tabs, with the season's
// remaining days and name, the region name and the list rewards panel. The list keeps nine rows and
// starts where the own place can be seen; a drag that ends at an edge of the list reveals up to ten
// more entries beyond it. A tab's list is asked of the server only when the cached one is missing,
// empty, older than five minutes or shows another rank value than the player's; else the cache shows
// at once.
//
// Ownership: the layout holds the rows (the first is the template of the rows made by dragging); the
// popup holds no entry lists of its own (the rank control keeps them), the paging list a copy of the
// shown one.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "pvp/realtime/RealPvpRankControl.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Panel;
class Scroller;
class Sprite;
class Table;
}  // namespace ui
class AwardListPopup;
class RealPvpRankItem;
class RealPvpRankListControl;

class RealPvpRankList : public eng::Script {
  public:
    std::vector<RealPvpRankItem*> _rankItems;
    ui::Scroller* _scroll = nullptr;
    ui::Panel* _panel = nullptr;
    int currnetValue = 9;
    float vH = 44.0f;
    // The rows a drag end may add at most.
    int pageStep = 10;

    // The first entry shown for the own place: the top of the list unless the own place is listed and
    // below the first rows, else that place, so far as the list's end allows.
    static int StartIndex(int ownRank, int maxPlayers, int rowsKept, int current);
    void awake() override;
    void start() override;
    void onDisable() override;
    // Hides every row and destroys rows from the front until nine remain.
    void Init();
    void InitData(const std::optional<RealPvpListPlayerConfig>& selfConfig,
                  const std::vector<RealPvpListPlayerConfig>& players);
    void onDragFinished();
    // Whether the list stands at an end of its content (the only place a drag end pages).
    bool AtEnd(bool towardsEnd) const;
    int startIndex = 40;
    int maxPlayers = 0;
    const std::vector<RealPvpListPlayerConfig>& rankPlayers() const { return rankPlayers_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    RealPvpRankItem* CreatItemTransfrom(const RealPvpRankItem& templ, int index);
    int IndexOf(const RealPvpRankItem& row) const;
    std::vector<RealPvpListPlayerConfig> rankPlayers_;
    eng::Vec3 yInit, yLast;
    eng::Vec2 yInitOffset;
};

class RealPvpRankTab : public eng::Script {
  public:
    ui::Sprite* spriteEnable = nullptr;
    ui::Sprite* spriteDisable = nullptr;
    ui::Label* labelTxt = nullptr;
    std::vector<eng::Color> colorEnable{eng::Color::white(), eng::Color::black()};
    std::vector<eng::Color> colorDisable{eng::Color(0.6f, 0.7f, 0.85f, 1), eng::Color::black()};
    int functionIndex = 0;

    void IsEnable(bool on);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class RealPvpRankListPopup : public UIPopUpScreen {
    ENG_MESSAGES(RealPvpRankListPopup, M("SelectionNational", &RealPvpRankListPopup::SelectionNational),
                 M("SelectionRegion", &RealPvpRankListPopup::SelectionRegion),
                 M("OnRule", &RealPvpRankListPopup::OnRule),
                 M("OnRuleClose", &RealPvpRankListPopup::OnRuleClose),
                 M("ClickClose", &RealPvpRankListPopup::ClickClose))
  public:
    ui::Label* labelTime = nullptr;
    ui::Label* labelSeasonTitle = nullptr;
    AwardListPopup* reward = nullptr;
    std::vector<RealPvpRankTab*> rankTabs;
    ui::Label* labelAreaName = nullptr;
    ui::Table* tableAreaName = nullptr;
    eng::Node* objRank = nullptr;
    eng::Node* objRank_Limit = nullptr;
    RealPvpRankList* _realPvpRankList = nullptr;
    // Shown while the chosen tab has no entries to show (no season, or its list not come yet).
    eng::Node* objEmpty = nullptr;
    // Recycling lists a layout may hold beside the paging list (this one holds none); closing clears
    // their fill so the next showing fills them anew.
    RealPvpRankListControl* rankListControl = nullptr;
    RealPvpRankListControl* rankListControlLimit = nullptr;

    void Show() override;
    void Hide() override;
    void SelectionRank(int index);
    void SelectionNational() { SelectionRank(0); }
    void SelectionRegion() { SelectionRank(1); }
    void InitSelectioTable();
    void OnRule();
    void OnRuleClose();
    void ClickClose();
    void UpdateAreaName();
    // Fills a recycling list with the nationwide list as cached.
    static void SetAllRankData(RealPvpRankListControl& control);
    int lastIndex() const { return lastIndex_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void Fill(const std::optional<RealPvpListPlayerConfig>& self,
              const std::vector<RealPvpListPlayerConfig>& list);
    bool isOpenRule = false;
    int lastIndex_ = -1;
};
