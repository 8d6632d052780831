#pragma once
// Every scene and layout type of the game, registered once before the first scene loads (the
// executable and the tests that boot the whole game call it).
namespace velmor_app {
void RegisterGameTypes();
}
