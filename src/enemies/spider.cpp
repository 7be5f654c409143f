/*
 * Walks a spider back and forth, curls it into a ball when it is stunned or sent flying, and lays
 * a face, two eyes and a hat over its body as separate sprites. State handlers advance
 * baddieFrame, and chooseCharInteract sets the width, hit handler and springs to match the state.
 * After each move checkAfterMove turns the frame into a bob through faceArray and places the face
 * and hat by it. faceN and concernedN carry the mood: a warning or a stomp sets them, and
 * animateFace plays them out.
 */
#include "enemies/spider.h"

#include "enemies/loose_hat.h"
#include "enemies/toolkit.h"
#include "gpu/gpu_smoke.h"
#include "levels/placement.h"
#include "physics/frame.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {

namespace {

// Frames within each state's own run.
constexpr int kWalkLoop = 9, kWalkLast = 59;
constexpr int kRisingFrame = 6, kFallLoop = 25, kFallLast = 32;
constexpr int kLandEnds = 12;
constexpr int kDazeLoop = 8, kDazeEnds = 44, kGettingUp = 45, kUpAgain = 64;

// Frames of the face.
constexpr int kFaceStartled = 3, kFaceStillStartled = 7, kFaceWatching = 15, kFaceGone = 20;

}  // namespace

Spider::Spider(Placement& record) : HatWearer(40, 15, record.onRail()) {
    presetFields(record);
    takePose(record);
    armKillHooks({record.spawner});
    maxRL = 4;
    springy = 3;
    springDecay = 0.9;
    springThresh = 2;
    stunMax = 120;
    stunFrameTotal = deadFrameTotal = 8;
    BallRes = 6;
    bounce = 0.5;
    bounceThresh = 8;
    rotPerc = spinPerUnit(isTall);
    overReach = 5;
    // A frozen spider, or one in a level whose status is not "Normal", gets healthMax 0 but health
    // 1. It must start above 0 because the aiming queries pass over enemies with no health left.
    healthMax = freeze || Main::LevelStatus != "Normal" ? 0 : 40;
    health = std::max(healthMax, 1);
    currentHitChar = &Spider::standardHitChar;
    springBounce = &collision::standardSpringBounce;
    drawAsSprite("SpiderSmoke");

    hatN = winnableHat(hatN);
    putOnHat();
    // Frame 1 lies between two level keys, so the hat starts in the unbobbed pose.
    placeHat(faceArray(1));

    if (record.text("startStatus") == "fadeIn") {
        ChangeFrame("FadeIn");
        Status = "Wait";  // so that it hangs in the air while it grows
    } else if (moveUD > 0) {
        ChangeFrame("Jump");
        // A record that presets a downward speed starts the spider falling, with bounce 0 in place
        // of the 0.5 set above.
        bounce = 0;
    } else {
        ChangeFrame("Wait");
    }
}

std::span<const Baddies::State> Spider::states() const {
    static const State kStates[] = {
        {"Wait", &Spider::WaitEnterFrame},
        {"FadeIn", &Spider::FadeInEnterFrame, 0},
        {"Idle", &Spider::IdleEnterFrame, 0},
        {"Stomped", &Spider::StompedEnterFrame, 60},
        {"Stunned", &Spider::StunnedEnterFrame, 61},
        {"stunJump", &Spider::stunJumpEnterFrame, 125},
        {"deadJump", &Spider::deadJumpEnterFrame, 133},
        {"Land", &Spider::LandEnterFrame, 146},
        {"Jump", &Spider::JumpEnterFrame, 158},
        {"Freeze", &Spider::FreezeEnterFrame, 191},
        {"Hit", &Spider::HitEnterFrame, 192},
    };
    return kStates;
}

void Spider::chooseCharInteract(std::string_view state) {
    const bool showsFace = state == "Idle" || state == "Freeze";
    if (!showsFace) dropFace();
    if (state == "Wait") {
        spring = 0;
        return;
    }
    squashAsIn(state);
    setSpritePivot(groundStatus(state) ? isTall : 0);

    if (showsFace) {
        startWalking();
    } else if (state == "Jump") {
        curlUp(false);
    } else if (state == "Land") {
        curlUp(false);
        settle();
    } else if (state == "Stunned") {
        curlUp(true);
        settle();
        springThresh = 0;
    } else if (state == "stunJump") {
        startFlying();
    } else if (state == "deadJump") {
        sound("SpiderDie");
        onGround = false;
        startFlying();
    } else if (state == "FadeIn") {
        startFadingIn();
    }
}

// Width, isABall and hit handler must change together. While curled, isABall also makes
// checkGonnaStomps pass over the spider. Once a hero has alarmed it, curling stores 120 in
// concernedN, which lasts through the daze because only animateFace counts it down, and
// startWalking then shows the watching face.
void Spider::curlUp(bool curled) {
    isWide = curled ? 25 : 40;
    isABall = curled;
    currentHitChar = curled ? &Spider::ballHitChar : &Spider::standardHitChar;
    if (curled && lastStomped) concernedN = 120;
}

