#pragma once
// The in-race chat: the panel of emojis and fixed words a racer picks from (RealPVPGameChatPanel) and
// the bubble that shows one racer's message (RealPVPHeadChat), over a name tag or the own runner.
//
// The race in-game screen opens the panel with a race phase: the emojis are built once, the words
// whenever the phase changes. Main thread only.
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "pvp/rooms/RealPVPChatManager.h"

namespace UI::Generic::Layout {
class HorizontalLayout;
}
namespace ui {
class Grid;
class Label;
class Sprite;
}  // namespace ui

class RealPVPGameChatPanel : public eng::Script {
  public:
    ui::Grid* m_emojiGrid = nullptr;
    eng::Node* m_emojiItem = nullptr;
    // The row of word buttons; the layout lines them up once they are built.
    UI::Generic::Layout::HorizontalLayout* m_wordGrid = nullptr;
    eng::Node* m_wordItem = nullptr;
    float sendCD = 1.0f;

    RealPVPGameChatPanel() = default;
    RealPVPGameChatPanel(const RealPVPGameChatPanel&) = delete;
    RealPVPGameChatPanel& operator=(const RealPVPGameChatPanel&) = delete;
    void Show(RealPVPChatConfig::ChatInGamePlace inGamePlace, bool isCloseAfterSend);
    void Close();

    // The word rows of a phase on a local date, in display order: the festival days of 2019 (4 to 12
    // February, both ends in) show row 305 and never 302, any other day 302 and never 305.
    static std::vector<const RealPVPChatConfig*> WordRows(const CsvTable<RealPVPChatConfig>& table,
                                                          RealPVPChatConfig::ChatInGamePlace place,
                                                          const std::tm& localTime);
    static std::vector<const RealPVPChatConfig*> EmojiRows(const CsvTable<RealPVPChatConfig>& table);
    static bool IsFestival(const std::tm& localTime);
    // The click guard, in game time since start: true (and the guard restarted) when now is sendCD past
    // the last send; the last send stands at 0 at first.
    bool TakeClick(float now);
    // A click on a button named with its chat id.
    void OnChatClick(RealPVPChatType type, const std::string& buttonName);
    RealPVPChatConfig::ChatInGamePlace place() const { return m_ingamePlace; }
    int wordBuilds() const { return wordBuilds_; }

    static void registerType();

  private:
    void _Init();
    void UpdateWord();
    bool isInited = false;
    bool isCloseAfterSend = true;
    float lastSendTime = 0.0f;
    RealPVPChatConfig::ChatInGamePlace m_ingamePlace = RealPVPChatConfig::ChatInGamePlace::Invalid;
    int wordBuilds_ = 0;
    std::vector<eng::ScopedConnection> clicks_;
};

class RealPVPHeadChat : public eng::Script {
  public:
    ui::Sprite* m_frame = nullptr;
    ui::Sprite* m_emoji = nullptr;
    ui::Label* m_contentLabel = nullptr;

    void UpdateChat(const HChatData& chatInfo);
    // The frame for a text of printed width w and label height h: width w + 15 within 60 to 90, height
    // h + 30 and at least 48; the label shifts right by (45 - w) / 2 whole units when w is under 45.
    struct TextFit {
        int frameWidth, frameHeight, shift;
    };
    static TextFit FitText(int printedWidth, int labelHeight);

    void awake() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    eng::Vec3 m_contentPos;
};
