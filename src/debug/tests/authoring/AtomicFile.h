#pragma once
// Whole-file writes for the authoring tools: the text goes to a temporary file beside the target, which
// is then renamed over it, so an interrupted run leaves either the old file or the new one, never half
// of one.
#include <string>

namespace authoring {

// False, with the reason in `error`, when the temporary file cannot be written or renamed (the target is
// then as it was).
bool WriteFileAtomically(const std::string& path, const std::string& text, std::string& error);
// False, with the reason, when the file is missing or unreadable.
bool ReadWholeFile(const std::string& path, std::string& text, std::string& error);

}  // namespace authoring
