#pragma once

#include <string>
#include <vector>

#include "runtime/core/object.h"
#include "runtime/display/clip.h"

namespace inkstride {

class collision;
class Placement;
namespace gpu {
class Image;
}

// A piece of ground that moves, turns, stretches or falls. It lives inside its rail's ground layer, so bodies meet it
// as they meet any ground; a GPU stamp draws it. Its motion sets speeds on full ticks, and every step applies them.
class aGround : public Clip {
public:
    explicit aGround(Placement& record);
    ~aGround() override;

    static inline std::vector<Ref<aGround>> GroundArray;

    std::string Status;
    int ID = 0;  // shape and stamp number
    int onRail = 0;
    int wallX = 0, wallY = 0;  // home
    double moveRL = 0, moveUD = 0;
    double moveRot = 0, maxRot = 0;  // degrees per tick
    double maxScaleX = 1, maxScaleY = 1;
    double springyX = 0, springyY = 0;             // stretch stiffness; 0 for none
    double springX = 0, springY = 0;               // stretch speeds; springY is also the "Mushy" squash speed
    double fakeUD = 0;                             // extra drop speed of "pillar2"
    bool Wait = false, Fall = false, Tip = false;  // triggers for the first contact
    unsigned step = 0;                             // stage of a scripted motion; the level's script advances "pillar3"
    std::vector<Handle<collision>> CharsOn;        // riders of this step

    static void GroundEnterFrames(double framin, bool tick);
    static bool CheckGrounds(double px, double py, collision* body);
    static void clearAllOns();
    static void clearAllGrounds();
    static void resetAllGrounds();
    void resetGround();

private:
    using Motion = void (aGround::*)();

    // What the level placed, kept for resets.
    struct Placed {
        double x = 0, y = 0, rotation = 0;
        bool wait = false, fall = false, tip = false;
    };

    void joinGroundLayer();
    void makeStamp(const Placement& record);
    void placeStamp();
    void GroundEnterFrame(double framin, bool tick);
    void noteRider(collision* rider) const;
    void carryRider(collision* rider, double framin) const;
    void touchedBy(collision* body);
    void giveWay(double speed, Motion motion);

    // ---- Motions (a_ground_motions.cpp) ----
    void startMotion();  // installs the motion that Status names
    void halt();
    void RockEnterFrame();
    void StretchEnterFrame();
    void MushyEnterFrame();
    void FallEnterFrame();
    void TipEnterFrame();
    void settleFromJolt();
    void restBelowLevel();
    bool begins(double shake);
    void toppleTo(double degrees);
    void sinkTo(double depth, bool turning);
    void pillar1EnterFrame();
    void pillar2EnterFrame();
    void pillar3EnterFrame();
    void pillar4EnterFrame();
    void pillar5EnterFrame();
    void pillar6EnterFrame();
    void pillar7EnterFrame();

    Motion MoveEnterFrame = nullptr;
    Placed pMaster;
    Ref<gpu::Image> smoke;  // the stamp
};

}  // namespace inkstride
