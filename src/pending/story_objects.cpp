// Temporary bodies for dialogue, characters and scenes, until objects/story/ has its own.
#include "objects/story/big_speech_bubble.h"
#include "objects/story/cutie_run.h"
#include "objects/story/just_a_loop.h"
#include "objects/story/mayor.h"
#include "objects/story/overlords.h"
#include "objects/story/space_tear.h"
#include "objects/story/text_bubbles.h"
#include "objects/story/tip_fly.h"
#include "objects/story/volcano_effect.h"

namespace inkstride {

// The placement is not read. Only the kind's name goes to the base class, so nothing that the
// level gives for this object is used here.
textBubbles::textBubbles(Placement&) : staticInteractObjects({.ItIs = "textBubbles"}) {}
bool textBubbles::popupText(bool) {
    return false;
}
void textBubbles::setupLanguage() {}
bool textBubbles::setupTextBubble() {
    return true;
}
void textBubbles::addTextBubble() {}
void textBubbles::removeTextBubble() {}
void textBubbles::spawnTextStamp() {}
void textBubbles::setConstrained(bool) {}
void textBubbles::rebaseTextBubble() {}

// The callback is neither kept nor called, so a scene cannot count on it to go on.
bigSpeechBubble::bigSpeechBubble(int, int, std::function<void()>)
    : staticInteractObjects({.ItIs = "bigSpeechBubble"}) {}

// One name serves as both kind and art.
justALoop::justALoop(std::string_view className) : staticInteractObjects({.ItIs = className, .art = className}) {}
staticInteractObjects* justALoop::findByWhich(std::string_view kind) {
    return findByName(kind);
}

Mayor::Mayor(Placement&) : staticInteractObjects({.ItIs = "Mayor"}) {}
void Mayor::mayorArrive() {}

spaceTear::spaceTear(Placement&) : staticInteractObjects({.ItIs = "spaceTear"}) {}
// All three overlords share one kind, so ItIs cannot tell them apart. Code that compares it must
// use this exact spelling.
Level3Overlord::Level3Overlord() : staticInteractObjects({.ItIs = "Overloard"}) {}
Level6Overlord::Level6Overlord() : staticInteractObjects({.ItIs = "Overloard"}) {}
Arena5Overlord::Arena5Overlord() : staticInteractObjects({.ItIs = "Overloard"}) {}
tipFly::tipFly(double, double, double, double, double) : staticInteractObjects({.ItIs = "tipFly"}) {}
// blowVolcano passes its offsets, scales and box, and none of them is used. The object still has
// to be made, because blowVolcano keeps it and adds it to the stage.
volcanoEffect::volcanoEffect(double, double, double, double, WarpBox*)
    : staticInteractObjects({.ItIs = "volcanoEffect"}) {}
cutieRun::cutieRun(double, double, int) : staticInteractObjects({.ItIs = "cutieRun"}) {}

}  // namespace inkstride
