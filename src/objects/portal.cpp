/*
 * Turns a contact into the portal's own frame and stores the result on the hero before clipping
 * her.
 */
#include "objects/portal.h"

#include "physics/frame.h"
#include "player/char.h"

namespace inkstride {

Contact Portal::inOwnFrame(const Contact& contact) const {
    const Frame frame(angle);
    const Framed place = frame.fromWorld(contact.x - centre().x, contact.y - centre().y);
    // A speed has no origin, so the centre is subtracted from the position alone.
    const Framed speed = frame.fromWorld(contact.moveRL, contact.moveUD);
    return {place.along, place.into, speed.along, speed.into};
}

void Portal::swallow(Char& hero, const Contact& inside) {
    hero.ax = inside.x;
    hero.ay = inside.y;
    hero.aRL = inside.moveRL;
    hero.aUD = inside.moveUD;
    hero.angle = angle;
    setChar(&hero);
}

}  // namespace inkstride
