#include <algorithm>

#include "objects/gpu_interact.h"
#include "objects/gpu_kinds.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// A help sign in the player's language, seen only while a hero with the pen is near.
class fadeInHelpGpu : public GpuInteract {
public:
    explicit fadeInHelpGpu(std::string_view kind) : GpuInteract(kind) {
        skipMesh = true;
        isWide = isTall = 200;
    }

    void reset() override {
        halfArray.emplace_back(this);
        alpha = spring = 0;
        hitting = false;
        showFrame(indexOf(kLanguages, Main::localSettings.language) + 1);
    }

    bool hitChar(const Contact&, Char&) override {
        if (Char::hasPen) hitting = true;
        return false;
    }

    bool interactsEnterFrame() override {
        spring = hitting ? (1 - alpha) * 0.1 : -0.2;
        return halfEnterFrame();
    }

    bool halfEnterFrame() override {
        alpha = std::clamp(alpha + spring * framin, 0.0, 1.0);
        hitting = false;
        return false;
    }

private:
    double spring = 0;     // change of opacity per tick
    bool hitting = false;  // touched since the last step
};

}  // namespace

GpuInteract* makeFadeInHelpGpu(std::string_view kind) {
    return make<fadeInHelpGpu>(kind);
}

}  // namespace inkstride
