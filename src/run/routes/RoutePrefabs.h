#pragma once
// Object templates of route content loaded by resource path: each is instantiated once as an
// inactive live node (kept across scenes, never woken) that the object pools clone from.
//
// Ownership: the world owns the template nodes; this table keeps weak handles by path.
#include <string>
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Template.h"

namespace NORVAK::Velmor::Routes {

class RoutePrefabs {
  public:
    // Null, with the reason logged by the resource loader, when the path names no template.
    static eng::Node* Load(std::string_view path);
    // Makes an inactive template node from an already loaded template (tests, the bench).
    static eng::Node* FromTemplate(const eng::Template& tpl);
    // Forgets the table (a new world in tests).
    static void Clear();
};

}  // namespace NORVAK::Velmor::Routes
