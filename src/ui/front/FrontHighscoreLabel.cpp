/*
 * Shows the player's best score: onEnable finds the label and subscribes, Write fills in the text,
 * and onDisable ends the subscription.
 */
#include "ui/front/FrontHighscoreLabel.h"

#include <cstdio>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "meta/profile/PlayerInfo.h"

std::string FrontHighscoreLabel::Format(int score) {
    // Sixteen bytes hold the longest int, eleven characters with its sign, and the terminator.
    // Four digits are a minimum, so 12345 stays whole.
    char text[16];
    std::snprintf(text, sizeof text, "%04d", score);
    return text;
}

void FrontHighscoreLabel::onEnable() {
    if (!_highScoreLabel) _highScoreLabel = node().get<ui::Label>();
    changed_ = PlayerInfo::Instance().onHighScoreChanged.subscribeScoped([this] { Write(); });
    Write();
}

void FrontHighscoreLabel::onDisable() {
    changed_.reset();
}

void FrontHighscoreLabel::Write() {
    if (_highScoreLabel) _highScoreLabel->text = Format(PlayerInfo::Instance().highestScore());
}

void FrontHighscoreLabel::registerType() {
    eng::TypeRegistry::add<FrontHighscoreLabel>("FrontHighscoreLabel",
                                                {ENG_FIELD(FrontHighscoreLabel, _highScoreLabel)});
}
