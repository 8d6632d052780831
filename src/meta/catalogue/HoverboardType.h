#pragma once
// A scene component of no fields that board objects may carry: its start and per-frame steps do
// nothing. Registered with the avatar's menu types.
#include "engine/core/Script.h"

class HoverboardType : public eng::Script {};
