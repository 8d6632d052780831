#pragma once
// The red dot of the game-over screen's upgrade button: shown on the first check of each (server) day,
// and otherwise while the player can afford the next tier of one of the four permanent power-ups.
#include <array>

#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "meta/progression/PowerupType.h"

class AdvanceRedHelper : public eng::Script {
  public:
    static constexpr std::array<PowerupType, 4> powerupPermanent{
        PowerupType::jetpack, PowerupType::supersneakers, PowerupType::coinmagnet,
        PowerupType::doubleMultiplier};
    eng::Node* m_redSpot = nullptr;

    void onEnable() override { CheckRedSpot(); }
    void CheckRedSpot();
    static bool CoinEnoughToUpgrade();
    void HideRedSpot();
    bool IsShown() const { return shown_; }
    void remapReferences(const eng::CloneMap& map) override { m_redSpot = map.map(m_redSpot); }
    static void registerType();

  private:
    void Show(bool on);
    bool shown_ = false;
};
