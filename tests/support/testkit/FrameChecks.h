#pragma once
// What a player would call broken in a drawn frame, found from its draw list: texts printed over
// texts, sprites drawn as plain squares for want of their picture, texts that are not from the
// language's text table, and where a group of models lands on the screen.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Rect.h"

namespace eng {
struct CameraPass;
struct DrawList;
struct Item2D;
class Node;
class World;
}  // namespace eng

namespace testkit {

// "text" at (x, y) w x h, for messages.
std::string describe(const eng::Item2D& text);

// Pairs of texts of the frame whose boxes cover each other by more than a pixel each way, where the
// earlier one is not hidden under something opaque drawn between them. A label's shadow or outline
// (the same text a few pixels off) is part of that label.
std::vector<std::string> textsOverText(const eng::DrawList& list);

// Sprites shown in the world (active, visible, of some size) that draw no picture: without an atlas,
// naming a sprite their atlas lacks, or whose atlas has no image.
std::vector<std::string> spritesWithoutPictures(eng::World& world);

// Rectangles of the frame drawn in a flat colour, without a texture or a render target.
int plainRects(const eng::DrawList& list);

// A language's shipped text table ("[ID]text" lines), to tell whether a shown text comes from it.
class TextTable {
  public:
    // Empty when the file cannot be read.
    explicit TextTable(const std::string& path);
    bool empty() const { return entries_.empty(); }
    // Whether the text is one of the table's texts, with any "{n}" of the entry filled by anything;
    // white space (line breaks of a wrapped label) does not count. Texts without a word (digits,
    // signs, a lone letter as in "x2") are numbers, not texts of a language, and pass; so does a
    // table text with a count after it (a caption and its level).
    bool holds(std::string_view text) const;

  private:
    struct Entry {
        std::string text;       // without white space
        bool pattern = false;   // has placeholders
    };
    std::vector<Entry> entries_;
};

// The labels of the world drawn in the frame (a line of theirs is a shown text of the frame) whose
// text is not from the table. A label's whole text is looked up, so a wrapped one counts once.
std::vector<std::string> textsNotFrom(const eng::DrawList& list, eng::World& world, const TextTable& table);

// Where the meshes under a node land in a camera pass: the screen box (pixels, top-left origin, as
// flat items) of their world boxes' corners and the nearest and farthest depth in front of the
// camera. `seen` is false when nothing under the node is drawn in the pass.
struct Projected {
    bool seen = false;
    bool behindCamera = false;  // some corner lies behind the eye
    eng::Rect box;
    float nearest = 0.0f, farthest = 0.0f;
};
Projected project(const eng::DrawList& list, const eng::CameraPass& pass, const eng::Node& root);

}  // namespace testkit
