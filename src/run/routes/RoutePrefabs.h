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
    // The template node already made for the path, or null; loads nothing.
    static eng::Node* Find(std::string_view path);
    // The template node for the path made from a template loaded elsewhere (an asynchronous request);
    // the node already made for the path when there is one, so a path has one template node.
    static eng::Node* Store(std::string_view path, const eng::Template& tpl);
    // Makes an inactive template node from an already loaded template (tests, the bench).
    static eng::Node* FromTemplate(const eng::Template& tpl);
    // Forgets the table (a new world in tests).
    static void Clear();
};

}  // namespace NORVAK::Velmor::Routes
