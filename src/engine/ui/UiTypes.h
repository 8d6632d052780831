#pragma once
// Registers the UI components and their enumerations with the type registry, so layouts
// (".node.json" templates) can author them. Called by eng::registerEngineTypes.
namespace ui {
void registerTypes();
}
