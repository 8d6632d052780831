#pragma once
// One row of the real-time race rank lists: place, avatar (the own one, a built-in one, or a checked
// picture address), rank frame and badge, nickname, rank name, stars, the character and board
// portraits and the super-VIP badge. The own row (found by user id) has its own colours and, when the
// player is not on the list, the place text "未上榜". The scroll grid numbers its index label too.
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "pvp/realtime/RealPvpRankControl.h"

namespace ui {
class Label;
class Picture;
class Sprite;
}  // namespace ui

class RealPvpRankItem : public eng::Script {
    ENG_MESSAGES(RealPvpRankItem, M("OnClick", &RealPvpRankItem::OnClick),
                 M("OnVIP", &RealPvpRankItem::OnVIP))
  public:
    eng::Color bgColor{0.94f, 0.94f, 0.94f, 1.0f};
    eng::Color nColor{1, 1, 1, 1};
    eng::Color oColor{0.07f, 0.26f, 0.4f, 1.0f};
    ui::Label* labelIndex = nullptr;
    ui::Sprite* spriteBackground = nullptr;
    ui::Sprite* spriteDwk = nullptr;
    ui::Sprite* spriteHead = nullptr;
    ui::Picture* textureHead = nullptr;
    ui::Sprite* spriteVIP = nullptr;
    ui::Sprite* spriteRank = nullptr;
    ui::Label* labelNickname = nullptr;
    ui::Label* labelRankName = nullptr;
    ui::Label* labelScore = nullptr;
    ui::Picture* textureRole = nullptr;
    ui::Picture* textureSkids = nullptr;

    // The text id of the place of an own row outside the list.
    static constexpr const char* kNotListed = "REALRANK_POPUP_NOT_RANKED";
    // A row opened the other player's info popup over the rank-list popup, which then comes back
    // as it was when that popup closes.
    static inline bool openPlayerInfo = false;
    // `index` only picks the background of other rows (even opaque, odd clear).
    void SetData(const RealPvpListPlayerConfig& entry, int index, bool isSelf);
    void Hide();
    void OnClick();
    void OnVIP() {}
    void SetSelfHead();
    const RealPvpListPlayerConfig& entry() const { return m_challengePlayer; }
    bool hasEntry() const { return hasEntry_; }
    bool ownRow() const { return own_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();

  private:
    RealPvpListPlayerConfig m_challengePlayer;
    bool hasEntry_ = false;
    bool own_ = false;
};
