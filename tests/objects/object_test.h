/*
 * Gives the object tests a running level with an idle hero, and helpers that build a record, turn
 * it into a live object through createLevelObject() and hand back a typed reference. begin() has
 * to run first, since the other helpers work on the level it starts.
 */
#pragma once

#include <algorithm>

#include "levels/placement.h"
#include "objects/factory.h"
#include "objects/gpu_interact.h"
#include "objects/static_interact_objects.h"
#include "support/test_levels.h"

namespace inkstride {

// The hero stands idle at about x = 440 on a floor at y = 0, and the test places objects around her.
class ObjectTest : public GameOnTestLevels {
protected:
    void begin(TestLevel level = {}) {
        level.placers += TestLevel::placer("Door", 440, 0, R"("ID":0,"quickDrop":true)");
        play(level);
        // A failed ASSERT_TRUE leaves begin() but not the test that called it, which runs on.
        ASSERT_TRUE(untilStatus("Idle"));
    }

    [[nodiscard]] static bool untilStatus(std::string_view status) {
        return until([&] { return hero().Status == status; });
    }

    static Placement& record(std::string_view kind, double x, double y, Record properties = {}) {
        properties.set("ItIs", kind);
        properties.set("x", x);
        properties.set("y", y);
        return *make<Placement>(std::move(properties));
    }

    template <class Kind = staticInteractObjects>
    static Kind& place(std::string_view kind, double x, double y, Record properties = {}) {
        EXPECT_TRUE(createLevelObject(record(kind, x, y, std::move(properties))));
        // The new object is taken to be the last in the list. If it isn't of the requested Kind,
        // the cast throws std::bad_cast.
        return dynamic_cast<Kind&>(*staticInteractObjects::InteractArray.back());
    }

    template <class Kind = GpuInteract>
    static Kind& placeGpu(std::string_view kind, double x, double y, Record properties = {}) {
        EXPECT_TRUE(createLevelObject(record(kind, x, y, std::move(properties))));
        return dynamic_cast<Kind&>(*GpuInteract::interactsArray.back());
    }

    static auto countGpu(std::string_view kind) {
        return std::ranges::count_if(GpuInteract::interactsArray, [&](const auto& one) { return one->ItIs == kind; });
    }

    // Steps only the GPU objects.
    static void gpuTicks(int count) {
        for (int tick = 0; tick < count; ++tick) GpuInteract::interactsEnterFrames(1);
    }

    // 1.57 is just short of half pi, a blow to the right, so results need a small tolerance.
    static Attack swing(double charge) { return {hero().x, hero().y, 1.57, &hero(), "Slash1", charge, 1}; }
};

}  // namespace inkstride
