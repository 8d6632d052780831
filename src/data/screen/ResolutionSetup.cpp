/*
 * Loads high-resolution atlases by path and hangs them on the used atlases as replacements. The
 * lists are matched by index alone: awake records the old replacements in _editorAtlases before it
 * sets any new one, and onDisable reads that record back, so usedAtlasses must keep its order in
 * between.
 */
#include "data/screen/ResolutionSetup.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"

void ResolutionSetup::awake() {
    _editorAtlases.clear();
    // An empty slot still records a null, which keeps every index in line with usedAtlasses.
    for (const auto& a : usedAtlasses) _editorAtlases.push_back(a ? a->replacement() : nullptr);
    if (highResAtlasses.size() != lowResAtlasses.size()) {
        eng::Log::error("Low res and high res atlasses do not fit!");
        return;
    }
    // More used atlases than names would read past the name list; the extra ones stay as they are.
    if (usedAtlasses.size() > highResAtlasses.size())
        eng::Log::error("ResolutionSetup: " + std::to_string(usedAtlasses.size()) + " atlases but " +
                        std::to_string(highResAtlasses.size()) + " high-resolution names");
    // With 3 atlases and 2 names n is 2, and the third atlas is not touched.
    const std::size_t n = std::min(usedAtlasses.size(), highResAtlasses.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (!usedAtlasses[i]) continue;
        // A missing atlas leaves this one on what it had (the loader has logged the path).
        std::shared_ptr<ui::Atlas> high = ui::Atlas::load(_atlasPath + highResAtlasses[i]);
        if (high) usedAtlasses[i]->setReplacement(std::move(high));
    }
}

void ResolutionSetup::onDisable() {
    // Before awake has run the record is empty, so n is 0 and nothing is restored.
    const std::size_t n = std::min({highResAtlasses.size(), usedAtlasses.size(), _editorAtlases.size()});
    for (std::size_t i = 0; i < n; ++i)
        if (usedAtlasses[i]) usedAtlasses[i]->setReplacement(_editorAtlases[i]);
}

void ResolutionSetup::remapReferences(const eng::CloneMap& map) {
    // Only the label pointers are swapped for their mapped counterparts; the atlas and font lists
    // stay as they are.
    for (ui::Label*& l : allLabels) l = map.map(l);
}

void ResolutionSetup::registerType() {
    eng::TypeRegistry::add<ResolutionSetup>(
        "ResolutionSetup",
        {ENG_FIELD(ResolutionSetup, usedAtlasses), ENG_FIELD(ResolutionSetup, lowResAtlasses),
         ENG_FIELD(ResolutionSetup, highResAtlasses), ENG_FIELD(ResolutionSetup, _atlasPath),
         ENG_FIELD(ResolutionSetup, allLabels), ENG_FIELD(ResolutionSetup, allModifiedLabelsOldFonts)});
}
