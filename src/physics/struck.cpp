// How a body answers a player: as a ball that is run into, jumped on or kicked, and as the target of an attack.

#include <algorithm>
#include <cmath>

#include "audio/sounds.h"
#include "physics/collision.h"
#include "physics/frame.h"
#include "player/char.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// Works out the new motion of a body that a player touches or strikes. For a ball, one short-lived
// contact object measures the offset in the frame of the player's surface, picks a response from
// the player's stance and speed, and writes new velocities straight into both bodies. Its answer
// says whether the touch was a hit, must wait or came to nothing, with the damage left in
// hurtPower. For an attack, the power becomes a launch speed, and the body is either shoved along
// the ground or thrown.
constexpr std::string_view kHit = "Hit";
constexpr std::string_view kWait = "Wait";
constexpr std::string_view kNothing = "nothing";

constexpr double kRunningSpeed = 5;
constexpr int kUprightHeight = 20;  // a shorter player is ducking, sliding or rolling
constexpr double kOverhead = -20;   // a ball this far above the player's centre is on her head

void shake(double strength) {
    Main::shakeScreen(strength, 0, true);
}

// One touch between a player and a ball.
class BallContact {
public:
    BallContact(collision& ball, Char& player, Point position, Point velocity)
        : ball_(ball), player_(player), position_(position), velocity_(velocity), surface_(player.wallAngle) {
        // Measured from the position passed in, not from the player's own fields. In the surface
        // frame a negative into lies above the surface and a positive one below the player's
        // centre.
        ball.distRL = ball.x - position.x;
        ball.distUD = ball.y - position.y;
        offset_ = surface_.fromWorld(ball.distRL, ball.distUD);
    }

    std::string_view resolve() {
        if (std::abs(offset_.into) > ball_.isTall + player_.isTall) return kNothing;
        // Must precede the header test, which would also accept a rising player. Here the ball
        // lies below her centre and she is hardly moving sideways.
        if (player_.Jumper > 0 && offset_.into > 0 && speed() < kRunningSpeed) {
            return strike(isBeside(30), &BallContact::pop);
        }
        if (player_.Status == "Jump" || player_.Jumper > 0) return strike(isBeside(5), &BallContact::header);
        if (player_.isTall < kUprightHeight) {
            // A fast low player needs no sideways check; the height test above is the only limit.
            if (speed() > kRunningSpeed) return strike(true, &BallContact::slideUnder);
            return strike(distanceFromFeet() <= crouchReach(), &BallContact::bounceOffCrouch);
        }
        // With no extra margin, a ball at -19 meets her side and one at -20 or higher up meets her
        // head.
        return strike(isBeside(0), offset_.into > kOverhead ? &BallContact::meetSide : &BallContact::meetHead);
    }

private:
    // Reach is tested before the record of recent hits, so a ball out of reach reports nothing
    // even while that player is marked, and a marked player in reach gets a wait without any
    // change to the ball.
    std::string_view strike(bool inReach, std::string_view (BallContact::*response)()) {
        if (!inReach) return kNothing;
        return ball_.justHitChars.at(player_.ID) ? kWait : (this->*response)();
    }

    double speed() const { return std::abs(velocity_.x); }
    bool isBeside(int margin) const { return std::abs(offset_.along) < ball_.isWide + player_.isWide + margin; }
    double crouchReach() const { return 2 * player_.isTall + ball_.isTall; }
    Point fromFeet() const { return {ball_.x - player_.x, ball_.y - (player_.y + player_.isTall)}; }
    double distanceFromFeet() const { return collision::getSpeed(fromFeet().x, fromFeet().y); }

    // The angle of a surface at the player's feet on which the ball would be resting.
    double angleFromFeet() const { return std::atan2(fromFeet().x, -fromFeet().y); }

    // Negative distance because positive into points down into the surface. The ball ends on the
    // ray from the feet at the given angle.
    void placeFromFeet(double radians, double distance) {
        const Point place = Frame(radians).toWorld(0, -distance);
        ball_.x = player_.x + place.x;
        ball_.y = player_.y + player_.isTall + place.y;
    }

    // Takes speeds along and into the frame's surface, so a negative into throws the ball off it.
    void launch(const Frame& frame, double along, double into) {
        const Point velocity = frame.toWorld(along, into);
        ball_.moveRL = velocity.x;
        ball_.moveUD = velocity.y;
    }

    void kickAway(double along, double lift) {
        // Only a quarter of her tilt is used, so a slope bends the kick slightly. The spin on the
        // next line needs the velocity set here.
        launch(Frame(player_.rotation * 0.25 * quickRadian), along, -lift);
        ball_.rotter = 3 * ball_.moveRL;
    }

