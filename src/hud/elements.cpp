/*
 * Animates HUD clips through a list that holds at most one step per clip. The effects each build a
 * step that carries its own velocity or amplitude and hand it to animate(), which replaces the
 * clip's earlier step. stepAll() runs the steps and drops the clip of each one that returns false.
 * Movement is relative to a home point that placeAtHome() stores in the clip's props.
 */
#include "hud/elements.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/core/random.h"
#include "runtime/display/clip.h"

namespace inkstride::elements {
namespace {

constexpr double kShakeAmplitude = 20;
constexpr double kDriftHome = 0.05;
constexpr int kSmashSpringTicks = 60;

struct Element {
    Ref<Clip> clip;
    std::shared_ptr<Step> step;  // shared, since a step may take its own element out of the list
};

std::vector<Element> running;

Point homeOf(const Clip& clip) {
    // A clip with no stored origin is at home wherever it stands now, so drifting home leaves it
    // in place.
    return {clip.props.number("originX", clip.x), clip.props.number("originY", clip.y)};
}

void scatter(Clip& clip, double width) {
    const Point home = homeOf(clip);
    clip.x = home.x + randomUnit() * width - width / 2;
    clip.y = home.y + randomUnit() * width - width / 2;
}

void goHome(Clip& clip) {
    const Point home = homeOf(clip);
    clip.moveTo(home.x, home.y);
}

void driftHome(Clip& clip) {
    const Point home = homeOf(clip);
    clip.x += (home.x - clip.x) * kDriftHome;
    clip.y += (home.y - clip.y) * kDriftHome;
}

bool settle(Clip& clip) {
    clip.setScale(1);
    return false;
}

}  // namespace

void animate(Clip& clip, Step step) {
    auto element = std::ranges::find_if(running, [&](const Element& entry) { return entry.clip == &clip; });
    if (element == running.end()) element = running.insert(element, {&clip, nullptr});
    element->step = std::make_shared<Step>(std::move(step));
}

void stop(const Clip* clip) {
    std::erase_if(running, [clip](const Element& element) { return element.clip.get() == clip; });
}

// A step may end other elements, as the banner's end clears the victory screen; those no longer step.
void stepAll() {
    // The copy lets steps add and remove elements during the loop; an element added meanwhile
    // first steps on the next tick.
    for (const Element& element : std::vector(running)) {
        const auto current =
            std::ranges::find_if(running, [&](const Element& entry) { return entry.clip == element.clip; });
        if (current == running.end()) continue;
        const std::shared_ptr<Step> step = current->step;
        // The entry goes even if the step has just given its clip a new one, so a step that starts
        // a successor on its own clip has to return true.
        if (!(*step)()) stop(element.clip);
    }
}

void placeAtHome(Clip& clip, Point home) {
    clip.props.set("originX", home.x);
    clip.props.set("originY", home.y);
    goHome(clip);
}

double dampedShake(double amplitude) {
    // The gap to 25 grows by a fifth each time: 20 becomes 19, 17.8, 16.36 and is below zero at
    // the ninth call. An amplitude of 25 or more would never fade.
    return amplitude - (25 - amplitude) * 0.2;
}

bool jitter(Clip& clip, double amplitude) {
    scatter(clip, amplitude);
    clip.setScale(1 + amplitude * 0.025);
    if (amplitude > 0) return true;
    goHome(clip);
    return settle(clip);
}

void shake(Clip& clip) {
    animate(clip, [&clip, amplitude = kShakeAmplitude]() mutable {
        amplitude = dampedShake(amplitude);
        return jitter(clip, amplitude);
    });
}

void bulge(Clip& clip, double velocity, int ticks) {
    animate(clip, [&clip, velocity, ticks]() mutable {
        // Pulls the size back towards 1. From rest, a velocity of 0.2 gives scales of 1.2, 1.26
        // and then 1.238.
        velocity += (1 - clip.scaleX) * 0.2;
        clip.setScale(clip.scaleX + velocity);
        driftHome(clip);
        velocity *= 0.5;
        return ticks-- > 0 || settle(clip);
    });
}

void spring(Clip& clip, double velocity, int ticks) {
    animate(clip, [&clip, velocity, ticks]() mutable {
        if (ticks-- <= 0) return settle(clip);
        velocity = (velocity + (1 - clip.scaleX) * 40) * 0.6;
        clip.setScale(clip.scaleX + velocity * 0.02);
        driftHome(clip);
        return true;
    });
}

void smashSpring(Clip& clip, double velocity) {
    animate(clip, [&clip, velocity, ticks = kSmashSpringTicks]() mutable {
        if (ticks-- <= 0) {
            goHome(clip);
            return false;
        }
        // The scale moves before the velocity is damped, so a hit shows in full on the first tick:
        // 50 gives 1.5 and a scatter 25 wide.
        clip.setScale(clip.scaleY + velocity * 0.01);
        scatter(clip, (clip.scaleY - 1) * 50);
        velocity = (velocity + (1 - clip.scaleY) * 20) * 0.5;
        return true;
    });
}

}  // namespace inkstride::elements
