/*
 * Holds single creature kinds to their own rules: sprite frames, shot timing, the line of a swing,
 * the way home and the height at which a blob is set down. Each test puts a creature into a
 * running level, advances the game by ticks and reads the creature's fields or the shared object
 * lists. Rows that follow one another in a test share the level, so most loops remove their
 * creature before the next. The last test needs a deeper floor and has a fixture of its own for
 * it.
 */
#include "enemies/arena.h"
#include "objects/gpu_interact.h"
#include "runtime/display/symbol.h"
#include "runtime/package/library.h"

namespace inkstride {
namespace {

using Creatures = Arena;

// Callers compare this count before and after one tick and take a rise as a shot. A scratch that
// ended on the tick of a new one would cancel it out.
int scratchesInFlight() {
    return static_cast<int>(std::ranges::count_if(GpuInteract::interactsArray,
                                                  [](const auto& object) { return object->ItIs == "Scratch"; }));
}

// A bare frame number in a kind's table of states must be the frame that its art labels with the state's name. Every
// kind that the factory makes is held to its art, so a new one cannot be left out.
TEST_F(Creatures, EachStateBeginsOnTheSpriteFrameThatTheArtLabelsWithItsName) {
    const auto artOf = [](std::string_view kind) {
        return kind == "Baddie1XL" ? std::string("Baddie1XLBody") : std::string(kind) + "Smoke";
    };
    int held = 0;
    for (const std::string_view kind : creatureKinds()) {
        const Ref<Baddies> enemy = put(kind, 1500, -100);
        // Kinds that yield no creature, or that name no bare frame numbers, have nothing to
        // compare and don't count as held.
        if (!enemy || enemy->firstSpriteFrames().empty()) continue;
        const std::string sprite = artOf(kind);
        ASSERT_TRUE(library().has(sprite)) << kind << " " << sprite;
        const auto& labels = library().symbol(sprite)->labels;
        for (const auto& [state, frame] : enemy->firstSpriteFrames()) {
            const FrameLabel* label = findByName(labels, state);
            // A state with no label compares as frame 0, so it shows up as a mismatch with any
            // other frame instead of dereferencing null.
            EXPECT_EQ(label ? label->frame : 0, frame) << kind << " " << state;
        }
        ++held;
    }
    // Keeps the test from passing because nearly all kinds were skipped.
    EXPECT_GE(held, 10);
}

TEST_F(Creatures, AMouseFiresAThirdOfItsIntervalAfterWakingAndThenOnIt) {
    struct Row {
        Record settings;
        int first, between;
    };
    // With an interval of 10 the first shot comes at 10 / 3 + 1 = 4 ticks in whole numbers, and
    // the next 10 + 1 = 11 later. The same sum gives 31 and 91 for an interval of 90, which
    // applies when none is set and also when it is -1.
    const Row rows[] = {{{}, 31, 91}, {{{"interval", -1}, {"shotSpeed", -1}}, 31, 91}, {{{"interval", 10}}, 4, 11}};
    for (const Row& row : rows) {
        const Ref<Baddies> mouse = put("Mouse", 900, -20, row.settings);
        ASSERT_TRUE(until([&] { return mouse->Status == "Idle"; }));
        std::vector<int> shots;
        for (int tick = 1; shots.size() < 2 && tick < 200; ++tick) {
            const int before = scratchesInFlight();
            ticks(1);
            if (scratchesInFlight() > before) shots.push_back(tick);
        }
        ASSERT_EQ(shots.size(), 2u);
        EXPECT_EQ(std::pair(shots[0], shots[1] - shots[0]), std::pair(row.first, row.between));
        mouse->remove();
        // Gives scratches still in flight time to go, as their ending could hide a shot of the
        // next row.
        ticks(120);
    }
}

TEST_F(Creatures, ABatSwingsAlongItsLine) {
    struct Row {
        double wallRot, alongX, alongY;
    };
    // alongX and alongY are the direction of the swing: wallRot 0 swings sideways, 90 up and down.
    // The bat must reach 24.5 to within 1.5 along that line and stay within 1.5 of its place
    // across it.
    for (const Row& row : {Row{0, 1, 0}, Row{90, 0, 1}}) {
        const Ref<Baddies> bat = put("Bat", 2000, -300, {{"maxRL", 2}, {"wallRot", row.wallRot}});
        double widestX = 0, widestY = 0;
        for (int tick = 0; tick < 80; ++tick) {
            ticks(1);
            widestX = std::max(widestX, std::abs(bat->x - 2000));
            widestY = std::max(widestY, std::abs(bat->y + 300));
        }
        EXPECT_NEAR(widestX, 24.5 * row.alongX, 1.5) << row.wallRot;
        EXPECT_NEAR(widestY, 24.5 * row.alongY, 1.5) << row.wallRot;
        bat->remove();
    }
}

TEST_F(Creatures, AnInkFlyEngagesNearTheHeroAndGoesHomeWhenSheIsFar) {
    const Ref<Baddies> fly = put("InkFly", 1200, -100);
    ASSERT_TRUE(until([&] { return fly->Status == "Fly"; }));
    ticks(60);
    // She is now 1100 from the fly's starting place, and it must break off within 20 ticks.
    hero().x = 2300;  // beyond its sight
    ASSERT_TRUE(until([&] { return fly->Status == "Jump"; }, 20));
    EXPECT_TRUE(until([&] { return std::abs(fly->x - 1200) < 10 && std::abs(fly->y + 100) < 10; }, 600));
}

// A level whose floor runs 4000 deep.
class DeepFloor : public Arena {
protected:
    // Does not call the Arena's own SetUp, so this level is loaded in place of the usual one.
    void SetUp() override {
        start("Level1", 0, "Custom");
        ticks(2);
    }
};

TEST_F(DeepFloor, ABlobIsRaisedOutOfTheGroundOnlyFromNearItsTop) {
    struct Row {
        double y, expectedY;
    };
    // A blob of size 1 rests at -16. From 1500 down it is lifted all the way there, while from
    // 3000 it stays where it was placed.
    for (const Row& row : {Row{1500, -16}, Row{3000, 3000}}) {
        const Ref<Baddies> blob = put("Baddie1", 1400, row.y);
        EXPECT_NEAR(blob->y, row.expectedY, 1.01) << "placed at " << row.y;
    }
}

}  // namespace
}  // namespace inkstride