void Spider::settle() {
    setAggressor(false);
    // Without sideways speed there is no direction to take, so the side already shown by scaleX is
    // kept.
    if (moveRL == 0) return faceToward(scaleX);
    faceToward(moveRL);
    scaleX = scale * facing;
}

void Spider::startWalking() {
    curlUp(false);
    rotter = 0;
    springThresh = 0;
    if (concernedN > 0) faceN = kFaceWatching;
}

void Spider::startFlying() {
    // Only a fast launch can harm others: a sideways speed of 12 qualifies, exactly 10 does not.
    if (std::abs(moveRL) > 10 || std::abs(moveUD) > 15) setAggressor(true);
    curlUp(true);
    springThresh = 3;
}

void Spider::startFadingIn() {
    tilRangeCheck = kRangeCheckTicks;
    // FadeInEnterFrame lowers b each tick and leaves for Jump when it reaches 0, so it must start
    // above 0. The body starts flat and the spring raises it meanwhile.
    b = 30;
    bounce = 0;
    springTall = scaleY = 0;
    moveSpringBounce = &collision::wholeMoveSpringBounce;
}

// The face and eyes are sprites of their own and must be given back with the body, or they would
// be left behind.
void Spider::cleanUp() {
    Baddies::cleanUp();
    dropFace();
}

void Spider::WaitEnterFrame() {
    if (!inRange()) return;
    tilRangeCheck = kRangeCheckTicks;
    if (freeze) return wakeFrozen();
    ChangeFrame("Idle");
    // A random frame keeps spiders that wake together out of step. It comes after ChangeFrame, so
    // the state change cannot overwrite it.
    baddieFrame = toInt(randomBetween(1, 51));
    smokeSetFrame();
}

void Spider::FadeInEnterFrame() {
    spring *= 0.9;
    if (--b == 0) ChangeFrame("Jump");
}

void Spider::IdleEnterFrame() {
    loopFrames(kWalkLoop, kWalkLast);
    animateFace();
    stepToward(fakeRL, facing * maxRL, 1);
    // Only facing flips here. fakeRL then moves by 1 a tick, so turning from 4 to -4 takes 8
    // ticks.
    if (slopeJustSteepened()) facing = -facing;
    sleepWhenOutOfView();
}

void Spider::FreezeEnterFrame() {
    keepHatOn();
    animateFace();
}

void Spider::JumpEnterFrame() {
    ++baddieFrame;
    rightItselfInAir();
    moveUD += kEnemyGravity;
    // While rising the frame is held at 6 at most. In the fall it runs on to 32 and then repeats
    // from 25.
    if (moveUD < 0) baddieFrame = std::min(baddieFrame, kRisingFrame);
    if (baddieFrame > kFallLast) baddieFrame = kFallLoop;
    smokeSetFrame();
    if (fallOffscreen()) remove();
}

void Spider::LandEnterFrame() {
    playFramesUpTo(kLandEnds);
    slopeStuff();
    // Brakes only above walking speed, so a slow landing runs straight into the walk.
    if (std::abs(fakeRL) > maxRL) slideSlow(1);
    if (baddieFrame == kLandEnds) ChangeFrame("Idle");
}

void Spider::StunnedEnterFrame() {
    ++baddieFrame;
    slopeStuff();
    slideSlow(1);
    skidDust();
    // This comes before the loop test: a daze that ends on frame 44 moves to 45 and is not sent
    // back to 8. From 45 the frames run on to 64, where walking resumes.
    if (runsOut(stunN)) baddieFrame = std::max(baddieFrame, kGettingUp);
    if (baddieFrame == kDazeEnds) baddieFrame = kDazeLoop;
    if (baddieFrame == kUpAgain) ChangeFrame("Idle");
    smokeSetFrame();
}

// Only a walking spider sees her coming.
void Spider::gonnaStomp(Char& hero) {
    if (Status == "Idle") gonnaStompHalp(hero);
}

void Spider::gonnaStompHalp(Char& hero) {
    // A warning that repeats each tick must not restart the startled face, so frames up to 7
    // ignore it.
    if (faceN >= kSmugFace && faceN <= kFaceStillStartled) return;
    lastStomped = &hero;
    faceN = kFaceStartled;
}

void Spider::animateFace() {
    if (faceN == 0) return;
    // From 3 the face advances a frame a tick to 15 and holds there until concernedN, set to 60
    // here, is used up. It then moves on, loses its eyes at 16 and is dropped at 20.
    if (faceN == kFaceStartled) concernedN = 60;
    if (faceN < kFaceStartled) {
        if (Status == "Wait") faceN = 0;
    } else if (faceN != kFaceWatching || concernedN <= 0) {
        ++faceN;
    }
    if (faceN > kFaceWatching) dropEyes();
    if (faceN == kFaceGone) dropFace();
    runsOut(concernedN);
}

