#pragma once

#include "enemies/hat_wearer.h"

namespace inkstride {

// The ordinary walker, beaten by stomping. Stunned, it curls into a ball that can be kicked into other enemies.
//
// Its expression is a second sprite laid over its body: smug when it has a hat or has hurt the hero, worried when she
// is about to land on it, and after a stun watching whoever did it.
class Spider : public HatWearer {
public:
    explicit Spider(Placement& record);

    bool checkAfterMove() override;

private:
    // Where the body's bob has put the face: its offset from rest and its squash.
    struct Bob {
        double offset = 0, scaleX = 1, scaleY = 1;
    };

    std::span<const State> states() const override;
    void chooseCharInteract(std::string_view state) override;
    void cleanUp() override;
    void gonnaStomp(Char& hero) override;
    void gonnaStompHalp(Char& hero);  // she is about to land on it
    void WaitEnterFrame();
    void FadeInEnterFrame();
    void IdleEnterFrame();
    void FreezeEnterFrame();
    void JumpEnterFrame();
    void LandEnterFrame();
    void StunnedEnterFrame();

    void curlUp(bool curled);
    void settle();
    void startWalking();
    void startFlying();
    void startFadingIn();

    static Bob faceArray(int frame);
    void animateFace();
    void placeFace(const Bob& bob);
    void placeEye(Handle<GpuSmoke>& eye, double along, double down);
    void keepHatOn();
    void placeHat(const Bob& bob);
    void dropFace();
    void dropEyes();

    int concernedN = -1;  // ticks for which it keeps watching
    int b = 0;            // ticks until a drawn-in spider comes alive
    Handle<GpuSmoke> faceSmoke, eyeLSmoke, eyeRSmoke;
};

}  // namespace inkstride
