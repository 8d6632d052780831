#pragma once
// The object the duel's engine routines run on (its clock, heartbeat loop and opponent display), apart
// from the controller's own routines, so that every run start can stop all of them at once without
// touching the controller's boost tweens and tips.
//
// Ownership: a script on the controller's child node "PVPCotoutine"; the controller keeps a weak handle.
#include "engine/core/Script.h"

class PVPCoroutine : public eng::Script {};
