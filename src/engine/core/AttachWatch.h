#pragma once
// Lets a part of the engine hear of every script attached to a node (added, built from a template or
// copied, held aside or not), before any hook of the script runs. The physics takes room for its
// colliders there, when an instance is made, rather than when one is enabled inside a frame of play.
namespace eng {

class Script;

using AttachWatcher = void (*)(Script&);
// One watcher for the process (nullptr: none); the physics sets it when its types are registered.
// The watcher must not change the tree.
void setAttachWatcher(AttachWatcher w);

}  // namespace eng
