#pragma once
// One row of the real-time race rank list; the scroll grid numbers its index label.
#include "engine/core/Script.h"

namespace ui {
class Label;
}

class RealPvpRankItem : public eng::Script {
  public:
    ui::Label* labelIndex = nullptr;

    void remapReferences(const eng::CloneMap& map) override;
    static void registerTypes();
};
