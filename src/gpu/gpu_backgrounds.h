// The root of everything the GPU draws beneath the vector display list. Its stage holds, bottom first: the static
// backdrop, the volcano, three layers for each rail from the farthest to rail 0, the foreground scroll objects, and
// the layers of open box interiors.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/sprites/frame_clip.h"
#include "runtime/sprites/sprite.h"
#include "runtime/sprites/stage.h"

namespace inkstride {

class Clip;

// Art with a world position and a depth of its own, placed in perspective every step.
class ScrollingObject : public gpu::Sprite {
public:
    int theX = 0;
    int theY = 0;
    int theZ = 0;  // negative is nearer than rail 0
};

class GpuBackgrounds {
public:
    GpuBackgrounds() = delete;

    // Start-up (gpu_root.cpp)

    static inline Ref<gpu::Stage> myGpu;
    static inline bool constrained = false;  // a small GPU: smaller tiles and atlases, no live blur
    static inline gpu::TextureFormat backFormat = gpu::TextureFormat::Packed;  // of level art
    static inline int backBitMax = 4092;                                       // the pitch of level-art tiles
    static inline gpu::Smoothing textureSmoothing = gpu::Smoothing::Bilinear;
    static inline std::vector<gpu::Texture> groundTextures;  // a frame of the ground-stamp clip each, from the first

    // Chooses a profile, builds the global atlases and then calls Main::StartAfterGpu().
    static void startGpu();
    static void onResize();
    static gpu::Stage& stage();  // myGpu, made on the spot if the game was never started
    // Makes groundTextures, a texture for each frame of the ground-stamp clip.
    static void groundCache();
    // A new image of a frame of the ground-stamp clip (counted from 0), on the rail's back layer.
    static gpu::Image* getGroundSmoke(int index, int rail);
    // Draw the global atlases and the ground stamps again into the textures they made.
    static void updateAllAtlases();
    static void rebaseGroundCache();

    // The layers of each rail (rail_layers.cpp)

    static inline std::vector<Ref<gpu::Sprite>> BackContainerArray;  // behind the level's art
    static inline std::vector<Ref<gpu::Sprite>> BackgroundArray;     // the art
    static inline std::vector<Ref<gpu::Sprite>> BackgroundObjArray;  // in front of it
    static inline std::vector<Ref<gpu::Image>> allImages;            // released with the level
    static inline Ref<gpu::FrameClip> inkSplat;
    static inline bool depthOfField = false;    // rails other than the hero's are blurred as they are drawn
    static inline bool alwaysLiveBlur = false;  // every level blurs them so, whatever blur it has of its own

    static void addBackground(int rail);
    static void scrollBackgrounds(int rail, double x, double y, double scale);
    // On a rail without layers the object is simply not shown.
    static void addObject(gpu::Node* object, int rail);
    static void addObjectBack(gpu::Node* object, int rail);
    // The image keeps the bitmap, which must come from make(). Null for a bitmap of 5 pixels or less either way.
    static gpu::Image* addBitmap(Bitmap* bitmap, gpu::Sprite* parent, double x, double y, double textureScale,
                                 bool remember = true);
    // A still copy of the clip, with its colour transform, at the clip's position.
    static gpu::Image* toGpuObj(const Clip& clip, double scale, gpu::Sprite* parent);
    // A copy of the bitmap that stampInkSplat() can draw on. The caller disposes of it.
    static gpu::Image* addBitmapRender(const Bitmap& bitmap, int rail, double x, double y, double scale);
    static void stampInkSplat(gpu::Image* image, int frame, const Matrix& transform);
    // An image of texture data kept packed, 16 bits a pixel: the width and the height as 16-bit words, then the
    // pixels row after row, each 0xRGBA, 4 bits a channel; every word low byte first. Null, with the cause logged,
    // for a block that does not hold that.
    static gpu::Image* addByteArray(std::span<const std::uint8_t> block, gpu::Sprite* parent, double x, double y,
                                    double textureScale = 1);
    // Takes the clip off its layer and lets go of its frames. Null is ignored.
    static void removeAnimatedClip(gpu::FrameClip* clip);
    static void setBlur(int sharpRail, bool renew = false);
    static void removeBlur();
    static void removeBackgrounds();
    static void flushBackgrounds();
    static void removeOneBackground(int rail);

    // Level art as tiles (tile_cache.cpp)

    static inline bool depthOfFieldCache = false;  // blur is baked into the tiles
    static inline bool canFadeBackground = false;  // and so is a shift in brightness

    static void beforeLevelCache();
    static int addCacheBacks(const Clip& clip, double scale);  // how many tiles the clip takes
    // Caches the clip's next tile into `target`; true, with nothing done, once there is none left. `defocus` is
    // negative behind the plane of focus and positive in front of it.
    static bool toGpuFromMC(const Clip& clip, double scale, gpu::Sprite* target, double defocus = 0);

    // Backdrops and scroll objects (backdrops.cpp)

    static inline Ref<gpu::Sprite> StaticBackground;
    static inline Ref<ScrollingObject> volcanoBackground;
    static inline std::vector<Ref<ScrollingObject>> backgroundObjectsArray;
    static inline int realStageX = 0;  // the screen centre in pixels
    static inline int realStageY = 0;

    static void addStaticBack(const Bitmap& bitmap);
    static void resizeStaticBack(double scaleX, double scaleY);
    static void addVolcano();
    static void resizeVolcano(double scaleX, double scaleY);
    static void scrollVolcano(double x, double y, double factor);
    // Caches the whole clip at once, as a scroll object at the clip's position.
    static ScrollingObject* addScrollObject(const Clip& clip, int depth, double scale = 1);
    static void scrollBackgroundObjects(double camX, double camY, double camZ);
    static void rebaseBacks();  // draws both backdrops again into their textures

    // Heroes on the far rails, by player number (hero_images.cpp)

    static inline std::vector<Ref<gpu::Image>> charImage;
    static inline std::vector<Ref<gpu::Image>> pencilImage;
    static inline std::uint32_t charColor = gpu::kNoTint;

    static void setupCharGpu(double scale, int player);  // replaces any images that she had
    static void rebaseCharGpu(int player);
    static void addCharGpu(int player);  // raises her images above everything
    static void pressCharBitmap(const Bitmap& bitmap, int player);
    static std::uint64_t charBitmapVersion(int player);  // changes with every change to the pixels the GPU shows
    static void pressPencilBitmap(const Bitmap& bitmap, int player);
    // In screen pixels and radians.
    static void placeCharBitmap(double x, double y, double rotation, double scale, int player);
    static void placePencilBitmap(double x, double y, double rotation, double scaleX, double scaleY, int player);
    static void charVisible(bool visible, int player);
    static void pencilVisible(bool visible, int player);
    // Stacks the player's two images just above the rail's objects, and tints them.
    static void ArrangeBackgrounds(int rail, int player);
    static void placeSlash(gpu::Node* slash);
};

}  // namespace inkstride
