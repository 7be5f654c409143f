/*
 * Runs the flight as a chain of stages. Each step() calls play(), which hands control to the
 * handler of the current stage, and a handler or hitPod() names the next stage by setting state.
 * The stages share the clock b and the deck's moveUD, so whoever ends a stage must also leave both
 * at values the next one can start from. Once the ship has lifted off, the handlers move the deck
 * themselves, while step() levels it and places the art last, where the deck ended up.
 */
#include "physics/airship_voyage.h"

#include <algorithm>
#include <string>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "gpu/gpu_temporary.h"
#include "gpu/ship_interact.h"
#include "levels/level_names.h"
#include "levels/placement.h"
#include "objects/ink_vein.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Values of the clock. It stays at or above kLiftOff for as long as the ship flies.
constexpr double kEngineStart = -40;
constexpr double kLiftOff = 120;
constexpr double kTentacles = 282;
// Set when the tentacles have seized the ship; hitPod() adds one for each pod, so 404 means that
// all four are gone.
constexpr double kPodCount = 400;    // plus one for each pod destroyed
// Climbing counts up from here to 231, spawning down from 230 and departure down from 320. All of
// it lies above kLiftOff, or step() would give the flying deck back to MushyEnterFrame.
constexpr double kCountedOut = 200;  // where the later stages' counts begin or end

constexpr int kPods = 4;
// A hit moves a pod on by two frames. One that starts at frame 1 survives at 3, 5, 7 and 9, and
// the fifth hit destroys it at 11.
constexpr int kPodLastWholeFrame = 9;
constexpr int kFiguresStopShip = 38;
constexpr int kFiguresStretched = 48;
constexpr int kCreatures = 30;
constexpr int kMostCreaturesAtOnce = 7;
constexpr double kSkyLimit = -1121;

struct SoundCue {
    int frame;
    std::string_view sound;
    double volume;
};
constexpr SoundCue kPodCues[] = {{13, "BadStomp", 3.5}, {31, "InkJump", 3}};
constexpr SoundCue kFigureCues[] = {
    {6, "InkJump", 3}, {6, "InkSplat", 2}, {26, "InkJump", 3},  {26, "InkSplat", 1}, {31, "HeavySwosh", 2},
    {31, "Twirl", 2},  {36, "InkJump", 1}, {36, "InkSplat", 2}, {44, "Twirl", 2},    {53, "Twirl", 2},
    {56, "Twirl", 2},  {61, "Twirl", 2},   {64, "Twirl", 2},    {66, "Twirl", 2},    {68, "Twirl", 2},
};

template <class Cues>
void playCues(const Cues& cues, const Clip& clip, double x) {
    // A cue sounds whenever the clip is found on its frame, so call this once per frame shown; a
    // clip resting on a cue frame would repeat the sound.
    for (const SoundCue& cue : cues) {
        if (cue.frame == clip.currentFrame()) Sounds::playSound(cue.sound, x, cue.volume, 0);
    }
}

void rumble(double strength) {
    Main::shakeScreen(strength, 0, true);
}

void rumbleLightly() {
    rumble(2 + randomUnit() * 3);
}

void rumbleHard() {
    rumble(8 + randomUnit() * 2);
}

void tintRed(Clip& pod) {
    pod.colorTransform = Main::getTint(1, -0.6, -0.6);
}

// A struck pod is knocked over on its foot, away from the blow, and rocks back upright while it blinks.
constexpr double kPodKnockRadians = 0.22;
// The entries are read from last to first: with 4 ticks left the pod swings to -0.15, against the
// knock, then 0.09, -0.04 and finally upright at 0.
constexpr double kPodRockRadians[] = {0, -0.04, 0.09, -0.15};  // by the blink's ticks still to come

// hitPod() sets RedHurt to 4 and tints the pod. The tint is taken off at 3, put back at 2 and
// taken off at 1, so a finished blink leaves the pod in its own colours.
void blink(Clip& pod) {
    const int ticksLeft = pod.props.integer("RedHurt");
    if (ticksLeft <= 0) return;
    pod.visible = true;
    if (ticksLeft == 2) tintRed(pod);
    if (ticksLeft == 1 || ticksLeft == 3) pod.colorTransform = {};
    pod.rotation = pod.props.integer("knockedTo") * kPodRockRadians[std::min(ticksLeft - 1, 3)];
    pod.props.set("RedHurt", ticksLeft - 1);
}

void knockOver(Clip& pod, double podX, double strikerX) {
    const int away = podX >= strikerX ? 1 : -1;
    pod.props.set("knockedTo", away);
    pod.rotation = away * kPodKnockRadians;
}

}  // namespace

