/*
 * Builds the widget by hand on a root node and shows it twice by activating that root, first with
 * its switch on and then with it off. A showing happens on activation, so the root is deactivated
 * after each round to make the next activation a new one. The settings and the online resource
 * singleton are set before each showing. Both outlive the test, as does the content root, so all
 * three are put back at the end.
 */
#include "pvp/home/HUIQCode.h"

#include <gtest/gtest.h>

#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Picture.h"
#include "online/platform/HCDNResourcer.h"
#include "ui/framework/widgets/SmallWidgets.h"
#include "velmor_source_dir.h"

// Each showing hides the QR code first; it comes back only with its switch on, and the app icon is
// the build's own either way.
TEST(HUIQCode, TheQrCodeShowsOnlyWithItsSwitchOn) {
    eng::Engine engine;
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    uiwidgets::registerSmallWidgetTypes();  // the data asset names its type
    HUIResourcer::ResetForTests();
    const HUIResourcer* shipped = HUIResourcer::instance();
    ASSERT_NE(shipped, nullptr);
    eng::Node& root = engine.world().create("QCode");
    // Kept inactive while it is built, so that the first showing comes only after both pictures
    // have been assigned.
    root.activate(false);
    ui::Picture& qr = engine.world().create("QR", &root).add<ui::Picture>();
    ui::Picture& icon = engine.world().create("Icon", &root).add<ui::Picture>();
    HUIQCode& widget = root.add<HUIQCode>();
    widget._imgQCode = &qr;
    widget._imgAppIcon = &icon;
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        OnlineSettings::SetForTests({{"isRealPVPQCodeEnable", on ? "true" : "false"}});
        HCDNResourcer::instance().ResetForTests();
        root.activate(true);
        EXPECT_EQ(qr.node().isActiveSelf(), on);
        if (on) {
            EXPECT_EQ(qr.texture, shipped->GetLocalQCode()) << "the build's own without an address";
        }
        EXPECT_EQ(icon.texture, shipped->GetIcon());
        root.activate(false);
    }
    OnlineSettings::SetForTests({});
    HCDNResourcer::instance().ResetForTests();
    eng::Resources::setContentRoot("");
}
