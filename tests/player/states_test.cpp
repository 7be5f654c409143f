/*
 * Checks how the hero changes state and what is settled at the end of her tick. A request is put
 * into gotoBuffer, and coreSwitchAnim carries it out: it runs the entry step, follows a redirect
 * and sets Status, the clip and the handler for the next ticks. charFinishUp then banks collected
 * squiggles and shrinks the door prompt.
 */
#include "gpu/gpu_smoke.h"
#include "player/char.h"
#include "support/game_test.h"

namespace inkstride {
namespace {

class States : public GameTest {
protected:
    void SetUp() override {
        start("Flat", 0, "Custom");
        ASSERT_TRUE(until([] { return hero().Status == "Idle"; }));
    }
    // A failed ASSERT in here leaves only this helper; the calling test goes on and reports its
    // own failures as well.
    static void switchTo(std::string_view state) {
        hero().gotoBuffer = state;
        ASSERT_TRUE(hero().coreSwitchAnim());
    }
};

TEST_F(States, NothingPendingChangesNothingAndAStateAskedForAgainStartsOver) {
    Char& girl = hero();
    girl.moveSound = 0;
    girl.fadeInMoveSound("InkBoardSliding", 1);
    ASSERT_TRUE(girl.currentSound);
    girl.charClip->gotoFrame(5);

    girl.gotoBuffer = "nothing";
    // False means that nothing was pending. The sound and frame 5 were set beforehand to show that
    // such a call leaves them alone.
    EXPECT_FALSE(girl.coreSwitchAnim());
    EXPECT_TRUE(girl.currentSound);
    EXPECT_EQ(girl.charClip->currentFrame(), 5);

    // She is in Idle already, but a repeated request is a real switch: the loop stops and the clip
    // starts again at frame 1.
    switchTo("Idle");
    EXPECT_FALSE(girl.currentSound);
    EXPECT_EQ(girl.charClip->currentFrame(), 1);
    EXPECT_EQ(girl.gotoBuffer, "nothing");
}

// The take-off is skipped after a kick, which only the state being left can tell; and what an entry step writes
// into Status does not outlast the switch.
TEST_F(States, AnEntryStepSeesTheStateBeingLeftAndTheSwitchHasTheLastWord) {
    Char& girl = hero();
    for (const auto& [from, gripsWalls] : {std::pair{"Idle", true}, {"Kick", false}}) {
        girl.Status = from;
        // Reset in each round, since the jump from Idle leaves it above 0 and would hide that the
        // one from Kick does not set it.
        girl.onWallN = 0;
        switchTo("Jump");
        EXPECT_EQ(girl.onWallN > 0, gripsWalls) << from;
        EXPECT_EQ(girl.Status, "Jump");
    }
    switchTo("Drop");
    EXPECT_EQ(girl.Status, "Drop");
    EXPECT_EQ(girl.CharEnterFrame, &Char::DropEnterFrame);
}

TEST_F(States, OneRedirectIsFollowedWithItsOwnClip) {
    Char& girl = hero();
    // Facing left and skidding right while steering left: the turn finds her sliding.
    girl.face(-1);
    // Moving right at 15 while wanting left turns the backpedal into a slide, which also turns her
    // and her head to face right.
    girl.fakeRL = girl.moveRL = 15;
    girl.wantRL = -1;
    switchTo("Backpeddle");
    EXPECT_EQ(girl.Status, "Slide");
    EXPECT_EQ(girl.charClip->className(), "CharSlide");
    EXPECT_EQ(girl.CharEnterFrame, &Char::SlideEnterFrame);
    EXPECT_EQ(girl.scaleX, 1);
    EXPECT_EQ(girl.head->scaleX, 1);

    // Jump pressed with an attack pending: the take-off hands over to the air attack, which picks its move's clip.
    girl.fakeRL = girl.moveRL = 0;
    girl.fakeJumpIsDown = true;
    girl.gotoBuffer = "Pencil";
    // The listener replaces the pending attack with the jump's own request; the redirect then
    // happens inside the one coreSwitchAnim call below.
    ASSERT_TRUE(girl.JumpListener());
    ASSERT_TRUE(girl.coreSwitchAnim());
    EXPECT_EQ(girl.Status, "PencilAir");
    EXPECT_EQ(girl.CharEnterFrame, &Char::PencilEnterFrame);
    EXPECT_NE(girl.subStatus, "nothing");
    EXPECT_EQ(girl.charClip->className(), "CharPencilAir" + girl.subStatus);
    // The plain air-attack clip is kept for later but hidden, or it would be drawn together with
    // the move's own clip.
    EXPECT_TRUE(girl.charClips.contains("PencilAir"));
    EXPECT_FALSE(girl.charClips.at("PencilAir")->visible);
}

TEST_F(States, SquigglesTouchedWhileDyingAreLost) {
    struct Case {
        const char* status;
        bool onlyHeal;
        int counted;
    };
    Char& girl = hero();
    // The flag is static and is put back at the end, so later tests do not inherit the last case.
    const bool wasOnlyHealing = Char::dontSquiggle;
    for (const Case& each : {Case{"Idle", false, 3}, {"Die", false, 0}, {"Idle", true, 0}}) {
        Char::dontSquiggle = each.onlyHeal;
        girl.Status = each.status;
        const int before = Char::Squiggles;
        girl.squiggleBuffer = 3;
        girl.charFinishUp();
        // Compares the gain, because the total is shared and grows from case to case. The buffer
        // is emptied even when nothing was counted, so lost squiggles cannot be banked later.
        EXPECT_EQ(Char::Squiggles - before, each.counted) << each.status << ' ' << each.onlyHeal;
        EXPECT_EQ(girl.squiggleBuffer, 0);
    }
    Char::dontSquiggle = wasOnlyHealing;
}

TEST_F(States, TheDoorPromptGrowsWhileReportedAndShrinksAwayAfter) {
    Char& girl = hero();
    for (int report = 0; report < 15; ++report) girl.startDoorIcon(girl.x, girl.y, girl.onRail);
    ASSERT_TRUE(girl.myDoorIcon);
    // Fifteen reports are more than the growth needs; it stops at frame 11.
    EXPECT_EQ(girl.myDoorIcon->currentFrame(), 11);

    std::vector<int> shrinking;
    // The frame is noted before the call, which may remove the icon. The limit of 20 ends the loop
    // should it never go away.
    while (girl.myDoorIcon && shrinking.size() < 20) {
        shrinking.push_back(girl.myDoorIcon->currentFrame());
        girl.charFinishUp();
    }
    // 11 appears twice because the first finish still belongs to the last report. After that it
    // loses a frame per call, and the call after frame 2 removes it.
    EXPECT_EQ(shrinking, (std::vector{11, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2}));
}

}  // namespace
}  // namespace inkstride
