#pragma once
// The front screen's New Year button: shown while a New Year package is on sale whose character and
// board the player owns neither of. The package it offers moves on by one each start of the game (a new
// button object), stays put on later refreshes, and moves on when it stops being offered; the choice is
// kept in the preference "NewYearLastShowPackage".
//
// Ownership: a component on its button; m_icon is a child sprite of the same layout.
#include <vector>

#include "engine/core/Script.h"
#include "engine/ui/Sprite.h"

class NewYearButtonHelper : public eng::Script {
    ENG_MESSAGES(NewYearButtonHelper, M("OnClick", &NewYearButtonHelper::OnClick))
  public:
    static constexpr const char* LAST_PACKAGE_KEY = "NewYearLastShowPackage";
    ui::Sprite* m_icon = nullptr;

    // Picks the package and shows or hides the button (the front screen's right-column refresh).
    void CheckPackage();
    // Opens the New Year popup with the shown package.
    void OnClick();
    // The package type shown last; -1 when none was stored.
    static int LastShowPackage();
    static void registerType();

  private:
    static void LastShowPackage(int type);
    std::vector<int> m_packageList{1003, 1002, 1001};
    std::vector<int> m_avaliablePackageList;
    bool m_firstShowFlag = true;
};
