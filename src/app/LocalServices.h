#pragma once
// What of the online services runs on this machine, asked once at start-up by the random player, which
// goes to race only when the race service is here. Nothing beyond the machine is contacted or looked
// up: a service named by a host name, or by an address that is not a loopback one, counts as away.
namespace velmor_app {

// The race service the game would reach (NetDirector::ConfiguredServer: the local services' with
// --online local, else content/build/race.json's) is on a loopback address (127.x.x.x) and takes a
// connection within a moment.
bool RaceServiceOnThisMachine();

}  // namespace velmor_app
