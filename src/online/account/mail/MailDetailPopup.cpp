/*
 * Shows one mail with its text, reward icons and buttons, and carries out its action. Open stores
 * a copy of the mail and pushes the popup, ScreenData reads the opening flag, and Show builds the
 * view from the copy. A claim goes to MailManager and its result returns through events that are
 * subscribed in Show and dropped in Hide. After a claimed friend gift the popup may send one back
 * and then stays open for the gift tip. The other ways back to the mail list run through
 * CloseToList.
 */
#include "online/account/mail/MailDetailPopup.h"

#include <cmath>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "events/lottery/TreasureMgr.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/account/mail/MailManager.h"
#include "online/account/mail/MyMailPopup.h"
#include "online/friends/FriendGiftManager.h"
#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// Lets a layout leave out a node without a check at each call.
void show(eng::Node* n, bool on) {
    if (n) n->activate(on);
}
// The usual icon scale; treasure keys (0.2) and high-speed boards (0.15) use their own.
constexpr float kIconScale = 0.3f;
// The grid is centred on its icons and moved by this much to the left of the popup's middle.
constexpr float kGridOffset = 17.0f;
}  // namespace

// A clone's copied pointers would still lead to the template's children. Mapping them makes
// CreateAwardItem change the new icon and not the template.
void MailAwardItem::remapReferences(const eng::CloneMap& map) {
    iconBg = map.map(iconBg);
    icon = map.map(icon);
    numLabel = map.map(numLabel);
}

// The mail is stored before the push because Show reads it. The member MailData hides the struct
// of the same name, hence the leading :: on the type.
void MailDetailPopup::Open(const ::MailData& mail, bool firstOpening) {
    MailData = mail;
    HasMail = true;
    UIScreenController::PushPopup("MailDetailPopup",
                                  {std::any(std::string(firstOpening ? "True" : "False"))});
}

void MailDetailPopup::ScreenData(const std::vector<std::any>& args) {
    // Cleared first, so a popup opened without arguments does not inherit the flag of the previous
    // opening.
    isFirstOpenMailDetail = false;
    if (args.empty()) return;
    // The cast matches the exact type only: a std::string or a bool works, while a plain character
    // literal matches neither and leaves false. Text that cannot be parsed also gives false.
    if (const auto* text = std::any_cast<std::string>(&args.front()))
        isFirstOpenMailDetail = Globals::TryParseBool(*text).value_or(false);
    else if (const auto* flag = std::any_cast<bool>(&args.front()))
        isFirstOpenMailDetail = *flag;
}

// Picks the first that applies: the server's caption, OK for a mail without rewards, claim and
// give back, plain claim. A friend gift without items therefore reads OK.
std::string MailDetailPopup::ActionCaption(const ::MailData& mail) {
    if (!mail.buttonDisp.empty()) return mail.buttonDisp;
    if (!mail.items) return Strings::Get(StringID::OK);
    PlayerInfoSocial& social = PlayerInfo::Instance().Social();
    // OnMailGetAwardSuccess tests the same two conditions before it sends a gift back. Change them
    // together, or the caption promises something the claim does not do.
    if (mail.IsFriendGift() && social.CanGiveFriendGift() && !social.HasGiveFriendGift(mail.friendId))
        return Strings::Get(std::string_view("MAIL_CLAIM_AND_GIVE_BACK"));
    return Strings::Get(std::string_view("UI_LAYOUT_CLAIM"));
}

