#pragma once
// One ring of flames of the fire board: it turns about its own axes, loops its own clip, and shows the
// flames that suit where the board is seen: the run's, a board under a character's, or a board
// standing alone in a menu (where the left ring of a pair is hidden).
//
// Ownership: the flame objects are nodes of the board's template, below the ring's parent.
#include <memory>
#include <string_view>

#include "engine/core/Script.h"

namespace eng {
class Clip;
class Node;
}  // namespace eng

class FireBoardRound : public eng::Script {
  public:
    std::shared_ptr<const eng::Clip> fireCircle;
    float XSpeed = 0, YSpeed = 0, ZSpeed = 0;
    eng::Node* fireScene1 = nullptr;
    eng::Node* fireScene2 = nullptr;
    eng::Node* fireIdel1 = nullptr;
    eng::Node* fireIdel2 = nullptr;
    eng::Node* fireIdel1S = nullptr;
    eng::Node* fireIdel2S = nullptr;
    bool isLeftCircle = false;

    // The screens and popups in which the board is shown off rather than ridden.
    static bool IsShowcaseContext(std::string_view topScreen, std::string_view topPopup);
    // In a showcase context: whether the board stands alone (not under a character, nor in the
    // popups and screens that show it as the rider's).
    static bool StandsAlone(std::string_view parentName, std::string_view topScreen,
                            std::string_view topPopup);

    // Decides the look for the given top screen and popup (start runs it with the controller's).
    void ChooseLook(std::string_view topScreen, std::string_view topPopup);
    // All six flame objects off; a left ring also hides itself.
    void SetOneFire();

    void awake() override;
    void start() override;
    void update() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
