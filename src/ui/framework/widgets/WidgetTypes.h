#pragma once
// Registers the widget kit's component types with the layouts' type registry.
namespace uiwidgets {
void registerTypes();
}
