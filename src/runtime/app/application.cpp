#include "runtime/app/application.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <stdexcept>
#include <thread>

#include "runtime/app/frame_pacer.h"
#include "runtime/app/surface.h"
#include "runtime/app/timer.h"
#include "runtime/display/clip.h"
#include "runtime/render/compositor.h"
#include "runtime/sound/mixer.h"

namespace inkstride {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

// How often events and timers are looked at while no frames are made.
constexpr double kIdleRate = 30;

// Blocks this large, such as a level's pictures and the GPU's copies of whole pages of them, are mapped from the system
// on their own and go back to it when freed. Left to itself the C library raises that bound to the largest block freed
// so far and keeps later ones in its heap, where the pictures of one level after another leave holes that smaller
// blocks do not fill, and it keeps more of the heap's free top as well: memory would grow with each level change. Under
// a bound of 4 MB the pages that a turn of the camera cuts and lets go stayed in the heaps until memory was next given
// back, and a busy moment of play held some 10 MB more.
constexpr int kOwnMappingBytes = 1 << 20;

// Drawing lets go of pictures all through play: pages of level art that left the view, canvases, sheets of shapes.
// Their memory is given back this often, as it is after a level change, rather than left in the heaps of the drawing
// threads to grow until the next one. At 60 frames a second that is twice a second, at a millisecond or two each time.
constexpr int kFramesBetweenGivingBack = 30;

void keepLargeBlocksApart() {
#ifdef __GLIBC__
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
#endif
}

Rect rectOf(PixelSize size) {
    return render::toRect({0, 0, size.width, size.height});
}

}  // namespace

Application::Application()
    : size_(options_.device->defaultSize), stage_(make<Clip>()), compositor_(std::make_unique<render::Compositor>()) {}

Application::~Application() = default;

void Application::open(const AppOptions& options) {
    surface_.reset();
    options_ = options;
    size_ = options.size.value_or(device().defaultSize);
    if (std::min(size_.width, size_.height) < 1 || std::max(size_.width, size_.height) > Bitmap::kLargestSide) {
        throw std::runtime_error("a display's sides must be from 1 to " + std::to_string(Bitmap::kLargestSide));
    }
    openedAt_ = std::chrono::steady_clock::now();
    keepLargeBlocksApart();
    Bitmap::drawingEnabled = options.output != Output::None;
    if (options.output == Output::None) return;

    const bool onScreen = options.output == Output::Window;
    surface_ = std::make_unique<Surface>(Surface::Settings{options.title, size_, onScreen, hasDesktopWindow()});
    size_ = surface_->size();
}

// The long-lived drawing threads each keep a heap of their own. The pictures drawn for one level after another leave
// free holes of every size in them, and the C library keeps those pages even though nothing uses them: left alone, the
// memory held would grow with each level change.
void Application::giveBackFreeMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

void Application::close() {
    mixer().close();
    surface_.reset();
}

void Application::run() {
    FramePacer pacer;
    while (!quitting_) {
        stepFrame();
        if (options_.virtualFrameMs) continue;
        const double intervalMs = 1000 / (frameRate_ > 0 ? frameRate_ : kIdleRate);
        std::this_thread::sleep_for(Milliseconds(pacer.waitMs(timeMs(), intervalMs)));
    }
    close();
}

void Application::quit() {
    if (!std::exchange(quitting_, true)) closing.emit();
}

void Application::stepFrame() {
    virtualTimeMs_ += options_.virtualFrameMs.value_or(0);
    if (surface_) {
        surface_->pollEvents();
        noteSize(surface_->size());
    }
    mixer().advanceTo(timeMs());
    runDueTimers();
    runPostedCalls();
    if (frameRate_ > 0) {
        ++frameCount_;
        enterFrame.emit();
        if (surface_) showFrame();
        if (surface_ && frameCount_ % kFramesBetweenGivingBack == 0) giveBackFreeMemory();
    }
    runPostedCalls();
    destroyUnowned();
}

void Application::showFrame() {
    compositor_->captureScene(rectOf(size_));
    if (options_.output == Output::Screenshots) return;
    // A picture that has not changed, such as the loading screen while a level waits, stays on the screen as it is.
    render::DrawList frame = compositor_->compose(*stage_, rectOf(size_));
    if (surface_->shows(frame)) {
        surface_->keepShowing();
        return;
    }
    surface_->draw(frame);
    surface_->present();
    presented.emit();
}

void Application::drawFrame() {
    surface_->draw(compositor_->compose(*stage_, rectOf(size_)));
}

void Application::setFrameRate(double framesPerSecond) {
    frameRate_ = std::clamp(framesPerSecond, 0.0, kMaxFrameRate);
}

double Application::timeMs() const {
    if (options_.virtualFrameMs) return virtualTimeMs_;
    return Milliseconds(std::chrono::steady_clock::now() - openedAt_).count();
}

void Application::setVirtualFrameMs(double ms) {
    if (!options_.virtualFrameMs) throw std::logic_error("a real clock keeps its own time");
    options_.virtualFrameMs = ms;
}

bool Application::hasDesktopWindow() const {
    return options_.output == Output::Window && device().isDesktop;
}

PixelSize Application::fullScreenSize() const {
    return surface_ && hasDesktopWindow() ? surface_->desktopSize() : size_;
}

double Application::dotsPerInch() const {
    const PixelSize screen = fullScreenSize();
    return std::hypot(screen.width, screen.height) / device().diagonalInches;
}

void Application::setFullScreen(bool fullScreen) {
    fullScreen_ = fullScreen;
    if (surface_ && hasDesktopWindow()) surface_->setFullScreen(fullScreen);
}

void Application::resize(PixelSize size) {
    size.width = std::clamp(size.width, 1, Bitmap::kLargestSide);
    size.height = std::clamp(size.height, 1, Bitmap::kLargestSide);
    if (surface_) surface_->resize(size);
    noteSize(surface_ ? surface_->size() : size);
}

void Application::noteSize(PixelSize size) {
    if (std::exchange(size_, size) != size) resized.emit();
}

void Application::setActive(bool active) {
    if (std::exchange(active_, active) != active) (active ? activated : deactivated).emit();
}

Bitmap* Application::screenshot() {
    if (!surface_) throw std::runtime_error("nothing is drawn in this run, so there is no screenshot");
    drawFrame();
    return surface_->readPixels();
}

void Application::finishDrawing() {
    if (surface_) Surface::finish();
}

int Application::maxTextureSize() const {
    const int offered = surface_ ? surface_->maxTextureSize() : Bitmap::kLargestSide;
    return std::min(offered, options_.largestTexture.value_or(offered));
}

void Application::disposeGraphicsContext() {
    if (surface_) surface_->disposeContext();
}

// Read by the leak checker of sanitized builds, and by nothing else: the font library keeps its caches until the
// process ends, on purpose.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks for this very name
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// Only the leaks themselves go to the error stream, not a tally of those passed over: tools read what the game writes.
// The checker also stops following the thread-local blocks of libraries loaded at run time, such as the software GL's
// compiler: it guesses each block's extent from the bytes in front of it, which this C library no longer keeps there,
// so one that the allocator happens to place 16 bytes past a page boundary gives it a wild range to scan, and it
// crashes at exit. Nothing is lost by it: those blocks are heap memory, reached through the thread's table of them.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the sanitizer runtime looks for this very name
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0:intercept_tls_get_addr=0";
}

// Never destroyed: by the time statics are, the graphics driver may be gone.
Application& app() {
    static auto* const instance = new Application;
    return *instance;
}

}  // namespace inkstride
