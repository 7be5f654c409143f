#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/app/device.h"
#include "runtime/core/object.h"
#include "runtime/core/signal.h"

namespace inkstride {

class Bitmap;
class Clip;
class Surface;

namespace render {
class Compositor;
}

// Where frames go.
enum class Output {
    None,         // nowhere: no graphics library is started, and open() switches drawing into bitmaps off
    Screenshots,  // off screen, drawn only when screenshot() asks; far cheaper than OffScreen
    OffScreen,    // off screen, every frame
    Window,
};

struct AppOptions {
    std::string title;
    const DeviceProfile* device = &deviceProfiles().front();
    std::optional<PixelSize> size;  // the device's default size unless given
    Output output = Output::None;
    // With a value the clock is virtual and each frame takes that long; without, it is real.
    std::optional<double> virtualFrameMs = 1000.0 / 60;
    // With a value the GPU offers textures no larger than that, as a small GPU would.
    std::optional<int> largestTexture;
};

// The running program: its display, clock and frame loop. Until open() is called it is a "PC" with no output and a
// virtual clock, which is what a unit test wants.
class Application {
public:
    static constexpr double kMaxFrameRate = 60;

    // Once per display frame, before it is drawn.
    Signal<> enterFrame;
    // The program went to the background, or came back.
    Signal<> deactivated;
    Signal<> activated;
    // The display has a new size.
    Signal<> resized;
    // The program is about to end, by quit() or because its window was closed.
    Signal<> closing;
    // A drawn frame has just been handed to the window.
    Signal<> presented;

    Application();
    ~Application();

    // Call it once, before the game is made. Throws std::runtime_error, with the cause, when the output cannot be had.
    void open(const AppOptions& options);

    // Runs frames, at the frame rate, until quit(); then closes the output.
    void run();
    // Ends run() after the current frame.
    void quit();
    bool quitting() const { return quitting_; }
    // Closes the output and the mixer. A program that steps frames itself calls it before it leaves.
    void close();
    // Hands back to the system the memory that was freed but is still held, such as what a level change left over.
    // stepFrame() calls it every so often while frames are drawn.
    void giveBackFreeMemory();

    // One turn of the loop, at once: the virtual clock moves on, then come window events, sound, timers, posted calls,
    // `enterFrame`, drawing, the calls posted meanwhile, and the destruction of unowned objects.
    void stepFrame();
    // How many times `enterFrame` has been sent.
    int frameCount() const { return frameCount_; }

    // At most kMaxFrameRate. At 0 no frames are made, but events and timers go on.
    void setFrameRate(double framesPerSecond);
    double frameRate() const { return frameRate_; }

    // Milliseconds since the start, with their fraction. Game code reads clockMs().
    double timeMs() const;
    // On a virtual clock, how long each frame from the next one on lasts. Throws std::logic_error on a real clock.
    void setVirtualFrameMs(double ms);

    // ---- The display

    // The root of the vector display list, in screen pixels.
    Clip& stage() { return *stage_; }

    PixelSize displaySize() const { return size_; }
    // The size of the display if it were full-screen. A device shown in a window has that window as its screen.
    PixelSize fullScreenSize() const;
    double dotsPerInch() const;

    // Only a desktop's window really changes; the new size is reported by `resized`.
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const { return fullScreen_; }

    const DeviceProfile& device() const { return *options_.device; }
    std::string_view osName() const { return device().osName; }
    Output output() const { return options_.output; }

    // ---- What the window reports, and a script may too

    void resize(PixelSize size);
    void setActive(bool active);

    // ---- For tools

    // The display as it stands. Throws std::runtime_error with Output::None.
    Bitmap* screenshot();
    // Waits until the GPU has done everything it was asked to.
    void finishDrawing();

    // For the GPU stage.
    render::Compositor& compositor() { return *compositor_; }
    int maxTextureSize() const;
    void disposeGraphicsContext();

private:
    void showFrame();
    void drawFrame();
    void noteSize(PixelSize size);
    bool hasDesktopWindow() const;

    AppOptions options_;
    PixelSize size_;
    Ref<Clip> stage_;
    std::unique_ptr<render::Compositor> compositor_;
    std::unique_ptr<Surface> surface_;
    std::chrono::steady_clock::time_point openedAt_;
    double virtualTimeMs_ = 0;
    double frameRate_ = kMaxFrameRate;
    int frameCount_ = 0;
    bool fullScreen_ = false;
    bool active_ = true;
    bool quitting_ = false;
};

Application& app();

}  // namespace inkstride
