/*
 * Owns the SDL window and its OpenGL ES context, draws display lists and feeds window events to
 * the application. Off screen, a small window merely carries the context and pictures go to a
 * separate target of the size asked for. The context may be dropped at any time between frames,
 * and the next `draw` makes it anew. Each `draw` records what it showed so that `shows` can spare
 * an unchanged frame; whatever spoils the picture must therefore reset `shownView_`.
 */
#include "runtime/app/surface.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "runtime/app/application.h"
#include "runtime/input/device_reader.h"

namespace inkstride {
namespace {

constexpr PixelSize kSmallestWindow{320, 200};

// Call it straight after the SDL call that failed, before another one can replace SDL's error
// text.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

// No depth or stencil buffer: nothing needs one, and a software renderer is far slower with them.
SDL_Window* createWindow(const Surface::Settings& settings) {
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) {
        SDL_GL_SetAttribute(channel, 8);
    }

    Uint32 flags = SDL_WINDOW_OPENGL;
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    const PixelSize size = settings.onScreen ? settings.size : kSmallestWindow;
    SDL_Window* window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          size.width, size.height, flags);
    if (!window) fail("cannot open a window");
    if (settings.resizable) SDL_SetWindowMinimumSize(window, kSmallestWindow.width, kSmallestWindow.height);
    return window;
}

std::set<std::string> loadedLibraries() {
    std::set<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            // The main program is usually listed with an empty name and is passed over. Returning
            // 0 keeps the iteration going.
            if (info->dlpi_name && *info->dlpi_name)
                static_cast<std::set<std::string>*>(found)->insert(info->dlpi_name);
            return 0;
        },
        &names);
    return names;
}

