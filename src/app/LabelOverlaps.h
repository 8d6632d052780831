#pragma once
// The shown labels of the screen at rest and the pairs of them whose printed texts cover each other: a
// title under a banner, a caption over a line. The crawl (Crawler.h) looks at every state it reaches with
// it. A slide-in banner counts where its spring takes it, so a banner still sliding in is judged at its
// shown place and one sliding out not at all.
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace eng {
class Node;
class World;
}  // namespace eng

namespace velmor_app {

struct ShownLabel {
    const eng::Node* node = nullptr;
    std::string text;  // as printed, lines joined by '\n'
    eng::Rect box;     // the printed text's box in screen pixels, inside the screen and its clipping panels
};

// The popup (or the dialog) on top of the menus, whose node holds what a finger there taps; none while
// no popup is up.
const eng::Node* PopupOnTop();

// The labels a player sees: active, not see-through, with printed text inside the screen. Over a popup
// (`top`, its node) only what is drawn from the popup's lowest widget on counts: the rest is under it.
std::vector<ShownLabel> ShownLabels(eng::World& world, const eng::Node* top = nullptr);

// Every pair of shown labels whose boxes overlap by more than a couple of pixels each way, one line each:
// "Popup/Title \"Perks\" over Popup/Tab/Label \"Login Rewards\"". A text printed twice a few pixels apart
// (a label and its shadow) is one text.
std::vector<std::string> LabelsOverlapping(eng::World& world, const eng::Node* top = nullptr);

}  // namespace velmor_app
