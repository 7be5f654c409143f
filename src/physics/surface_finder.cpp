// The terrain has no normals, only point tests. A surface is measured on a circle round the body: the chord between
// the two places where the circle leaves the ground runs parallel to it.
//
// A circle angle t points along (-sin t, cos t), so 0 is straight down and the surface of angle a lies at t = a.

#include <cmath>

#include "physics/a_ground.h"
#include "physics/collision.h"
#include "physics/frame.h"
#include "runtime/core/log.h"

namespace inkstride {
namespace {

constexpr double kFineSweep = 0.1;
constexpr double kCoarseSweep = 0.2;
constexpr double kEdgeLookAhead = 5;
constexpr double kBuriedShare = 0.8;  // of the samples
constexpr double kTrackingMark = 100;

// A body shut inside solid terrain must not hang the game, so every search gives up in the end.
constexpr int kMaxBackOffs = 400;
constexpr int kMaxRetries = 4;
constexpr int kMaxWalk = 2000;

class SurfaceFinder {
public:
    explicit SurfaceFinder(collision& body) : body_(body), radius_(body.isTall + body.overReach) {}

    // Fills the body's candidate contact.
    bool measure() {
        int backOffs = 0;
        int retries = 0;
        while (backOffs < kMaxBackOffs && retries < kMaxRetries) {
            body_.tempXTotal = body_.tempYTotal = body_.rotItems = 0;
            switch (stillOnGround() ? trackEdges() : sampleCircle()) {
                case Edges::Found: return measureChord();
                case Edges::None: return false;
                case Edges::BackedOff: ++backOffs; break;
                case Edges::Enclosed: ++retries; break;
            }
        }
        return false;
    }

private:
    enum class Edges { Found, None, BackedOff, Enclosed };

    bool solid(double x, double y) const { return body_.secondCircleCheck(x, y, body_.moveUD); }

    // The circle's point at angle t, moved `lead` along the tangent toward increasing angles.
    Point circlePoint(double t, double lead = 0) const { return Frame(t).toWorld(-lead, radius_); }

    // Turns `edge` by `step` until the circle there is `wanted` (solid or free). False after a whole turn.
    bool sweep(double& edge, double step, bool wanted, double lead = 0) const {
        for (double turned = 0; turned < 2 * kPi; turned += std::abs(step)) {
            const Point point = circlePoint(edge, lead);
            if (solid(body_.x + point.x, body_.y + point.y) == wanted) return true;
            edge += step;
        }
        return false;
    }

    bool stillOnGround() const {
        return body_.lastGround == "ground" &&
               body_.groundHitTest(body_.x + body_.UDx(radius_), body_.y + body_.UDy(radius_));
    }

    // On continuous ground the last measure's edges need only a nudge.
    Edges trackEdges() {
        body_.rotItems = kTrackingMark;
        if (!sweep(body_.angle1, kFineSweep, true, kEdgeLookAhead)) return Edges::None;
        if (!sweep(body_.angle1, -kFineSweep, false)) {
            logDebug("------------- angle1- {}", body_.ItIs);
            liftOut();
            return Edges::Enclosed;
        }
        if (!sweep(body_.angle2, -kFineSweep, true, -kEdgeLookAhead)) return Edges::None;
        if (sweep(body_.angle2, kFineSweep, false)) return Edges::Found;
        logDebug("------------- angle2+ {}", body_.ItIs);
        return Edges::Enclosed;
    }

    void liftOut() {
        body_.moveRL = body_.moveUD = body_.fakeRL = body_.fakeUD = 0;
        for (int lifted = 0; lifted < kMaxWalk && solid(body_.x, body_.y); ++lifted) --body_.y;
    }

