/*
 * Lists the login days of the new-login activity and claims a day's award once the cloud backup
 * has been stored. The panel clones one item per day from a hidden template, and each item reads
 * its awards and button state from NewLoginAward. A click uploads the backup, and the callback
 * then claims the day by its number. The items are not told of the result: the panel's update
 * compares the day states every frame and rebuilds the whole list when one has changed. One static
 * flag, shared by all items, allows a single upload at a time.
 */
#include "events/welfare/WelfareNewLoginPanel.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/core/Xform.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

// ---- a day item
// ---------------------------------------------------------------------------------------------

WelfareButton* NewLoginItemHelper::Button() const {
    // The button may sit on the item itself or on its child "Btn"; the item's own node wins. Null
    // when neither has one, so callers test the result.
    if (auto* b = node().get<WelfareButton>()) return b;
    eng::Node* n = node().findChild("Btn");
    return n ? n->get<WelfareButton>() : nullptr;
}

// Sets the picture for an award type and adjusts size, place or tilt to suit it. A type without a
// case leaves the sprite as the template had it. Scale and position are not put back first, so the
// call expects a sprite fresh from the template, as Init gives it.
void NewLoginItemHelper::SetSpriteName(ui::Sprite* sprite, int type) {
    if (!sprite) return;
    eng::Xform& x = sprite->node().xform();
    // The icon at its picture's own size, then fitted to the item.
    auto fit = [&](const char* name) {
        sprite->spriteName = name;
        sprite->makePixelPerfect();
    };
    // Written out per type so the atlas tool finds every name the items show.
    switch (type) {
        case 1:
            fit("icon_key_cloud");
            break;
        case 2:
            fit("popup_cloud_icon_hoverboard");
            x.setLocalScale({0.8f, 0.8f, 1});
            break;
        case 3:
            fit("icon_coinPack_1");
            x.setLocalPosition({-27, 0, 0});
            break;
        case 4:
            fit("icon_upgrades_scoreboostergift");
            x.setLocalScale({0.6f, 0.6f, 1});
            break;
        case 5:
            fit("icon_upgrades_headstart2000_gift");
            x.setLocalScale({0.6f, 0.6f, 1});
            break;
        case 6:
            // Types 6 and 7 get a fixed size of 30 by 28 instead of the picture's own size, so
            // they need no scale.
            sprite->spriteName = "icon_MysteryBox_big";
            sprite->setSize(30, 28);
            break;
        case 7:
            sprite->spriteName = "icon_bigSuperMysteryBox";
            sprite->setSize(30, 28);
            break;
        case 8:
            fit("treasureTickLegend");
            x.setLocalScale({0.4f, 0.4f, 1});
            break;
        case 9:
            fit("treasureTickHero");
            x.setLocalScale({0.4f, 0.4f, 1});
            break;
        case 10:
            fit("treasureKeyBig");
            x.setLocalEulerAngles({0, 0, -13});
            x.setLocalScale({0.6f, 0.6f, 1});
            break;
        default:
            break;
    }
}

// Fills a freshly cloned item. Day is stored first because the award lookup, SetButtonState and
// the click all read it. A day with no awards keeps the template's first icon and hides the second
// pair.
void NewLoginItemHelper::Init(int index) {
    Day = index;
    if (DayLabel)
        DayLabel->text = Strings::Get(std::string_view("WELFARE_LOGIN_DAY"), {std::to_string(index)});
    data = NewLoginAward::Instance().AwardsOf(Day);
    if (!data.empty()) {
        SetSpriteName(productIcon1, data[0].type);
        if (productLabel1) productLabel1->text = "X" + std::to_string(data[0].num);
    }
    if (data.size() >= 2) {
        SetSpriteName(productIcon2, data[1].type);
        if (productLabel2) productLabel2->text = "X" + std::to_string(data[1].num);
    } else if (productIcon2) {
        // A day with one award shows one.
        productIcon2->node().activate(false);
        if (productLabel2) productLabel2->node().activate(false);
    }
    if (WelfareButton* b = Button()) {
        b->AddBtnMsg();
        // Capturing this is bound to the item's life: the button is on the item's node or its
        // child, so both go together when the list is rebuilt.
        b->onClick = [this] { OnClickGet(); };
    }
    SetButtonState();
}