void MailDetailPopup::Show() {
    UIPopUpScreen::Show();
    // Subscribed before the mail is checked; the callbacks capture this, so Hide has to release
    // them.
    claimed_ = MailManager::OnMailGetAwardSuccess().subscribeScoped(
        [this](const std::string& id) { OnMailGetAwardSuccess(id); });
    claimFailed_ = MailManager::OnMailGetAwardFail().subscribeScoped([this] { OnMailGetAwardFail(); });
    show(m_giftTip, false);
    if (!HasMail) return;
    const ::MailData& mail = MailData;
    if (m_mailTitle)
        m_mailTitle->text =
            mail.IsFriendGift()
                ? Strings::Get(
                      std::string_view("MAIL_FRIEND_BOARD_GIFT_DAYS"),
                      {mail.friendName, std::to_string(MailManager::Instance().GetFriendMailDay(mail.id))})
                : mail.title;
    if (m_mailContent) m_mailContent->text = mail.content;
    if (m_mailContent && m_mailContentBox) {
        // Measured only now, because the size depends on the text set above. A printed size of 400
        // by 120 puts the box at (200, -60), the middle of a text running right and down from the
        // origin; the depth is kept.
        const eng::Vec2 size = m_mailContent->printedSize();
        m_mailContentBox->setSize(static_cast<int>(size.x), static_cast<int>(size.y));
        const float depth = m_mailContentBox->node().xform().localPosition().z;
        m_mailContentBox->node().xform().setLocalPosition({size.x * 0.5f, size.y * -0.5f, depth});
    }
    // CreateAwardItem uses the grid and the template without checking them, so this condition must
    // stay in front of it.
    if (mail.items && m_awardGrid && m_awardItem) {
        CreateAwardItems(*mail.items);
        m_awardGrid->reposition();
        const eng::Vec3 p = m_awardGrid->node().xform().localPosition();
        // Half a cell to the left for each icon after the first. Three icons in cells 80 wide give
        // 2 * -40 - 17 = -97, and a single icon gives -17.
        const float x = static_cast<float>(m_awardList.size()) - 1.0f;
        m_awardGrid->node().xform().setLocalPosition(
            {x * (m_awardGrid->cellWidth * -0.5f) - kGridOffset, p.y, p.z});
    }
    show(m_getAwardBtn, true);
    // On the first opening the mail cannot be deleted from here.
    show(m_deleteBtn, !isFirstOpenMailDetail);
    if (m_getAwardLabel) m_getAwardLabel->text = ActionCaption(mail);
    // The tables are laid out last, when the texts, icons and visible buttons they arrange are
    // settled.
    if (m_tableButtons) m_tableButtons->reposition();
    if (m_mailDetailTable) m_mailDetailTable->reposition();
}

// Dropping giftBack_ too means that a gift reply arriving after the popup has closed is ignored.
void MailDetailPopup::Hide() {
    UIPopUpScreen::Hide();
    claimed_.reset();
    claimFailed_.reset();
    giftBack_.reset();
    for (eng::Node* icon : m_awardList)
        if (icon) world().destroy(*icon);
    // Must be empty before the next Show, which adds to the list and uses its size to centre the
    // grid.
    m_awardList.clear();
}

// Returns a reference to the argument or to templateAtlas_, never a copy, so do not pass a
// temporary and keep the result.
const std::shared_ptr<ui::Atlas>& MailDetailPopup::AtlasOr(const std::shared_ptr<ui::Atlas>& atlas) const {
    return atlas ? atlas : templateAtlas_;
}

