/*
 * Drives a colour multiplier on a set of renderers. Each update first tries to settle the
 * renderers and their matching materials; once that has succeeded, the search is skipped and only
 * the value is refreshed and written.
 */
#include "run/environment/visuals/MaterialAnimationController.h"

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Node.h"

namespace NORVAK::Velmor::Visuals {

bool MaterialAnimationController::SetTargetMaterials() {
    // Cleared on entry because a failed attempt can leave some materials already collected.
    _targetMaterials.clear();
    for (const eng::Ref<eng::MeshRenderer>& ref : _targetRenderers) {
        const eng::MeshRenderer* r = ref.get();
        if (!r) return false;
        for (const std::shared_ptr<const eng::Material>& m : r->sharedMaterials) {
            if (!m) return false;
            if (m->shader == _targetShader &&
                (_materialNameSubstring.empty() || m->name.find(_materialNameSubstring) != std::string::npos))
                _targetMaterials.push_back(m);
        }
    }
    return true;
}

void MaterialAnimationController::update() {
    if (!_targetSet) {
        if (_targetRenderers.empty()) {
            if (_searchChildrenForRenderer) {
                std::vector<eng::MeshRenderer*> found;
                node().findAllInTree(found, false);
                // Renderers switched off at this moment are left out, and are not looked for again
                // once the targets are set.
                for (eng::MeshRenderer* r : found)
                    if (r->isActiveAndEnabled()) _targetRenderers.emplace_back(r);
            } else if (eng::MeshRenderer* own = node().get<eng::MeshRenderer>()) {
                _targetRenderers.emplace_back(own);
            }
        }
        if (_targetRenderers.empty()) return;
        if (!SetTargetMaterials()) {
            // Emptied so that the next frame searches afresh; a filled list would skip the search
            // and retry the same renderers.
            _targetRenderers.clear();
            return;
        }
        _targetSet = true;
    }
    // The light clip animates the multiplier through the object's clip player while it plays.
    if (const eng::ClipPlayer* player = node().get<eng::ClipPlayer>();
        player && player->isActiveAndEnabled() && player->isPlaying())
        _colorMultiplier = player->value("", ColorMultiplierProperty, _colorMultiplier);
    // A renderer destroyed after the search is passed over.
    for (const eng::Ref<eng::MeshRenderer>& ref : _targetRenderers)
        if (eng::MeshRenderer* r = ref.get())
            r->propertyBlock().setFloat(ColorMultiplierProperty, _colorMultiplier);
}

}  // namespace NORVAK::Velmor::Visuals
