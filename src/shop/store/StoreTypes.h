#pragma once
// Registers the template types of the shop's offer rows, buttons and popups.
namespace storetypes {
void registerTypes();
}  // namespace storetypes
