#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "runtime/app/device.h"
#include "runtime/render/renderer.h"

struct SDL_Window;
struct SDL_WindowEvent;

namespace inkstride {

class DeviceReader;

// A window or an off-screen picture, with the GL context and the renderer that draw on it.
class Surface {
public:
    struct Settings {
        std::string title;
        PixelSize size;
        bool onScreen = false;
        bool resizable = false;
    };

    // Throws std::runtime_error with the cause.
    explicit Surface(const Settings& settings);
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    ~Surface();

    // Passes on what the user did to app() and input().
    void pollEvents();

    PixelSize size() const;
    void resize(PixelSize size);
    void setFullScreen(bool fullScreen);
    PixelSize desktopSize() const;

    void draw(const render::DrawList& list);
    // Whether the picture last drawn is still there and is the one that `list` would draw.
    bool shows(const render::DrawList& list) const;
    // Leaves the picture as it is for this frame.
    void keepShowing();
    Bitmap* readPixels() const;
    void present();
    static void finish();

    int maxTextureSize() const { return maxTextureSize_; }
    // The next draw() makes a new one.
    void disposeContext();

private:
    void createContext();
    void handle(const SDL_WindowEvent& event);
    Point pixelsPerWindowUnit() const;
    render::Target target() const;

    struct VideoSystem {
        explicit VideoSystem(bool onScreen);
        ~VideoSystem();

        std::set<std::string> librariesBefore;  // what the process had loaded before the display started
    };

    VideoSystem video_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<void, void (*)(void*)> context_;
    std::unique_ptr<DeviceReader> devices_;  // only on screen: a script must not feel a pad that is plugged in
    std::optional<render::Renderer> renderer_;
    std::optional<render::RenderTexture> offScreen_;
    std::optional<PixelSize> offScreenSize_;
    // What the picture on the screen was drawn from, for comparing with the next frame's list. The keys hold none
    // of the art, which is let go as soon as nothing else shows it.
    std::optional<Rect> shownView_;
    std::vector<render::ItemKey> shownKeys_;
    render::Driver driver_ = render::Driver::Hardware;
    int maxTextureSize_ = 0;
};

}  // namespace inkstride
