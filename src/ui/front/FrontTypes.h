#pragma once
// Registers the front screen's popups and widgets (the tip popups, the welcome and settings popups,
// the revive popups, hints, badges and gift-package buttons).
namespace fronttypes {
void registerTypes();
}
