#pragma once
// The shader-source switch: the track's shaders bend the world through "BendObjectToClip(v.vertex);"
// while they are edited, and use the engine's plain object-to-clip call in a build. An authoring tool
// run from tools/ (velmor-authoring fix-shaders); it never runs inside the game, at its start or at its
// end, since a game that rewrote its sources on every start and quit would leave them half-switched
// after any crash.
#include <string>
#include <string_view>
#include <vector>

class BuilderManager {
  public:
    static constexpr std::string_view kBendCall = "BendObjectToClip(v.vertex);";
    // The engine's own call on the vertex, which the bend call replaces.
    static constexpr std::string_view kEngineCall = "eng_ObjectToClipPos(v.vertex);";
    static constexpr std::string_view kSourceExtension = ".vshader";
    static constexpr std::string_view kIncludeExtension = ".vshinc";

    // The 57 paths, relative to the project folder, in their order (two are listed twice).
    static const std::vector<std::string>& ShaderPaths();
    // The text switched: in edit mode every engine call becomes the bend call, otherwise the reverse.
    static std::string Switched(const std::string& text, bool isEditMode);
    // Logs "FixShader to Editor State" (or "Runtime State") and switches every path under `root` in
    // order; a file whose text changes is replaced whole. Answers the failures (a missing or
    // unwritable file), one line each; the other files are switched all the same.
    static std::vector<std::string> FixShader(bool isEditMode, const std::string& root);
};