// The face's row for a body frame. The walk's art bobs evenly between these frames.
Spider::Bob Spider::faceArray(int frame) {
    static constexpr Bob kLevel{-3.15, 1, 1};
    static constexpr Bob kHigh{-7.15, 0.943206787109375, 1.0574798583984375};
    static constexpr Bob kLow{-0.15, 1.097900390625, 0.978424072265625};
    static constexpr std::pair<int, Bob> kKeys[] = {
        {0, kLevel},  {5, kLevel},  {9, kHigh},   {13, kLevel}, {17, kLow},
        {21, kLevel}, {25, kHigh},  {29, kLevel}, {34, kLow},   {38, kLevel},
        {42, kHigh},  {47, kLevel}, {51, kLow},   {55, kLevel}, {59, {-7, 0.9454803466796875, 1.05517578125}},
    };
    // Starting at the second key keeps next[-1] inside the table. The frame must not exceed 59,
    // the last key, or the search would run off the end; callers check kWalkLast first. Frame 11
    // lies halfway between keys 9 and 13, so its offset is halfway from -7.15 to -3.15, which is
    // -5.15.
    const auto* next = std::begin(kKeys) + 1;
    while (next->first < frame) ++next;
    const auto& [fromFrame, from] = next[-1];
    const auto& [toFrame, to] = *next;
    const double share = static_cast<double>(frame - fromFrame) / (toFrame - fromFrame);
    return {std::lerp(from.offset, to.offset, share), std::lerp(from.scaleX, to.scaleX, share),
            std::lerp(from.scaleY, to.scaleY, share)};
}

bool Spider::checkAfterMove() {
    // The base step comes first, so that the hat and face are placed from the body's updated
    // position.
    Baddies::checkAfterMove();
    keepHatOn();
    if (baddieFrame <= kWalkLast) {
        const Bob bob = faceArray(baddieFrame);
        if (faceN > 0) placeFace(bob);
        placeHat(bob);
    }
    return false;
}

void Spider::placeFace(const Bob& bob) {
    if (!faceSmoke) faceSmoke = GpuSmoke::Spawn("SpiderFace", x, y, 0, 1, 0, 0, onRail);
    // The offset is measured from the feet and turned with the wall. With isTall 15, scaleY 1 and
    // a level bob it is -18.15, above the feet.
    const Point fromFeet = Frame(wallAngle).toWorld(0, (bob.offset - isTall) * scaleY);
    faceSmoke->gotoFrame(faceN);
    faceSmoke->rotation = wallAngle;
    faceSmoke->x = footX() + fromFeet.x;
    faceSmoke->y = footY() + fromFeet.y;
    faceSmoke->scaleX = scaleX * bob.scaleX;
    faceSmoke->scaleY = scaleY * bob.scaleY;

    if (concernedN <= 0) return;
    if (faceN == kSmugFace) {
        concernedN = 0;
        dropEyes();
    } else {
        placeEye(eyeLSmoke, -1.6, -1.9);
        placeEye(eyeRSmoke, 7.65, -1);
    }
}

// Reads faceSmoke's position and scale, so placeFace must have spawned and placed the face first.
void Spider::placeEye(Handle<GpuSmoke>& eye, double along, double down) {
    if (!eye) eye = GpuSmoke::Spawn("SpiderEye", x, y, 0, 1, 0, 0, onRail);
    const Point fromFace = Frame(wallAngle).toWorld(along * faceSmoke->scaleX, down * faceSmoke->scaleY);
    eye->x = faceSmoke->x + fromFace.x;
    eye->y = faceSmoke->y + fromFace.y;
    if (lastStomped) eye->rotation = -std::atan2(x - lastStomped->x, y - lastStomped->y);
}

// A frozen spider never moves, so its hat is placed only when it is made.
void Spider::keepHatOn() {
    // Makes a new hat when the old one is gone but hatN still names one.
    if (myHat || hatN <= 0) return;
    replaceSweptHat();
    if (baddieFrame <= kWalkLast) placeHat(faceArray(baddieFrame));
}

void Spider::placeHat(const Bob& bob) {
    if (!myHat) return;
    // With isTall 15, scaleY 1 and a level bob this is about -28. The added 0.2 keeps the hat some
    // 4.7 above the feet even when the body is squashed to scaleY 0.
    const double height = (bob.offset - isTall - 10) * (scaleY * bob.scaleY + 0.2) * 0.833;
    const Point fromFeet = Frame(wallAngle).toWorld(-2.65 * scaleX, height);
    myHat->moveTo(footX() + fromFeet.x, footY() + fromFeet.y);
    myHat->scaleX = facing;
    myHat->rotation = rotation - 8 * facing;
}

// A smug face that has not been shown yet, that of a spider placed with a hat, is kept for later.
void Spider::dropFace() {
    if (faceSmoke || faceN != kSmugFace) faceN = 0;
    giveBack(faceSmoke);
    dropEyes();
}

// Leaves faceN alone, so the face can finish its last frames without eyes.
void Spider::dropEyes() {
    giveBack(eyeLSmoke);
    giveBack(eyeRSmoke);
}

}  // namespace inkstride
