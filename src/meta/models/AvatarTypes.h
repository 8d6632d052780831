#pragma once
// Registers the avatar's menu types for layouts and scene templates: the preview factory and its
// preview, the menu character controller, the effect-skill card and its trial popup, the boards' empty
// HoverboardType component (idempotent).
namespace avatartypes {
void registerTypes();
}
