/*
 * Checks smoothers that move a value towards a target like a damped spring, as a single float, a
 * vector with one smooth time, and a vector with a smooth time per axis. Each Update advances
 * value and velocity by a time step, given or taken from the engine's frame. The rest covers the
 * setters, the text form and loading fields from JSON.
 */
#include "framework/values/SmoothDamp.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <vector>

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

using NORVAK::Common::Data::SmoothDampVector3B;

TEST(SmoothDampVector3B, ZeroTimeAxisSnapsWhileTheOthersApproach) {
    // x has a smooth time of 0 and must arrive in one step. y and z share all their inputs, so
    // they must match exactly.
    SmoothDampVector3B s({0, 0, 0}, {0, 0.3f, 0.3f});
    s.Target({10, 10, 10});
    s.Update(0.02f);
    EXPECT_EQ(s.Value().x, 10);
    EXPECT_EQ(s.Velocity().x, 0) << "a snapping axis leaves its velocity alone";
    EXPECT_GT(s.Value().y, 0);
    EXPECT_LT(s.Value().y, 10);
    EXPECT_EQ(s.Value().y, s.Value().z);
    EXPECT_GT(s.Velocity().y, 0) << "the velocity is the spring's, not the value";
    // 200 steps of 0.02 s make 4 s, over 13 times the smooth time, so the value has settled.
    for (int i = 0; i < 200; ++i) s.Update(0.02f);
    EXPECT_NEAR(s.Value().y, 10, 1e-3);
    EXPECT_LE(s.Value().y, 10) << "never passes the target";
}

TEST(SmoothDamp, OnlyVector3BRaisesShortFramesToFiveMilliseconds) {
    SmoothDampFloat f(0, 0.3f);
    SmoothDampVector3 v({0, 0, 0}, 0.3f);
    SmoothDampVector3B b({0, 0, 0}, {0.3f, 0.3f, 0.3f});
    // Scalar references for the two step lengths: the vector with one smooth time must match
    // at1ms, and the one with three must match at5ms although it is also given 1 ms.
    SmoothDampFloat at1ms(0, 0.3f), at5ms(0, 0.3f);
    for (auto* s : {&f, &at1ms, &at5ms}) s->Target(10);
    v.Target({10, 10, 10});
    b.Target({10, 10, 10});
    f.Update(0.001f);
    v.Update(0.001f);
    b.Update(0.001f);
    at1ms.Update(0.001f);
    at5ms.Update(0.005f);
    EXPECT_EQ(f.Value(), at1ms.Value());
    EXPECT_EQ(v.Value().x, at1ms.Value());
    EXPECT_EQ(b.Value().x, at5ms.Value());
    // This gives the equalities their meaning: if the float form also raised 1 ms to 5 ms, both
    // references would be equal.
    EXPECT_GT(at5ms.Value(), at1ms.Value());
}

TEST(SmoothDamp, NotANumberKeepsTheOldValue) {
    SmoothDampFloat f(3, 0.3f);
    f.Target(std::numeric_limits<float>::quiet_NaN());
    f.Update(0.02f);
    EXPECT_EQ(f.Value(), 3);
    SmoothDampVector3 v({1, 2, 3}, 0.3f);
    // Only x has an unusable target; it keeps 1 while z moves from 3 towards 5.
    v.Target({std::numeric_limits<float>::quiet_NaN(), 2, 5});
    v.Update(0.02f);
    EXPECT_EQ(v.Value().x, 1);
    EXPECT_GT(v.Value().z, 3) << "the other axes still step";
}

TEST(SmoothDamp, UpdateWithoutArgumentUsesTheEngineFrameTime) {
    SmoothDampFloat f(0, 0.3f), reference(0, 0.3f);
    f.Target(10);
    reference.Target(10);
    f.Update();  // no engine: no time passes
    EXPECT_EQ(f.Value(), 0);
    // The engine is created only now, so that the Update above runs without one. One 0.02 s frame
    // must then equal an explicit step of 0.02.
    eng::Engine engine;
    engine.runFrame(0.02);
    f.Update();
    reference.Update(0.02f);
    EXPECT_FLOAT_EQ(f.Value(), reference.Value());
}