    Edges sampleCircle() {
        for (int i = 0; i < body_.BallRes; ++i) {
            const Point way = Frame(kPi * (i + 0.5) * 2 / body_.BallRes).toWorld(0, 1);
            if (!body_.firstCircleCheck(body_.x + way.x * radius_, body_.y + way.y * radius_, body_.moveUD)) continue;
            body_.tempXTotal += way.x;
            body_.tempYTotal += way.y;
            if (++body_.rotItems > kBuriedShare * body_.BallRes) {
                backOff();
                return Edges::BackedOff;
            }
        }
        if (body_.rotItems == 0) return Edges::None;

        body_.angle1 = body_.angle2 = -std::atan2(body_.tempXTotal / body_.rotItems, body_.tempYTotal / body_.rotItems);
        const bool found = sweep(body_.angle1, -kCoarseSweep, false) && sweep(body_.angle2, kCoarseSweep, false);
        return found ? Edges::Found : Edges::None;
    }

    void backOff() {
        logDebug("toofast");
        if (std::abs(body_.moveRL) < 10 && std::abs(body_.moveUD) < 10) {
            body_.y -= 5;
        } else {
            body_.x -= body_.moveRL * 0.2;
            body_.y -= body_.moveUD * 0.2;
        }
    }

    bool measureChord() {
        const Point first = circlePoint(body_.angle1);
        const Point second = circlePoint(body_.angle2);
        body_.tempWallAngle = -std::atan2(second.x - first.x, second.y - first.y) - 1.57;
        body_.tempWallRot = body_.tempWallAngle / quickRadian;
        if (body_.tempWallRot < -180) body_.tempWallRot += 360;
        return findContactPoint();
    }

    // From just under the feet, outward along the normal to the last solid point.
    bool findContactPoint() {
        body_.tempWallX = body_.x + collision::rotX(body_.isTall + 2, body_.tempWallRot + 180);
        body_.tempWallY = body_.y + collision::rotY(body_.isTall + 2, body_.tempWallRot + 180);
        const Point outward = Frame(body_.tempWallAngle).toWorld(0, -1);
        for (int walked = 0; walked < kMaxWalk; ++walked) {
            if (!solid(body_.tempWallX + outward.x, body_.tempWallY + outward.y)) return true;
            body_.tempWallX += outward.x;
            body_.tempWallY += outward.y;
        }
        return false;
    }

    collision& body_;
    double radius_;
};

// Boards the ground piece under the contact, or takes over the speed of the one just left. True when it did either.
bool meetMovingGround(collision& body) {
    const Frame surface(body.tempWallAngle);
    const Point inside = surface.toWorld(0, 10);
    if (aGround::CheckGrounds(body.tempWallX + inside.x, body.tempWallY + inside.y, &body)) return true;
    if ((body.groundRL == 0 && body.groundUD == 0) || body.Status == "Roll") return false;

    const Point carried = surface.toWorld(body.groundRL, body.groundUD);
    body.fakeRL += body.groundRL;
    body.moveRL += carried.x;
    body.moveUD += carried.y;
    body.groundRL = body.groundUD = 0;
    return true;
}

}  // namespace

bool collision::getGroundRot(bool staysOnGround, bool applyMovingGround) {
    almostGround = SurfaceFinder(*this).measure();
    if (!almostGround) return false;
    measureAgainstTempWall();
    if (applyMovingGround && (aUD > 0 || staysOnGround) && meetMovingGround(*this)) {
        return getGroundRot(staysOnGround, false);
    }
    return true;
}

void collision::measureAgainstTempWall() {
    const Frame surface(tempWallAngle);
    const Framed position = surface.fromWorld(x - tempWallX, y - tempWallY);
    const Framed velocity = surface.fromWorld(moveRL, moveUD);
    ax = position.along;
    ay = position.into;
    aRL = velocity.along;
    aUD = velocity.into;
}

void collision::acceptTempWall() {
    wallX = tempWallX;
    wallY = tempWallY;
    wallAngle = tempWallAngle;
    wallRot = tempWallRot;
}

}  // namespace inkstride