void MailDetailPopup::CreateAwardItems(const ItemData& items) {
    // Remembered before the first icon is made, since it stands in for each atlas that is not set.
    if (auto* tpl = m_awardItem->get<MailAwardItem>(); tpl && tpl->icon) templateAtlas_ = tpl->icon->atlas;
    const eng::Color white = eng::Color::white();
    if (items.currencys)
        for (const auto& [name, amount] : *items.currencys) {
            // A currency name this build does not know gets no icon, and the remaining rewards are
            // still shown.
            const auto type = EnumFromName<Currencys::CurrencyType>(name);
            const auto record = type ? Currencys::Find(*type) : std::nullopt;
            if (!record) continue;
            const bool token = *type == Currencys::CurrencyType::treasureToken;
            CreateAwardItem(AtlasOr(token ? m_treasureAtlas : m_menuAtlas), std::string(record->icon), white,
                            amount, "", true,
                            *type == Currencys::CurrencyType::treasureKey ? 0.2f : kIconScale, false);
        }
    // Characters and boards show their name in place of a number; a type without a catalogue entry
    // is skipped.
    if (items.characters)
        for (Characters::CharacterType c : *items.characters)
            if (const auto model = Characters::Find(c))
                CreateAwardItem(AtlasOr(m_charAtlas), std::string(NameOf(c)), white, 0,
                                Strings::Get(model->name), false, kIconScale, false);
    if (items.rovurirediz)
        for (Rovurirediz::BoardType b : *items.rovurirediz)
            if (const auto board = Rovurirediz::Find(b))
                CreateAwardItem(AtlasOr(m_boardAtlas), std::string(NameOf(b)), white, 0,
                                Strings::Get(board->name), false, kIconScale, false);
    // No catalogue check here: the name from the mail becomes part of the sprite name as it
    // stands.
    if (items.items)
        for (const auto& [name, amount] : *items.items)
            CreateAwardItem(AtlasOr(m_menuAtlas), "icon_upgrades_" + name, white, amount, "", true,
                            kIconScale, false);
    if (items.effects)
        for (EffectSkillManager::EffectsType e : *items.effects) {
            const auto& skill = EffectSkillManager::GetEffectsSkill(e);
            CreateAwardItem(AtlasOr(m_genericAtlas), std::string(skill.image), white, 0,
                            Strings::Get(skill.title), false, kIconScale, false);
        }
    // The token's name is itself the sprite name in the character atlas.
    if (items.tokens)
        for (const auto& [name, count] : *items.tokens)
            CreateAwardItem(AtlasOr(m_charAtlas), name, white, count, "", true, kIconScale, false);
    // The level travels in the number argument, and the last argument makes CreateAwardItem write
    // it as a plus value.
    if (items.treasures)
        for (const auto& [id, level] : *items.treasures)
            if (const auto config = TreasureMgr::Instance().GetTreasureConfig(id, level))
                CreateAwardItem(AtlasOr(m_treasureAtlas), config->icon, white, level, "", true, kIconScale,
                                true);
    if (items.characterThems)
        for (const ItemCharacterThemeData& t : *items.characterThems) {
            const auto* themes = CharacterThemes::TryGetCustomThemesForChar(t.characterType);
            // Theme indexes count from 1: index 1 reads element 0, while 0 or an index beyond the
            // list is skipped.
            if (!themes || t.themeIndex < 1 || t.themeIndex > static_cast<int>(themes->size())) continue;
            const CharacterTheme& outfit = (*themes)[static_cast<std::size_t>(t.themeIndex - 1)];
            CreateAwardItem(AtlasOr(m_menuAtlas), "icon_skinselector_skin", outfit.buttonIconColor, 0,
                            Strings::Get(outfit.title), false, kIconScale, false);
        }
    if (items.hoverboardThems)
        for (const ItemHoverboardThemeData& t : *items.hoverboardThems) {
            const auto themes = HoverboardThemes::hoverboardCustomThemes().TryGet(t.boardType);
            // The same 1-based rule as for outfits, here also covering a board that has no themes.
            if (!themes || t.themeIndex < 1 || t.themeIndex > static_cast<int>(themes->size())) continue;
            const auto& theme = (*themes)[static_cast<std::size_t>(t.themeIndex - 1)];
            const bool highSpeed = theme.power == ::Hoverboard::BoardAbility::HighSpeed;
            CreateAwardItem(AtlasOr(m_menuAtlas), std::string(theme.iconName), theme.buttonIconColor, 0,
                            Strings::Get(theme.title), false, highSpeed ? 0.15f : kIconScale, false);
        }
}

