// Judges, frame by frame, whether what a player has to read is on screen and uncovered.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "runtime/core/geometry.h"
#include "runtime/core/value.h"

namespace inkstride::textcheck {

// Room that a text keeps from the view's edges and from the HUD, in view units.
constexpr double kEdgeRoom = 4;
constexpr double kHUDRoom = 12;

struct Area {
    std::string kind;  // "bubble", "speech", "banner" and "card", drawn in that order; or "hud"
    std::string name;
    Rect rect;
};

// One frame's `shown` record of a trace: the view, the texts that are open and the pieces of the HUD.
struct Shown {
    double width = 0;
    double height = 0;
    std::vector<Area> texts;
    std::vector<Area> hud;
};
Shown readShown(const Record& shown);

// What is wrong with a text in one frame. A card is drawn over everything while play waits for it, so it need only
// lie inside the view; every other text keeps its room from the edges and the HUD, and must not lie under a text
// drawn after it.
struct Fault {
    enum class Against { Edge, HUD, Text };
    Against against = Against::Edge;
    std::string what;  // "the top edge", "the HUD's counterSquiggles", "the banner Villa0-b"
    double by = 0;     // how far into the room it keeps or, for a text, how far into the other
    double room = 0;
    std::string describe() const;  // "runs off the top edge by 12", "crowds the HUD's counterLives0"
};
std::vector<Fault> faultsOf(const Area& text, const Shown& frame);

// A fault counts once it has lasted this many frames, or when the text closes with it. A bubble hangs in the level,
// so while the camera pans faster than this, in level units a frame over the last two frames (a tick), it is only
// passing by and is not judged.
constexpr int kSteadyFrames = 10;
constexpr double kPanningCamera = 2;

// Everything found over a whole trace: a case for each text of each level, with its worst faults.
class Report {
public:
    void addLine(const Record& traceLine);  // a line with nothing shown closes every text
    void finish();                          // at the end of the trace
    bool clean() const { return cases_.empty(); }
    int count() const { return static_cast<int>(cases_.size()); }
    std::string text() const;

private:
    struct Case {
        std::string name;
        long firstFrame = 0;
        long frames = 0;
        std::vector<Fault> faults;  // each once, at its worst
    };
    struct Run {
        Case faulty;             // since the last frame on which the text read whole
        bool counts = false;     // it lasted long enough: each further faulty frame is kept at once
        bool seen = false;       // in the line being read
        bool faultyNow = false;  // judged, and found wanting, in the line before
    };

    void keep(const Case& faulty);

    std::map<std::string, Run> open_;  // by name, the texts of the last line
    std::optional<Point> camera_[2];   // the camera one and two frames back
    std::vector<Case> cases_;          // in the order first seen
};

}  // namespace inkstride::textcheck
