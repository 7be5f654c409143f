/*
 * Gives a deck its airship: an AirshipVoyage when its Property is "Ship", otherwise a ship that
 * hovers at its mooring. The deck is the source of position and rotation, and the clip, captain,
 * propeller and cargo are copied from it, so in each step the deck moves before they are placed.
 * Captain and propeller are separate sprites laid over the hidden parts of the clip, and the
 * captain follows the clip's frames. Mooring builds this art and must come before any step or
 * placement.
 */
#include "physics/airship.h"

#include "audio/sounds.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "gpu/gpu_temporary.h"
#include "gpu/ship_interact.h"
#include "objects/gpu_interact.h"
#include "objects/map_icon.h"
#include "physics/a_plat.h"
#include "physics/airship_voyage.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kMastHeight = 470;

// Hovers over its mooring and carries the way to the world map. A hero who arrives from the map comes down on it.
class ParkedAirship : public Airship {
public:
    explicit ParkedAirship(aPlat& deck) : Airship(deck) {
        // Set before mooring, because the sprites are spawned at the deck's position.
        if (Main::DoorIt != 0) deck_.y = kArrivalY;
        Main::saveProgress("canMapAround", true);
        moor();
        // Starts fast and loses 0.2 per tick in step until it reaches 10, about 100 ticks later.
        // The 3 set by restart is below that and stays.
        propSpeed = 30;
    }

    void restart(bool levelRebuilt) override {
        // A rebuilt level needs new art and a new search for the spout and the icon; otherwise the
        // present ones are kept.
        if (levelRebuilt) moor();
        art_->part("capt").gotoLabel("steer");
        propSpeed = 3;
        passengerLanded_ = false;
    }

    void step() override {  // the deck's Ship2EnterFrame
        // Moves the resting height of both ends 2.5 percent of the way to the hover height per
        // tick, so a gap of 1200 closes by 30 in the first. The deck's spring then follows these
        // points.
        for (double* restY : {&deck_.pointLoriginY, &deck_.pointRoriginY}) {
            *restY += (kHoverY - *restY) * 0.025 * aPlat::framin;
        }
        offerPassage();
        if (Main::stageRoot->tick) art_->captSteer();
        deck_.MushyEnterFrame();
        if (propSpeed > 10) propSpeed -= 0.2 * aPlat::framin;
        turnPropeller();
        Sounds::updateSound(deck_.currentSound, deck_.x, 1, 0);
        // Runs after the deck has moved, so the hero is set down at its new height.
        if (!passengerLanded_) landPassenger();
        placeArt();
        placeCargo();
    }

private:
    static constexpr double kArrivalY = -1700;
    static constexpr double kHoverY = -370;

    void moor() {
        deck_.startLoop();
        buildArt();
        art_->part("capt").gotoLabel("steer");
        // Either search may find nothing, so placeCargo checks both handles.
        spout_ = GpuInteract::findByName("inkSpout");
        mapIcon_ = staticInteractObjects::findByName<MapIcon>("MapIcon");
        if (mapIcon_ && mapIcon_->getDisabled()) mapIcon_->patch();
    }

    void offerPassage() const {
        const Char& hero = mainPlayer();
        // Offered only with the ship within 50 of its hover height and the hero within 250
        // sideways.
        if (Main::DoorLoaded == 0 && std::abs(deck_.pointLoriginY - kHoverY) < 50 && std::abs(hero.x - deck_.x) < 250) {
            staticInteractObjects::popupText(0, hero.TalkIsDown());
        }
    }

    // The arriving hero waits, unseen, until the ship has passed her.
    void landPassenger() {
        Char& hero = mainPlayer();
        // No longer being disabled is the sign that the landing is over, whether this method or
        // something else ended it.
        if (hero.Status != "Disabled") {
            // Stops further calls until restart clears the flag.
            passengerLanded_ = true;
        } else if ((deck_.y < 500 && hero.y > 500) || (deck_.y > -1000 && hero.y < -1000)) {
            hero.setOpacity(1);
            hero.Still = false;
            hero.y = deck_.y - hero.isTall;
            hero.gotoBuffer = "Idle";
            hero.coreSwitchAnim();
        }
    }

    void placeCargo() const {
        if (spout_) {
            spout_->x = deck_.x;
            spout_->y = deck_.y - 15;
        }
        if (mapIcon_) {
            mapIcon_->y = deck_.y - 35;
            mapIcon_->updateCache();
        }
    }

    Handle<GpuInteract> spout_;
    Handle<MapIcon> mapIcon_;
    bool passengerLanded_ = false;
};

}  // namespace

Airship* Airship::create(aPlat& deck) {
    if (deck.Property == "Ship") return make<AirshipVoyage>(deck);
    return make<ParkedAirship>(deck);
}

Airship::Airship(aPlat& deck) : deck_(deck) {}

Airship::~Airship() = default;

Char& Airship::mainPlayer() {
    // at throws when there is no player, so one must exist before the ship takes a step.
    return *Char::CharArray.at(0);
}

// The clip's own captain and propeller stay hidden: sprites stand in for them.
void Airship::buildArt() {
    // Clears the previous set, so mooring again does not leave a second ship behind.
    removeArt();
    art_ = make<shipInteract>();
    art_->part("tentacleIntro").gotoFrame(2);
    art_->part("capt").visible = false;
    art_->part("compellerSkew").visible = false;
    if (Backgrounds* layer = Backgrounds::layerOf(deck_.onRail)) layer->backContainer->addChild(art_);
    setupGpuShip();
    placeArt();
}

void Airship::setupGpuShip() {
    captain_ = spawnSprite("captOnShip", 1);
    // Spawned at 0, 0 because its place is relative to propSkew. Turning inside a parent stretched
    // to 2 by 0.16 makes it look like a flat disc seen from the side.
    propeller_ = GpuTemporary::justGetWithN(GpuTemporary::Spawn("compeller", 0, 0, 0, 1, -1));
    propSkew = make<gpu::Sprite>();
    propSkew->scaleX = 2;
    propSkew->scaleY = 0.16;
    propSkew->addChild(propeller_);
    GpuBackgrounds::addObject(propSkew, 0);
}

GpuTemporary* Airship::spawnSprite(const char* kind, double scale) const {
    return GpuTemporary::justGetWithN(GpuTemporary::Spawn(kind, deck_.x, deck_.y, 0, scale, 0));
}

void Airship::removeArt() {
    // The captain and propSkew are created along with art_, so this one check covers all three.
    if (!art_) return;
    art_->removeFromParent();
    captain_->removeFromParent();
    propSkew->dispose();
}

void Airship::placeArt() {
    art_->moveTo(deck_.x, deck_.y);
    // The clip takes degrees, while the deck and the sprites use radians: 0.1 becomes about 5.7.
    art_->rotation = deck_.rotation / kRadiansPerDegree;
    captain_->x = propSkew->x = deck_.x;
    captain_->y = deck_.y;
    captain_->rotation = deck_.rotation;
    // The hidden captain keeps the current frame, and the visible sprite copies it.
    if (const Clip* captain = art_->child("capt")) captain_->gotoFrame(captain->currentFrame());
    propSkew->y = deck_.y - kMastHeight;
}

void Airship::turnPropeller() {
    propeller_->rotation += propSpeed * kRadiansPerDegree * aPlat::framin;
}

}  // namespace inkstride