void MailDetailPopup::CreateAwardItem(const std::shared_ptr<ui::Atlas>& atlas, const std::string& spriteName,
                                      eng::Color color, int itemNum, const std::string& itemName,
                                      bool showNum, float scale, bool isTreasure) {
    eng::Node& made = world().clone(*m_awardItem, &m_awardGrid->node(), false);
    // A template that is kept inactive in the layout still has to give a visible icon.
    made.activate(true);
    MailAwardItem* item = made.get<MailAwardItem>();
    if (item) {
        // The violet background follows the atlas, not the reward kind. The null test keeps an
        // unset atlas from matching an unset m_genericAtlas.
        if (item->iconBg && atlas && atlas == m_genericAtlas)
            item->iconBg->spriteName = "icon_background_violet";
        if (item->icon) {
            // The template's width is kept and the height follows the sprite's proportions: width
            // 100 with a sprite of 80 by 120 gives 100 by 150. The double avoids an integer
            // division, and a sprite without width leaves the size alone.
            const int w = item->icon->width;
            item->icon->atlas = atlas;
            item->icon->spriteName = spriteName;
            item->icon->color = color;
            if (const ui::AtlasSprite* s = item->icon->atlasSprite(); s && s->width > 0)
                item->icon->setSize(
                    w, static_cast<int>(std::lround(static_cast<double>(w) * s->height / s->width)));
            item->icon->node().xform().setLocalScale({scale, scale, scale});
        }
        if (item->numLabel) {
            // Without a number the label carries the name. A treasure of level 3 reads "+2" and
            // one of level 1 nothing; other amounts are written as they are.
            if (!showNum)
                item->numLabel->text = itemName;
            else if (isTreasure)
                item->numLabel->text = itemNum > 1 ? "+" + std::to_string(itemNum - 1) : "";
            else
                item->numLabel->text = std::to_string(itemNum);
        }
    }
    // Listed even when the clone has no MailAwardItem, so that Hide destroys it and the centring
    // counts it.
    m_awardList.push_back(&made);
}

void MailDetailPopup::ClickGetAwardHandler() {
    if (!HasMail) return;
    // A copy, so the calls below cannot change the mail halfway through.
    const ::MailData mail = MailData;
    if (mail.skipModel == mailFuntion::QQ && !mail.extraInfo.empty()) {
        std::vector<std::string> parts;
        // Cuts at each bar and adds the rest after the last one: "a|b|c" gives three parts and
        // "a||c" keeps an empty middle one. With fewer than three parts no group is joined, and
        // parts after the third are ignored.
        std::size_t start = 0;
        for (std::size_t bar; (bar = mail.extraInfo.find('|', start)) != std::string::npos; start = bar + 1)
            parts.push_back(mail.extraInfo.substr(start, bar - start));
        parts.push_back(mail.extraInfo.substr(start));
        if (parts.size() >= 3) {
            Corvala::JoinQQGroup(parts[0], parts[1], parts[2]);
            EventLog::LogStr(EventLogType::Mail, "ClickJoinQQGroup", "");
        }
    } else if (mail.skipModel == mailFuntion::Web) {
        // Only a web page leaves the game: an empty or other address opens nothing.
        const std::string& url = mail.extraInfo;
        if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0) eng::Application::openURL(url);
    }
    // Tested after the link action, so a link still opens when the gift limit stops the claim. The
    // popup stays open and nothing is requested.
    if (mail.IsFriendGift() && !PlayerInfo::Instance().Social().CanGetFriendGift()) {
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                         Strings::Get(std::string_view("MAIL_FIVE_GIFTS_A_DAY"), {"\n"}));
        return;
    }
    EventLog::LogStr(EventLogType::Mail, "ClickButton", "GetMailReward");
    // With rewards the popup waits for the claim event. Without them it closes at once, unless the
    // mail carries a link action, in which case it stays open.
    if (mail.items) {
        MailManager::Instance().RequestGetAward(mail.id);
    } else if (mail.skipModel == mailFuntion::None) {
        UIScreenController::ClosePopup();
    }
}