TEST(SmoothDamp, SettersKeepTheVelocityAndTextsNameTheFields) {
    SmoothDampVector3 v({0, 0, 0}, 0.5f);
    v.Velocity({1, 2, 3});
    EXPECT_EQ(v.Value(), eng::Vec3(0, 0, 0)) << "setting the velocity changes only the velocity";
    v.Value({4, 4, 4});
    EXPECT_EQ(v.Velocity(), eng::Vec3(1, 2, 3));
    // The text shows "v=" twice, first the value and then the velocity. The target still reads 0
    // because setting the value does not move it.
    EXPECT_EQ(v.ToString(),
              "[SmoothDampVector3: t=(0.00, 0.00, 0.00), v=(4.00, 4.00, 4.00), time=0.5, "
              "v=(1.00, 2.00, 3.00)]");
    EXPECT_EQ(SmoothDampFloat(1.5f, 0.25f).ToString(), "[SmoothDampFloat: t=1.5, v=1.5, time=0.25]");
    SmoothDampVector3B b({1, 1, 1}, {0, 0, 0});
    b.TargetY(7);
    EXPECT_EQ(b.Target(), eng::Vec3(1, 7, 1));
}

// The numbers of the texts read as the float's default text: its shortest digits, fixed below 1E+07.
TEST(SmoothDamp, TextsGiveEachNumberInItsDefaultForm) {
    const float inf = std::numeric_limits<float>::infinity();
    // Size alone does not pick the exponent form: 1e7 has one significant digit and becomes 1E+07,
    // while the larger 16777216 needs all eight digits and stays fixed.
    const struct {
        float value;
        const char* text;
    } cases[] = {
        {0.1f, "0.1"},           {0.12345679f, "0.12345679"},
        {1234567.0f, "1234567"}, {16777216.0f, "16777216"},
        {1e7f, "1E+07"},         {1e-5f, "1E-05"},
        {-2.5f, "-2.5"},         {std::numeric_limits<float>::quiet_NaN(), "NaN"},
        {inf, "Infinity"},       {-inf, "-Infinity"},
    };
    for (const auto& c : cases) {
        // The constructor's first argument becomes both target and value, so the number is
        // expected twice.
        EXPECT_EQ(SmoothDampFloat(c.value, 0.3f).ToString(),
                  std::string("[SmoothDampFloat: t=") + c.text + ", v=" + c.text + ", time=0.3]");
    }
}

// A designer sets a smoother's fields as scene data, as a record of its owner's template.
TEST(SmoothDamp, FieldsAreSetAsSceneData) {
    eng::CheckOnlyResolver refs;
    ::SmoothDampFloat f;
    ASSERT_TRUE(eng::FieldCodec<::SmoothDampFloat>::read(
        nlohmann::json::parse(R"({"_target": 2, "_smoothTime": 0.25, "_value": 1, "valueSpeed": 0.5})"), f,
        refs));
    EXPECT_FLOAT_EQ(f.Target(), 2.0f);
    EXPECT_FLOAT_EQ(f.SmoothTime(), 0.25f);
    EXPECT_FLOAT_EQ(f.Value(), 1.0f);
    EXPECT_FLOAT_EQ(f.valueSpeed, 0.5f);
    SmoothDampVector3B v;
    // Here the smooth time is an array with one entry per axis; the plain vector form below takes
    // a single number.
    ASSERT_TRUE(eng::FieldCodec<SmoothDampVector3B>::read(
        nlohmann::json::parse(R"({"_smoothTime": [0.1, 0.2, 0.3], "_target": [1, 2, 3]})"), v, refs));
    EXPECT_FLOAT_EQ(v.SmoothTime().y, 0.2f);
    EXPECT_FLOAT_EQ(v.Target().z, 3.0f);
    ::SmoothDampVector3 w;
    EXPECT_TRUE(eng::FieldCodec<::SmoothDampVector3>::read(nlohmann::json::parse(R"({"_smoothTime": 0.5})"),
                                                           w, refs));
    EXPECT_FLOAT_EQ(w.SmoothTime(), 0.5f);
    // A record with the key "speed" makes the read return false instead of being passed over.
    EXPECT_FALSE(
        eng::FieldCodec<SmoothDampVector3B>::read(nlohmann::json::parse(R"({"speed": 1})"), v, refs));
}