    void freezeBoth(unsigned ticks) { ball_.hitPause = player_.hitPause = ticks; }

    std::string_view hit(double damage) {
        ball_.hurtPower = damage;
        return kHit;
    }

    // A standing jump scoops up a ball that lies at the feet.
    std::string_view pop() {
        // Thrown 6 sideways, away from her, and up at one and a half times her jump: Jumper 12
        // gives 18.
        launch(surface_, 6 * sign(offset_.along), -1.5 * player_.Jumper);
        // Moves the ball a full velocity at once, so it starts clear of her feet.
        ball_.x += ball_.moveRL;
        ball_.y += ball_.moveUD;
        ball_.rotter = std::abs(ball_.moveUD) * sign(ball_.moveRL);
        ball_.spring = 5;
        freezeBoth(2);
        shake(4);
        return hit(40);
    }

    std::string_view header() {
        // Her real vertical speed, with the jump counted as upward motion.
        const double rise = velocity_.y - player_.Jumper;
        shake(2 + std::abs(ball_.moveUD - velocity_.y - player_.Jumper) * 0.1);
        ball_.moveRL = (ball_.x - position_.x) / 10 + velocity_.x;
        // A ball falling at 10 onto a rise of -10 gives a rebound of -14, and the next line makes
        // that -19. The absolute value and the added 3 send the ball up at 3 or more whatever the
        // input.
        const double rebound = -0.2 * (ball_.moveUD - rise) + rise;
        ball_.moveUD = -(std::abs(rebound - 2) + 3);
        ball_.FloatUp = player_.FloatUp;
        ball_.rotter = std::abs(ball_.moveUD - player_.Jumper) * 3 * sign(ball_.moveRL);
        ball_.spring = -5;
        ball_.shakeRL = 10;
        ball_.moveRL += 10 * player_.wantRL;
        // The header costs the player some of her own rise.
        if (player_.moveUD < 0) player_.moveUD += 5;
        if (player_.Jumper > 0) player_.Jumper -= 5;
        ball_.addToFollow(30, position_.x, position_.y);
        return hit(40);
    }

    std::string_view slideUnder() {
        ball_.fakeRL = 0;
        // Lifts harder the faster she slides: speed 10 gives -25, straight off the surface the
        // ball lies on, with no motion along it.
        ball_.tempUD = -(20 + speed() * 0.5);
        shake(-ball_.tempUD / 5);
        launch(Frame(ball_.wallAngle), 0, ball_.tempUD);
        ball_.rotter = ball_.tempUD * player_.scaleX * 3;
        ball_.downTime = 3;
        return hit(20);
    }

    std::string_view bounceOffCrouch() {
        const double radians = angleFromFeet();
        // The deeper the overlap, the farther out the ball is put: with a reach of 50, a distance
        // of 50 stays 50, and 30 becomes 60. The angle is taken beforehand so that the move keeps
        // it.
        placeFromFeet(radians, 1.5 * crouchReach() - 0.5 * distanceFromFeet());
        // A fifth of the angle keeps the bounce mostly upward even when the ball touches her far
        // to one side.
        const Frame back(0.2 * radians);
        const Framed incoming = back.fromWorld(ball_.moveRL, ball_.moveUD);
        shake(incoming.into / 5);
        ball_.fakeRL = ball_.tempRL = incoming.along * 0.5;
        // The rebound stays between 10 and 15: an incoming 30 would give 24 and is cut to 15,
        // while a ball already rising still leaves at 10.
        ball_.tempUD = std::clamp(incoming.into * -0.8, -15.0, -10.0);
        launch(back, ball_.tempRL, ball_.tempUD);
        ball_.rotter = ball_.tempUD * player_.scaleX * 3;
        ball_.downTime = 2;
        return hit(20);
    }

    std::string_view meetSide() {
        const double ballSpeed = std::abs(ball_.moveRL);
        // The ball must be the faster of the two, above running speed and closing in on her.
        if (ball_.canBowlOver && ballSpeed > speed() && ballSpeed > kRunningSpeed && offset_.along * ball_.moveRL < 0) {
            // A player who is already down is not struck again, but the ball still settles against
            // the terrain.
            if (player_.downTime == 0) bowlOver();
            return settle();
        }
        if (player_.Status == "Kick") return kickAgain();
        // She must be pushing the way she moves, at running speed, with the ball ahead of her;
        // otherwise the touch is a mere push.
        const bool runsIn = player_.wantRL * velocity_.x > 0 && std::abs(player_.fakeRL) > kRunningSpeed &&
                            offset_.along * player_.wantRL > 0;
        if (runsIn && player_.Status != "Pencil" && player_.Status != "PencilAir") return runningKick();
        return push();
    }

