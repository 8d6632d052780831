/*
 * Polls the Escape key each frame and, on the frame it goes down, closes the prize list of the
 * CelebrationPopup on the same node, if there is one.
 */
#include "ui/celebration/BackBtnCelebrationScreen.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Input.h"
#include "ui/celebration/CelebrationPopup.h"

void BackBtnCelebrationScreen::update() {
    if (!eng::Input::getKeyDown(eng::KeyCode::Escape)) return;
    if (auto* popup = node().get<CelebrationPopup>()) popup->ClosePrizeList();
}

void BackBtnCelebrationScreen::registerType() {
    eng::TypeRegistry::add<BackBtnCelebrationScreen>("BackBtnCelebrationScreen");
}
