#pragma once
// Registers the screen types of the weekly hunt, the collect sets and gather-and-exchange: the item hunt
// popup and its cells, the hunt widgets, the weekly hunt page and its tabs, the collect popup and the
// gather-and-exchange popup with its rows.
namespace collection {
void registerScreenTypes();
}