AirshipVoyage::AirshipVoyage(aPlat& deck) : Airship(deck) {
    buildArt();
}

// isLaunched() depends on state, so what launch() and takeOff() changed has to be undone before
// state goes back to Docked.
void AirshipVoyage::restart(bool levelRebuilt) {
    if (isLaunched()) {
        Sounds::clearSuperLoop();
        Sounds::fadeOutMusic(Sounds::getMusic(Main::LoadIt));
        Main::MinY = Main::originalMinY;
        deck_.Status = "Mushy";
    }
    state = Stage::Docked;
    b = c = 0;
    propSpeed = 3;
    if (levelRebuilt) buildArt();
}

void AirshipVoyage::step() {
    rescueFallenHero();
    play(Main::stageRoot->tick);
    turnPropeller();
    if (b < kLiftOff) {
        deck_.MushyEnterFrame();
    } else {
        // In flight the tilt dies away by a tenth per unit of framin, and the first rider is given
        // the deck's vertical speed.
        deck_.rotation -= deck_.rotation * 0.1 * aPlat::framin;
        if (!deck_.CharsOn.empty()) deck_.CharsOn.front()->platUD = deck_.moveUD;
    }
    placeArt();
}

void AirshipVoyage::rescueFallenHero() const {
    Char& hero = mainPlayer();
    if (hero.y <= deck_.y + 250) return;
    hero.hurtChar(10, 5, 0, 0, 20);
    hero.moveTo(deck_.x, deck_.y - 200);
    hero.removeMask();
}

void AirshipVoyage::play(bool tick) {
    switch (state) {
        case Stage::Docked:
            if (!deck_.CharsOn.empty()) state = Stage::Boarding;
            break;
        case Stage::Boarding:
            if (staticInteractObjects::popupText(0, mainPlayer().TalkIsDown())) launch();
            break;
        case Stage::TakeOff: takeOff(tick); break;
        // There is no way out of this stage here: hitPod() ends it when the last pod is destroyed.
        case Stage::Held:
            if (tick) stepPods();
            if (tick) rumbleLightly();
            move();
            break;
        case Stage::PodsBursting:
            if (tick) burstPods();
            move();
            break;
        case Stage::Climbing:
            if (tick) climb();
            move();
            break;
        case Stage::FiguresStretching:
            if (tick) stretchFigures();
            move();
            break;
        case Stage::Spawning: spawnCreatures(); break;
        case Stage::Retreat: retreat(); break;
        case Stage::Vein: waitForStab(tick); break;
        case Stage::Departure: depart(); break;
        case Stage::Gone: break;
    }
}

// The clock starts below zero to give the engine time: at one per tick it takes 60 ticks to the
// first shaking at 20 and 160 to lift-off at 120.
void AirshipVoyage::launch() {
    Sounds::fadeOutMusic("Wind_Cave", 0.02);
    Sounds::playSoundThenLoop("AirshipStart", &deck_);
    b = kEngineStart;
    Main::MinY = kSkyLimit;
    state = Stage::TakeOff;
}

void AirshipVoyage::takeOff(bool tick) {
    if (tick) {
        art_->captSteer();
        ++b;
        // From 3 to 30 takes 54 ticks, so the propeller is at full speed when b is 84, well before
        // lift-off.
        if (b > 30 && propSpeed < 30) propSpeed += 0.5;
    }
    if (b < 20) return;
    if (b < 50) {
        rumble((b - 20) * 0.2);
    } else if (b < kLiftOff) {
        rumble(10);
    } else if (b == kLiftOff) {
        deck_.moveUD = -10;
        deck_.Status = "Fly";
        // Steps past kLiftOff at once. Otherwise a following call without a tick would find the
        // same value and start the lift-off again.
        ++b;
    } else if (b < 200) {
        rumble(8);
        move();
        // The first leap of -10 fades towards a hover until b reaches 200; after that the ship
        // gathers upward speed again until the tentacles come.
        deck_.moveUD -= deck_.moveUD * 0.05 * aPlat::framin;
    } else if (b < kTentacles) {
        rumble(10);
        move();
        deck_.moveUD -= 0.1 * aPlat::framin;
    } else if (b == kTentacles) {
        Sounds::fadeOutMusic("BossMusic", 0.1);
    } else {
        meetTentacles(tick);
    }
}

