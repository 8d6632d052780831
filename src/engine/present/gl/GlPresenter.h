#pragma once
// The window: an SDL2 window with an OpenGL 3.3 core context (GlCore's shaders) or, where that is not
// to be had, an OpenGL 2.1 one (fixed-function pipeline); either draws material colours with one
// directional light and linear fog, all from the draw list; vsync when the driver allows it, and the
// list's flat items over the scene: rectangles (plain or showing a texture or render target, uploaded
// again when its revision moves on) and text blocks rendered by SDL2_ttf with a font found when the
// window opens (VELMOR_FONT, else WenQuanYi Micro Hei so Chinese texts show, else DejaVu; without any
// font texts are left out, logged once). Rendered texts and pictures are cached and freed once unused.
//
// pollEvents feeds mouse and keys through DesktopInput, keeps eng::Screen at the window's size when it
// is resized, flips the overlay on F1 and answers false once the window is closed.
//
// Built only where SDL2 and OpenGL are found (the engine_gl library; VELMOR_HAVE_SDL2 is defined for
// its users).
#include <memory>
#include <string>

#include "engine/present/Presenter.h"

namespace eng {

struct GlOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Velmor";
    bool vsync = true;
    bool resizable = true;
    // An OpenGL 3.3 core context with shaders first, else (or with VELMOR_GL=2.1) the 2.1 fixed
    // function one; name() tells which ("GL 3.3" / "GL 2.1").
    bool preferCore = true;
};

// Opens the window; null, with the reason in *error, when there is no display or no GL context.
std::unique_ptr<Presenter> openGlPresenter(const GlOptions& options, std::string* error = nullptr);

}  // namespace eng