void NewLoginItemHelper::SetButtonState() {
    // The state is asked from NewLoginAward each time and never kept in the item.
    if (WelfareButton* b = Button()) b->SetState(NewLoginAward::Instance().GetState(Day));
}

void NewLoginItemHelper::OnClickGet() {
    // The flag is static, so while one day's upload runs, clicks on the other days are ignored
    // too.
    if (claimInFlight || NewLoginAward::Instance().GetState(Day) != WelfareButton::ButtonState::Normal)
        return;
    // Tested before the flag is raised: this path has no callback that would lower it again, and
    // later claims would stay blocked.
    if (!SocialManager::HasInstance()) return CallBack(false);
    claimInFlight = true;
    const int day = Day;
    // The backup first: the claim is made only once the upload is stored. The answer may come after
    // this item was rebuilt, so it finds the day again by number.
    SocialManager::instance().SaveRestoreData(true, [day](bool ok) {
        // Lowered before the result is looked at, so a failed upload leaves the day open for
        // another try.
        claimInFlight = false;
        if (!ok) {
            UIScreenController::QueueErrorMessageSlidein(
                Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR")));
            return;
        }
        // A refused claim ends here, with the popup still open and nothing queued.
        if (!NewLoginAward::Instance().Claim(day)) return;
        // The hub closes only when a reward is waiting to be shown. The celebration's close
        // handler then queues the hub again, so the player comes back to it.
        if (RewardManager::rewardsToUnlockCount() >= 1) {
            UIScreenController::ClosePopup();
            CelebrationPopup::onClose = [] { UIScreenController::QueuePopup("WelfarePopup"); };
            UIScreenController::QueuePopup("CelebrationPopup");
        }
    });
}

// Failure shows the network message and leaves the day unclaimed. Success claims Day directly,
// without an upload of its own.
void NewLoginItemHelper::CallBack(bool success) {
    if (!success) {
        UIScreenController::QueueErrorMessageSlidein(
            Strings::Get(std::string_view("ACTIVITY_NETWORK_ERROR")));
        return;
    }
    NewLoginAward::Instance().Claim(Day);
}

// A clone starts with the template's pointers; the map turns them into the clone's own children.
// Without this, Init would write every day's text and icons onto the hidden template.
void NewLoginItemHelper::remapReferences(const eng::CloneMap& map) {
    productIcon1 = map.map(productIcon1);
    productIcon2 = map.map(productIcon2);
    productLabel1 = map.map(productLabel1);
    productLabel2 = map.map(productLabel2);
    DayLabel = map.map(DayLabel);
}

void NewLoginItemHelper::registerType() {
    using C = NewLoginItemHelper;
    // The same five references stand here and in remapReferences; a new one belongs in both.
    eng::TypeRegistry::add<C>("NewLoginItemHelper", {ENG_FIELD(C, productIcon1), ENG_FIELD(C, productIcon2),
                                                     ENG_FIELD(C, productLabel1), ENG_FIELD(C, productLabel2),
                                                     ENG_FIELD(C, DayLabel)});
}

// ---- the panel
// ------------------------------------------------------------------------------------------------

void WelfareNewLoginPanel::onEnable() {
    Refresh();
}

void WelfareNewLoginPanel::Refresh() {
    if (!hasInit) NewLogin_Init();
    // Forgetting the last text makes NewLogin_SetTime write the label even if the countdown has
    // not moved.
    lastText_.clear();
    NewLogin_SetTime();
    EventLog::LogStr(EventLogType::Welfare, "Welfare", "Welfare_New_Login_Show");
}

std::string WelfareNewLoginPanel::LeftText(Tovrik::TimeSpan left) {
    // A time past the end counts as zero, so the text never shows negative parts.
    if (left.ticks < 0) left.ticks = 0;
    char hms[16];
    std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    // From two days on, the day count is passed beside the clock: 3 days, 4 hours, 5 minutes and 6
    // seconds gives "3" and "04:05:06".
    if (left.Days() >= 2)
        return Strings::Get(std::string_view("WELFARE_ENDS_IN_DAYS"), {std::to_string(left.Days()), hms});
    return Strings::Get(std::string_view("WELFARE_ENDS_IN"), {hms});
}

void WelfareNewLoginPanel::NewLogin_SetTime() {
    std::string text = LeftText(NewLoginAward::Instance().GetTimeLeft());
    // Runs every frame, but the node search and the label write happen only when the text differs,
    // about once a second.
    if (text == lastText_) return;
    lastText_ = std::move(text);
    if (eng::Node* n = node().findChild("LeftTime"))
        if (auto* l = n->get<ui::Label>()) l->text = lastText_;
}

void WelfareNewLoginPanel::update() {
    NewLogin_SetTime();
    // A claim elsewhere (or its late answer) rebuilds the list; so does a new server day.
    int state = 0;
    const NewLoginAward& a = NewLoginAward::Instance();
    // Packs the day states into one number, a base-3 digit per day with the last day lowest:
    // states 2, 0, 1 give 2*9 + 0*3 + 1 = 19. Different states give different numbers as long as
    // each value is 0, 1 or 2.
    for (int d = 1; d <= a.GetMaxDayLogin(); ++d) state = state * 3 + static_cast<int>(a.GetState(d));
    if (state != seenState_) {
        // -1 means nothing was compared yet; the first frame only records the state, as the list
        // has just been built.
        if (seenState_ != -1) ReFleshNewLogin();
        seenState_ = state;
    }
}

std::vector<NewLoginItemHelper*> WelfareNewLoginPanel::Items() const {
    std::vector<NewLoginItemHelper*> out;
    if (eng::Node* grid = node().findChild("Scroll/Grid"))
        for (const auto& child : grid->children())
            if (child->isActiveSelf() && child->name() != "Template")
                if (auto* item = child->get<NewLoginItemHelper>()) out.push_back(item);
    return out;
}

void WelfareNewLoginPanel::NewLogin_Init() {
    eng::Node* grid = node().findChild("Scroll/Grid");
    eng::Node* tpl = node().findChild("Scroll/Grid/Template");
    if (!grid || !tpl) return;
    tpl->activate(false);
    // Any child besides the template means the list exists. A rebuild therefore has to remove the
    // old items first, as ReFleshNewLogin does.
    for (const auto& child : grid->children())
        if (child.get() != tpl) return;  // built once and kept
    if (eng::Node* n = node().findChild("SubTitle"))
        if (auto* l = n->get<ui::Label>()) l->text = NewLoginAward::Instance().sbuTitle;
    const int n = PlayerInfo::Instance().Get<ProfileKey::NumDateGetAward>();
    const int m = NewLoginAward::Instance().GetMaxDayLogin();
    int c = 1;
    auto add = [&](int day) {
        eng::Node& item = grid->world().clone(*tpl, grid, false);
        char name[12];  // room for any int
        // Numbered by place in the list, not by day: with 2 of 7 days taken, day 3 is "001" and
        // day 1 is "006".
        std::snprintf(name, sizeof name, "%03d", c++);
        item.setName(name);
        // The clone copies the template's inactive state and has to be switched on.
        item.activate(true);
        if (auto* helper = item.get<NewLoginItemHelper>()) helper->Init(day);
    };
    // Days not yet taken come first, then those taken: n = 2 and m = 7 lists 3 to 7, then 1 and 2.
    // The min keeps a count above the table's length from asking for days it lacks.
    for (int d = n + 1; d <= m; ++d) add(d);
    for (int d = 1; d <= std::min(n, m); ++d) add(d);
    if (auto* g = grid->get<ui::Grid>()) g->reposition();
}

void WelfareNewLoginPanel::ReFleshNewLogin() {
    if (eng::Node* grid = node().findChild("Scroll/Grid")) {
        // The items are collected first because destroyNow changes the child list that the loop
        // would be walking.
        std::vector<eng::Node*> old;
        for (const auto& child : grid->children())
            if (child->name() != "Template") old.push_back(child.get());
        for (eng::Node* item : old) {
            item->activate(false);
            // At once, so the rebuild finds only the template.
            item->world().destroyNow(*item);
        }
    }
    NewLogin_Init();
}

void WelfareNewLoginPanel::registerType() {
    eng::TypeRegistry::add<WelfareNewLoginPanel>("WelfareNewLoginPanel", {});
}

namespace welfare {
void registerNewLoginTypes() {
    NewLoginItemHelper::registerType();
    WelfareNewLoginPanel::registerType();
}
}  // namespace welfare
