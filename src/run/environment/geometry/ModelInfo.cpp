/*
 * Loads the mesh of a model record from its name in JSON, reporting failure through the returned
 * bool.
 */
#include "run/environment/geometry/ModelInfo.h"

#include <string>

#include "engine/render/Model.h"

namespace NORVAK::Common::Utilities {

eng::RecordField<ModelInfo> ModelInfo::MeshField() {
    return {"Mesh", [](ModelInfo& info, const nlohmann::json& j, eng::RefResolver&) {
                if (j.is_null()) return info.Mesh = nullptr, true;
                if (!j.is_string()) return false;
                const std::string& name = j.get_ref<const std::string&>();
                // Built-in names are tried first, and only then is the name resolved as a model
                // reference. On failure info.Mesh keeps its earlier value.
                if (auto builtin = eng::Mesh::builtin(name)) return info.Mesh = std::move(builtin), true;
                const eng::Model::ModelMesh* model =
                    eng::Model::isReference(name) ? eng::Model::resolve(name) : nullptr;
                if (!model || !model->mesh) return false;
                info.Mesh = model->mesh;
                return true;
            }};
}

}  // namespace NORVAK::Common::Utilities
