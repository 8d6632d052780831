/*
 * Runs a desktop window through SDL: it opens the window and GL context, turns SDL events into
 * input and window state, and draws a draw list each time present is called. Opening tries a 3.3
 * core context first when that is wanted and falls back to 2.1; from then on core_ being set or
 * null decides which way the drawing goes. A frame clears the window, draws the camera passes with
 * their lines, lays the 2D items over them, frees idle textures, reads the picture back if asked,
 * and swaps. Texts and pictures are kept as GL textures between frames, stamped with the frame
 * that last used them.
 */
#include "engine/present/gl/GlPresenter.h"

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/platform/Screen.h"
#include "engine/present/DesktopInput.h"
#include "engine/present/TextRaster.h"
#include "engine/present/gl/GlCore.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Texture2D.h"

namespace eng {

namespace {

// Maps an SDL key to the engine's code, or None for keys it does not handle. The ranges are mapped
// by distance from their first key (SDLK_c is 2 past SDLK_a, so it gives A + 2), which requires
// the letters, digits, keypad 1 to 9 and F1 to F12 to be consecutive in KeyCode as well.
KeyCode keyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    // The number pad's 1 to 9 follow each other in SDL's codes; its 0 comes after them.
    if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (k - SDLK_KP_1));
    if (k == SDLK_KP_0) return KeyCode::Keypad0;
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_INSERT:
            return KeyCode::Insert;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_PAGEUP:
            return KeyCode::PageUp;
        case SDLK_PAGEDOWN:
            return KeyCode::PageDown;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_MENU:
            return KeyCode::Menu;
        default:
            return KeyCode::None;
    }
}

// A GL texture made from an SDL surface (converted to RGBA bytes); 0 when the conversion fails.
GLuint uploadSurface(SDL_Surface* s, int* w, int* h) {
    // On a little-endian machine this packed format lies in memory as the bytes R, G, B, A, the
    // order glTexImage2D is told below.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) return 0;
    GLuint tex = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // SDL may pad its rows, so GL is given the real row length in pixels. It is set back to 0
    // afterwards because the setting is global and would skew later uploads of tightly packed
    // pictures.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    *w = rgba->w;
    *h = rgba->h;
    // Frees the converted copy alone; the surface passed in still belongs to the caller.
    SDL_FreeSurface(rgba);
    return tex;
}