    void bowlOver() {
        const double force = 10 + std::abs(ball_.moveRL);
        // Worked out before the ball may be turned round below, since it needs the incoming
        // direction.
        const Point knock =
            Frame(player_.wallRot * quickRadian).toWorld(ball_.moveRL * 0.5, -player_.smashKnockback(force));
        player_.downTime = 30;
        player_.rotter = -1.5 * ball_.moveRL;
        player_.damageChar(force);
        Sounds::playSound("BadStomp", ball_.x, std::abs(ball_.fakeRL) * 0.1, ball_.onRail);
        player_.hurtChar(0, 20, 1, knock.x, -knock.y, true, false, false);
        // A slower ball hops and bounces back; a faster one rolls on through.
        if (std::abs(ball_.fakeRL) < 15) {
            ball_.moveUD -= 5;
            ball_.moveRL = -ball_.moveRL;
        }
    }

    std::string_view kickAgain() {
        // At speed 8 the lift is 20 and the screen shakes by 2.
        const double lift = 12 + speed();
        kickAway(1.5 * velocity_.x, lift);
        ball_.shakeRL = lift;
        shake(lift / 10);
        player_.moveUD = -10;
        player_.FloatUp = 2;
        // Restarts the kick from its first frame, then places the head to suit it.
        player_.charClip->gotoFrame(1);
        player_.placeHead(*player_.charClip);
        freezeBoth(2);
        return hit(20);
    }

    std::string_view runningKick() {
        const double lift = 18 + speed() * 0.5;
        kickAway(2 * velocity_.x, lift);
        ball_.spring = lift * 0.25;
        // The kick costs her a quarter of her running speed.
        player_.fakeRL *= 0.75;
        player_.moveRL *= 0.75;
        player_.Jumper = 12;
        player_.FloatUp = 2;
        player_.gotoBuffer = "Kick";
        shake(12 * player_.scaleX);
        ball_.shakeRL = 20 * player_.scaleX;
        freezeBoth(1);
        return hit(30);
    }

    std::string_view push() {
        const Frame stance(player_.rotation * quickRadian);
        ball_.fakeRL = stance.fromWorld(ball_.moveRL, ball_.moveUD).along;
        // The ball is already drawing away from her, so it needs no push.
        if ((ball_.fakeRL - velocity_.x) * offset_.along > 0) return kNothing;

        // A resting ball met at speed 4 gives a closing speed of -5, and fakeRL becomes 2.5 + 5 =
        // 7.5, faster than the player, so the two separate.
        const double closing = ball_.fakeRL - 1.25 * velocity_.x;
        shake(0.2 * closing);
        Sounds::playSound("BadStomp", ball_.x, std::abs(closing) * 0.03, ball_.onRail);
        ball_.fakeRL = -0.5 * closing + 1.25 * velocity_.x;
        ball_.downTime = 5;
        launch(stance, ball_.fakeRL, 0);
        // A push does no damage, so any power left from an earlier hit is cleared.
        ball_.hurtPower = 0;
        return settle();
    }

    std::string_view meetHead() {
        const double radians = angleFromFeet();
        // Lifts the ball clear of her head but does not pull a higher one down: heights of 30 and
        // 15 give at least 72 from the feet.
        placeFromFeet(radians, std::max(distanceFromFeet(), 1.6 * (player_.isTall + ball_.isTall)));
        shake(2 + std::abs(ball_.moveUD - velocity_.y) * 0.1);
        if (speed() < kRunningSpeed) return bounceOffHead(Frame(radians));

        ball_.moveRL = 1.5 * player_.moveRL;
        ball_.moveUD = std::min(-0.8 * (ball_.moveUD - velocity_.y) + velocity_.y, -10.0);
        ball_.rotter = 3 * ball_.moveRL;
        ball_.downTime = 2;
        return hit(20);
    }

    std::string_view bounceOffHead(const Frame& head) {
        const Framed incoming = head.fromWorld(ball_.moveRL, ball_.moveUD);
        const double headSpeed = head.fromWorld(velocity_.x, velocity_.y).into;
        // Reflects the speed relative to the head and keeps 80 percent: 15 onto a still head gives
        // -12. A head that is itself dropping can leave the result positive, and then the ball is
        // not launched.
        ball_.tempUD = -0.8 * (incoming.into - headSpeed) + headSpeed;
        ball_.downTime = 10;
        if (ball_.tempUD >= 0) {
            ball_.spring = 0.2 * speed();
            ball_.moveRL += 10 * player_.wantRL + player_.moveRL;
            ball_.rotter = 3 * ball_.moveRL;
            return settle();
        }
        launch(head, incoming.along, ball_.tempUD);
        // Applied after the launch, so that a tilted frame cannot leave the ball with less than 10
        // of upward speed.
        ball_.moveUD = std::min(ball_.moveUD, -10.0);
        ball_.rotter = ball_.tempUD * player_.scaleX * 3;
        ball_.moveRL += 0.5 * player_.moveRL + 7 * player_.wantRL;
        freezeBoth(1);
        return hit(20);
    }

