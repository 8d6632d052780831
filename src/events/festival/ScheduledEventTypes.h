#pragma once
// Registers the scripts of the scheduled-event popups for their layouts.
namespace scheduledevents {
void registerTypes();
}  // namespace scheduledevents
