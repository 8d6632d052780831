/*
 * Checks the record of which board themes a player owns, has active and has seen, together with
 * the text form it is saved in. The first test feeds text to the constructor and compares what is
 * written back, including how much of a damaged text survives. The second drives the setters in
 * order, since a theme must be acquired before it can be activated. The last lends themes for a
 * trial and shows that the saved text ignores them.
 */
#include "meta/catalogue/HoverboardCustomizationData.h"

#include "CatalogueFixture.h"
#include "testkit/LogCapture.h"

using B = Rovurirediz::BoardType;
using I = HoverboardThemes::ThemeIdentifier;

TEST_F(CatalogueTest, ThemeOwnershipTextRoundTripsAndBadChunksAreDroppedAlone) {
    // Boards are separated by semicolons and their themes by commas; after the hash come three
    // flags divided by colons. Reading and writing must give back identical text, including the
    // order of boards and themes.
    const std::string example =
        "starboard=starboardTheme01#True:True:True,starboardTheme02#False:False:True;theoriginal="
        "heroboardTheme01#True:"
        "False:True";
    EXPECT_EQ(HoverboardCustomizationData(example).ToSerializedString(), example);
    EXPECT_EQ(HoverboardCustomizationData("").ToSerializedString(), "");

    // Damage is contained at the smallest level that can be dropped. In "no assignment" the miami
    // chunk goes and rome stays; in "two flags" one theme goes and romeTheme02 stays. A repeated
    // board keeps its first entry, and three themes leave the board with none. Numbers work in
    // place of names: 15 and 17 are written back as rome and romeTheme01.
    const struct {
        const char* what;
        std::string text;
        std::string written;
        const char* log;  // nullptr: nothing logged
    } cases[] = {
        {"board names ignore case", "STARBOARD=starboardTheme01#true:FALSE:True",
         "starboard=starboardTheme01#True:False:True", nullptr},
        {"identifiers keep case", "starboard=STARBOARDTHEME01#True:False:True", "",
         "HoverboardCustomizationData parse failed for item ERROR = "},
        {"a trailing separator", "miami=miamiTheme1#True:True:True;", "miami=miamiTheme1#True:True:True",
         "HoverboardCustomizationData parse failed for item ERROR = "},
        {"no assignment", "miami;rome=romeTheme01#True:True:True", "rome=romeTheme01#True:True:True",
         "HoverboardCustomizationData parse failed for item ERROR = "},
        {"a board twice", "rome=romeTheme01#True:True:True;rome=romeTheme02#True:True:True",
         "rome=romeTheme01#True:True:True", "HoverboardCustomizationData parse failed for item ERROR = "},
        {"three themes", "rome=romeTheme01#True:True:True,romeTheme02#True:True:True,none#True:True:True",
         "rome=", "Incorrect number of themes for a specific board."},
        {"two flags", "rome=romeTheme01#True:True,romeTheme02#True:False:True",
         "rome=romeTheme02#True:False:True", "Incorrect number of values for a specific theme."},
        {"no hash", "rome=romeTheme01True:True:True", "",
         "HoverboardCustomizationData parse failed for item ERROR = "},
        {"a bad flag", "rome=romeTheme01#yes:True:True", "",
         "HoverboardCustomizationData parse failed for item ERROR = "},
        {"a theme twice", "rome=romeTheme01#True:True:True,romeTheme01#True:True:True", "",
         "HoverboardCustomizationData parse failed for item ERROR = "},
        {"numbers and blanks", " 15 =17#True:True:True", "rome=romeTheme01#True:True:True", nullptr},
    };
    for (const auto& c : cases) {
        // One capture per case, so an error from an earlier text cannot satisfy or spoil this one.
        testkit::LogCapture log;
        HoverboardCustomizationData record(c.text);
        EXPECT_EQ(record.ToSerializedString(), c.written) << c.what;
        if (c.log)
            EXPECT_TRUE(log.contains(c.log)) << c.what;
        else
            EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << c.what;
    }

    // The board is known here but has no themes, so activation has nothing to switch on and is
    // refused with a log line.
    HoverboardCustomizationData empty("starboard=");
    EXPECT_FALSE(empty.IsThemeOwned(B::starboard, I::starboardTheme01));
    testkit::LogCapture log;
    empty.SetThemeActive(B::starboard, I::starboardTheme01, true);
    EXPECT_TRUE(
        log.contains("Theme id starboardTheme01 for board starboard is not owned or data is not available. "
                     "Activation aborted."));
}

