/*
 * Plays the mayor's two scenes, the meeting at the gate and the shooting lesson, as one Status
 * that moves on mainly through the hero's touches. The placement's Status picks the scene:
 * Overhead means the gate, any other value the lesson. hitChar and InteractEnterFrame compare
 * statuses by size, so the order of their values matters. If the blob or the boss is still alive
 * he starts hidden and disabled; at the gate, mayorArrive() then has to be called to bring him in.
 */
#include "objects/story/mayor.h"

#include "audio/sounds.h"
#include "enemies/factory.h"
#include "hud/root_hud.h"
#include "objects/placed.h"
#include "objects/story/fade_in_spurt.h"
#include "objects/story/story_tools.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr Spot kGate{3130, 455, 2, 5.3};
constexpr Spot kLessonArea{-760, -1850, 6.2, 3.5};
constexpr double kDropHeight = 400;
constexpr double kDropSpeed = 30;
constexpr double kNearestListener = 20;
constexpr double kFarthestListener = 300;
constexpr int kSplashFrame = 12;
constexpr int kHintBox = 28;

void releaseBigBlob() {
    spawnEnemy({{"ItIs", "Baddie1XL"},
                {"x", 2270},
                {"y", 760},
                {"scaleX", -1},
                {"scaleY", 5},
                {"rotation", 0},
                {"onRail", 0},
                {"tether", 800},
                {"onKilled", "removeGate0"}});
}

void buildLessonGround() {
    buildBlock("Breakable", {0, -1612, 2.362, 2.362}, {{"ID", 2}});
    buildTrigger("cameraShift", kLessonArea, {{"propX", -100}, {"propY", -80}, {"propZ", 30}});
    buildTrigger("MusicSwitch", kLessonArea, {{"propX", 0.075}, {"propY", 0}, {"propZ", 0}, {"stringVar", "Lounge"}});
}

void pointTheWayToTheBoss() {
    buildTrigger("throughShift", {-888, -1950, 11.7, 4.7}, {{"propX", 40}, {"propY", -80}});
    buildTrigger("throughShift", {545, -1950, 11.7, 4.7}, {{"propX", -80}, {"propY", 40}});
    buildTrigger("shoutPopup", {-2050, -1910, 3.26, 2.76},
                 {{"propX", 0}, {"propY", 0}, {"propZ", 0}, {"stringVar", "findSource"}});
}

}  // namespace

Mayor::Mayor(Placement& placement)
    : staticInteractObjects(placedWithBox(placement, "Mayor", "Mayor", 400, 500)), Status(placement.integer("Status")) {
    scaleX = placement.scaleX();
    scaleY = placement.scaleY();
    if (Status == Overhead) {
        waitAtTheGate();
    } else {
        waitAtTheLesson();
    }
}

void Mayor::waitAtTheGate() {
    scaleX = -1;
    const Progress& progress = Main::world4Progress;
    // Once this talk is saved he just stands there and no gate is built. In the other two cases
    // the gate goes up, whether he is ready to greet or still hidden.
    if (progress.talkToMayor0) {
        gotoLabel("a");
        Status = Gone;
        disabled = true;
        return;
    }
    buildGate(kGate);
    if (progress.defeatBigBad1) {
        gotoLabel("a");
        appear();
        Status = Greeting;
    } else {
        disabled = true;
        visible = false;
        releaseBigBlob();
    }
}

void Mayor::waitAtTheLesson() {
    gotoLabel("a");
    if (Main::world4Progress.defeatBoss1) {
        appear();
        // Joined in the lesson alone, so that the shot he asks for can reach hitInk.
        inkCollideArray.emplace_back(this);
        buildLessonGround();
    } else {
        disabled = true;
        visible = false;
        pointTheWayToTheBoss();
    }
}

void Mayor::appear() {
    showOnRail(0);
    joinTicks();
    disabled = false;
    visible = true;
}

void Mayor::setReach(int halfWidth) {
    isWide = halfWidth;
    updateCache();
}

void Mayor::mayorArrive() {
    // The fall starts at the hero's first contact, so the wide box lets it start from a distance.
    // Landing narrows it to 250.
    setReach(600);
    y -= kDropHeight;
    appear();
    scaleY = 1.5;
    gotoFrame(1);
    Sounds::fadeOutMusic("Lounge");
}

