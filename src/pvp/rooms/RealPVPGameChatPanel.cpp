/*
 * Builds the race's chat buttons from the chat table, sends the row behind a tapped button, and
 * draws a chat in a bubble sized to its text. Show builds the whole panel the first time; later it
 * rebuilds only the words, and only when the race phase changes. Each button's node is named with
 * its row's chat id, which is how a tap reaches RealPVPChatManager::SendGameChat with the right
 * row. RealPVPHeadChat turns chat data into a sprite or words through the same table.
 */
#include "pvp/rooms/RealPVPGameChatPanel.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLog.h"
#include "ui/framework/widgets/Layout.h"

namespace {
using Place = RealPVPChatConfig::ChatInGamePlace;

bool raceRow(const RealPVPChatConfig& row, RealPVPChatConfig::ChatType type) {
    return row.Type == static_cast<std::int32_t>(type) &&
           (row.Place == static_cast<std::int32_t>(RealPVPChatConfig::ChatPlace::All) ||
            row.Place == static_cast<std::int32_t>(RealPVPChatConfig::ChatPlace::Game));
}

// The sort is stable, so rows with the same Order keep the sequence in which the table gave them.
void byOrder(std::vector<const RealPVPChatConfig*>& rows) {
    std::stable_sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Order < b->Order; });
}

void destroyChildren(eng::Node& parent) {
    // Runs backwards because each child leaves the parent on the way, which would shift the
    // indices of those after it. Detaching takes the old child out of the parent before new ones
    // are added, whenever destroy takes effect.
    for (int i = parent.childCount() - 1; i >= 0; --i)
        if (eng::Node* c = parent.child(i)) {
            c->activate(false);
            c->setParent(nullptr, false);
            parent.world().destroy(*c);
        }
}
}  // namespace

// ---- the rows ----

bool RealPVPGameChatPanel::IsFestival(const std::tm& t) {
    // 2019-02-04 00:00 to 2019-02-12 00:00, both ends in.
    const int year = t.tm_year + 1900, month = t.tm_mon + 1;
    if (year != 2019 || month != 2) return false;
    if (t.tm_mday >= 4 && t.tm_mday < 12) return true;
    // tm counts whole seconds, so the end takes in just 00:00:00 on the 12th; 00:00:01 is already
    // out.
    return t.tm_mday == 12 && t.tm_hour == 0 && t.tm_min == 0 && t.tm_sec == 0;
}

// Takes the rows whose InGamePlace is Invalid (0), so the emojis don't depend on the phase given
// to Show. The pointers lead into the table and hold only while its rows stay in place.
std::vector<const RealPVPChatConfig*> RealPVPGameChatPanel::EmojiRows(
    const CsvTable<RealPVPChatConfig>& table) {
    std::vector<const RealPVPChatConfig*> rows;
    for (const auto& [key, row] : table)
        if (raceRow(row, RealPVPChatConfig::ChatType::Emoji) &&
            row.InGamePlace == static_cast<std::int32_t>(Place::Invalid))
            rows.push_back(&row);
    byOrder(rows);
    return rows;
}

std::vector<const RealPVPChatConfig*> RealPVPGameChatPanel::WordRows(const CsvTable<RealPVPChatConfig>& table,
                                                                     Place place, const std::tm& localTime) {
    // One of these two ids is left out at any time: on 2019-02-05 row 302 is dropped and 305 may
    // show, outside the festival it is the other way round.
    const std::int32_t leftOut = IsFestival(localTime) ? 302 : 305;
    std::vector<const RealPVPChatConfig*> rows;
    for (const auto& [key, row] : table)
        if (raceRow(row, RealPVPChatConfig::ChatType::Word) &&
            row.InGamePlace == static_cast<std::int32_t>(place) && row.ChatId != leftOut)
            rows.push_back(&row);
    byOrder(rows);
    return rows;
}

// ---- the panel ----

