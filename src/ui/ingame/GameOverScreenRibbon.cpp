// The game-over screen's character-day ribbon and missions panel.
#include <optional>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "events/festival/TGEventsManagerController.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/GameOverScreen.h"

namespace {

// Strips spaces, tabs and line ends from both ends and leaves inner ones alone, so " a b " gives
// "a b".
std::string Trimmed(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r\n");
    // A blank piece ends here as an empty string. Without this check, substr would be asked to
    // start at npos and throw.
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// The localised name of the character the event features; empty when it names none.
std::string EventCharacterName() {
    const std::optional<Characters::CharacterType> c = TGEventsManagerController::GetEventCharacter();
    if (!c) return {};
    const auto m = Characters::Find(*c);
    if (!m) return {};
    const std::string text = Strings::Get(std::string_view(m->name));
    // When the lookup gives no text, the catalogue's English name stands in.
    return text.empty() ? std::string(m->englishName) : text;
}

}  // namespace

void GameOverScreen::SetUpEventUIElements() {
    eng::Log::info("SetUpEventUIElements");
    bool found = false;
    // The call reports through found whether the event carries a character at all. The value is
    // only meaningful together with it, which is why the test below needs both.
    const auto eventCharacter =
        TGEventsManagerController::GetEventElementType<Characters::CharacterType>(found);
    const bool active = TGEventsManagerController::ActiveEventType() == TGEventType::CharacterDay && found &&
                        eventCharacter == PlayerInfo::Instance().Collection().currentCharacter();
    // Called with false as well, so a ribbon left on by an earlier showing is switched off.
    ActivateEventRibbon(active);
}

void GameOverScreen::ActivateEventRibbon(bool active) {
    if (_characterDayParticleSystem) _characterDayParticleSystem->activate(active);
    if (_eventRibbon) _eventRibbon->activate(active);
    if (!active) return;
    // The localised lines go in first, so they stay on the labels when the setting is missing or
    // turns out to be unusable below.
    SetRibbonText(Strings::Get(std::string_view("EVENT_CHAR_RIBBON_TEXT_LINE_1")),
                  Strings::Get(std::string_view("EVENT_CHAR_RIBBON_TEXT_LINE_2")),
                  Strings::Get(std::string_view("EVENT_CHAR_RIBBON_TEXT_LINE_3")));
    std::string setting;
    if (!OnlineSettings::instance().TryGetValue("event_ribbon_text", setting)) return;
    std::vector<std::string> parts;
    // Splits at each semicolon and keeps empty pieces: "a; b ;c" gives "a", "b", "c", while "a;b;"
    // gives "a", "b" and an empty third part, which SetRibbonText then refuses.
    for (std::size_t from = 0;;) {
        const std::size_t at = setting.find(';', from);
        parts.push_back(
            Trimmed(setting.substr(from, at == std::string::npos ? std::string::npos : at - from)));
        if (at == std::string::npos) break;
        from = at + 1;
    }
    // The setting needs a part for each label and at least three in total. With three labels, two
    // parts are ignored and a fourth is dropped.
    if (parts.size() >= _ribbonLabels.size() && parts.size() >= 3)
        SetRibbonText(parts[0], parts[1], parts[2]);
}

void GameOverScreen::SetRibbonText(const std::string& line1, const std::string& line2,
                                   const std::string& line3) {
    // All or nothing: one empty line leaves every label as it was.
    if (line1.empty() || line2.empty() || line3.empty()) return;
    const std::string* lines[] = {&line1, &line2};
    // The first two lines are written as they stand; only the third goes through Strings::Format.
    // They are already on their labels if that formatting fails.
    for (std::size_t i = 0; i < _ribbonLabels.size() && i < 2; ++i)
        if (ui::Label* l = _ribbonLabels[i]) l->text = *lines[i];
    if (_ribbonLabels.size() < 3) return;
    // The third line comes from the server's setting too: a placeholder it cannot fill is reported and
    // the line keeps what it showed.
    std::string third;
    if (!Strings::Format(line3, {EventCharacterName()}, third)) {
        eng::Log::error("CharacterScreen Exception Message: the ribbon line \"" + line3 +
                        "\" has a placeholder without a value");
        return;
    }
    if (ui::Label* l = _ribbonLabels[2]) l->text = third;
}

void GameOverScreen::_UpdateMissions() {
    missionLines_.Update(MissionLines::WidgetsOf(*this));
}

void GameOverScreen::LabelAndNumberUpdate(int missionArrayNr, ui::Label* label, ui::Label* number) {
    missionLines_.LabelAndNumberUpdate(missionArrayNr, label, number);
}