bool Mayor::InteractEnterFrame() {
    if (Status == Dropping) {
        y += kDropSpeed;
        // From 400 above at 30 a tick, the 14th tick would overshoot by 20, so y is set back to
        // anchorY.
        if (y > anchorY) {
            y = anchorY;
            scaleY = 1;
            Status = Greeting;
            setReach(250);
        }
    } else if (Status > Dropping) {
        nextFrame();
        if (currentFrameLabel() == "b") gotoLabel("a");
    }
    return false;
}

bool Mayor::hitInk(GpuInteract&) {
    gotoFrame(kSplashFrame);
    return false;
}

void Mayor::hitChar(const Contact& contact, Char& hero) {
    if (disabled) return;
    if (Status < OfferingALesson) {
        meetAtTheGate(contact, hero);
    } else {
        teach(contact, hero);
    }
}

void Mayor::meetAtTheGate(const Contact& contact, Char& hero) {
    const bool showsOff = hero.Status == "PenShowOff";
    switch (Status) {
        case Overhead: Status = Dropping; break;
        case Greeting:
            // His scaleX is -1 at the gate, so the product is positive for a hero on his left, the
            // side he faces.
            if ((contact.x - x) * scaleX > 0 && popupText(0, hero.TalkIsDown())) Status = AskingForThePen;
            break;
        case AskingForThePen:
            // The pose is asked for on each contact until the hero, who must be on the ground,
            // takes it up. AdmiringThePen then waits for it to end.
            if (hero.onGround && !showsOff) hero.gotoBuffer = "PenShowOff";
            if (showsOff) Status = AdmiringThePen;
            break;
        case AdmiringThePen:
            if (!showsOff) Status = OpeningTheGate;
            break;
        // Nothing leads out of this status, so further contacts keep offering the second bubble.
        case OpeningTheGate: popupText(1, hero.TalkIsDown()); break;
        default: break;
    }
}

void Mayor::teach(const Contact& contact, Char& hero) {
    // A hero 100 to the right listens; one 10 to the right, or on the left, does not.
    const bool listening = contact.x > x + kNearestListener && contact.x - x < kFarthestListener;
    switch (Status) {
        case OfferingALesson:
            if (listening && popupText(0, hero.TalkIsDown())) {
                retuneBox(kHintBox, 2, 600);
                Status = AwaitingTheButton;
            }
            break;
        case AwaitingTheButton: awaitTheButton(listening, hero); break;
        case AwaitingTheShot: awaitTheShot(hero); break;
        case Splashed:
            // Passing true stands in for the talk button, so this bubble needs no press.
            if (popupText(0, true)) Status = SayingGoodbye;
            break;
        case SayingGoodbye: popupText(0, hero.TalkIsDown()); break;
        default: break;
    }
}

void Mayor::awaitTheButton(bool listening, Char& hero) {
    // shotHud remembers whether the button is out, so it is given or taken just when the hero
    // comes into or leaves listening range.
    if (listening && !shotHud) rootHUD::HUD->giveShoot();
    if (!listening && shotHud) rootHUD::HUD->takeShoot();
    shotHud = listening;
    if (listening && popupText(0, hero.SpecialIsDown() || rootHUD::HUD->checkSpecialLite())) {
        // The ink is filled up first, because the next status makes the hero shoot.
        hero.inkReserve = hero.inkMax;
        Status = AwaitingTheShot;
    }
}

void Mayor::awaitTheShot(Char& hero) {
    if (hero.Status != "Shoot") {
        // With the mayor at 0, a hero at 100 whose scaleX is 1 gives -100 and is turned to face
        // him.
        if ((x - hero.x) * hero.scaleX < 0) hero.turnAround();
        hero.gotoBuffer = "Shoot";
        return;
    }
    Char::giveShoot();
    popupText(0, false);
    // The sign read hasShoot when it was built, before the shot was given, so it has to be
    // switched on by hand.
    if (auto* sign = findByName<fadeInSpurt>("fadeInSpurt")) sign->disabled = false;
    Status = Splashed;
}

}  // namespace inkstride