void RealPVPGameChatPanel::Show(Place inGamePlace, bool closeAfterSend) {
    const Place previous = m_ingamePlace;
    // Must be set before either build below, since UpdateWord reads the phase from this field.
    m_ingamePlace = inGamePlace;
    isCloseAfterSend = closeAfterSend;
    node().activate(true);
    if (!isInited) {
        _Init();
        isInited = true;
    } else if (previous != inGamePlace) {
        // Showing the same phase again keeps the buttons, so the date that WordRows looks at is
        // also taken anew only on a rebuild.
        UpdateWord();
    }
}

void RealPVPGameChatPanel::Close() {
    node().activate(false);
}

void RealPVPGameChatPanel::_Init() {
    // A grid that already has children is left as it is; the words are built either way.
    if (m_emojiGrid != nullptr && m_emojiItem != nullptr && m_emojiGrid->node().childCount() == 0) {
        for (const RealPVPChatConfig* row : EmojiRows(RealPVPChatManager::instance().ConfigDict())) {
            eng::Node& item = world().clone(*m_emojiItem, &m_emojiGrid->node(), false);
            item.activate(true);
            // OnChatClick parses this name back into the chat id, so nothing may be added to it.
            item.setName(row->GetID());
            if (auto* s = item.get<ui::Sprite>()) s->spriteName = row->SpriteName;
            if (auto* b = item.get<ui::Button>())
                clicks_.push_back(b->clicked.subscribeScoped([this](ui::Button& clicked) {
                    OnChatClick(RealPVPChatType::Emoji, clicked.node().name());
                }));
        }
        m_emojiGrid->reposition();
    }
    UpdateWord();
}

void RealPVPGameChatPanel::UpdateWord() {
    ++wordBuilds_;
    if (m_wordGrid == nullptr || m_wordItem == nullptr) return;
    destroyChildren(m_wordGrid->node());
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    for (const RealPVPChatConfig* row :
         WordRows(RealPVPChatManager::instance().ConfigDict(), m_ingamePlace, local)) {
        eng::Node& item = world().clone(*m_wordItem, &m_wordGrid->node(), false);
        item.activate(true);
        item.setName(row->GetID());
        int width = 60;
        if (eng::Node* labelNode = item.findChild("Label"))
            if (auto* label = labelNode->get<ui::Label>()) {
                label->text = row->Words();
                // The background follows the text: a printed width of 40.6 is cut to 40 and gives
                // 51. An item without a label keeps 60.
                width = static_cast<int>(label->printedSize().x) + 11;
            }
        if (auto* back = item.get<ui::Sprite>()) back->width = width;
        if (auto* b = item.get<ui::Button>())
            clicks_.push_back(b->clicked.subscribeScoped([this](ui::Button& clicked) {
                OnChatClick(RealPVPChatType::FixedWord, clicked.node().name());
            }));
    }
    // Laid out after the loop, when all the buttons exist and have their widths.
    m_wordGrid->Align(false);
}

// If sendCD is 3, a click taken at 10 blocks those before 13, and 13 itself passes. This gate
// belongs to the panel and runs on Time::time(); the manager's cool-down on real time comes on top
// of it.
bool RealPVPGameChatPanel::TakeClick(float now) {
    if (now < lastSendTime + sendCD) return false;
    lastSendTime = now;
    return true;
}

void RealPVPGameChatPanel::OnChatClick(RealPVPChatType type, const std::string& buttonName) {
    if (!TakeClick(eng::Time::time())) return;
    std::int32_t id = 0;
    const auto [end, ec] = std::from_chars(buttonName.data(), buttonName.data() + buttonName.size(), id);
    // The whole name must be a number: "12a" yields 12 but stops at the letter and is dropped, as
    // is an empty name.
    if (ec != std::errc{} || end != buttonName.data() + buttonName.size()) return;
    RealPVPChatManager::instance().SendGameChat(type, id, "");
    if (isCloseAfterSend) Close();
    // The race's two labels cross: an emoji reports the word label and a word the emoji label, as the
    // reports have always been read.
    const EventLogTypeDetail detail = type == RealPVPChatType::Emoji
                                          ? EventLogTypeDetail::RealPVPRoom_ChatWordInGame
                                          : EventLogTypeDetail::RealPVPRoom_ChatEmojiInGame;
    EventLog::LogStr(EventLogType::RealPVP, std::string(ToString(detail)), "");
}

