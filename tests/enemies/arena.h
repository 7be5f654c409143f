#pragma once

#include <string>
#include <string_view>

#include "enemies/baddies.h"
#include "enemies/factory.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "support/game_test.h"

namespace inkstride {

// A fully armed hero on a bare floor at y = 0, among whatever enemies the test puts there.
class Arena : public GameTest {
protected:
    void SetUp() override {
        writeSave(R"({"settings": {"hasPen": true, "hasShoot": true, "hasZip": true}})");
        start("Flat", 0, "Custom");
        ticks(30);
    }

    static Ref<Baddies> put(std::string_view kind, double x, double y, Record properties = {},
                            Object* spawner = nullptr) {
        properties.set("ItIs", kind);
        properties.set("x", x);
        properties.set("y", y);
        return spawnEnemy(std::move(properties), spawner);
    }

    // A pencil blow from the left, as the hero would offer it.
    static bool strike(Baddies& enemy, double charge) {
        return enemy.currentGetAttacked({enemy.x - 10, enemy.y, 0.6, &hero(), "Swipe1", charge});
    }

    static bool exists(const Baddies* enemy) { return contains(Baddies::BaddieArray, enemy); }
};

}  // namespace inkstride
