#pragma once
// The scripts of the league's screens and popups, for the layouts.
namespace league {
void registerTypes();
}
