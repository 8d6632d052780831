#pragma once
// The season reward popups: "PVPAwardPopup" lists the current season's reward tiers (one item per
// tier with its colour, name, icon frame and the cups that earn it, in rows that wrap at MaxWidth, the
// top tier on a wide item of its own); "PVPHeadAwardPopup" shows the avatar frame earned in the season
// that has just ended.
//
// Ownership: the screen controller owns the popups; the items are clones of the two item templates
// made under TableAnchor at the first showing and kept for the popup's life.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "pvp/duel/PVPPlayerData.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui

class PVPAwardItemHelper : public eng::Script {
  public:
    using RewardType = PVPRewardData::RewardType;
    ui::Sprite* BGSprite = nullptr;
    ui::Sprite* IconSprite = nullptr;
    ui::Label* NameLabel = nullptr;
    ui::Label* CupNumLabel = nullptr;

    static eng::Color C(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }
    static const std::map<RewardType, eng::Color>& ColorDict();
    static const std::map<RewardType, std::string>& NameDict();
    static const std::map<RewardType, std::string>& IconDict();
    void Init(const PVPRewardData& data);
    const PVPRewardData& data() const { return data_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    PVPRewardData data_;
};

class PVPAwardPopup : public UIPopUpScreen {
  public:
    using RewardType = PVPRewardData::RewardType;
    struct LayoutInfo {
        eng::Vec3 anchor{0, 0, 0};  // x where the row's next item starts, y the row's top line
        float maxHeight = 0;        // the tallest item of the row so far
    };
    PVPAwardItemHelper* normalItem = nullptr;
    eng::Vec2 NormalSize{66, 100};
    PVPAwardItemHelper* superItem = nullptr;
    eng::Vec2 SuperSize{280, 100};
    eng::Vec2 ItemSpacing{2, 2};
    float MaxWidth = 280;
    ui::Label* SeasonLabel = nullptr;
    eng::Node* TableAnchor = nullptr;

    void Init() override;
    void Show() override;
    // Builds the items once: a popup whose table already has children keeps them.
    void Layout();
    eng::Node* GetObj(RewardType rewardType);
    eng::Vec2 GetSize(RewardType rewardType) const {
        return rewardType == RewardType::Legend ? SuperSize : NormalSize;
    }
    template <typename T>
    static std::vector<T> Copy(const std::vector<T>& list) {
        return std::vector<T>(list.begin(), list.end());
    }
    static void registerType();
};

class PvpHeadAwardPopup : public UIPopUpScreen {
  public:
    using RewardType = PVPRewardData::RewardType;
    ui::Label* SeasonLabel = nullptr;
    ui::Sprite* AwardSprite = nullptr;
    static const std::map<RewardType, std::string>& RewardSpriteDict();
    void Show() override;
    static void registerType();
};
