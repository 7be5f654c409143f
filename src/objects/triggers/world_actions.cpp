/*
 * Trigger box actions that change the level around the player: its music, screen shakes, a
 * volcano, a wall that breaks and the fading front of a house. The table at the end ties each name
 * to an optional set-up, which readies the box, and to a handler that runs on every contact. An
 * action that must happen once asks the box's fireOnce, whose flag a set-up may also raise in
 * advance.
 */
#include "audio/sounds.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_effect.h"
#include "objects/story/volcano_effect.h"
#include "objects/triggers/trigger_action.h"
#include "player/char.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// A parameter that the level leaves out is NaN, which does not equal 0 or even itself, so it needs
// its own test. Both cases become 1.
void setUpMusicSwitch(WarpBox& box) {
    if (box.propY == 0 || std::isnan(box.propY)) box.propY = 1;
}

void musicSwitch(WarpBox& box, const Contact&, Char&) {
    Sounds::fadeOutMusic(box.stringVar, box.propX, box.propZ == 1 ? "crossSync" : "crossFade", box.propY);
}

// There is no fireOnce here: each contact asks for the shake again, with a new random angle.
void justRumble(WarpBox& box, const Contact&, Char&) {
    Main::shakeScreen(box.propX, randomUnit() * 6.28, true, true);
}

// Once the progress says that the volcano has blown, the box starts out as triggered. fireOnce
// then fails on the first contact and the scene is not repeated.
void setUpBlowVolcano(WarpBox& box) {
    if (Main::world4Progress.volcanoBlown) box.triggered = true;
}

void blowVolcano(WarpBox& box, const Contact&, Char& hero) {
    if (!box.fireOnce()) return;
    Main::shakeScreen(200, randomUnit() * 6.28, true);
    Sounds::fadeOutMusic("nothing", 0.05);
    Sounds::playSound("InkBoom", box.x, 3, 0);
    Sounds::playSound("VolcanoExplode", box.x, 1, 0);
    hero.maxRL = 5;
    box.target = make<volcanoEffect>(-Main::cameraX * 0.02, -Main::cameraY * 0.02, Main::originalStageX / 400.0,
                                     Main::originalStageY / 250.0, &box);
    Main::stageRoot->addChild(box.target.get());
    Main::saveProgress("volcanoBlown", true);
}

// The cover has to exist before the first contact, because breakWall does nothing while myTunnel
// is null.
void setUpBreakWall(WarpBox& box) {
    box.showProp("wallCover", -35);
}

void crashIntoWall(WarpBox& box, Char& hero) {
    struct Puff {
        double radians, moveRL, moveUD;
    };
    constexpr Puff kPuffs[] = {{-0.78, -10, -10}, {0.78, 10, -10}, {-2.34, 10, -10}, {2.34, -10, 10}};

    Main::shakeScreen(60, 0, true);
    hero.hitPause = 20;
    hero.shakeRL = 10;
    hero.Jumper = -hero.moveUD;
    hero.gotoBuffer = "Hurt";
    hero.rotter = 30;
    hero.wallRot = hero.wallAngle = 0;
    Sounds::playSound("Crash", box.x, 2, box.onRail);
    for (const Puff& puff : kPuffs) {
        GpuEffect::Spawn("smokePuff", hero.x, hero.y, puff.radians, 3, puff.moveRL, puff.moveUD, box.onRail);
    }
    Main::popBetween(&hero, box.myTunnel.get(), 2);
    box.myTunnel->nextFrame();
}

void breakWall(WarpBox& box, const Contact& at, Char& hero) {
    if (!box.myTunnel) return;
    if (box.fireOnce()) {
        crashIntoWall(box, hero);
        return;
    }
    // Contacts come in sub-steps, so the prop moves on only in those with the tick flag set.
    // Otherwise the number of sub-steps would set the speed of the animation.
    if (Main::stageRoot->tick) box.myTunnel->nextFrame();
    if (at.x <= box.x) return;
    hero.disableChar();
    Main::levelStates.secondBox = true;
    Main::FadeItOut("Bonus5", 0);
    box.queueRemoval();
}

// The front of the house is seen only from outside, which is to the right.
void houseFade(WarpBox& box, const Contact& at, Char&) {
    gpu::Node* front = Main::stageRoot->houseFront;
    if (!front) return;
    // At 0.05 a contact, a full fade takes about 20 contacts. A contact exactly at box.x counts as
    // outside.
    if (at.x < box.x) {
        if (front->alpha > 0) front->alpha -= 0.05;
    } else if (front->alpha < 1) {
        front->alpha += 0.05;
    }
}

constexpr TriggerAction kActions[] = {
    {"MusicSwitch", setUpMusicSwitch, musicSwitch},
    {"justRumble", nullptr, justRumble},
    {"blowVolcano", setUpBlowVolcano, blowVolcano},
    {"breakWall", setUpBreakWall, breakWall},
    {"houseFade", nullptr, houseFade},
};

}  // namespace

std::span<const TriggerAction> worldActions() {
    return kActions;
}

}  // namespace inkstride
