#pragma once
// Registers the share card, the screenshot share frame, the share panel, the share popups and the
// share reward and the SDK binding point with the type registry (the layouts name them).
namespace sharing {
void registerTypes();
}
