// The phone-binding rows of the shipped settings popup: the title, red dot and masked number by the
// online switch and the bound number, and the way to the data-move popup and back.
#include "online/account/profile/BindingPhoneButtons.h"

#include <gtest/gtest.h>

#include "../../../ui/front/FrontFixture.h"
#include "data/store/Globals.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/account/binding/MoveDataPopup.h"

using fronttest::FrontTest;
using fronttest::Menus;

namespace {

// The first three and last four characters stay and the middle four become asterisks: 3 + 4 + 4 =
// 11. Length is the sole condition, as the row of letters shows; 10 or 12 characters give an empty
// text.
TEST(PhoneBinding, MasksOnlyAnElevenCharacterNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"13812345678", "138****5678"}, {"1381234567", ""}, {"138123456789", ""}, {"", ""},
        {"abcdefghijk", "abc****hijk"},
    };
    for (const auto& [number, masked] : cases)
        EXPECT_EQ(phonebinding::MaskedNumber(number), masked) << number;
}

// The bound numbers and the settings-popup flag are shared by the process, so both ends of a test
// clear them. TearDown does so before the base fixture takes its own part down.
class BindingRows : public FrontTest {
  protected:
    void SetUp() override {
        FrontTest::SetUp();
        DataMigrateManager::Instance().BindingPhoneNumber("");
        DataMigrateManager::Instance().BindPhoneNumberUnify("");
        BindingPhoneButton::showFromSettingPopup = false;
    }
    void TearDown() override {
        DataMigrateManager::Instance().BindingPhoneNumber("");
        DataMigrateManager::Instance().BindPhoneNumberUnify("");
        BindingPhoneButton::showFromSettingPopup = false;
        OnlineSettings::SetForTests({});
        FrontTest::TearDown();
    }
    // The settings popup opened over the front screen, its rows laid out.
    static void openSettings(Menus& m) {
        m.openFront();
        UIScreenController::PushPopup("SettingsPopup");
        m.frames(2);
    }
    // Finds a component in the cached settings popup by its node path. The answer is null when the
    // popup, the node or the component is absent, so callers check it before use.
    template <typename T>
    static T* row(const char* path) {
        auto* popup = UIScreenController::GetScreenFromCache("SettingsPopup");
        eng::Node* n = popup ? popup->node().findChild(path) : nullptr;
        return n ? n->get<T>() : nullptr;
    }
};

