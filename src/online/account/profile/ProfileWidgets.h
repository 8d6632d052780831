#pragma once
// Small helpers the profile popups share: a widget found by its path in a layout, a label's text set
// when the label is there, and the super-VIP red of names.
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/math/Color.h"
#include "engine/ui/Label.h"

namespace profileui {

// The component of the node at the path below root; null when either is missing.
template <typename T>
T* Part(const eng::Node& root, std::string_view path) {
    eng::Node* n = root.findChild(path);
    return n ? n->get<T>() : nullptr;
}

inline void SetText(ui::Label* l, const std::string& text) {
    if (l) l->text = text;
}

// The name colour of a super-VIP player (203, 25, 36).
inline constexpr eng::Color SuperVipRed{203 / 255.0f, 25 / 255.0f, 36 / 255.0f, 1.0f};
// Every other player's name on a profile card takes the VIP manager's SUPERVIP_DEFAULT_COLOUR.

}  // namespace profileui