// The graphics driver is loaded with the display and the context, and unloaded when they go. It keeps memory of its
// own until the process ends, which the leak checker of sanitized builds can then no longer trace to a library, nor
// tell from ours. Holding on to every library that came in with them keeps their names known until exit.
void keepLoadedSince(const std::set<std::string>& before) {
    for (const std::string& name : loadedLibraries()) {
        // RTLD_NOLOAD finds a library only if it is still loaded, and RTLD_NODELETE then pins it,
        // so the handle need not be kept.
        if (!before.contains(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
}

}  // namespace

// The list is taken before SDL starts, so that whatever the display and the context load later
// counts as new.
Surface::VideoSystem::VideoSystem(bool onScreen) : librariesBefore(loadedLibraries()) {
    if (!onScreen) {
        // The override priority beats a driver named in the environment. Without SDL's signal
        // handlers an interrupt ends the process as usual; SDL would turn it into a quit event,
        // which `pollEvents` does not read off screen.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) fail("cannot start the display");

    // Left to itself SDL falls back on a window that nobody can see.
    const bool chosen = SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr;
    if (!chosen && std::string_view(SDL_GetCurrentVideoDriver()) == "offscreen") {
        // The destructor does not run for a constructor that throws, so the subsystem is shut down
        // by hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("cannot open a window: there is no display");
    }
    SDL_StopTextInput();  // or an input method would take the letter keys
}

Surface::VideoSystem::~VideoSystem() {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Surface::Surface(const Settings& settings)
    : video_(settings.onScreen),
      window_(createWindow(settings), SDL_DestroyWindow),
      context_(nullptr, SDL_GL_DeleteContext) {
    if (settings.onScreen) {
        devices_ = std::make_unique<DeviceReader>();
    } else {
        // From here on a value in `offScreenSize_` is what marks an off-screen surface. It must be
        // set before `createContext`, which looks at it to decide on the swap interval.
        offScreenSize_ = settings.size;
    }
    createContext();
}

Surface::~Surface() = default;

void Surface::createContext() {
    context_.reset(SDL_GL_CreateContext(window_.get()));
    keepLoadedSince(video_.librariesBefore);  // also when it fails: the driver's memory is there all the same
    if (!context_) fail("OpenGL ES 3.0 is not available");
    if (!offScreenSize_) SDL_GL_SetSwapInterval(1);
    // These calls query the context that SDL has just made current, and the renderer needs the
    // driver they report.
    driver_ = render::currentDriver();
    maxTextureSize_ = render::maxTextureSize();
    renderer_.emplace(driver_);
}

void Surface::disposeContext() {
    // The context goes last, since the target and the renderer hold GL objects that belong to it.
    shownView_.reset();
    offScreen_.reset();
    renderer_.reset();
    context_.reset();
}

void Surface::pollEvents() {
    if (!devices_) return;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT: app().quit(); break;
            case SDL_WINDOWEVENT: handle(event.window); break;
            // A reset loses what the GPU held, so everything is dropped here and rebuilt by the
            // next `draw`.
            case SDL_RENDER_DEVICE_RESET: disposeContext(); break;
            default: devices_->handle(event, pixelsPerWindowUnit());
        }
    }
    devices_->readControllers();
}

void Surface::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: app().setActive(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: app().setActive(true); break;
        // The system may have lost the window's contents. Forgetting the shown picture makes the
        // next frame draw even if nothing in it changed.
        case SDL_WINDOWEVENT_EXPOSED: shownView_.reset(); break;
        default: break;
    }
}

// Mouse positions come in window units, which differ from pixels on a high-density display: 1280
// units over 2560 pixels give a factor of 2.
Point Surface::pixelsPerWindowUnit() const {
    PixelSize units;
    SDL_GetWindowSize(window_.get(), &units.width, &units.height);
    const PixelSize pixels = size();
    return {static_cast<double>(pixels.width) / units.width, static_cast<double>(pixels.height) / units.height};
}

PixelSize Surface::size() const {
    if (offScreenSize_) return *offScreenSize_;
    PixelSize pixels;
    SDL_GL_GetDrawableSize(window_.get(), &pixels.width, &pixels.height);
    return pixels;
}

void Surface::resize(PixelSize size) {
    shownView_.reset();
    if (offScreenSize_) {
        offScreenSize_ = size;
        // The old target has the wrong size; the next `draw` makes one to fit.
        offScreen_.reset();
    } else {
        // This is a request that the window manager may alter, so callers read `size()` afterwards
        // instead of relying on what they asked for.
        SDL_SetWindowSize(window_.get(), size.width, size.height);
    }
}

void Surface::setFullScreen(bool fullScreen) {
    // This mode covers the desktop at its present resolution and does not switch the display's
    // mode.
    SDL_SetWindowFullscreen(window_.get(), fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

PixelSize Surface::desktopSize() const {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode) != 0) return size();
    return {mode.w, mode.h};
}

render::Target Surface::target() const {
    if (offScreen_) return offScreen_->target();
    const PixelSize pixels = size();
    return {0, pixels.width, pixels.height};
}

void Surface::draw(const render::DrawList& list) {
    // The context comes first: the off-screen target is built with the `driver_` that
    // `createContext` sets.
    if (!context_) createContext();
    if (offScreenSize_ && !offScreen_) offScreen_.emplace(driver_, offScreenSize_->width, offScreenSize_->height);
    renderer_->draw(list, target());
    shownKeys_.clear();
    for (const render::DrawItem& item : list.items()) shownKeys_.push_back(render::keyOf(item));
    shownView_ = list.view();
}

bool Surface::shows(const render::DrawList& list) const {
    // An empty `shownView_` equals no view, so after a reset this is false whatever the keys say.
    // The keys are then compared in order, as a different stacking makes a different picture.
    if (shownView_ != list.view() || shownKeys_.size() != list.items().size()) return false;
    return std::ranges::equal(shownKeys_, list.items(), {}, {}, render::keyOf);
}

void Surface::keepShowing() {
    if (renderer_) renderer_->passFrame();
}

Bitmap* Surface::readPixels() const {
    return render::readPixels(target());
}

void Surface::present() {
    if (offScreenSize_) {
        finish();  // or frames would queue up without end
    } else {
        SDL_GL_SwapWindow(window_.get());
    }
}

void Surface::finish() {
    // Without a current context, as after `disposeContext`, GL calls are not allowed and there is
    // nothing to wait for.
    if (SDL_GL_GetCurrentContext()) glFinish();
}

}  // namespace inkstride
