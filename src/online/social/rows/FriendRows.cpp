/*
 * Builds and refills the ranked rows of the friend lists. A refill runs in a fixed order:
 * RowPool::Release turns the old rows into spares, Take hands them out or makes new ones, the
 * caller fills each, and Finish hides what is left. Hiding a row disables its script, which drops
 * its subscription, so a row must be filled after it is taken. PanelRest separately remembers
 * where a scrolling panel started and puts it back there.
 */
#include "online/social/rows/FriendRows.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/Friend.h"
#include "online/social/SocialManager.h"

namespace FriendRows {

void ShowPicture(ui::Picture* widget, const std::shared_ptr<eng::Texture2D>& picture,
                 const std::shared_ptr<const eng::Texture2D>& placeholder) {
    if (!widget) return;
    if (picture)
        widget->texture = picture;
    else if (placeholder)
        widget->texture = placeholder;
}

void DestroyChildren(eng::Node* parent) {
    if (!parent) return;
    // The children are copied out first, because destroying a row changes the list being walked.
    std::vector<eng::Node*> rows;
    rows.reserve(static_cast<std::size_t>(parent->childCount()));
    for (const auto& child : parent->children()) rows.push_back(child.get());
    for (eng::Node* row : rows) {
        row->activate(false);
        parent->world().destroyNow(*row);
    }
}

eng::Node& AddRow(eng::Node& grid, const eng::Template* tpl, const std::string& name) {
    eng::Node& made = tpl ? grid.world().clone(*tpl, &grid) : grid.world().create(name, &grid);
    made.setName(name);
    return made;
}

// Spares are gathered anew from the grid's children, so rows hidden by an earlier Finish come back
// into use too.
void RowPool::Release(eng::Node& grid) {
    std::vector<eng::Node*> children;
    children.reserve(static_cast<std::size_t>(grid.childCount()));
    for (const auto& child : grid.children()) children.push_back(child.get());
    spare_.clear();
    for (eng::Node* row : children) {
        // Rows are recognised by address alone, so made_ may hold only rows that still exist.
        if (std::find(made_.begin(), made_.end(), row) != made_.end()) {
            spare_.push_back(row);
        } else {
            row->activate(false);
            grid.world().destroyNow(*row);
        }
    }
    // Taken again in their order, so a rebuild of the same list gives each row its old place.
    std::reverse(spare_.begin(), spare_.end());
}

eng::Node& RowPool::Take(eng::Node& grid, const eng::Template* tpl, const std::string& name) {
    if (!spare_.empty()) {
        eng::Node* row = spare_.back();
        spare_.pop_back();
        // Spares stand first under the grid, in their order: each is taken where it stands.
        row->setName(name);
        // Only a row hidden by an earlier Finish needs this; one still showing from the last fill
        // is left alone.
        if (!row->isActiveSelf()) row->activate(true);
        return *row;
    }
    eng::Node& made = AddRow(grid, tpl, name);
    // Recorded so that the next Release keeps the row instead of destroying it.
    made_.push_back(&made);
    return made;
}

// Without this call, surplus rows would stay visible with their old contents: after a fill of 8
// and then one of 5, three rows are hidden here.
void RowPool::Finish() {
    for (eng::Node* row : spare_)
        if (row->isActiveSelf()) row->activate(false);
    spare_.clear();
}

// Both lists must be emptied along with the grid. A pointer left behind would dangle, and could
// even match a later row created at the same address.
void RowPool::Clear(eng::Node& grid) {
    DestroyChildren(&grid);
    made_.clear();
    spare_.clear();
}

void PanelRest::Take(const ui::Panel* panel) {
    // Only the first successful call counts, so calling again after the list has scrolled does not
    // overwrite the resting place.
    if (!panel || taken) return;
    y = panel->node().xform().localPosition().y;
    clipY = panel->clipOffset().y;
    taken = true;
}

void PanelRest::Restore(ui::Panel* panel) const {
    // Before a successful Take the stored values are mere zeros and must not be applied.
    if (!panel || !taken) return;
    eng::Node& n = panel->node();
    // Stopped first, or a scroll still under way could carry the panel off again.
    if (auto* scroller = n.get<ui::Scroller>()) scroller->stopMoving();
    eng::Vec3 p = n.xform().localPosition();
    // Only the vertical part is put back; x and z keep their present values.
    p.y = y;
    n.xform().setLocalPosition(p);
    eng::Vec2 offset = panel->clipOffset();
    offset.y = clipY;
    panel->setClipOffset(offset);
}

}  // namespace FriendRows

namespace {
void setBackground(ui::Sprite* background, bool active) {
    if (background) background->color.a = FriendRows::BackgroundAlpha(active);
}
// Like its neighbours, accepts a missing widget, so a row template may leave some of them out.
void setText(ui::Label* label, std::string text) {
    if (label) label->text = std::move(text);
}
void setColor(ui::Label* label, const eng::Color& color) {
    if (label) label->color = color;
}
}  // namespace

