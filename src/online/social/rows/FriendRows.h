#pragma once
// The ranked rows of the friend lists: FriendHelperBrag (the game-over lists) and FriendHelperHighScore
// (the online leaderboard screen, its friends' names and scores in the friend colour). A row shows a
// rank, a name, a score and a picture, for a friend or for the local player, and follows later
// picture updates of the one it shows.
//
// Ownership: scripts on row objects cloned from a row template under a list's grid; the labels,
// picture and background are links into that row. A row holds its friend (shared with the hub's
// list) and one subscription: to that friend, or to the hub's local-user event. Filling the row
// again, or destroying it, drops the earlier subscription, so a reused row never follows two.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "online/social/Friend.h"
#include "online/social/rows/FriendRanking.h"

namespace ui {
class Panel;
}

namespace FriendRows {
// A row flagged for a background shows it faintly; the others not at all.
inline float BackgroundAlpha(bool backgroundActive) {
    return backgroundActive ? 0.2f : 0.0f;
}
// The picture when there is one, else the row's placeholder (which may be absent too: then the
// picture widget keeps what its layout gave it).
void ShowPicture(ui::Picture* widget, const std::shared_ptr<eng::Texture2D>& picture,
                 const std::shared_ptr<const eng::Texture2D>& placeholder);

// Every child of the node deactivated and destroyed at once, so a refill finds an empty grid.
void DestroyChildren(eng::Node* parent);
// A row from the template (a bare node without one) under the grid, named `name`.
eng::Node& AddRow(eng::Node& grid, const eng::Template* tpl, const std::string& name);
// The rows of one list, kept from fill to fill: a rebuild fills the rows of the last one again (in
// their order) and makes only the rows it lacks; rows left over are hidden under the grid, which a
// grid that hides inactive rows passes over. Rows it did not make (holders, login and invite rows)
// are destroyed at each release. Rows are neither hidden nor shown again on the way, which would
// cost each of them its enabling and disabling.
// Taken rows keep their places under the grid (spares first, new rows after them), so a row the
// caller adds and wants first is moved there once the fill is done.
// Owns nothing but the bookkeeping: the rows are the grid's children. The grid must outlive the
// pool's use; Clear forgets and destroys everything (a hidden screen).
class RowPool {
  public:
    // The pool's rows become spares for the next fill; the grid's other rows are destroyed.
    void Release(eng::Node& grid);
    // A spare row (renamed, shown) or a new one from the template.
    eng::Node& Take(eng::Node& grid, const eng::Template* tpl, const std::string& name);
    // The spares not taken are hidden (and follow nobody).
    void Finish();
    void Clear(eng::Node& grid);
    std::size_t spareCount() const { return spare_.size(); }

  private:
    std::vector<eng::Node*> made_;
    std::vector<eng::Node*> spare_;
};

// Rows of the friends by score with the local player's row at its place, under the grid, each with
// its Row script (added when the template lacks it), taken from the pool when one is given. The
// friends are highest first.
template <typename Row>
FriendRanking::Placement FillRanked(eng::Node& grid, const eng::Template* tpl,
                                    const std::vector<std::shared_ptr<Friend>>& friends, int32_t playerScore,
                                    RowPool* pool = nullptr) {
    std::vector<int32_t> scores;
    scores.reserve(friends.size());
    for (const auto& f : friends) scores.push_back(f ? f->score : 0);
    FriendRanking::Placement placement = FriendRanking::PlaceLocalPlayer(scores, playerScore);
    for (const FriendRanking::Row& row : placement.rows) {
        const std::string name = FriendRanking::RankName(row.rank);
        eng::Node& made = pool ? pool->Take(grid, tpl, name) : AddRow(grid, tpl, name);
        Row* helper = made.get<Row>();
        if (!helper) helper = &made.add<Row>();
        if (row.isLocal())
            helper->InitLocalUser(row.rank, row.shaded);
        else
            helper->InitFriend(friends[static_cast<std::size_t>(row.friendIndex)], row.rank, row.shaded);
    }
    if (pool) pool->Finish();
    return placement;
}

// Where a scrolling panel stood in its layout: a list that starts again goes back there (the panel's
// node and its clip offset together, so the view does not move).
struct PanelRest {
    float y = 0.0f, clipY = 0.0f;
    bool taken = false;
    void Take(const ui::Panel* panel);
    void Restore(ui::Panel* panel) const;
};
}  // namespace FriendRows

class FriendRankRow : public eng::Script {
  public:
    eng::Color localPlayerColor{17.0f / 255.0f, 101.0f / 255.0f, 157.0f / 255.0f, 1.0f};
    ui::Label* friendRank = nullptr;
    ui::Label* friendName = nullptr;
    ui::Label* friendScore = nullptr;
    ui::Picture* friendPicture = nullptr;
    ui::Sprite* friendBackground = nullptr;
    std::shared_ptr<const eng::Texture2D> dummyImage;

    // The local player's row: name and picture from the hub, the higher of the profile's best and the
    // hub's score, all three labels in the local colour.
    void InitLocalUser(int32_t ranking, bool backgroundActive);
    void InitFriend(const std::shared_ptr<Friend>& friendRef, int32_t ranking, bool backgroundActive);
    // A new picture of the friend is shown; the name stays.
    void OnFriendUpdatedHandler();
    void OnLocalUserUpdated();

    bool isLocalUser() const { return _isLocalUser; }
    bool initialized() const { return _initialized; }
    const std::shared_ptr<Friend>& friendShown() const { return _friend; }

    void awake() override;
    // A row put aside (a spare of its list, or its screen hidden) follows nobody.
    void onDisable() override;
    void onDestroy() override;
    void remapReferences(const eng::CloneMap& map) override;

  protected:
    // The colour a friend's name and score take; none keeps the template's.
    virtual const eng::Color* friendTextColor() const { return nullptr; }

  private:
    void Unfollow();
    // The template's label colours, put back when a reused row shows a friend after the local player.
    eng::Color rankColor_, nameColor_, scoreColor_;
    bool _isLocalUser = false;
    bool _initialized = false;
    std::shared_ptr<Friend> _friend;
    uint64_t friendSubscription_ = 0;
    eng::ScopedConnection localSubscription_;
};

class FriendHelperBrag : public FriendRankRow {
  public:
    static void registerType();
};

class FriendHelperHighScore : public FriendRankRow {
  public:
    eng::Color _friendColor{11.0f / 255.0f, 43.0f / 255.0f, 23.0f / 255.0f, 1.0f};
    static void registerType();

  protected:
    const eng::Color* friendTextColor() const override { return &_friendColor; }
};

// The stored fields of every ranked row type.
#define FRIEND_RANK_ROW_FIELD(T, member) \
    ::eng::field<T>(#member, static_cast<decltype(FriendRankRow::member) T::*>(&FriendRankRow::member))
#define FRIEND_RANK_ROW_FIELDS(T)                                                            \
    FRIEND_RANK_ROW_FIELD(T, localPlayerColor), FRIEND_RANK_ROW_FIELD(T, friendRank),        \
        FRIEND_RANK_ROW_FIELD(T, friendName), FRIEND_RANK_ROW_FIELD(T, friendScore),         \
        FRIEND_RANK_ROW_FIELD(T, friendPicture), FRIEND_RANK_ROW_FIELD(T, friendBackground), \
        FRIEND_RANK_ROW_FIELD(T, dummyImage)
