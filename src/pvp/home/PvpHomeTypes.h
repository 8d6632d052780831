#pragma once
// The scripts of the prop race's home screens, their popups and widgets, for the layouts.
namespace pvphome {
void registerTypes();
}