// The art decides the timing: cue "d" stops the deck and cue "e" opens the fight. On calls without
// a tick the cue is empty and the deck just keeps its speed.
void AirshipVoyage::meetTentacles(bool tick) {
    const std::string_view cue = tick ? art_->tentacleAttack(b) : "";
    if (cue == "d") {
        deck_.moveUD = 0;
    } else if (cue == "e") {
        b = kPodCount;
        staticInteractObjects::moveAllAttackablesY(deck_.y, &deck_);
        state = Stage::Held;
    } else {
        move();
    }
}

bool AirshipVoyage::hitPod(int index) {
    // While spawning, ink(0) and ink(1) are the figures, which must not be knocked about or
    // counted as pods.
    if (state == Stage::Spawning) return false;
    Clip& pod = ink(index);
    if (pod.props.flag("disabled")) return false;

    pod.gotoFrame(pod.currentFrame() + 2);
    pod.props.set("RedHurt", 4);
    tintRed(pod);
    knockOver(pod, deck_.x + pod.x, mainPlayer().x);
    Sounds::playSound("InkExplode", deck_.x + pod.x, 1, 0);
    if (pod.currentFrame() <= kPodLastWholeFrame) return false;

    // A disabled pod is turned away above, so it can add to b only once; stepPods() also takes the
    // flag as its sign to play the bursting frames.
    pod.props.set("disabled", true);
    if (++b == kPodCount + kPods) {
        // gainSpeed() multiplies, and the held deck stands at 0, so it needs this small upward
        // speed to get away at all.
        deck_.moveUD = -1;
        state = Stage::PodsBursting;
    }
    return true;
}

// True once every pod has burst.
bool AirshipVoyage::stepPods() {
    int burst = 0;
    for (int index = 0; index < kPods; ++index) {
        Clip& pod = ink(index);
        if (pod.props.flag("disabled")) pod.nextFrame();
        if (pod.atLastFrame()) ++burst;
        playCues(kPodCues, pod, deck_.x + pod.x);
        blink(pod);
    }
    return burst == kPods;
}

void AirshipVoyage::burstPods() {
    const bool allBurst = stepPods();
    rumbleHard();
    gainSpeed(1.05, 20);
    if (!allBurst) return;
    deck_.moveUD = -1.5;
    b = kCountedOut;
    // The art changes frame before the parts are fetched, because from here on ink0 and ink1 name
    // the two figures instead of pods.
    art_->gotoFrame(3);
    ink(0).gotoFrame(2);
    ink(1).gotoFrame(3);
    state = Stage::Climbing;
}

void AirshipVoyage::climb() {
    rumbleHard();
    gainSpeed(1.05, 20);
    // Counts 201 to 231, which makes 31 ticks of climbing.
    if (++b > kCountedOut + 30) state = Stage::FiguresStretching;
}

void AirshipVoyage::stretchFigures() {
    // The cues go by the frame on show, before stepFigures() moves on; the tests below use the new
    // frame.
    playCues(kFigureCues, ink(0), deck_.x);
    stepFigures();
    for (const int figure : {0, 1}) {
        if (ink(figure).currentFrame() != kFiguresStretched) continue;
        // The negative scale mirrors the second figure's sprite.
        stretches_[figure] = spawnSprite("inkStretch", figure == 0 ? 2 : -2);
    }
    const int frame = ink(0).currentFrame();
    if (frame == kFiguresStopShip) {
        rumble(50);
    } else if (ink(0).currentFrameLabel() == "b") {
        startSpawning();
    }
    if (frame < kFiguresStopShip) {
        gainSpeed(1.05, 20);
        rumbleHard();
    } else {
        deck_.moveUD = 0;
        rumbleLightly();
    }
}

void AirshipVoyage::startSpawning() {
    rumble(40);
    Sounds::playSound("InkSplat", deck_.x, 2, 0);
    Sounds::playSound("InkBoom", deck_.x, 1, 0);
    b = kCountedOut + 30;
    c = kCreatures;

    const auto& points = staticInteractObjects::canAttackArray;
    // Of the first four targets only the one at index 0 stays, and it is moved to the middle of
    // the deck. With two targets index 1 goes; with none the loop does not run.
    for (int index = std::min(countOf(points), kPods) - 1; index > 0; --index) points[index]->queueRemoval();
    if (!points.empty()) points.front()->x = deck_.x;
    staticInteractObjects::moveAllAttackablesY(deck_.y, &deck_);

    spit_ = spawnSprite("inkStretchSpit", 1);
    ink(1).gotoLabel("c");
    state = Stage::Spawning;
}

