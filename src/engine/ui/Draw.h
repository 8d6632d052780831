#pragma once
// Turns the widgets under a root into the draw list's flat items: one rectangle per sprite or picture
// quad and one text block per coloured run of each printed label line (shadow and outline copies
// first), in draw order (panel depth, then widget depth, then tree order), clipped by their panels.
// Positions are scaled from the screen to the list's target size.
#include "engine/present/DrawList.h"

namespace ui {

class Root;

void collectDraw(const Root& root, eng::DrawList& list);

}  // namespace ui
