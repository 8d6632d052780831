/*
 * Two fan components are run through real engine frames, checking which of two renderers, closed
 * or open, is enabled. FanWorld builds an avatar with a rig and a right hand, then a fan prop
 * whose renderers it wires by hand. Initialize moves the prop under the hand; after that either
 * engine time or an explicit call switches the renderers.
 */
#include "meta/models/FanFoldOut.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "meta/models/CharacterRig.h"

namespace {

struct FanWorld {
    FanWorld() {
        eng::Node& avatar = engine.world().create("Avatar");
        rig = &avatar.add<CharacterRig>();
        hand = &engine.world().create("RightHand", &avatar);
        rig->Set(CharacterRig::Point::RightHand, hand);
    }
    template <typename Fan>
    Fan& fan() {
        eng::Node& prop = engine.world().create("Fan");
        auto& f = prop.add<Fan>();
        f._foldIn = &engine.world().create("In", &prop).add<eng::MeshRenderer>();
        f._foldOut = &engine.world().create("Out", &prop).add<eng::MeshRenderer>();
        // The open fan starts off, so finding it enabled later proves that the component opened
        // it.
        f._foldOut->setEnabled(false);
        return f;
    }
    void seconds(float s) {
        // The small margin absorbs float rounding: for 0.1 s the loop runs at t = 0 and 0.05 and
        // stops, giving two frames.
        for (float t = 0; t < s - 1e-4f; t += 0.05f) engine.runFrame(0.05);
    }
    eng::Engine engine;
    CharacterRig* rig = nullptr;
    eng::Node* hand = nullptr;
};

TEST(FanFoldOut, OpensAFifthOfASecondAfterSetUpOrAtOnceInTheNameEventPopup) {
    for (bool alternate : {false, true}) {
        SCOPED_TRACE(alternate);
        FanWorld w;
        FanFoldOut& f = w.fan<FanFoldOut>();
        f.Initialize(*w.rig, alternate);
        EXPECT_EQ(f.node().parent(), w.hand);
        EXPECT_EQ(f._foldOut->enabled(), alternate);
        w.seconds(0.1f);
        EXPECT_EQ(f._foldOut->enabled(), alternate);
        // This brings the total to 0.3 s, past the opening time.
        w.seconds(0.2f);
        EXPECT_TRUE(f._foldOut->enabled());
        EXPECT_EQ(f._foldIn->enabled(), alternate) << "the alternate set-up only switches the open fan on";
    }
}

TEST(FanFoldOut, TheDiaochanFanOnlyOpensWhenItsClipSaysSo) {
    FanWorld w;
    FanFoldOut_diaochan& f = w.fan<FanFoldOut_diaochan>();
    f.Initialize(*w.rig, false);
    EXPECT_EQ(f.node().parent(), w.hand);
    w.seconds(1.0f);
    EXPECT_FALSE(f._foldOut->enabled());
    f.PlayFoldOut();
    EXPECT_TRUE(f._foldOut->enabled());
    EXPECT_FALSE(f._foldIn->enabled());
    f.PlayFoldIn();
    EXPECT_FALSE(f._foldOut->enabled());
    EXPECT_TRUE(f._foldIn->enabled());
}

}  // namespace
