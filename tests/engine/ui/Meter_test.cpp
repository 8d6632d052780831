/*
 * Drives a meter through its value and reads the result off the foreground sprite: a plain sprite
 * changes width, a filled one its fill amount.
 */
#include "engine/ui/Meter.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Sprite.h"

namespace {

using uitest::UiFixture;
using MeterTest = UiFixture;

TEST_F(MeterTest, ValueShowsAsFillOrWidthAndSnapsToSteps) {
    eng::Node& bar = make("Bar");
    bar.activate(false);
    eng::Node& fg = make("Fg", &bar);
    ui::Sprite& plain = fg.add<ui::Sprite>();
    plain.setSize(200, 20);
    ui::Meter& m = bar.add<ui::Meter>();
    m.foreground = &plain;
    bar.activate(true);
    int changes = 0;
    auto c = m.changed.subscribeScoped([&](float) { ++changes; });
    m.setValue(0.25f);
    EXPECT_EQ(plain.width, 50);
    m.setValue(0.25f);
    m.setValue(7.0f);  // clamped to 1
    EXPECT_EQ(plain.width, 200);
    // The repeated 0.25 raises no signal, so only 0.25 and the clamped 1 count.
    EXPECT_EQ(changes, 2);
    // Five steps lie at 0, 0.25, 0.5, 0.75 and 1, so 0.3 snaps to 0.25.
    m.numberOfSteps = 5;
    m.setValue(0.3f);
    EXPECT_FLOAT_EQ(m.value(), 0.25f);

    plain.type = ui::SpriteType::Filled;
    m.direction = ui::MeterDirection::RightToLeft;
    m.setValue(0.75f);
    EXPECT_FLOAT_EQ(plain.fillAmount, 0.75f);
    EXPECT_TRUE(plain.invert);
}

}  // namespace