    // A ball that was only shoved meets the terrain at once, and one pinned to a wall stops the player.
    std::string_view settle() {
        ball_.CheckBallWalls();
        // The platform test refuses a surface that lies behind groundCompY, so the value from an
        // earlier test must go first.
        ball_.groundCompY = collision::kNoGroundYet;
        ball_.CheckAllAutos(false);
        ball_.CheckGroundAir();
        ball_.CheckGroundPlatforms(false);

        // Measured again because the tests above may have moved the ball.
        offset_ = surface_.fromWorld(ball_.x - player_.x, ball_.y - player_.y);
        if (ball_.onWall != 0 && isBeside(0)) {
            // Puts her on the side of the ball away from the wall, exactly touching, before both
            // are stopped.
            const Point place = surface_.toWorld((player_.isWide + ball_.isWide) * -ball_.onWall, offset_.into);
            player_.x = ball_.x + place.x;
            player_.y = ball_.y + place.y;
            player_.fakeRL = player_.moveRL = ball_.moveRL = ball_.fakeRL = 0;
        }
        return kNothing;
    }

    collision& ball_;
    Char& player_;
    Point position_;  // the player's, as given
    Point velocity_;
    Frame surface_;  // what the player stands on
    Framed offset_;  // of the ball from the player
};

constexpr double kLightAttack = 20;
constexpr double kMediumAttack = 25;
constexpr double kMinDeadSpin = 80;

double launchSpeed(const collision& body, std::string_view attackName, double power) {
    const bool alive = body.health > 0;
    // A living body that is not jumping is lifted half as much again: power 20 gives 36 instead of
    // 24.
    if (attackName == "SwipeUp") return 1.2 * power * (alive && body.Status != "Jump" ? 1.5 : 1);
    // A light blow of 10 moves a living body at 6 and a dead one at 10. From 20 up to 25 the power
    // is raised by a fifth, so 24 gives 28.8 while 25 stays 25.
    if (power < kLightAttack) return alive ? 0.6 * power : power;
    return power < kMediumAttack ? 1.2 * power : power;
}

// Needs tempUD from the current launch. The motion along the surface is kept, and the part into it
// is replaced by a lift of 15.
void glanceOffGround(collision& body) {
    const Frame surface(body.wallAngle);
    body.fakeRL = surface.fromWorld(body.moveRL, body.tempUD).along;
    body.fakeUD = -15;
    const Point velocity = surface.toWorld(body.fakeRL, body.fakeUD);
    body.moveRL = velocity.x;
    body.moveUD = velocity.y;
}

}  // namespace

// The striker is dereferenced at once and must not be null.
std::string_view collision::standardBeABall(double px, double py, double rl, double ud, Char* striker) {
    return BallContact(*this, *striker, {px, py}, {rl, ud}).resolve();
}

double collision::getAttackedShared(double attackerX, double /*attackerY*/, double radians, collision* attacker,
                                    std::string_view attackName, double attackPower) {
    shakeRL = smashKnockback(attackPower) * 0.5 + 10;
    if (attackName == "PokeDown") attacker->hitPause = 2;
    downTime = 4;

    // A weak blow to a living body on the ground only slides it away from the attacker, without
    // lift or spin, and tempUD keeps its earlier value.
    if (attackPower < launchThresh && health > 0 && Status != "Fly" && onGround) {
        fakeRL = moveRL = attackPower * sign(x - attackerX);
        fakeUD = moveUD = 0;
        return -tempUD;
    }

    rotter = attackPower * attacker->scaleX * 3;
    // Keeps the direction but makes a dead body tumble visibly: a spin of 60 becomes 80.
    if (health <= 0 && std::abs(rotter) < kMinDeadSpin) rotter = kMinDeadSpin * sign(rotter);
    const double speed = smashKnockback(launchSpeed(*this, attackName, attackPower), attackPower);
    tempUD = -speed;
    fakeRL = moveRL = rotXRand(speed, radians);
    fakeUD = moveUD = rotYRand(speed, radians);
    if (onGround && moveUD > 0) glanceOffGround(*this);
    // Added last, because glanceOffGround rewrites moveRL. Only light blows carry the attacker's
    // own motion along.
    if (attackPower < kLightAttack) moveRL += 0.8 * attacker->moveRL;
    return speed;
}

}  // namespace inkstride
