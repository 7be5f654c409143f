#pragma once

#include <string_view>

#include "objects/static_interact_objects.h"

namespace inkstride {

class GpuSmoke;
class Placement;

// A pool of ink that hides and slows a hero who wades in it. The level draws the pool; this adds its bubbles.
class InkPool : public staticInteractObjects {
public:
    InkPool(Placement& placement, std::string_view kind);

    void hitChar(const Contact& contact, Char& hero) override;

protected:
    double surface() const;
    bool isDeep(const Contact& contact, const Char& hero) const;
    void wade(Char& hero) const;
    // For a hero whose feet were already under the surface.
    virtual void submerge(const Contact& /*contact*/, Char& hero) { wade(hero); }

private:
    void addBubbles() const;
};

// A flood that rises for ever, and hurries after a hero who is far ahead.
class inkSinkRising : public InkPool {
public:
    explicit inkSinkRising(Placement& placement);

    void startInk();

    bool InteractEnterFrame() override;
    void HalfInteractEnterFrame() override;
    void cleanUp() override;

private:
    void submerge(const Contact& contact, Char& hero) override;
    void swallow(Char& hero);

    double moveUD = 0;     // 0 until it starts to rise
    bool speedUp = false;  // it gains speed with height
    int stagger = 0;       // ticks for which it leaves the players alone after a hurt
    Handle<GpuSmoke> currentSmoke;
};

}  // namespace inkstride
