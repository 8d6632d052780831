#pragma once
// A profile world (see ProfileFixture) with the catalogue, the mystery box and the online settings back
// at their built-in state before and after each test.
#include <map>
#include <string>

#include "../profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "meta/catalogue/CharacterThemes.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/progression/MysteryBox.h"

class CatalogueTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        ResetAll();
    }
    void TearDown() override {
        ResetAll();
        ProfileTest::TearDown();
    }
    static void ResetAll() {
        OnlineSettings::ResetForTests();
        Globals::hasSIM = false;
        Characters::ResetToBuiltIn();
        CharacterThemes::ResetToBuiltIn();
        Rovurirediz::ResetToBuiltIn();
        HoverboardThemes::ResetToBuiltIn();
        MysteryBox::ResetForTests();
    }
    static void Settings(std::map<std::string, std::string> s) { OnlineSettings::SetForTests(std::move(s)); }
    static void Own(Characters::CharacterType c) {
        PlayerInfo::Instance().Collection().CollectToken(c, Characters::characterData.Get(c).Price, true,
                                                         false);
    }
};
