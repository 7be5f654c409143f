#pragma once

#include "enemies/baddies.h"

namespace inkstride {

// The set piece of one level: kicked, the ball rolls away with the camera after it, bursts through the cover of a
// tunnel and lodges at the far end. It stays there until the game is closed. In a race it does nothing.
class bowlingBall : public Baddies {
public:
    explicit bowlingBall(Placement& record);

    void ChangeFrame(std::string_view) override {}  // nothing interrupts its script
    bool currentGetAttacked(const Attack&) override { return false; }
    bool checkAfterMove() override;

private:
    enum class Stage { BeforeWall, BeforeCover, InTunnel, Lodged, Done };

    void cleanUp() override;
    std::string_view kickHitChar(Char& hero);
    void kickedBy(Char& hero);
    void RollEnterFrame();
    void FallEnterFrame();
    void FinishEnterFrame();
    void openWall() const;
    void burstCover();
    void lodge();
    void showLodged();
    void freePlayers();
    bool holdsThePlayers() const { return BallRes > 0; }

    Stage actionStage = Stage::BeforeWall;
    int b = 0;  // ticks until the players are freed
    int ballSprite = 0, coverSprite = 0, crackSprite = 0;
};

}  // namespace inkstride