TEST_F(CatalogueTest, ThemeSettersAndSingleBoardTexts) {
    HoverboardCustomizationData r("");
    // The third argument is the theme's position on its board: 0 for the first theme here and 1
    // for the second further down.
    r.SetThemeAcquired(B::theoriginal, I::heroboardTheme01, 0, true);
    EXPECT_TRUE(r.IsThemeOwned(B::theoriginal, I::heroboardTheme01));
    EXPECT_FALSE(r.IsThemeActive(B::theoriginal, I::heroboardTheme01));
    EXPECT_TRUE(r.HasThemeBeenSeen(B::theoriginal, I::heroboardTheme01)) << "a new theme counts as seen";
    r.SetThemeActive(B::theoriginal, I::heroboardTheme01, true);
    r.SetThemeAcquired(B::theoriginal, I::heroboardTheme01, 0, true);
    EXPECT_TRUE(r.IsThemeActive(B::theoriginal, I::heroboardTheme01)) << "acquiring again keeps it on";
    // Marking a theme as seen does not make it owned, so the activation that follows has no effect
    // until the theme is acquired.
    r.SetThemeSeen(B::theoriginal, I::heroboardTheme02);
    r.SetThemeActive(B::theoriginal, I::heroboardTheme02, true);
    EXPECT_FALSE(r.IsThemeActive(B::theoriginal, I::heroboardTheme02)) << "seen only: refused";
    r.SetThemeAcquired(B::theoriginal, I::heroboardTheme02, 1, true);
    r.SetThemeActive(B::theoriginal, I::heroboardTheme02, true);
    EXPECT_TRUE(r.IsThemeActive(B::theoriginal, I::heroboardTheme01) &&
                r.IsThemeActive(B::theoriginal, I::heroboardTheme02))
        << "both themes may be on";
    EXPECT_EQ(r.GetSingleRovurirediZerializedString(B::theoriginal),
              "theoriginal=heroboardTheme01#True:True:True,heroboardTheme02#True:True:True");
    EXPECT_EQ(r.GetSingleRovurirediZerializedString(B::miami), "");
    // A static call that needs no record: it lists both themes of the board with the same flags,
    // whatever the player owns.
    EXPECT_EQ(HoverboardCustomizationData::GetSingleHoverboardAllThemeUnlockSerializedString(B::miami),
              "miami=miamiTheme1#True:True:False,miamiTheme2#True:True:False");
    EXPECT_EQ(HoverboardCustomizationData::GetSingleHoverboardAllThemeUnlockSerializedString(B::normal), "");
    {
        // The inner scope limits the capture to the one invalid acquisition.
        testkit::LogCapture log;
        r.SetThemeAcquired(B::miami, I::none, 0, true);
        EXPECT_TRUE(log.contains("Trying to acquire an invalid theme."));
        EXPECT_FALSE(r.IsThemeOwned(B::miami, I::none));
    }
    // Both themes of this board were marked seen above, one by acquiring it and the other
    // directly. Nothing was recorded for miami, so its themes still count as unseen.
    EXPECT_TRUE(r.AreAllThemesSeenForBoard(B::theoriginal));
    EXPECT_FALSE(r.AreAllThemesSeenForBoard(B::miami));
    EXPECT_GT(r.GetNumberOfNewUnseenBoardThemes(), 0);
}

TEST_F(CatalogueTest, ATrialLendsThemesWithoutTouchingOwnedOnes) {
    HoverboardCustomizationData r("");
    r.SetThemeAcquired(B::miami, I::miamiTheme1, 0, true);  // owned while the board is not
    // Snapshot of the text before the trial, used below to show that the trial leaves no trace in
    // a save.
    const std::string owned = r.ToSerializedString();
    // One of the two themes is owned and the other is not, so the end of the trial can be checked
    // for both.
    r.SetTryThemeActive(B::miami, I::miamiTheme1, true);
    r.SetTryThemeActive(B::miami, I::miamiTheme2, true);
    EXPECT_TRUE(r.IsThemeActive(B::miami, I::miamiTheme2));
    EXPECT_TRUE(r.IsThemeOwned(B::miami, I::miamiTheme2));
    EXPECT_EQ(r.ToSerializedString(), owned) << "a save during the trial writes only what is owned";
    // Loading the text saved during the trial gives a record that does not own the lent theme, so
    // a trial cannot become ownership through a save.
    EXPECT_EQ(HoverboardCustomizationData(r.ToSerializedString()).IsThemeOwned(B::miami, I::miamiTheme2),
              false);
    // Switching off one theme ends the trial for the whole board: miamiTheme2 is no longer owned
    // although only miamiTheme1 was named. The owned theme stays, but inactive, as it was before
    // the trial.
    r.SetTryThemeActive(B::miami, I::miamiTheme1, false);
    EXPECT_FALSE(r.IsThemeOwned(B::miami, I::miamiTheme2));
    EXPECT_TRUE(r.IsThemeOwned(B::miami, I::miamiTheme1)) << "the trial's end keeps the owned theme";
    EXPECT_FALSE(r.IsThemeActive(B::miami, I::miamiTheme1));
}
