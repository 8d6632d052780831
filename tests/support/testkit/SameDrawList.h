#pragma once
// Compares two draw lists field by field, exactly (floats bit for bit, pictures by identity): a list
// kept and rebuilt in place must hold what a fresh build of the same frame does.
#include "engine/present/DrawList.h"

namespace testkit {

// Non-fatal expectations on every difference; a differing count stops at that level.
void expectSameDrawList(const eng::DrawList& kept, const eng::DrawList& fresh);

}  // namespace testkit
