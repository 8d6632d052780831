#pragma once
// Points the interface's atlases at their high-resolution versions while it is enabled: at wake each
// used atlas forwards to the atlas "Atlases/" + the high-resolution name of the same position; when
// disabled each gets back the replacement it had before.
//
// The low-resolution names only take part in a length check: when the two name lists differ in
// length nothing is switched (an error is logged), though the old replacements are still recorded.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Script.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Font.h"

namespace ui {
class Label;
}

class ResolutionSetup : public eng::Script {
  public:
    std::vector<std::shared_ptr<ui::Atlas>> usedAtlasses;
    std::vector<std::string> lowResAtlasses;
    std::vector<std::string> highResAtlasses;
    std::string _atlasPath = "Atlases/";
    // Declared by the layouts, not used.
    std::vector<ui::Label*> allLabels;
    std::vector<std::shared_ptr<const ui::Font>> allModifiedLabelsOldFonts;

    // The replacements the used atlases had before the switch.
    const std::vector<std::shared_ptr<ui::Atlas>>& editorAtlases() const { return _editorAtlases; }

    void awake() override;
    void onDisable() override;
    void remapReferences(const eng::CloneMap& map) override;

    static void registerType();

  private:
    std::vector<std::shared_ptr<ui::Atlas>> _editorAtlases;
};
