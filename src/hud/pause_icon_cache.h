#pragma once

#include "runtime/core/object.h"
#include "runtime/display/clip.h"

namespace inkstride {

enum class Garment { Hat, Pants, Pattern, Color };  // Color is that of the worn pattern

// One icon of the wardrobe: a bitmap drawn from a stamp that all icons share, with a ring round it.
class PauseIconCache : public Clip {
public:
    enum class Ring { Plain = 1, Worn, Focused };

    // How the cloth of a pattern or colour icon looks.
    struct Cloth {
        int pattern = 0;
        ColorTransform tint;
    };

    static constexpr double kIconRatio = 0.8;  // its scale at rest
    static constexpr double kSpacing = 64;

    // Frame 2 shows trousers, with the children "pants" and "pattern". Null until the HUD has made it.
    static inline Ref<Clip> stamp;
    // Raised before a row: its first icon on screen slides in first.
    static inline bool grabDt = false;

    static void createStamp();

    PauseIconCache(Garment garment, int item, double rowY);

    // Gives it its place in a row, at each opening of the menu. `entryBase` orders the icons' arrival.
    void PauseIconReset(int position, int entryBase, double rowOffset);
    void drawCurrentStamp(const Cloth& cloth);
    void drawOutline(Ring ring);
    void setWorn(bool worn);
    // A worn item rests smaller than the others.
    double ratio() const { return selected ? kIconRatio * 0.8 : kIconRatio; }

    const Garment type;
    const int ID;
    bool selected = false;
    bool unlocked = false;
    double anchorX = 0;   // where it rests before the row's offset
    double downtime = 0;  // ticks until it starts to slide in

private:
    void dressStamp(const Cloth& cloth) const;

    static inline Ref<Clip> outline;
    static inline int firstDt = 0;

    Ref<Bitmap> picture_;
};

}  // namespace inkstride