TEST_F(BindingRows, TheRowsShowTheBindingStateAndMaskTheNumber) {
    OnlineSettings::SetForTests({{"Boundphone", "true"}, {"Unify", "true"}});
    Menus m(stub);
    openSettings(m);
    auto* phone = row<BindingPhoneButton>("Grid/BindingPhoneRow");
    ASSERT_NE(phone, nullptr);
    ASSERT_TRUE(phone->node().isActiveInTree()) << "shown by the switch \"Boundphone\"";
    const struct {
        const char* number;
        bool switchOn;
        const char* label;
        const char* desc;  // null: left as it was
        bool dot;
    } cases[] = {
        {"", true, "BINDING_PHONE_BUTTON_LABEL", "BINDING_PHONE_END_DES", true},
        {"13812345678", true, "BINDING_PHONE_END_BUTTON_LABEL", "138****5678", false},
        {"1381234567", true, "BINDING_PHONE_END_BUTTON_LABEL", nullptr, false},
        {"13812345678", false, "BINDING_PHONE_BUTTON_LABEL", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        // Both switches are given again, since each call sets the settings as a whole.
        OnlineSettings::SetForTests({{"Boundphone", c.switchOn ? "true" : "false"}, {"Unify", "true"}});
        DataMigrateManager::Instance().BindingPhoneNumber(c.number);
        // A marker text tells a description that Refresh leaves alone, as with the ten-character
        // number, from one that it empties, as with the switch off.
        phone->theDescription->text = "layout";
        phone->Refresh();
        EXPECT_EQ(phone->labelButton->text, Strings::Get(c.label));
        // A null expectation means the marker is still there, a value starting with "BINDING" is a
        // text id to look up, and anything else, such as "138****5678" or the empty text, is
        // compared as it stands.
        const std::string desc = !c.desc                                        ? "layout"
                                 : std::string(c.desc).rfind("BINDING", 0) == 0 ? Strings::Get(c.desc)
                                                                                : std::string(c.desc);
        EXPECT_EQ(phone->theDescription->text, desc);
        EXPECT_EQ(phone->spriteRedPoint->node().isActiveSelf(), c.dot);
        // The button label sits at height 11 while the switch is on and at 0 when it is off,
        // whatever number is bound.
        EXPECT_FLOAT_EQ(phone->labelButton->node().xform().localPosition().y, c.switchOn ? 11.0f : 0.0f);
    }

    auto* unify = row<BindPhoneUnifyButton>("Grid/BindPhoneUnifyRow");
    ASSERT_NE(unify, nullptr);
    unify->m_descLabel->text = "layout";
    // The test does not call Refresh on this row, so the new texts show that the row listens for
    // the change.
    DataMigrateManager::Instance().BindPhoneUnifyHandler("13998765432");
    EXPECT_EQ(unify->m_titleLabel->text, Strings::Get("BINDING_PHONE_END_BUTTON_LABEL"))
        << "refreshed by the event";
    EXPECT_EQ(unify->m_descLabel->text, "139****5432");
    EXPECT_FALSE(unify->m_awardGo->isActiveSelf());
    EXPECT_FALSE(unify->spriteRedPoint->node().isActiveSelf());
}

TEST_F(BindingRows, TheBindingRowOpensTheDataMovePopupWhoseCloseForgetsWhereItCameFrom) {
    OnlineSettings::SetForTests({{"Boundphone", "true"}});
    Menus m(stub);
    openSettings(m);
    auto* phone = row<BindingPhoneButton>("Grid/BindingPhoneRow");
    ASSERT_NE(phone, nullptr);
    phone->OnClick();
    m.frames(2);
    // The tap on the row sets this flag, which SetUp had cleared; closing the data-move popup has
    // to clear it again.
    EXPECT_TRUE(BindingPhoneButton::showFromSettingPopup);
    EXPECT_EQ(UIScreenController::getTopPup(), "DataMovePopup");
    auto* popup = dynamic_cast<MoveDataPopup*>(UIScreenController::GetScreenFromCache("DataMovePopup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->mainTitle->text, Strings::Get("BOUND_CELLPHONE_NUMBER"));
    popup->OnCloseButton();
    m.frames(2);
    EXPECT_FALSE(BindingPhoneButton::showFromSettingPopup);
    EXPECT_NE(UIScreenController::getTopPup(), "DataMovePopup");
}

// The data-move row's red dot: a tap puts its object away, and the row shown again (the settings popup
// opened again) only switches the dot's component on, so the dot does not come back.
TEST_F(BindingRows, ATappedDataMoveRowKeepsItsRedDotAway) {
    Globals::hasSIM = true;
    Menus m(stub);
    openSettings(m);
    auto* bound = row<BoundTelphone>("Grid/BoundTelphoneRow");
    ASSERT_NE(bound, nullptr);
    ASSERT_NE(bound->boundSprite, nullptr);
    // Captures the pointer variable by reference, so after the row is looked up again below, the
    // same lambda reads the new row's dot.
    const auto dotShown = [&bound] { return bound->boundSprite->isActiveAndEnabled(); };
    EXPECT_TRUE(dotShown()) << "no number bound";
    bound->OnClickBoundTelphoneButton();
    m.frames(2);
    EXPECT_NE(UIScreenController::getTopPup(), "SettingsPopup") << "the tap closes the settings popup";
    UIScreenController::ClosePopup();  // the data-move popup it queued
    m.frames(2);
    UIScreenController::PushPopup("SettingsPopup");
    m.frames(2);
    // The popup was closed and pushed again, so the row is fetched anew instead of trusting the
    // earlier pointer.
    bound = row<BoundTelphone>("Grid/BoundTelphoneRow");
    ASSERT_TRUE(bound && bound->node().isActiveInTree());
    // enabled() looks at the component alone, while the lambda also needs its object to be active.
    // That is how the first can be true and the second false for the same dot.
    EXPECT_TRUE(bound->boundSprite->enabled());
    EXPECT_FALSE(dotShown()) << "its object stays inactive";
}

}  // namespace
