#pragma once

#include <array>

#include "runtime/core/geometry.h"
#include "runtime/core/object.h"

// What the camera's own files share. The rest of the game steers the camera through Main.
//
// An engine moves the scroll point (Main::charScrollX/Y/Z) toward a target once a step; focusScroll() then makes the
// camera of it, and Main::scrollEverything() places the layers from the camera.

namespace inkstride {

class Char;
class collision;

namespace camera {

// The camera's fields along one direction, so that a rule is written once for both.
struct Axis {
    double Point::*of;
    double Char::*heroTarget;
    double& camera;
    double& scroll;
    const double& halfView;
    double& min;  // The bounds as they stand, perhaps shifted...
    double& max;
    const int& packageMin;  // ...and as the level's package gives them.
    const int& packageMax;
    int& boundsDirection;
    int& boundsDistance;
    const int& lock;
    const double& lockMin;
    const double& lockMax;
};

Axis horizontal();
Axis vertical();
std::array<Axis, 2> bothAxes();

// Left and top, right and bottom edges of what has to stay in view.
struct Box {
    Point low;
    Point high;
};

// What the scripted engines remember. Every camera set-up starts it afresh.
struct Script {
    enum class HousePan { closingIn, pullingBack, comingForward };

    HousePan housePan = HousePan::closingIn;
    double speed = 0;
    bool endingStarted = false;
    Handle<collision> followed;
};

inline Script script;

// Which edge customMultiScroll keeps when not everything fits: below 0 the low one, above 0 the high one.
inline int preferScrollX = 0;
inline int preferScrollY = 0;

// Shared routines (camera.cpp)

// The full view at the farthest zoom, in level units.
Point widestView();
// Recomputes rail 0's scale and half view size for a camera at this depth.
void quickStages(double depth);
// The camera depth at which a stretch of the level `views` views long fills the screen.
double depthToFit(double views);
// An ease from 0 to just under 1.
double cosCurve(double t);
// Moves `value` by the fraction `rate` of the way per tick.
void approach(double& value, double target, double rate);
Point keepViewInBounds(Point centre);
// The same, but a level too small for the view is centred in it.
Point fitViewToBounds(Point centre);
// The first active player; null when all are out of play.
Char* leadPlayer();
Point cameraTargetOf(const Char& hero);
void takeScrollPoint();

// Following the players (camera_follow.cpp)

void scrollChars();
void customMultiScroll();
// Moves the scroll point for the players now in play.
void CharCameras();
// Puts the scroll point on the lead player at once.
void jumpToLeadPlayer();

// Locks and moving bounds (camera_shifts.cpp)

// Sets the camera from the scroll point, blended toward a lock if there is one.
void focusScroll();
// Keeps the view inside the edges of a lock that limits this axis.
void applyLockLimit(const Axis& axis, double& centre);
// One step of a running bounds shift. True when the bounds snapped back and the target must be taken afresh.
bool shiftBounds(Point target);
void setShiftBounds();

}  // namespace camera
}  // namespace inkstride