void RealPVPGameChatPanel::registerType() {
    using P = RealPVPGameChatPanel;
    eng::TypeRegistry::add<P>("RealPVPGameChatPanel",
                              {ENG_FIELD(P, m_emojiGrid), ENG_FIELD(P, m_emojiItem), ENG_FIELD(P, m_wordGrid),
                               ENG_FIELD(P, m_wordItem), ENG_FIELD(P, sendCD)});
}

// ---- the bubble ----

RealPVPHeadChat::TextFit RealPVPHeadChat::FitText(int w, int labelHeight) {
    // A text 20 wide gets a frame of 60 and a shift of 12; 70 gets 85 and no shift; 100 is held at
    // 90. At 45 the padding of 15 just reaches the minimum of 60, so a narrower text moves by half
    // the width it lacks. A label 10 high gets the minimum height of 48, one 20 high gets 50.
    TextFit fit{};
    fit.frameWidth = std::clamp(w + 15, 60, 90);
    fit.frameHeight = std::max(labelHeight + 30, 48);
    fit.shift = w < 45 ? (45 - w) / 2 : 0;
    return fit;
}

void RealPVPHeadChat::awake() {
    // The unshifted position is kept so that UpdateChat starts from the same spot for each chat;
    // shifting from the current position would add up.
    if (m_contentLabel != nullptr) m_contentPos = m_contentLabel->node().xform().localPosition();
}

// Points the three references at their counterparts in the map, so that a cloned bubble changes
// its own frame, emoji and label.
void RealPVPHeadChat::remapReferences(const eng::CloneMap& map) {
    m_frame = map.map(m_frame);
    m_emoji = map.map(m_emoji);
    m_contentLabel = map.map(m_contentLabel);
}

void RealPVPHeadChat::UpdateChat(const HChatData& chatInfo) {
    std::string text;
    const bool emoji = chatInfo.chatType == RealPVPChatType::Emoji;
    if (emoji || chatInfo.chatType == RealPVPChatType::FixedWord) {
        // An id without a row leaves the text empty, and the bubble is still updated.
        if (const RealPVPChatConfig* row = RealPVPChatManager::instance().GetChatConfig(chatInfo.chatId))
            text = emoji ? row->SpriteName : row->Words();
    } else {
        text = chatInfo.content;
    }
    if (emoji) {
        if (m_emoji != nullptr) {
            m_emoji->node().activate(true);
            m_emoji->spriteName = text;
        }
        if (m_contentLabel != nullptr) m_contentLabel->node().activate(false);
        // The same size as the smallest frame FitText gives.
        if (m_frame != nullptr) m_frame->setSize(60, 48);
        return;
    }
    if (m_emoji != nullptr) m_emoji->node().activate(false);
    // Without a label there is nothing to measure, and the frame keeps its last size.
    if (m_contentLabel == nullptr) return;
    m_contentLabel->node().activate(true);
    m_contentLabel->text = text;
    // Measured only after the new text is set, since both the frame and the shift follow from it.
    const int w = static_cast<int>(m_contentLabel->printedSize().x);
    const TextFit fit = FitText(w, m_contentLabel->height);
    if (m_frame != nullptr) m_frame->setSize(fit.frameWidth, fit.frameHeight);
    m_contentLabel->node().xform().setLocalPosition(
        {m_contentPos.x + static_cast<float>(fit.shift), m_contentPos.y, m_contentPos.z});
}

void RealPVPHeadChat::registerType() {
    using H = RealPVPHeadChat;
    eng::TypeRegistry::add<H>("RealPVPHeadChat",
                              {ENG_FIELD(H, m_frame), ENG_FIELD(H, m_emoji), ENG_FIELD(H, m_contentLabel)});
}
