/*
 * Reacts to two triggers: a run start, which resets the panel or hides it, and the frame update,
 * which copies changed values into it. The run-start subscription made in awake lasts until
 * onDestroy, so a handler that switched its own node off is still called for the next run and can
 * switch it on again.
 */
#include "pvp/duel/CompetitorGhostHandler.h"

#include <charconv>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "pvp/duel/CompetitorGhostHelper.h"
#include "pvp/duel/PVPManager.h"
#include "run/control/Game.h"

namespace {

// Without a Game this counts as no duel, so the panel is hidden.
bool inDuel() {
    const Game* game = Game::Instance();
    return game && game->type_ == GameType::PVP;
}

// Writes the number into the label's text in place: the text keeps its storage between frames.
void setNumber(ui::Label* label, int value) {
    if (!label) return;
    // The longest 32-bit value, -2147483648, takes 11 characters. to_chars writes no terminator,
    // so the text is taken up to end.
    char buf[16];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return;
    label->text.assign(buf, end);
}

}  // namespace

void CompetitorGhostHandler::Init() {
    started_ = Game::OnGameStarted().subscribeScoped([this] { NewGame(); });
}

void CompetitorGhostHandler::awake() {
    Init();
    // Sets the panel up at once, since a start announced before the subscription would not be
    // heard.
    NewGame();
}

void CompetitorGhostHandler::onDestroy() {
    started_ = {};
}

void CompetitorGhostHandler::NewGame() {
    if (!inDuel()) {
        if (comHelper) comHelper->node().activate(false);
        node().activate(false);
        return;
    }
    node().activate(true);
    // Forces the first Refresh to write: a score of 0 differs from -1, so "0" replaces the last
    // run's text.
    shownScore_ = shownCups_ = -1;
    if (!comHelper) return;
    comHelper->node().activate(true);
    // The order matters: GameOver sets the state to OffScreen and NewGame leaves it there, so
    // AnimatingIn has to be set after both.
    comHelper->GameOver();
    comHelper->NewGame();
    comHelper->currentAnimationState = CompetitorGhostHelper::AnimatingState::AnimatingIn;
    const MatchPlayerData::MatchPlayer& other = PVPManager::Instance().MatchPlayer.Other;
    if (comHelper->head) comHelper->head->spriteName = other.Role;
    if (comHelper->nickName) comHelper->nickName->text = other.Nick;
}

void CompetitorGhostHandler::update() {
    if (inDuel()) Refresh();
}

void CompetitorGhostHandler::Refresh() {
    if (!comHelper) return;
    const Game* game = Game::Instance();
    const MatchPlayerData::MatchPlayer& other = PVPManager::Instance().MatchPlayer.Other;
    const int score = game ? game->PVPScore : 0;
    if (score != shownScore_) {
        shownScore_ = score;
        setNumber(comHelper->points, score);
    }
    if (other.AmountOfCups != shownCups_) {
        shownCups_ = other.AmountOfCups;
        setNumber(comHelper->rankTitle, other.AmountOfCups);
    }
    if (ui::Sprite* head = comHelper->head) {
        const std::shared_ptr<ui::Atlas>& wanted = other.IsEnd ? grayAtlas_ : normalAtlas_;
        // A missing atlas leaves the head as it is, and an atlas already in place is not assigned
        // again.
        if (wanted && head->atlas != wanted) head->atlas = wanted;
    }
}

void CompetitorGhostHandler::registerType() {
    using H = CompetitorGhostHandler;
    eng::TypeRegistry::add<H>("CompetitorGhostHandler", {ENG_FIELD(H, comHelper), ENG_FIELD(H, normalAtlas_),
                                                         ENG_FIELD(H, grayAtlas_)});
}
