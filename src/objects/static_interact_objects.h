#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "objects/attackable.h"
#include "objects/collected_squiggles.h"
#include "objects/contact.h"
#include "runtime/core/object.h"
#include "runtime/display/clip.h"

namespace inkstride {

class aPlat;
class aWall;
class Baddies;
class Char;
class GpuInteract;
class textBubbles;

// How a vector object starts out. A half size left at 0 becomes 50 times the scale.
struct ObjectSetup {
    std::string_view ItIs = {};
    std::string_view art = {};  // its library class, when it has a look of its own
    double x = 0;
    double y = 0;
    double scaleX = 1;
    double scaleY = 1;
    int onRail = 0;
    int isWide = 0;
    int isTall = 0;
};

// The base of every level object that is a vector clip: trigger boxes, fades, mechanisms, pickups, characters and
// scenes. Making one registers it; each kind joins the other lists and a display layer by itself.
class staticInteractObjects : public Clip, public Attackable {
public:
    using List = std::vector<Ref<staticInteractObjects>>;

    explicit staticInteractObjects(const ObjectSetup& setup);
    ~staticInteractObjects() override;

    std::string ItIs;
    int onRail = 0;
    int isWide = 0;  // half sizes of the contact box, which does not turn with the clip
    int isTall = 0;
    int anchorX = 0;  // where it was placed
    int anchorY = 0;
    int ID = 0;
    int uniqueID = -1;  // the handle by which scripts find it
    int removeID = -1;  // its group for clearByID
    int pairID = -1;    // the platform it drives
    int pairGate = -1;  // the gate it opens
    Handle<aWall> baddieGate;
    std::string warpLevel;
    int warpDoor = 0;
    int predictOffsetY = 0;  // given to a hero who is about to land on it
    double angle = 0;
    int health = 0;
    bool backEffect = false;
    bool inky = false;

    // ---- What a kind may do ----
    virtual void hitChar(const Contact& /*contact*/, Char& /*hero*/) {}
    virtual void hitBaddie(const Contact& /*contact*/, Baddies& /*baddie*/) {}
    virtual bool hitInk(GpuInteract& /*shot*/) { return false; }  // true uses the shot up
    virtual bool InteractEnterFrame() { return false; }           // true leaves the per-tick list, and only that
    virtual void HalfInteractEnterFrame() {}
    virtual void cleanUp() {}  // at a teardown; not when removed through killInteract or clearByName
    // Ties a spinner or button to the platform it lifts, or a target to the platform that takes its hits.
    virtual void linkPlatform(aPlat* /*platform*/) {}
    // True while players must still be able to touch it however far the camera looks from it.
    virtual bool holdsTheView() const { return false; }
    AttackTarget target() const override;

    // ---- Its place in the lists ----
    void showOnRail() { showOnRail(onRail); }
    void showOnRail(int rail);
    void joinTicks();  // these two do nothing for a member
    void joinHalfSteps();
    void leaveTicks();
    void spliceEnterFrames();  // leaves both
    void queueRemoval() { killInteract.emplace_back(this); }
    void updateCache();  // must follow a move that charCheckForCamera should see
    RailBox box() const;
    bool quickCheckDist(double px, double py, double halfWide, double halfTall, int rail) const;

    // ---- The lists ----
    static inline List InteractArray;  // every object, in creation order
    static inline List RelevantArray;  // those near the camera
    static inline List InteractEnterFrameArray;
    static inline List HalfInteractEnterFrameArray;
    static inline List cameraCollideArray;  // ground, as far as the landing prediction goes
    static inline List canAttackArray;
    static inline List inkCollideArray;
    static inline List killInteract;  // removed at the end of the step
    static inline std::map<int, Ref<textBubbles>> textBubbleArray;
    static inline CollectedSquiggles dontCheat;
    static inline int uniqueCounter = 0;  // numbers the trigger boxes of a level
    static inline double framin = 1;

    // ---- Steps ----
    static void InteractEnterFrames();
    static void HalfInteractEnterFrames();
    static void fillRelevant();
    static void checkRelevant(int cameraX, int cameraY, const std::vector<double>& stageXs,
                              const std::vector<double>& stageYs);

    // ---- Contacts; each takes a body's centre, half sizes and rail ----
    static void charCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Char* hero);
    static void charCheckForCamera(double px, double py, int halfWide, int halfTall, int rail, Char* hero);
    static void baddieCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Baddies* baddie);
    static bool cameraCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Char* hero);
    static void checkAttackables(Char* attacker, int rail);
    static bool checkInk(GpuInteract& shot);
    // Aim assist: the bearing of the nearest ink target close to that aim, or else the aim itself.
    static double findClosestCast(double px, double py, double radians, int rail);

    // ---- Lookups and links; the first match in creation order, or null ----
    static staticInteractObjects* findByName(std::string_view kind);
    template <class Kind>
    static Kind* findByName(std::string_view kind) {
        return dynamic_cast<Kind*>(findByName(kind));
    }
    static staticInteractObjects* findByPairID(int pair);
    static staticInteractObjects* findByUnique(int unique);
    static void pairMyGate(int gate, aWall* block);
    static void moveAllAttackablesY(double toY, aPlat* owner);
    // Talks to the dialogue bubble of that number; false when the level has none.
    static bool popupText(int bubble, bool advancePressed);
    static void swapTextBubbles();
    static void rebaseInkboards();

    // ---- Removal ----
    static void checkKillInteracts();
    static void clearByID(int group);
    static void clearByName(std::string_view kind);
    static void clearAllInteractsOnRail(int rail);
    static void clearAllInteracts(bool all);  // false keeps the ink boards

private:
    void leaveLists();  // all but the registry and the bubble table
    void unregister();
    void tearDown();

    RailBox cached_;
};

}  // namespace inkstride