void AirshipVoyage::spawnCreatures() {
    rumbleLightly();
    Clip& figure = ink(0);
    // A finished spit returns to "b", where the figure waits for gotoLabel("d") below.
    if (figure.currentFrameLabel() == "e") figure.gotoLabel("b");
    if (figure.currentFrame() > 75) figure.nextFrame();
    // Keeps the spit in step with the figure: frame 74 shows its frame 1, frame 80 its frame 7.
    if (figure.currentFrame() > 73) spit_->gotoFrame(figure.currentFrame() - 73);

    // A full deck stops the countdown too, so the wait for the next creature resumes where it was.
    if (countOf(Baddies::BaddieArray) >= kMostCreaturesAtOnce) return;
    if (b > kCountedOut) {
        --b;
    } else if (c > 0) {
        --c;
        spitCreature();
        // A draw of 0.5 gives 215, which is 15 calls of waiting before the next creature.
        b = kCountedOut + 5 + randomUnit() * 20;
        figure.gotoLabel("d");
    } else if (Baddies::BaddieArray.empty()) {
        figure.gotoFrame(figure.frameOfLabel("e") + 1);
        Sounds::fadeOutMusic("Wind_Cave", 0.02);
        spit_->visible = false;
        state = Stage::Retreat;
    }
}

void AirshipVoyage::spitCreature() const {
    const double size = 0.7 + randomUnit() * 0.5;
    const double sideways = 5 - 10 * randomUnit();
    // Up is negative, so this is negated below. Draws of 0.5 give a creature of size 0.95 thrown
    // straight up at 25.
    const double upward = 20 + 10 * randomUnit();
    spawnEnemy({{"ItIs", "Baddie1"},
                {"x", deck_.x},
                {"y", deck_.y - 25},
                {"rotation", 0},
                {"scaleX", 1},
                {"scaleY", size},
                {"onRail", 0},
                {"hatN", 0},
                {"moveRL", sideways},
                {"moveUD", -upward},
                {"autopilot", true},
                {"downTime", 30},
                {"originX", deck_.x},
                {"tether", 400}});
}

void AirshipVoyage::retreat() {
    ink(0).nextFrame();
    if (ink(0).currentFrameLabel() != "f") return;
    make<inkVein>(*make<Placement>(Record{{"ItIs", "inkVein"}, {"x", deck_.x}, {"y", deck_.y - 20}}));
    // The new vein is looked up by name to start it; waitForStab() finds it the same way to hide
    // it.
    if (auto* vein = dynamic_cast<inkVein*>(staticInteractObjects::findByName("inkVein"))) vein->start();
    for (const int figure : {0, 1}) {
        if (stretches_[figure]) stretches_[figure]->visible = false;
        ink(figure).gotoLabel("g");
    }
    state = Stage::Vein;
}

// The hero's own stabbing animation is the clock here: the figures move after its frame 85 and the
// ship leaves after 185.
void AirshipVoyage::waitForStab(bool tick) {
    const Char& hero = mainPlayer();
    if (hero.Status != "PenUpgradeStab") {
        rumble(1);
        return;
    }
    const int stabFrame = hero.charClip->currentFrame();
    if (tick && stabFrame > 85) stepFigures();
    if (stabFrame <= 185) return;

    // Again a starting speed for gainSpeed(), which could do nothing with 0.
    deck_.moveUD = -2;
    b = kCountedOut + 120;
    if (auto* vein = staticInteractObjects::findByName("inkVein")) vein->visible = false;
    Main::saveProgress("freePirateShip", true);
    state = Stage::Departure;
}

void AirshipVoyage::depart() {
    gainSpeed(1.1, 40);
    move();
    // Runs from 320 down to 199, or 121 calls. Gone then does nothing, so the fade is asked for
    // once.
    if (--b >= kCountedOut) return;
    Main::FadeItOut(kOffTheAirship.level, kOffTheAirship.door);
    state = Stage::Gone;
}

void AirshipVoyage::move() {
    deck_.y += deck_.moveUD * aPlat::framin;
}

// Meant for a rising deck, whose moveUD is negative. The limit is tested before the
// multiplication, so the speed can end a little over it: from -1 by 1.05 it settles near -20.6 for
// a limit of 20.
void AirshipVoyage::gainSpeed(double factor, double limit) {
    if (-deck_.moveUD < limit) deck_.moveUD *= factor;
}

void AirshipVoyage::stepFigures() const {
    ink(0).nextFrame();
    ink(1).nextFrame();
}

Clip& AirshipVoyage::ink(int index) const {
    return art_->part("ink" + std::to_string(index));
}

}  // namespace inkstride
