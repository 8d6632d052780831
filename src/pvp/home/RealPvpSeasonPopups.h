#pragma once
// The end of a real-time race season: the reward popup that shows, page by page, the previous
// season's rank reward, its rank-list reward and its regional rank-list reward (the regional page only
// while the regional list is switched on), then the announcement of the rank the new season starts
// with. The rewards were granted by the award's claim, once, when its reply came: these popups only
// show them. Also the season-number title, the reward cell the screens share, and the rank-list
// reward table with its brackets.
//
// Ownership: the layouts hold the cells and rows (the first of each list is its template); the reward
// popup keeps copies of the items it shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "meta/catalogue/GeneralItems.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Scroller;
class Sprite;
class Table;
}  // namespace ui
class AwardItems;
struct AwardData;

// One reward: icon, optional name and amount.
class RealPVPRewardItem : public eng::Script {
  public:
    ui::Sprite* spriteIcon = nullptr;
    ui::Label* labelName = nullptr;
    ui::Label* labelNum = nullptr;
    int iconScale = 28;

    // Null hides the cell's parts.
    void SetData(const AGeneralItem* item);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class RealPvpSeasonRewardPopup : public UIPopUpScreen {
    ENG_MESSAGES(RealPvpSeasonRewardPopup, M("OnRealPvpReward", &RealPvpSeasonRewardPopup::OnRealPvpReward))
  public:
    ui::Label* labelCurrentRank = nullptr;
    ui::Label* labelViewDesc = nullptr;
    ui::Sprite* spriteRankIcon = nullptr;
    std::vector<ui::Label*> labelRewardNum;
    std::vector<ui::Sprite*> spriteRewardIcon;
    ui::Table* tableReward = nullptr;
    std::vector<eng::Node*> objSeasonAwards;
    ui::Label* labelRankIndex = nullptr;
    ui::Label* labelRank_RegionIndex = nullptr;
    ui::Label* labelAreaName = nullptr;
    ui::Table* tabelAreaName = nullptr;

    // Open from Show until the last page is confirmed: a second award reply queues no second popup.
    static inline bool isOpen = false;

    void Show() override;
    void AwardState(int page);
    int awardState() const { return awardState_; }
    void SetSprite(int index, const AGeneralItem& item);
    void OnRealPvpReward();
    // The uniform scale of an item's icon at its own size: currencies by kind, anything else 0.4.
    static float IconScale(const AGeneralItem& item);
    const std::vector<std::unique_ptr<AGeneralItem>>& seasonItems() const { return aisSeason.items; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // The items shown on the first page; a copy of the popup (a clone of its layout) starts without.
    struct ShownItems {
        std::vector<std::unique_ptr<AGeneralItem>> items;
        ShownItems() = default;
        ShownItems(const ShownItems&) {}
        ShownItems& operator=(const ShownItems&) {
            items.clear();
            return *this;
        }
    };
    ShownItems aisSeason;
    int awardState_ = 0;
};

class RealPvpSeasonAnnouncementPopup : public UIPopUpScreen {
    ENG_MESSAGES(RealPvpSeasonAnnouncementPopup, M("OnRealPvp", &RealPvpSeasonAnnouncementPopup::OnRealPvp))
  public:
    ui::Label* labelCurrentRank = nullptr;
    ui::Label* labelCurrentRankTip = nullptr;
    ui::Sprite* spriteRankIcon = nullptr;
    static inline bool isOpen = false;

    void Show() override;
    void Hide() override;
    void OnRealPvp();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

// The season's number as a picture: "shuzi_" and the number inside the season's name.
class RealPVPSeasonTitle : public eng::Script {
  public:
    ui::Sprite* _spriteTitles = nullptr;
    ui::Table* _table = nullptr;

    // The name without its first character and its last two, as a whole number; 0 when it is none
    // (a name too short included).
    static int SeasonNumber(const std::string& seasonName);
    void start() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class AwardListItem : public eng::Script {
  public:
    ui::Label* labelTitle = nullptr;
    std::vector<AwardItems*> awardItems;
    eng::Node* transParnt = nullptr;

    // "4~10" for a bracket of several places, "1" for one.
    static std::string RangeText(const AwardData& data);
    void SetData(const std::string& format, const AwardData& data);
    void Hide();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};

class AwardListPopup : public eng::Script {
  public:
    std::vector<ui::Label*> labelTitle;
    std::vector<AwardListItem*> listAwardItems;
    eng::Node* tranParnts = nullptr;
    ui::Table* table = nullptr;
    ui::Label* labelRankRule_Region = nullptr;
    ui::Scroller* scroll_award = nullptr;

    // Filled once for the life of the panel: later calls only show it.
    void SetRewardData(const std::vector<std::string>& titles, const std::vector<int>& titleIndex,
                       const std::vector<AwardData>& items);
    bool inited() const { return m_isInited; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    bool m_isInited = false;
};