// Has to run before InitLocalUser recolours the labels, since these are the colours InitFriend
// later restores.
void FriendRankRow::awake() {
    if (friendRank) rankColor_ = friendRank->color;
    if (friendName) nameColor_ = friendName->color;
    if (friendScore) scoreColor_ = friendScore->color;
}

// Must come before _friend is replaced, as the handler is removed from the friend still held. An
// id of 0 means there is none, which makes a second call harmless.
void FriendRankRow::Unfollow() {
    if (_friend && friendSubscription_) _friend->RemoveUpdatedHandler(friendSubscription_);
    friendSubscription_ = 0;
    localSubscription_.reset();
}

void FriendRankRow::InitLocalUser(int32_t ranking, bool backgroundActive) {
    Unfollow();
    _friend.reset();
    setBackground(friendBackground, backgroundActive);
    setText(friendRank, std::to_string(ranking));
    setColor(friendRank, localPlayerColor);
    setColor(friendName, localPlayerColor);
    setColor(friendScore, localPlayerColor);
    SocialManager& hub = SocialManager::instance();
    setText(friendName, hub.localUserName());
    setText(friendScore,
            std::to_string(std::max(PlayerInfo::Instance().highestScore(), hub.localUserScore())));
    FriendRows::ShowPicture(friendPicture, hub.localUserImage(), dummyImage);
    // The connection is kept in a member because it lasts only as long as that object; Unfollow
    // ends it.
    localSubscription_ = SocialManager::LocalUserUpdated().subscribeScoped([this] { OnLocalUserUpdated(); });
    _initialized = true;
    _isLocalUser = true;
}

void FriendRankRow::InitFriend(const std::shared_ptr<Friend>& friendRef, int32_t ranking,
                               bool backgroundActive) {
    Unfollow();
    // Read before the flag is cleared below. Only a row that last showed the local player carries
    // the local colour and needs its own colours back.
    if (_isLocalUser) {
        setColor(friendRank, rankColor_);
        setColor(friendName, nameColor_);
        setColor(friendScore, scoreColor_);
    }
    _friend = friendRef;
    _isLocalUser = false;
    setBackground(friendBackground, backgroundActive);
    setText(friendRank, std::to_string(ranking));
    // With no friend only the rank and background are set.
    if (!_friend) return;
    // A record without a name shows an empty label (the record logs that it is not initialised).
    setText(friendName, _friend->name().value_or(""));
    setText(friendScore, std::to_string(_friend->score));
    // FriendHelperHighScore supplies a colour here, FriendHelperBrag does not. It comes after the
    // restoring above and so wins for name and score, while the rank keeps the template's colour.
    if (const eng::Color* c = friendTextColor()) {
        setColor(friendName, *c);
        setColor(friendScore, *c);
    }
    FriendRows::ShowPicture(friendPicture, _friend->image(), dummyImage);
    // The handler holds a plain pointer to this row, so Unfollow has to run before the row is
    // destroyed.
    friendSubscription_ = _friend->AddUpdatedHandler([this] { OnFriendUpdatedHandler(); });
    _initialized = true;
}

void FriendRankRow::OnFriendUpdatedHandler() {
    if (!_friend) return;
    if (auto picture = _friend->image()) FriendRows::ShowPicture(friendPicture, picture, nullptr);
}

// Name and score are not refreshed here; they change with the next InitLocalUser.
void FriendRankRow::OnLocalUserUpdated() {
    if (auto picture = SocialManager::instance().localUserImage())
        FriendRows::ShowPicture(friendPicture, picture, nullptr);
}

// The friend pointer is kept, so friendShown still answers, but updates resume only when the row
// is filled again.
void FriendRankRow::onDisable() {
    Unfollow();
}

void FriendRankRow::onDestroy() {
    Unfollow();
}

void FriendRankRow::remapReferences(const eng::CloneMap& map) {
    friendRank = map.map(friendRank);
    friendName = map.map(friendName);
    friendScore = map.map(friendScore);
    friendPicture = map.map(friendPicture);
    friendBackground = map.map(friendBackground);
}

// The macro casts the base class's member pointers to this type, so the inherited fields are
// registered under the derived type's name.
void FriendHelperBrag::registerType() {
    eng::TypeRegistry::add<FriendHelperBrag>("FriendHelperBrag", {FRIEND_RANK_ROW_FIELDS(FriendHelperBrag)});
}

// The local player's colour is listed twice, as localPlayerColor by the macro and as
// _localPlayerColor below; both names lead to the same member.
void FriendHelperHighScore::registerType() {
    eng::TypeRegistry::add<FriendHelperHighScore>(
        "FriendHelperHighScore",
        {FRIEND_RANK_ROW_FIELDS(FriendHelperHighScore), ENG_FIELD(FriendHelperHighScore, _friendColor),
         // The high-score row's own name for the local player's colour.
         ::eng::field<FriendHelperHighScore>(
             "_localPlayerColor", static_cast<eng::Color FriendHelperHighScore::*>(&FriendRankRow::localPlayerColor))});
}
