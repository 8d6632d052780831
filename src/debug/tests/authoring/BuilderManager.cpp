/*
 * Rewrites shader sources on disk between two spellings of the vertex transform call. FixShader
 * walks the path list, reads each file, has Switched replace the call in memory and writes back
 * only text that changed. A file's failure is collected and the walk goes on, so the caller learns
 * which files were not switched. A second run in the same mode finds nothing left to change.
 */
#include "debug/tests/authoring/BuilderManager.h"

#include "debug/tests/authoring/AtomicFile.h"
#include "engine/core/Log.h"

namespace {

// Works left to right and resumes after the inserted text, so a replacement is not scanned again.
// The searched text must not be empty: it would match at every position and the loop would not
// end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

const std::vector<std::string>& BuilderManager::ShaderPaths() {
    // The lambda runs once, on the first call; later calls return the same list, so the reference
    // stays valid between calls.
    static const std::vector<std::string> paths = [] {
        // "Bend" is the include file; the rest are shader sources.
        const char* names[] = {"AdditiveDistorted",
                               "AdditiveDistortedFalloff",
                               "AdditiveDistortedFogFalloff",
                               "AdditiveDistortedNoZ",
                               "AdditiveDistortedVertexColor",
                               "AlphaBlend",
                               "AlphaBlendReflection",
                               "AlphaDistorted",
                               "Bend Lava UV Scroll",
                               "Bend UV Scroll (Screen)",
                               "Bend UV Scroll (Screen)Simple",
                               "Bend",
                               "BendAdditiveAlphaDarken",
                               "BendTransparentAdditiveAlphaDarker",
                               "CharacterShader",
                               "CharacterShaderColorOnly",
                               "CharacterShaderExAlpha",
                               "CharacterShaderExAlphaFade",
                               "CloudDistorted",
                               "DiffuseDistorted",
                               "DiffuseDistortedCutoff",
                               "DiffuseDistortedNoFog",
                               "DiffuseDistortedOffset",
                               "DistantEnvironment",
                               "Flag",
                               "FlyingCarpet",
                               "GlitteringSnow",
                               "MultiplyDistorted",
                               "MultiplyDistortedTeleboardFX",
                               "MultiplyDistortedTeleboardFX",
                               "NorthernLight",
                               "PlanarProjectedGlitterSnow",
                               "PlanarProjectedNoiseOverlay",
                               "PremultipliedAlphaBlend",
                               "Projector Multiply Distorted",
                               "Skyline",
                               "TextureControlledGradient",
                               "TextureControlledGradientBackground",
                               "UnlitDistortedTeleboardFX",
                               "UnlitDistortedTeleboardFX",
                               "UnlitDistortedWithAdditive",
                               "UnlitDistortedWithOverlay",
                               "UnlitDistortedWithOverlayReflection",
                               "UnlitDistortedWithOverlayRim",
                               "UnlitDistortedWithOverlayRimSPmask",
                               "UnlitDistortedWithShiftColor",
                               "WaveVertexColorControl",
                               "WaveVertexColorControlGradient",
                               "BackgroundCulling",
                               "HandyParticleAdditive",
                               "HandyParticleAdditiveCullBack",
                               "HandyParticleAddSmooth",
                               "HandyParticleBlend",
                               "HandyParticleBlendedPremultiply",
                               "HandyParticleObstacleAddiveEffect",
                               "PlanarProjectedGlitterSnow",
                               "PlanarProjectedNoiseOverlay"};
        std::vector<std::string> list;
        // The string_view makes the test compare characters, where == on two plain char pointers
        // would compare addresses. The whole name has to match: "Bend" gives
        // "Assets/Shaders/Bend.vshinc", but "Bend UV Scroll (Screen)" gives "Assets/Shaders/Bend
        // UV Scroll (Screen).vshader".
        for (const char* name : names)
            list.push_back(
                "Assets/Shaders/" + std::string(name) +
                std::string(std::string_view(name) == "Bend" ? kIncludeExtension : kSourceExtension));
        return list;
    }();
    return paths;
}

// The match is exact, argument and semicolon included, so a call written with other spacing stays
// as it is. Switching there and back restores a text that held one of the two forms; a text that
// mixes them comes out with a single form, and the way back cannot tell which calls were which.
std::string BuilderManager::Switched(const std::string& text, bool isEditMode) {
    return isEditMode ? ReplaceAll(text, kEngineCall, kBendCall) : ReplaceAll(text, kBendCall, kEngineCall);
}

std::vector<std::string> BuilderManager::FixShader(bool isEditMode, const std::string& root) {
    eng::Log::info(std::string("FixShader to ") + (isEditMode ? "Editor State" : "Runtime State"));
    std::vector<std::string> failures;
    for (const std::string& relative : ShaderPaths()) {
        // The root is the folder that contains Assets: "proj" leads to
        // "proj/Assets/Shaders/Flag.vshader".
        const std::string path = root + "/" + relative;
        std::string text, error;
        if (!authoring::ReadWholeFile(path, text, error)) {
            failures.push_back(error);
            continue;
        }
        const std::string switched = Switched(text, isEditMode);
        // Skips files already in the asked form, so they are not rewritten. A path listed twice
        // ends here on its second turn, once its first turn has switched the file.
        if (switched == text) continue;
        // A file whose write fails keeps its old calls, so a later run in the same mode tries it
        // again.
        if (!authoring::WriteFileAtomically(path, switched, error)) failures.push_back(error);
    }
    // Logged after the whole walk. An empty list means that each path was read and now holds the
    // asked form.
    for (const auto& f : failures) eng::Log::error("FixShader: " + f);
    return failures;
}
