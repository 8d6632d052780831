// Every keyframed sound of the shipped runner model names a sound that exists, with its own ranges.
#include <gtest/gtest.h>

#include <utility>

#include "data/device/DeviceUtility.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/models/Factories.h"
#include "online/transport/AssetBundleManager.h"
#include "run/rendering/CharacterRendering.h"
#include "run/rendering/RunnerAnimPlayer.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// Loads the runner prefab, clones it into a world and checks its sound fields one by one through a
// table of member pointers.
TEST(RunnerModelSounds, EverySoundOfTheShippedRunnerModelHasAClip) {
    testkit::ScopedDataPath data;
    testkit::LogCapture logs;
    // The setup and type registration come before the template is loaded, since loading has to
    // find the component types by name.
    Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
    AssetBundleManager::ResetForTesting();
    Layers::RegisterEngineLayers();
    NORVAK::Velmor::Characters::CharacterRendering::registerType();
    {
        // The inner block ends the engine's life before the asset bundles are reset below.
        eng::Engine engine;
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Characters/RunnerModel");
        // The last log line is added as the likely reason for a failed load. The empty check is
        // needed because back() on an empty list is undefined.
        ASSERT_NE(tpl, nullptr) << (logs.lines().empty() ? "" : logs.lines().back().text);
        eng::Node& avatar = engine.world().clone(*tpl);
        RunnerAnimPlayer* player = avatar.get<RunnerAnimPlayer>();
        ASSERT_NE(player, nullptr);
        using P = RunnerAnimPlayer;
        // Pairing the name with a member pointer lets one loop read the field and also name it in
        // the failure trace. A new sound field is checked only once it has a row here.
        const std::pair<const char*, AudioClipInfo P::*> sounds[] = {
            {"run__LeftFoot", &P::run__LeftFoot},
            {"run__RightFoot", &P::run__RightFoot},
            {"superRun__LeftFoot", &P::superRun__LeftFoot},
            {"superRun__RightFoot", &P::superRun__RightFoot},
            {"groundLeft", &P::groundLeft},
            {"groundRight", &P::groundRight},
            {"jump", &P::jump},
            {"roll", &P::roll},
            {"landing", &P::landing},
            {"h_roll", &P::h_roll},
            {"h_kick", &P::h_kick},
            {"h_miniKick", &P::h_miniKick},
            {"h_long", &P::h_long},
            {"h_mid", &P::h_mid},
            {"h_short", &P::h_short},
            {"h_landingGrind", &P::h_landingGrind},
            {"superJump", &P::superJump},
            {"idlePaintSpray", &P::idlePaintSpray},
            {"idlePaintSprayHigh", &P::idlePaintSprayHigh},
            {"idlePaintShake", &P::idlePaintShake},
            {"deathMovingTrain", &P::deathMovingTrain},
            {"deathBodyfall", &P::deathBodyfall},
        };
        for (const auto& [name, field] : sounds) {
            SCOPED_TRACE(name);
            const AudioClipInfo& sound = player->*field;
            if (!sound.Clip) {
                // A missing clip is recorded and skipped instead of ending the test, so one run
                // reports every silent field and the checks below never dereference a null clip.
                ADD_FAILURE() << "no clip: silent in the game";
                continue;
            }
            EXPECT_GT(sound.Clip->length(), 0.0f);
            EXPECT_FALSE(sound.Clip->file().empty()) << "a mixer has nothing to play";
            // Equal bounds are allowed and mean a fixed pitch.
            EXPECT_LE(sound.minPitch, sound.maxPitch);
            EXPECT_LE(sound.minVolume, sound.maxVolume);
            // A range of 0 to 0 passes the order check above but could not be heard, so the upper
            // bound must be above zero.
            EXPECT_GT(sound.maxVolume, 0.0f);
        }
        // The nodes go first, while the engine and the factories still exist.
        engine.world().destroyAll();
        Factories::Destroy();
    }
    AssetBundleManager::ResetForTesting();
}

}  // namespace