// Owns the window, the context, the fonts and the cached textures. Both drawing paths sit behind
// the same private helpers (beginFlat, flatQuad, endFlat, setMask, clearMask), which branch on
// core_, so drawFlat is written once for the two.
class GlPresenter final : public Presenter {
  public:
    // Goes from the inside out: textures need the context, fonts must be closed before TTF_Quit,
    // and the context goes before its window. It also runs after an open that failed partway, when
    // the maps are empty and the later handles still null.
    ~GlPresenter() override {
        for (auto& [key, t] : texts_) glDeleteTextures(1, &t.id);
        for (auto& [key, t] : pictures_) glDeleteTextures(1, &t.id);
        for (auto& [size, f] : fonts_) TTF_CloseFont(f);
        if (font_) TTF_CloseFont(font_);
        if (ttf_) TTF_Quit();
        core_.reset();  // while its context is current
        if (context_) SDL_GL_DeleteContext(context_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();  // also ends the D-Bus connection SDL opened
    }

    // Gives false with SDL's message in error when video, window or context cannot be had. A
    // missing font or missing vsync does not fail the opening.
    bool open(const GlOptions& o, std::string* error) {
        auto fail = [&](const std::string& what) {
            if (error) *error = what + ": " + SDL_GetError();
            return false;
        };
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
        // Setting this variable to 2.1 skips the core attempt; any other value changes nothing.
        const char* forced = std::getenv("VELMOR_GL");
        const bool tryCore = o.preferCore && !(forced && std::string(forced) == "2.1");
        if (tryCore) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        } else {
            setLegacyAttributes();
        }
        // SDL takes these attributes into account when the window and context are created, so they
        // are set before both.
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
        if (o.resizable) flags |= SDL_WINDOW_RESIZABLE;
        window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                   o.height, flags);
        if (!window_) return fail("window");
        context_ = SDL_GL_CreateContext(window_);
        if (context_ && tryCore) {
            auto core = std::make_unique<GlCore>();
            std::string why;
            // A context alone is not enough: functions may be missing or shaders may not build,
            // and then the window is kept and only the context is replaced.
            if (core->init(&why)) {
                core_ = std::move(core);
            } else {
                Log::warning("GL: the 3.3 core path is not usable (" + why + "); using OpenGL 2.1");
                // Its destructor calls GL, so it has to run before the context is deleted.
                core.reset();
                SDL_GL_DeleteContext(context_);
                context_ = nullptr;
            }
        }
        // Reached both when no 3.3 context could be made and when one was made but proved
        // unusable.
        if (!context_ && tryCore) {
            setLegacyAttributes();
            context_ = SDL_GL_CreateContext(window_);
        }
        if (!context_) return fail("OpenGL context");
        // Looked up for either path, though only the 2.1 mask code uses it.
        activeTexture_ = reinterpret_cast<PFNGLACTIVETEXTUREPROC>(SDL_GL_GetProcAddress("glActiveTexture"));
        // A display without vsync (a virtual X server, some drivers) is no fault: the frame loop paces.
        refreshWait_ = o.vsync && SDL_GL_SetSwapInterval(1) == 0;
        if (o.vsync && !refreshWait_) Log::info("GL: no vsync on this display");
        if (!o.vsync) SDL_GL_SetSwapInterval(0);
        // The real size in pixels can differ from the size requested, so viewports, Screen and
        // input all start from this one.
        SDL_GL_GetDrawableSize(window_, &width_, &height_);
        Screen::setSize(width_, height_);
        input_.setWindowSize(width_, height_);
        if (TTF_Init() == 0) {
            ttf_ = true;
            fontPath_ = findTextFont();
            // Opened at one size to find out whether texts can be drawn at all; the drawing itself
            // uses fonts from fontOfSize.
            if (!fontPath_.empty()) font_ = TTF_OpenFont(fontPath_.c_str(), 16);
        }
        if (!font_) Log::warning("GL: no font found; texts are not drawn");
        const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
        Log::info(std::string("GL: ") + (core_ ? "3.3 core, " : "2.1, ") +
                  (renderer ? renderer : "unknown renderer"));
        return true;
    }

    const char* name() const override { return core_ ? "GL 3.3" : "GL 2.1"; }

    // The attributes stay set inside SDL, so the profile mask has to go back to 0, or the request
    // for a core profile would carry over to the 2.1 context.
    static void setLegacyAttributes() {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    }
    int width() const override { return width_; }
    int height() const override { return height_; }

    // Empties the event queue and returns false once the window has been asked to close. closed_
    // is never reset, so the answer stays false, and events queued behind the quit are still
    // handled.
    bool pollEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    closed_ = true;
                    break;
                // A phone moves the application away; a desktop window is minimised.
                case SDL_APP_DIDENTERBACKGROUND:
                    setBackground(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    setBackground(false);
                    break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                        SDL_GL_GetDrawableSize(window_, &width_, &height_);
                        Screen::setSize(width_, height_);
                        input_.setWindowSize(width_, height_);
                    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                        // Key and button releases go to another window once focus is gone, so
                        // input in progress is cancelled here.
                        input_.cancel();
                    } else if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                        input_.cancel();
                        setBackground(true);
                    } else if (e.window.event == SDL_WINDOWEVENT_RESTORED) {
                        setBackground(false);
                    }
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT) input_.mouseDown(e.button.x, e.button.y);
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT) input_.mouseUp(e.button.x, e.button.y);
                    break;
                case SDL_MOUSEMOTION:
                    input_.mouseMove(e.motion.x, e.motion.y);
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP: {
                    const bool down = e.type == SDL_KEYDOWN;
                    const KeyCode k = keyOf(e.key.keysym.sym);
                    // Only the first press toggles the overlay, not the repeats of a held key. F1
                    // is still passed on as an ordinary key below.
                    if (k == KeyCode::F1 && down && !e.key.repeat) overlayVisible = !overlayVisible;
                    if (k != KeyCode::None) input_.key(k, down, e.key.repeat != 0);
                    break;
                }
                default:
                    break;
            }
        }
        return !closed_;
    }

    // The order matters: passes first, flat items on top, and the read-back before the swap, after
    // which the back buffer's contents are undefined.
    void present(const DrawList& list) override {
        // Counted up before drawing, so textures used now are stamped with this frame's number.
        ++frames_;
        // The scissor test would limit the clear, and the whole window has to be cleared,
        // including parts no camera pass covers.
        glDisable(GL_SCISSOR_TEST);
        glViewport(0, 0, width_, height_);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (const CameraPass& pass : list.passes) {
            if (core_) {
                core_->drawPass(pass, list.lighting);
                // The same list of lines is drawn over each pass, seen through that pass's camera.
                core_->drawLines(pass, list.lines);
            } else {
                drawPass(pass, list.lighting);
                drawLines(pass, list.lines);
            }
        }
        if (!list.items2D.empty()) drawFlat(list.items2D);
        // After the drawing, because the helpers above hand out pointers into the maps this erases
        // from.
        dropUnused();
        if (keepFrames) readBack();
        SDL_GL_SwapWindow(window_);
    }

    // The frame read before the last swap while keepFrames was set (read-backs stall the pipeline).
    bool waitsForRefresh() const override { return refreshWait_; }

    std::optional<codec::RgbaImage> capture() override {
        // Empty until a first frame has been read back. After that it gives a copy, which may be
        // older than the last frame if keepFrames has been switched off since.
        if (captured_.width == 0) return std::nullopt;
        return captured_;
    }

  private:
    // The fixed-function counterpart of GlCore::drawPass: same blending rule and item order, with
    // GL's own lighting and fog in place of the shaders.
    void drawPass(const CameraPass& pass, const Lighting& light) {
        beginGlPass(pass);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(pass.projection.m);
        glMatrixMode(GL_MODELVIEW);
        // The view is loaded before the light because GL transforms a light position by the
        // modelview matrix of that moment. The 0 in the fourth component makes it a direction
        // instead of a point.
        glLoadMatrixf(pass.view.m);
        // The light's position is taken through the current (view) matrix: a direction towards it.
        const GLfloat towards[4] = {-light.direction.x, -light.direction.y, -light.direction.z, 0};
        const GLfloat diffuse[4] = {light.light.r, light.light.g, light.light.b, 1};
        const GLfloat none[4] = {0, 0, 0, 1};
        const GLfloat ambient[4] = {light.ambient.r, light.ambient.g, light.ambient.b, 1};
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glLightfv(GL_LIGHT0, GL_POSITION, towards);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
        glLightfv(GL_LIGHT0, GL_AMBIENT, none);
        // GL_LIGHT0 starts with white specular by default, so it is set to black along with the
        // light's own ambient; the scene's ambient comes in through the light model.
        glLightfv(GL_LIGHT0, GL_SPECULAR, none);
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
        // With lighting on, GL ignores glColor unless it is routed into the material, which these
        // two calls do. The alpha of the lit result comes from there as well.
        glEnable(GL_COLOR_MATERIAL);
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        // Model matrices may scale, which changes the length of normals and with it the
        // brightness; GL rescales them to length 1.
        glEnable(GL_NORMALIZE);
        glShadeModel(GL_SMOOTH);
        glDisable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        if (light.fog) {
            const GLfloat fc[4] = {light.fogColor.r, light.fogColor.g, light.fogColor.b, 1};
            glEnable(GL_FOG);
            glFogi(GL_FOG_MODE, GL_LINEAR);
            glFogf(GL_FOG_START, light.fogStart);
            glFogf(GL_FOG_END, light.fogEnd);
            glFogfv(GL_FOG_COLOR, fc);
        } else {
            glDisable(GL_FOG);
        }
        glEnableClientState(GL_VERTEX_ARRAY);
        for (const DrawItem& item : pass.items) {
            const bool translucent = item.color.a < 1.0f || item.renderQueue >= Material::kTransparentQueue;
            if (translucent) {
                glEnable(GL_BLEND);
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
                glDepthMask(GL_FALSE);
            } else {
                glDisable(GL_BLEND);
                glDepthMask(GL_TRUE);
            }
            const Mesh& mesh = *item.mesh;
            const auto& tris = mesh.triangles(item.subMesh);
            if (tris.empty()) continue;
            // The view matrix stays at the bottom, and the model is multiplied onto a copy, so the
            // next item starts from the view again.
            glPushMatrix();
            glMultMatrixf(item.model.m);
            // This path draws no textures: the colour alone is taken towards its brightness.
            const Color c = Color::lerp(item.color, grayOf(item.color), meshGrayscale(item));
            glColor4f(c.r, c.g, c.b, c.a);
            // The pointers refer to the mesh's own memory, which GL reads during glDrawElements,
            // so the mesh must not change before that call returns.
            glVertexPointer(3, GL_FLOAT, sizeof(Vec3), mesh.vertices().data());
            const bool normals = !mesh.normals().empty();
            if (normals) {
                glEnableClientState(GL_NORMAL_ARRAY);
                glNormalPointer(GL_FLOAT, sizeof(Vec3), mesh.normals().data());
            } else {
                // Without an array GL uses the current normal, set here to straight up as on the
                // core path.
                glDisableClientState(GL_NORMAL_ARRAY);
                glNormal3f(0, 1, 0);
            }
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(tris.size()), GL_UNSIGNED_SHORT, tris.data());
            glPopMatrix();
        }
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        // Depth writes may be off after a translucent item, and a later depth clear would then do
        // nothing.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_FOG);
        glDisable(GL_LIGHTING);
        glDisable(GL_SCISSOR_TEST);
    }

    // The debug lines over the pass, in its view (the 2.1 path).
    static void drawLines(const CameraPass& pass, const std::vector<DebugLine>& lines) {
        if (lines.empty()) return;
        glViewport(pass.x, pass.y, pass.width, pass.height);
        glEnable(GL_SCISSOR_TEST);
        glScissor(pass.x, pass.y, pass.width, pass.height);
        glMatrixMode(GL_PROJECTION);
        glLoadMatrixf(pass.projection.m);
        glMatrixMode(GL_MODELVIEW);
        glLoadMatrixf(pass.view.m);
        // Lines have no normals and keep their own colours, so neither light nor fog may touch
        // them.
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glDisable(GL_DEPTH_TEST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBegin(GL_LINES);
        for (const DebugLine& l : lines) {
            glColor4f(l.color.r, l.color.g, l.color.b, l.color.a);
            glVertex3f(l.from.x, l.from.y, l.from.z);
            glVertex3f(l.to.x, l.to.y, l.to.z);
        }
        glEnd();
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_SCISSOR_TEST);
    }

    // ---- flat items ----------------------------------------------------------------------------

    struct CachedTexture {
        // 0 means not uploaded yet, which is how pictureTexture recognises an entry it has just
        // created.
        GLuint id = 0;
        int w = 0, h = 0;
        // The source's revision at upload time; only pictures use it, as a text with other words
        // or size has another key.
        std::uint64_t revision = 0;
        // The value of frames_ when last asked for, compared in dropUnused.
        int lastFrame = 0;
    };

    TTF_Font* fontOfSize(int px) {
        if (!ttf_ || fontPath_.empty()) return nullptr;
        // Sizes are held between 4 and 256: 2 opens the font at 4, and 400 at 256.
        px = std::clamp(px, 4, 256);
        if (auto it = fonts_.find(px); it != fonts_.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), px);
        fonts_[px] = f;  // a failed open is remembered too, so it is not retried every frame
        return f;
    }

    // The text rendered white (tinted when drawn) at that pixel size; cached by text and size.
    const CachedTexture* textTexture(const std::string& text, int px) {
        // The key is written into kept room: a frame looks up every text it shows.
        std::string& key = textKey_;
        char size[16];
        const auto [end, ec] = std::to_chars(size, size + sizeof size, px);
        (void)ec;
        key.assign(size, end);
        // The separator keeps size and text apart. Without it, size 1 with the text 23 and size 12
        // with the text 3 would both give 123.
        key += '\x1f';
        key += text;
        if (auto it = texts_.find(key); it != texts_.end()) {
            it->second.lastFrame = frames_;
            return &it->second;
        }
        TTF_Font* f = fontOfSize(px);
        if (!f) return nullptr;
        const SDL_Color white{255, 255, 255, 255};
        // A wrap width of 0 breaks lines at newline characters only.
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white, 0);
        if (!s) return nullptr;
        CachedTexture t;
        t.id = uploadSurface(s, &t.w, &t.h);
        SDL_FreeSurface(s);
        if (!t.id) return nullptr;
        t.lastFrame = frames_;
        // Pointers to entries of an unordered_map survive later insertions, so the result stays
        // good until dropUnused erases it.
        return &(texts_[key] = t);
    }

    // The picture of a texture or render target, uploaded again when its revision moved on.
    const CachedTexture* pictureTexture(const Item2D& item) {
        // The texture wins when an item has both; the caller makes sure that at least one is set.
        return item.texture ? pictureTexture(item.texture.get(), nullptr)
                            : pictureTexture(nullptr, item.target.get());
    }
    // One of the two (the texture when both are given).
    const CachedTexture* pictureTexture(const Texture2D* texture, const RenderTarget* target) {
        const codec::RgbaImage& img = texture ? texture->image() : target->pixels();
        // Textures and render targets share one map, and their ids could coincide. The top bit
        // marks the targets: texture 5 has key 5, target 5 has key 5 plus 2 to the 63rd.
        const std::uint64_t key = texture ? texture->id() : (target->id() | (1ull << 63));
        const std::uint64_t revision = texture ? texture->revision() : target->revision();
        // Creates an empty entry for a new key; its id of 0 then leads to an upload below.
        CachedTexture& t = pictures_[key];
        t.lastFrame = frames_;
        // Filter and wrap are set together with the pixels, so they are read again only when the
        // revision changes.
        if (t.id && t.revision == revision) return &t;
        if (!t.id) glGenTextures(1, &t.id);
        glBindTexture(GL_TEXTURE_2D, t.id);
        const bool point = texture && texture->filterMode == FilterMode::Point;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, point ? GL_NEAREST : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
        const bool repeat = texture && texture->wrapMode == TextureWrap::Repeat;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Uploads under the same GL name but with the current size, so a source that was resized
        // needs no new texture.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     img.rgba.data());
        t.w = img.width, t.h = img.height, t.revision = revision;
        return &t;
    }

    // Textures not drawn for a while are freed (texts change every frame in counters).
    void dropUnused() {
        // A sweep every 60 frames frees what has been idle for more than 120. A texture last used
        // in frame 59 goes at frame 180 (121 idle); one last used in frame 60 is at exactly 120
        // then and stays until 240.
        if (frames_ % 60 != 0) return;
        for (auto it = texts_.begin(); it != texts_.end();)
            if (frames_ - it->second.lastFrame > 120) {
                glDeleteTextures(1, &it->second.id);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        for (auto it = pictures_.begin(); it != pictures_.end();)
            if (frames_ - it->second.lastFrame > 120) {
                glDeleteTextures(1, &it->second.id);
                it = pictures_.erase(it);
            } else {
                ++it;
            }
    }

    // The texture coordinate is set before its vertex, because glVertex takes whatever coordinate
    // is current.
    static void quad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
        glBegin(GL_QUADS);
        glTexCoord2f(u0, v0), glVertex2f(x0, y0);
        glTexCoord2f(u1, v0), glVertex2f(x1, y0);
        glTexCoord2f(u1, v1), glVertex2f(x1, y1);
        glTexCoord2f(u0, v1), glVertex2f(x0, y1);
        glEnd();
    }

    // Draws the items in list order with no depth test, so later ones cover earlier ones. Clip and
    // mask are settled per item before its quad, and each way out of the loop body after setMask
    // clears the mask again.
    void drawFlat(const std::vector<Item2D>& items) {
        beginFlat();
        for (const Item2D& item : items) {
            if (item.clipped()) {
                // Scissor boxes count from the bottom-left.
                const int x = static_cast<int>(item.clip.xMin());
                // In a window 600 high, a clip whose bottom edge is 200 pixels from the top starts
                // at scissor y 400.
                const int y = height_ - static_cast<int>(item.clip.yMax());
                glEnable(GL_SCISSOR_TEST);
                // glScissor rejects a negative size and would keep the previous box, so an empty
                // clip is made 0 wide or high, which hides the item.
                glScissor(x, y, std::max(0, static_cast<int>(item.clip.width)),
                          std::max(0, static_cast<int>(item.clip.height)));
                // The scissor box cuts hard on both paths; the soft edges inside it exist on the
                // core path only.
                if (core_)
                    core_->setFlatSoftClip(item.clip.xMin(), item.clip.yMin(), item.clip.xMax(),
                                           item.clip.yMax(), item.clipSoftX, item.clipSoftY);
            } else {
                glDisable(GL_SCISSOR_TEST);
                if (core_) core_->setFlatSoftClip(0, 0, 0, 0, 0, 0);
            }
            const bool masked = item.clipMask != nullptr;
            // Done before the item's own picture is looked up, since uploading a mask binds it on
            // unit 0.
            if (masked) setMask(item);
            const float x0 = item.rect.xMin(), x1 = item.rect.xMax();
            const float y0 = item.rect.yMin(), y1 = item.rect.yMax();
            if (item.kind == Item2D::Kind::Rect) {
                const CachedTexture* t = (item.texture || item.target) ? pictureTexture(item) : nullptr;
                // Pictures are stored top row first; uv counts from the bottom-left.
                const float u0 = item.uv.x, u1 = item.uv.x + item.uv.width;
                // The uv rectangle is turned upside down for rows stored from the top: y 0 with
                // height 0.25, the bottom quarter of the picture, gives vTop 0.75 and vBottom 1.
                const float vTop = 1.0f - (item.uv.y + item.uv.height), vBottom = 1.0f - item.uv.y;
                if (core_) core_->setFlatGray(item.grayscale);
                // Texture 0 draws a plain rectangle in the item's colour.
                flatQuad(x0, y0, x1, y1, u0, vTop, u1, vBottom, item.color, t ? t->id : 0);
                if (core_ && item.grayscale) core_->setFlatGray(false);
                if (masked) clearMask();
                continue;
            }
            // Rounds to whole pixels, 15.5 to 16 and 14.4 to 14, so nearly equal sizes share a
            // cached texture.
            const int px = static_cast<int>(item.fontSize + 0.5f);
            const CachedTexture* t = item.text.empty() ? nullptr : textTexture(item.text, px);
            if (!t) {
                // The flag limits the warning to one for the presenter's lifetime, not one per
                // frame.
                if (!item.text.empty() && !font_ && !warnedNoText_) {
                    warnedNoText_ = true;
                    Log::warning("GL: texts are not drawn (no font)");
                }
                if (masked) clearMask();
                continue;
            }
            float w = static_cast<float>(t->w);
            const float h = static_cast<float>(t->h);
            float x = item.rect.x;
            // A text wider than its box is squeezed sideways to fit while its height stays.
            // Narrower text is shifted by the alignment: 120 pixels of text in a box of 200 at x
            // 10 starts at 50 when centred and at 90 when right-aligned. A box without width
            // leaves the text at rect.x in its natural size.
            if (item.rect.width > 0.0f) {
                // Text metrics come from the layout; the font is fitted into the box it was given.
                if (w > item.rect.width) w = item.rect.width;
                if (item.align != TextAlign::Left)
                    x += (item.rect.width - w) * (item.align == TextAlign::Center ? 0.5f : 1.0f);
            }
            flatQuad(x, item.rect.y, x + w, item.rect.y + h, 0, 0, 1, 1, item.color, t->id);
            if (masked) clearMask();
        }
        glDisable(GL_SCISSOR_TEST);
        endFlat();
    }

    // The item's texture-mask clip for the next quad. The 3.3 path reads the mask in its shader; the 2.1
    // path keeps the colour and multiplies the alpha by the mask on a second texture unit, whose
    // coordinates are generated from the quad's pixels by the same planes (there, outside the region
    // the mask's edge texels stretch on: masks keep a clear border). Without a second unit the item
    // is clipped to the mask's box alone.
    void setMask(const Item2D& item) {
        const CachedTexture* m = pictureTexture(item.clipMask.get(), nullptr);
        if (core_) {
            core_->setFlatMask(m->id, item.clipMaskU, item.clipMaskV);
            return;
        }
        if (!activeTexture_) return;
        // From here until the switch back to unit 0, texture state goes to the second unit,
        // leaving the quad's own picture on the first.
        activeTexture_(GL_TEXTURE1);
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, m->id);
        // t counts from the picture's top row, as it is uploaded: t = 1 - v.
        const GLfloat sPlane[4] = {item.clipMaskU.x, item.clipMaskU.y, 0, item.clipMaskU.z};
        // Follows from t = 1 - v with the signs of the plane reversed. For V = (0, -0.01, 1) and
        // pixel y 25, v is 0.75, and the plane gives 0.01 * 25 + 0 = 0.25.
        const GLfloat tPlane[4] = {-item.clipMaskV.x, -item.clipMaskV.y, 0, 1.0f - item.clipMaskV.z};
        // Object-linear takes the vertex as passed to glVertex, before any matrix, and flat quads
        // pass window pixels. With z 0 and w 1 the plane's fourth number is the constant term.
        glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_OBJECT_LINEAR);
        glTexGenfv(GL_S, GL_OBJECT_PLANE, sPlane);
        glTexGenfv(GL_T, GL_OBJECT_PLANE, tPlane);
        glEnable(GL_TEXTURE_GEN_S);
        glEnable(GL_TEXTURE_GEN_T);
        // The combiner hands the colour from unit 0 through unchanged and multiplies its alpha by
        // the mask's alpha.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_COMBINE);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA, GL_MODULATE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA, GL_PREVIOUS);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_ALPHA, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_ALPHA, GL_SRC_ALPHA);
        activeTexture_(GL_TEXTURE0);
    }

    // Undoes setMask. It must run before the next unmasked quad, or that quad would be cut by the
    // old mask.
    void clearMask() {
        if (core_) {
            core_->setFlatMask(0, {}, {});
            return;
        }
        if (!activeTexture_) return;
        activeTexture_(GL_TEXTURE1);
        glDisable(GL_TEXTURE_GEN_S);
        glDisable(GL_TEXTURE_GEN_T);
        // Modulate is GL's default mode; the combiner settings stay behind but have no effect
        // until GL_COMBINE is chosen again.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glDisable(GL_TEXTURE_2D);
        activeTexture_(GL_TEXTURE0);
    }

    // Sets up pixel coordinates and blending for the quads on either path. The scissor test is
    // left to drawFlat, which decides it per item.
    void beginFlat() {
        if (core_) {
            core_->beginFlat(width_, height_);
            return;
        }
        glViewport(0, 0, width_, height_);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, width_, height_, 0, -1, 1);  // pixels, origin top-left
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glDisable(GL_FOG);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }

    void flatQuad(float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, Color c,
                  GLuint texture) {
        if (core_) {
            core_->flatQuad(x0, y0, x1, y1, u0, v0, u1, v1, c, texture);
            return;
        }
        glColor4f(c.r, c.g, c.b, c.a);
        if (texture) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, texture);
        }
        quad(x0, y0, x1, y1, u0, v0, u1, v1);
        // Texturing goes off again so that a plain quad, or the untextured meshes of the next
        // frame, do not sample this picture.
        if (texture) glDisable(GL_TEXTURE_2D);
    }

    void endFlat() {
        if (core_) {
            core_->endFlat();
            return;
        }
        glDisable(GL_BLEND);
        glEnable(GL_DEPTH_TEST);
    }

    // Copies the back buffer into captured_, so it has to run after the drawing and before the
    // swap. glReadPixels waits for the GPU to finish.
    void readBack() {
        codec::RgbaImage img;
        img.width = width_;
        img.height = height_;
        img.rgba.resize(static_cast<std::size_t>(width_) * height_ * 4);
        // Rows are packed without padding, which the stride below counts on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadBuffer(GL_BACK);
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
        // GL rows run bottom-up; pictures top-down.
        const std::size_t stride = static_cast<std::size_t>(width_) * 4;
        std::vector<std::uint8_t> row(stride);
        // Swaps rows from the outside in: with height 5, rows 0 and 4 and then 1 and 3 change
        // places, and the middle row stays.
        for (int y = 0; y < height_ / 2; ++y) {
            std::uint8_t* a = img.rgba.data() + y * stride;
            std::uint8_t* b = img.rgba.data() + (height_ - 1 - y) * stride;
            std::memcpy(row.data(), a, stride);
            std::memcpy(a, b, stride);
            std::memcpy(b, row.data(), stride);
        }
        captured_ = std::move(img);
    }

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    TTF_Font* font_ = nullptr;
    bool ttf_ = false;
    bool refreshWait_ = false;
    std::string fontPath_;
    // Fonts by clamped pixel size, kept until the presenter is destroyed; a null entry marks a
    // size that could not be opened.
    std::map<int, TTF_Font*> fonts_;
    std::unordered_map<std::string, CachedTexture> texts_;
    std::string textKey_;
    // Keyed by texture id, or by target id with the top bit set.
    std::unordered_map<std::uint64_t, CachedTexture> pictures_;
    bool warnedNoText_ = false;
    int width_ = 0, height_ = 0;
    bool closed_ = false;
    DesktopInput input_;
    // The last frame read back; a width of 0 means there has been none.
    codec::RgbaImage captured_;
    // Set when the 3.3 path is in use, null on 2.1. It calls GL when destroyed, so it must go
    // before context_.
    std::unique_ptr<GlCore> core_;
    // The 2.1 path's second texture unit (texture-mask clips); null where the driver has none.
    PFNGLACTIVETEXTUREPROC activeTexture_ = nullptr;
};

}  // namespace

// Gives null when opening fails, with the reason in error; the half-opened presenter is destroyed
// on the way out, which closes whatever it had already created.
std::unique_ptr<Presenter> openGlPresenter(const GlOptions& options, std::string* error) {
    auto p = std::make_unique<GlPresenter>();
    if (!p->open(options, error)) return nullptr;
    return p;
}

}  // namespace eng
