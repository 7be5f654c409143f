/*
 * Steps the application by hand, a frame at a time, to pin down what happens in a step and in what
 * order, then tests the timers, the frame pacer and the filter on web links. The tests share one
 * application through app(), so listeners that capture a test's locals are taken off before the
 * test ends.
 */
#include "runtime/app/application.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/app/frame_pacer.h"
#include "runtime/app/links.h"
#include "runtime/app/timer.h"
#include "runtime/display/clip.h"

namespace inkstride {
namespace {

using testing::ElementsAre;

void step(int frames) {
    while (frames-- > 0) app().stepFrame();
}

TEST(Application, RunsTimersThenPostedCallsThenTheFrameAndDestroysObjectsLast) {
    std::vector<std::string> order;
    Handle<Clip> unowned;
    app().enterFrame.add("test", [&] {
        order.emplace_back("frame");
        unowned = make<Clip>();
        // Posted from within the frame, yet run in the same step, before unowned objects go: the
        // clip is still there in the call and gone after step().
        postCall([&] { order.emplace_back(unowned ? "still there" : "gone"); });
    });
    postCall([&] { order.emplace_back("posted"); });
    delayCall(10, [&] { order.emplace_back("timer"); });
    step(1);
    app().enterFrame.remove("test");
    EXPECT_THAT(order, ElementsAre("timer", "posted", "frame", "still there"));
    EXPECT_FALSE(unowned);
}

TEST(Application, MakesNoFramesAtRateZeroButKeepsItsTimers) {
    const int before = app().frameCount();
    app().setFrameRate(0);
    // Five steps fall short of 90 ms and the sixth passes it. Timers run before the frame, so that
    // same step already makes one; the rate of 1000 is held to 60.
    delayCall(90, [] { app().setFrameRate(1000); });
    step(5);
    EXPECT_EQ(app().frameCount(), before);
    step(1);
    EXPECT_EQ(app().frameCount(), before + 1);
    EXPECT_EQ(app().frameRate(), 60);
}

TEST(Application, ReportsOnlyRealChanges) {
    std::vector<std::string> events;
    app().resized.add("test", [&] { events.emplace_back("resized"); });
    app().activated.add("test", [&] { events.emplace_back("activated"); });
    app().deactivated.add("test", [&] { events.emplace_back("deactivated"); });
    app().closing.add("test", [&] { events.emplace_back("closing"); });
    // The application starts out active, so the first true and the second false change nothing and
    // four calls give two events.
    for (const bool active : {true, false, false, true}) app().setActive(active);
    app().resize(app().displaySize());
    app().resize({640, 480});
    delayCall(100, [] { app().quit(); });
    app().run();
    app().quit();
    for (Signal<>* signal : {&app().resized, &app().activated, &app().deactivated, &app().closing}) {
        signal->remove("test");
    }
    EXPECT_THAT(events, ElementsAre("deactivated", "activated", "resized", "closing"));
}

TEST(Application, RefusesAnImpossibleDisplayAndAScreenshotOfNothing) {
    EXPECT_THROW(app().open({.size = PixelSize{0, 500}}), std::runtime_error);
    app().open({.output = Output::None});
    EXPECT_THROW(app().screenshot(), std::runtime_error);
}

TEST(Timer, FiresInOrderOfTimeAndRepeatsWithoutDrift) {
    app().open({.virtualFrameMs = 20});
    std::vector<int> fired;
    Timer repeating;
    // Steps fall on 20, 40, 60 ms and so on, the due times on 30, 60, 90 and 120, so it fires at
    // 40, 60, 100 and 120. Counting anew from each firing would give 40, 80 and 120.
    repeating.startRepeating(30, [&] { fired.push_back(clockMs()); });
    delayCall(39, [&] { fired.push_back(-2); });
    delayCall(25, [&] { fired.push_back(-1); });
    step(6);
    EXPECT_THAT(fired, ElementsAre(-1, 40, -2, 60, 100, 120));
}

TEST(Timer, CanBeDestroyedByItsOwnActionOrAnEarlierOne) {
    int fired = 0;
    auto first = std::make_unique<Timer>();
    auto second = std::make_unique<Timer>();
    first->startRepeating(1, [&] {
        // Destroys the timer whose action is running, then one due later, whose 100 must not be
        // added.
        first.reset();
        second.reset();
        ++fired;
    });
    second->startOnce(2, [&] { fired += 100; });
    step(3);
    EXPECT_EQ(fired, 1);
}

TEST(FramePacer, GivesSixtyFramesASecondOnAnyDisplay) {
    // 10'000 ms hold 600 frames at 60 a second. At 1e6 the display hardly holds anything back, so
    // the pacer must.
    for (const double refreshRate : {60.0, 75.0, 120.0, 144.0, 1e6}) {
        FramePacer pacer;
        const double refreshMs = 1000 / refreshRate;
        int frames = 0;
        for (double now = 0; now < 10'000; ++frames) {
            now = std::ceil((now + 3) / refreshMs) * refreshMs;  // 3 ms of work, then the wait for the display
            now += pacer.waitMs(now, 1000.0 / 60);
        }
        EXPECT_NEAR(frames, 600, 2) << refreshRate;
    }
}

TEST(FramePacer, DoesNotRaceAfterAStall) {
    FramePacer pacer;
    // The first call comes 5000 ms in, some 312 frames of 16 ms behind, and these are not made up:
    // a millisecond later there is a wait again.
    EXPECT_EQ(pacer.waitMs(5000, 16), 0);
    EXPECT_GT(pacer.waitMs(5001, 16), 0);
}

TEST(Links, OnlyWebAddressesAreOpened) {
    EXPECT_TRUE(openLink("https://example.org/faqs/gamepads/?a=1&b=$(x)"));
    for (const char* url : {"", "https://", "file:///etc/passwd", "--help", "https://-x", "http://a b", "http://a\n"}) {
        EXPECT_FALSE(openLink(url)) << url;
    }
}

}  // namespace
}  // namespace inkstride
