// A level cut down to its collision layers, and a loop that steps the physics in the play loop's order.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "levels/placement.h"
#include "physics/a_ground.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "physics/collision.h"
#include "runtime/display/clip.h"
#include "runtime/display/drawing.h"
#include "runtime/store/scratch_folder.h"
#include "shell/main.h"

namespace inkstride {

// A placed record, the world folder and level it is placed in, and the art frame that it should choose there.
struct FrameCase {
    Record record;
    const char* folder;
    const char* level;
    int frame;

    // Sets only the two names and loads nothing. They are static, so they stay set until something
    // else writes them.
    void enterLevel() const {
        Main::DirIt = folder;
        Main::LoadIt = level;
    }
};

// Tests add polygons or placed pieces, then bodies, and call run() or step(). The world works
// through Main's static fields and the static registries of platforms, walls and grounds, so two
// worlds alive at once would overwrite each other's state.
class PhysicsWorld {
public:
    static constexpr double kGravity = 2;
    static constexpr double kTerminalSpeed = 30;
    static constexpr int kBottom = 1000;

    explicit PhysicsWorld(double framin = 0.5) : shell_(make<Main>(saveFolder_.path())) {
        Main::setFramin(framin);
        Main::MaxY = kBottom;
        Main::rootRatios = {1};
        Main::AllEverything = make<Clip>();
        // These are the layers that addPolygon() finds by name and index 0, so they must exist
        // before a shape is added.
        for (const char* name : {"ground0", "walls0", "platforms0"}) {
            Main::AllEverything->addChild(make<Clip>())->name = name;
        }
    }

    // The registries outlive the world, and the next test in this process must not meet what this one left.
    ~PhysicsWorld() {
        aPlat::clearAllPlats();
        aWall::clearAllWalls();
        aGround::clearAllGrounds();
    }

    // `layer` is "ground", "walls" or "platforms".
    static void addPolygon(std::string_view layer, const std::vector<Point>& corners) {
        // `corners` needs at least one point, as front() is read unchecked.
        Path outline;
        outline.moveTo(corners.front());
        for (const Point& corner : corners) outline.lineTo(corner);
        outline.close();
        auto drawing = std::make_shared<Drawing>();
        drawing->fill(outline, Color{});
        collision::findLayer(layer, 0)->addChild(make<Clip>())->setDrawing(drawing);
    }

    static void addBox(std::string_view layer, const Rect& box) {
        addPolygon(layer, {{box.x, box.y}, {box.right(), box.y}, {box.right(), box.bottom()}, {box.x, box.bottom()}});
    }

    template <class Piece>
    static Piece* place(Record properties) {
        return make<Piece>(*make<Placement>(std::move(properties)));
    }

    // Built like the hero, without her mind.
    collision* addRunner(double x, double y) {
        collision* body = addBody(x, y, 15, 25);
        body->BallRes = 20;
        body->bounce = 0;
        body->bounceThresh = 50;
        body->mass = 40;
        // The ground check is a member pointer, and this gives the runner the hero's version; a
        // ball keeps the one it was made with.
        body->CheckGroundGround = &collision::CheckGroundGroundChar;
        return body;
    }

    collision* addBall(double x, double y, double bounce) {
        collision* body = addBody(x, y, 15, 15);
        body->BallRes = 8;
        body->bounce = bounce;
        body->bounceThresh = 5;
        body->isABall = true;
        return body;
    }

    // Gives up the world's references, so pointers returned earlier by addRunner() or addBall()
    // should no longer be used.
    void removeBodies() { bodies_.clear(); }

    // Calls `watch` after every step, until an assertion fails.
    void run(double ticks, const std::function<void()>& watch = {}) {
        // `ticks` is game time, not a number of steps: with a framin of 0.5, run(10) takes 20
        // steps. Only fatal failures, those of ASSERT, stop the loop; a failed EXPECT lets it go
        // on.
        for (double done = 0; done < ticks && !testing::Test::HasFatalFailure(); done += Main::framin) {
            step();
            if (watch) watch();
        }
    }

    void step() {
        // Spreads whole ticks over shorter steps. With a framin of 0.5 the counter goes to -0.5,
        // which ticks and puts it back to 0.5, then to 0, which does not tick, so steps 1, 3, 5
        // are ticks. With a framin of 1 each step is one.
        untilTick_ -= Main::framin;
        const bool tick = shell_->tick = untilTick_ < 0;
        if (tick) ++untilTick_;

        aPlat::clearAllOns();
        aWall::clearAllOns();
        aGround::clearAllOns();
        // Bodies look for moving pieces before platforms and walls run their frame, and move only
        // after it, so they collide with the pieces as this step leaves them.
        for (collision* body : bodies_) body->CheckMovingStuff();
        aPlat::PlatEnterFrames();
        aWall::WallEnterFrames();
        for (collision* body : bodies_) move(*body, tick);
        aGround::GroundEnterFrames(Main::framin, tick);
        destroyUnowned();
    }

private:
    collision* addBody(double x, double y, int halfWidth, int halfHeight) {
        collision* body = bodies_.emplace_back(make<collision>(0));
        body->moveTo(x, y);
        // Starting with the last position equal to the present one keeps the first step from
        // seeing a jump.
        body->lastX = x;
        body->lastY = y;
        body->isWide = halfWidth;
        body->isTall = body->wasTall = halfHeight;
        body->overReach = 10;
        body->rotPerc = 2.5;
        body->health = 100;
        body->Status = "Idle";
        return body;
    }

    static void move(collision& body, bool tick) {
        // Counted by ticks, so a pause lasts as long whatever the framin.
        if (tick && body.hitPause > 0) --body.hitPause;
        if (body.onGround && body.fakeUD == 0) {
            body.RotToAccel(body.wallRot);
            body.CheckAllGrounds();
            if (tick) body.oldWallRot = body.wallRot;
        } else {
            // Scaled by framin, so a tick adds 2 however many steps it takes. The limit is tested
            // before adding: at 0.5, a speed of 29.5 still becomes 30.5, and a faster fall is left
            // as it is.
            if (body.moveUD < kTerminalSpeed) body.moveUD += kGravity * Main::framin;
            body.CheckAllAir();
        }
    }

    // Declared before the shell, which is built on its path, and so destroyed after it.
    ScratchFolder saveFolder_;
    Ref<Main> shell_;
    std::vector<Ref<collision>> bodies_;
    double untilTick_ = 0;
};

}  // namespace inkstride
