// Every ordinary enemy is beaten, with the player's keys, in each way that works on it.
#include "enemies/arena.h"

namespace inkstride {
namespace {

// PrintTo uses these values as indexes into its table of names, so both must keep the same order.
enum class Way { Stomp, Slide, Pencil, Shot, Zip };

struct Duel {
    std::string kind;
    double y;
    Way way;
};

// Pairs each kind with the ways that work on it. The five stompable kinds meet all five ways and
// the four inky ones all but stomp and slide, which makes 25 + 12 = 37 duels.
std::vector<Duel> allDuels() {
    const std::pair<std::string, double> kStompable[] = {
        {"Spider", -15}, {"Ninja", -15}, {"Mouse", -20}, {"Bat", -30}, {"Bird", -215}};
    const std::pair<std::string, double> kInky[] = {
        {"Baddie1", -20}, {"InkFly", -30}, {"InkFloat", -40}, {"InkBall", -21}};
    std::vector<Duel> duels;
    for (const Way way : {Way::Stomp, Way::Slide, Way::Pencil, Way::Shot, Way::Zip}) {
        for (const auto& [kind, y] : kStompable) duels.push_back({kind, y, way});
        if (way == Way::Stomp || way == Way::Slide) continue;
        for (const auto& [kind, y] : kInky) duels.push_back({kind, y, way});
    }
    return duels;
}

class Duels : public Arena, public testing::WithParamInterface<Duel> {
protected:
    static void hold(std::string_view key, bool held) { held ? down(key) : up(key); }

    // One frame of a player who knows only this way of fighting.
    static void fight(const Baddies& enemy, Way way, int frame) {
        const double ahead = enemy.x - hero().x;
        const double distance = std::abs(ahead);
        // The product is positive when she looks towards the enemy, and zero when she stands
        // exactly on it, which counts as not facing.
        const bool facingIt = ahead * hero().scaleX > 0;
        // Six frames down, six up, so that a key is pressed anew every 12 frames and not held as
        // one long press.
        const bool tapping = frame % 12 < 6;
        const double wantedRange = way == Way::Shot || way == Way::Zip ? 250 : way == Way::Pencil ? 60 : 0;
        // A stomp aims four ticks ahead by the difference in speed. With the enemy standing 20
        // ahead and her running at 10, steer is 20 - 40 = -20, so she already brakes to come down
        // on it.
        const double steer = way == Way::Stomp ? ahead + 4 * (enemy.moveRL - hero().moveRL) : ahead;
        // Within range she still steers when she looks the wrong way, because that is how she
        // turns round.
        const bool closing = distance > wantedRange || !facingIt;
        hold("Right", closing && steer > 0);
        hold("Left", closing && steer < 0);

        const bool aboveReach = enemy.y < hero().y - 70 && distance < 300;
        const bool jumping = way == Way::Stomp ? distance < 200 : way != Way::Slide && aboveReach;
        // In the air the key stays down. On the ground it is tapped, so that a landing is followed
        // by a release and a new jump.
        hold("S", jumping && (!hero().onGround || tapping));
        // Waits until she moves faster than 6, as this player goes into a slide from a run.
        hold("Down", way == Way::Slide && distance < 150 && facingIt && std::abs(hero().moveRL) > 6);
        hold("A", way == Way::Pencil && distance < 130 && tapping);
        hold("D", way == Way::Shot && facingIt && distance < 400);
        hold("Left Shift", way == Way::Zip && facingIt && distance < 300 && tapping);
        frames(1);
    }
};

TEST_P(Duels, TheHeroWins) {
    const auto& [kind, y, way] = GetParam();
    hero().x = 1500;
    ticks(60);
    const Ref<Baddies> enemy = put(kind, 1880, y, {{"scaleX", -1}});
    // The cap of 9000 frames ends a duel that cannot be won, and the check of health below then
    // fails.
    for (int frame = 0; frame < 9000 && enemy->health > 0; ++frame) {
        // The duel is about the enemy's weaknesses, not about how well this player dodges.
        hero().health = 100;
        hero().inkReserve = 100;
        fight(*enemy, way, frame);
    }
    ASSERT_EQ(enemy->health, 0);

    // The last frame of the fight may leave keys down, so all that it uses are released before the
    // enemy's end is awaited.
    for (const char* key : {"Right", "Left", "S", "Down", "A", "D", "Left Shift"}) up(key);
    // A beaten InkFloat is not removed but goes into its "return" state.
    const bool floatsBack = kind == "InkFloat";
    EXPECT_TRUE(until([&] { return floatsBack ? enemy->Status == "return" : !exists(enemy); }));
}

// GoogleTest finds this by the argument's type and shows a duel as, for example, SpiderByStomp
// instead of raw bytes.
void PrintTo(const Duel& duel, std::ostream* out) {
    constexpr const char* kWays[] = {"Stomp", "Slide", "Pencil", "Shot", "Zip"};
    *out << duel.kind << "By" << kWays[static_cast<int>(duel.way)];
}

INSTANTIATE_TEST_SUITE_P(Enemies, Duels, testing::ValuesIn(allDuels()));

}  // namespace
}  // namespace inkstride