void MailDetailPopup::OnMailGetAwardSuccess(const std::string& mailID) {
    // The event reports whichever mail was claimed, so another mail's id must not close this
    // popup.
    if (!HasMail || mailID != MailData.id) return;
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip,
                                     Strings::Get(std::string_view("GET_REWARD_SUCCES")));
    if (MailData.IsFriendGift()) {
        EventLog::LogStr(EventLogType::FriendGift, "MailDrawGift", "");
        PlayerInfoSocial& social = PlayerInfo::Instance().Social();
        social.GetFriendGift();
        if (social.CanGiveFriendGift() && !social.HasGiveFriendGift(MailData.friendId)) {
            // Subscribed before the request is sent, so even an immediate reply is caught.
            giftBack_ = FriendGiftManager::OnGiveFriendGift().subscribeScoped(
                [this](bool ok) { GiveFriendGiftResultHandler(ok); });
            FriendGiftManager::instance().ReqGiveFriendGift(MailData.friendId);
            // Returns without closing, because the gift tip appears in this popup and its own
            // close button leads back to the list.
            return;
        }
    }
    CloseToList();
}

// The event names no mail. The popup and its subscriptions stay, so the player can press claim
// again.
void MailDetailPopup::OnMailGetAwardFail() {
    UIScreenController::QueueErrorMessageSlidein(Strings::Get(std::string_view("MAIL_CLAIM_FAILED"), {"\n"}));
}

void MailDetailPopup::GiveFriendGiftResultHandler(bool success) {
    // One request, one answer: a gift sent later from elsewhere must not raise the tip here.
    giftBack_.reset();
    if (!success) return;
    EventLog::LogStr(EventLogType::FriendGift, "MailPresentGift", "");
    ShowGiftTip();
}

void MailDetailPopup::ShowGiftTip() {
    show(m_giftTip, true);
}

// The flag is set before closing, so it is already there if the list comes up during ClosePopup.
void MailDetailPopup::CloseToList() {
    MyMailPopup::FromMailDetail = true;
    UIScreenController::ClosePopup();
}

// With no mail stored there is nothing to remove, and the button only closes.
void MailDetailPopup::ClickDeleteHandler() {
    if (HasMail) MailManager::Instance().RemoveMail(MailData.id);
    CloseToList();
}

void MailDetailPopup::CloseHandler() {
    CloseToList();
}

void MailDetailPopup::CloseGiftTipHandler() {
    show(m_giftTip, false);
    CloseToList();
}

// Registers the icon component along with the popup. The atlas members are not among these fields;
// one that stays unset falls back to the template's atlas through AtlasOr.
void MailDetailPopup::registerType() {
    eng::TypeRegistry::add<MailAwardItem>("MailAwardItem",
                                          {ENG_FIELD(MailAwardItem, iconBg), ENG_FIELD(MailAwardItem, icon),
                                           ENG_FIELD(MailAwardItem, numLabel)});
    eng::TypeRegistry::add<MailDetailPopup>(
        "MailDetailPopup",
        {UISCREEN_FIELDS(MailDetailPopup), ENG_FIELD(MailDetailPopup, m_mailTitle),
         ENG_FIELD(MailDetailPopup, m_mailContent), ENG_FIELD(MailDetailPopup, m_mailContentBox),
         ENG_FIELD(MailDetailPopup, m_awardGrid), ENG_FIELD(MailDetailPopup, m_awardItem),
         ENG_FIELD(MailDetailPopup, m_getAwardBtn), ENG_FIELD(MailDetailPopup, m_getAwardLabel),
         ENG_FIELD(MailDetailPopup, m_deleteBtn), ENG_FIELD(MailDetailPopup, m_mailDetailTable),
         ENG_FIELD(MailDetailPopup, m_giftTip), ENG_FIELD(MailDetailPopup, m_tableButtons)});
}
