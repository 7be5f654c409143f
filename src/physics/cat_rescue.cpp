#include "physics/cat_rescue.h"

#include <cmath>

#include "audio/sounds.h"
#include "objects/story/just_a_loop.h"
#include "objects/story/space_tear.h"
#include "objects/warp_box.h"
#include "physics/a_plat.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kTearLength = 200;
constexpr double kOutOfReach = 2000;  // the platform gets out of the falling hero's way by this much
// Compared with the platform's height after its leap in handOver(), so it lies kOutOfReach above
// where the cat is seen.
constexpr double kCatchY = -1100;
constexpr double kCatAboveHero = 72;

Char& mainPlayer() {
    return *Char::CharArray.at(0);
}

// Only the pose that holds the cat has these labels: a main player who was knocked out of it is left as she is.
void poseHolding(std::string_view label) {
    Clip& clip = *mainPlayer().charClip;
    if (clip.frameOfLabel(label) > 0) clip.gotoLabel(label);
}

// With several tears in the level the last one listed is taken; with none the result is null,
// which callers test for.
spaceTear* findTear() {
    spaceTear* last = nullptr;
    for (staticInteractObjects* object : staticInteractObjects::InteractEnterFrameArray) {
        if (auto* tear = dynamic_cast<spaceTear*>(object)) last = tear;
    }
    return last;
}

// The cat's owner stops stamping her foot, and either holds the cat or has left.
void calmOwner(bool holdsCat) {
    staticInteractObjects* stamping = justALoop::findByWhich("cutieStomp");
    if (!stamping) return;
    if (holdsCat) {
        auto* holding = make<justALoop>("cutieHoldCat");
        holding->loopRand = 60;
        holding->moveTo(stamping->x, stamping->y);
        holding->showOnRail(0);
    }
    stamping->queueRemoval();
}

// The boxes are shifted by a relative 2000, so a second run on the same level would move them
// again; sceneCleared_ prevents that. The owner is given the cat only while the pen has not been
// gained.
void clearScene() {
    WarpBox* first = WarpBox::findBox(0);
    if (Char::hasPen) {
        for (WarpBox* box : {first, WarpBox::findBox(1)}) {
            if (!box) continue;
            box->y += 2000;
            box->updateCache();
        }
        if (first) first->changeProperties("nothing", 1);
    } else if (first) {
        first->x = -2500;
        first->updateCache();
    }
    calmOwner(!Char::hasPen);
}

}  // namespace

CatRescue::CatRescue(aPlat& platform) : platform_(platform) {
    setupCatFall();
}

void CatRescue::restart(bool levelRebuilt) {
    stage_ = Stage::Grabbed;
    // A level that was not rebuilt still has its boxes and owner as clearScene() left them.
    if (levelRebuilt) sceneCleared_ = false;
    setupCatFall();
}

void CatRescue::setupCatFall() {
    // Looked up on every restart, since a rebuilt level has a new tear.
    tear_ = findTear();
    if (!Main::world4Progress.catIsDown) return;
    cat().visible = false;
    if (tear_) tear_->playing = true;
    // Relative to the platform's starting place, which is why restart() must come after the
    // platform has been put back.
    platform_.y -= 1000;
    if (!sceneCleared_) clearScene();
    sceneCleared_ = true;
}

void CatRescue::step() {
    if (platform_.Wait) begin();
    play();
    platform_.y += platform_.moveUD * aPlat::framin;
    placeCat();
}

void CatRescue::begin() {
    // Cleared at once, so that the grab is started only once.
    platform_.Wait = false;
    platform_.moveUD = 15;
    Main::shakeScreen(10, 0, true);
    if (tear_) tear_->playing = true;
    Sounds::playSoundSimple("CatTear");
    Main::switchScroll("hangOnCatScroll");
    hangingHero().zOffset = 30;
}

