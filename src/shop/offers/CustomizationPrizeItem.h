#pragma once
// One prize cell of a package's contents: a count label and, where the layout has one, a plus icon
// between this cell and the next.
#include "engine/core/Script.h"

namespace eng {
class Node;
}  // namespace eng
namespace ui {
class Label;
}  // namespace ui

class CustomizationPrizeItem : public eng::Script {
  public:
    ui::Label* num = nullptr;
    eng::Node* plus = nullptr;

    // Hides the cell below one; otherwise shows it with the count, or for index 0 and 1 the names of
    // the super box of a character and of a board.
    void setNum(int iNum, int index);
    void enablePlusIcon(bool bActive);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