void CatRescue::play() {
    const double framin = aPlat::framin;
    double& speed = platform_.moveUD;
    switch (stage_) {
        case Stage::Grabbed:
            speed -= speed * 0.2 * framin;
            // The first pull of 15 fades to just under 0.1, but not to zero: the next stage
            // multiplies what is left, and zero would never grow.
            if (speed < 0.1) stage_ = Stage::Tearing;
            break;
        case Stage::Tearing:
            // The power keeps the growth independent of the frame's length: two half frames
            // multiply the speed as much as one whole frame.
            if (speed < 8) speed *= std::pow(1.05, framin);
            if (platform_.y > platform_.wallY + kTearLength) stage_ = Stage::LettingGo;
            break;
        case Stage::LettingGo: handOver(); break;
        case Stage::Stalling:
            speed -= speed * 0.4 * framin;
            if (speed >= 0.1) break;
            cat().gotoFrame(2);
            stage_ = Stage::Dropping;
            break;
        case Stage::Dropping:
            if (speed < 15) speed += framin;
            // Looks ahead to where this frame's move would end, so the cat is stopped at kCatchY
            // instead of passing it.
            if (platform_.y + speed * framin > kCatchY) catchCat();
            break;
        case Stage::Holding:
            if (mainPlayer().wantRL != 0 || mainPlayer().JumpIsDown()) tossCat();
            break;
        case Stage::Tossed: fly(); break;
        case Stage::Over: break;
    }
}

void CatRescue::handOver() {
    // The hero has to be found before removeMyOns(), because hangingHero() searches the platform's
    // riders.
    Char& hero = hangingHero();
    hero.platUD = 0;
    hero.moveUD = 3;
    hero.platSide(platform_.ID) = 1;
    hero.changeFrame("FallCat");
    hero.Status = "FallCat";
    hero.face(-1);
    hero.FallCatSetupFrame();
    hero.CharEnterFrame = &Char::FallCatEnterFrame;
    hero.rotter = -6 * hero.scaleX;
    platform_.removeMyOns();
    platform_.y -= kOutOfReach;
    platform_.visible = false;
    stage_ = Stage::Stalling;
}

void CatRescue::catchCat() {
    platform_.y = kCatchY;
    platform_.moveUD = 0;
    cat().gotoLabel("caught");
    poseHolding("c");
    Sounds::playSoundSimple("HangLand_0");
    stage_ = Stage::Holding;
}

void CatRescue::tossCat() {
    poseHolding("d");
    // The throw starts at -15 and fly() adds 0.5 per unit of framin, so the cat rises for 30 units
    // and is hidden as it would begin to fall.
    platform_.moveUD = -15;
    cat().gotoLabel("toss");
    cat().x += 10;
    Sounds::playSoundSimple("JustCat");
    calmOwner(true);
    Main::saveProgress("catIsDown", true);
    stage_ = Stage::Tossed;
}

void CatRescue::fly() {
    platform_.moveUD += 0.5 * aPlat::framin;
    cat().x += 10 * aPlat::framin;
    cat().rotation += 20 * aPlat::framin;
    if (platform_.moveUD <= 0) return;
    cat().visible = false;
    platform_.moveRL = platform_.moveUD = 0;
    stage_ = Stage::Over;
}

void CatRescue::placeCat() {
    double drop = platform_.y - platform_.wallY - kCatAboveHero;
    // At 200 below wallY the cat is at 128. After the leap the platform is at -1800, and adding
    // 2000 gives 128 again, so the cat does not jump. The throw starts it 30 higher.
    if (stage_ > Stage::LettingGo) drop += stage_ == Stage::Tossed ? kOutOfReach - 30 : kOutOfReach;
    cat().y = drop;
}

// The scene goes on with the main player if nobody is holding on.
Char& CatRescue::hangingHero() const {
    // Riders that are not heroes are passed over, and the first hero found is the one who hangs.
    for (collision* rider : platform_.CharsOn) {
        if (auto* hero = dynamic_cast<Char*>(rider)) return *hero;
    }
    return mainPlayer();
}

// A level without a tear gets a stand-in that nothing shows.
Clip& CatRescue::cat() const {
    return tear_ ? tear_->part("cat") : *make<Clip>();
}

}  // namespace inkstride
