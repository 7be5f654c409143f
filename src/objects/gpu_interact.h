#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "objects/attackable.h"
#include "objects/collected_squiggles.h"
#include "objects/contact.h"
#include "runtime/sprites/image.h"
#include "runtime/sprites/texture_atlas.h"

namespace inkstride {

class aWall;
class Baddies;
class Char;
class DoorGpu;
class Placement;
namespace gpu {
class MeshBatch;
}

// The base of the level objects that the GPU draws: doors, squiggles, portals, ink and what else comes in numbers.
// Each shows one of its kind's pictures in the object atlas, counted from 0.
//
// They are pooled by kind. An object that is spawned again keeps whatever its kind's set-up does not reset.
class GpuInteract : public gpu::Image, public Attackable {
public:
    using List = std::vector<Ref<GpuInteract>>;

    explicit GpuInteract(std::string_view kind);
    ~GpuInteract() override;

    const std::string ItIs;
    int onRail = 0;
    int isWide = 15;  // half sizes of the contact box
    int isTall = 15;
    double moveRL = 0;
    double moveUD = 0;
    int ID = -1;             // a squiggle's or door's number, a portal's pair, a shot's lifetime
    int predictOffsetY = 0;  // given to a hero who is about to land on it
    int downTime = 0;        // it cannot be attacked while this is above 0
    int health = 0;
    bool skipMesh = false;  // drawn by itself even on rail 0, because the batch ignores opacity
    bool hide = false;      // not drawn when spawned
    bool backEffect = true;
    bool inky = false;
    bool killOnAttack = true;
    int pairGate = -1;  // the gate it opens
    Handle<aWall> baddieGate;

    int currentFrame() const { return frame_; }
    void showFrame(int index);

    // ---- What a kind may do; an answer of true removes the object at once ----
    virtual bool interactsEnterFrame() { return false; }
    virtual bool halfEnterFrame() { return false; }  // only for members of halfArray
    virtual bool hitChar(const Contact& /*contact*/, Char& /*hero*/) { return false; }
    virtual bool hitBaddie(const Contact& /*contact*/, Baddies& /*baddie*/) { return false; }
    virtual void reset() {}                               // the set-up after Spawn
    virtual void resetWithP(Placement& /*placement*/) {}  // and after SpawnWithObject
    virtual void cleanUp() {}
    virtual void inkLand() {}  // a drop that it made has landed
    AttackTarget target() const override;

    Point position() const { return {x, y}; }
    Point velocity() const { return {moveRL, moveUD}; }
    RailBox box() const;
    void returnToMesh();  // draws it, in the batch or on its rail's layer
    void hideFromMesh();

    // ---- The lists ----
    static inline List interactsArray;  // every live object, in spawn order
    static inline List RelevantArray;   // those near the camera
    static inline List halfArray;
    static inline List cameraCollideArray;
    static inline List canAttackArray;
    static inline List meshArray;  // drawn in the batch, the last on top
    static inline CollectedSquiggles dontCheat;
    static inline double framin = 1;
    static inline int backgroundsN = 0;  // rails from this one up are box interiors

    static int arrayLength() { return static_cast<int>(interactsArray.size()); }

    // ---- Spawning; an unknown kind is logged and gives null ----
    static GpuInteract* Spawn(std::string_view kind, double startX, double startY, double radians, double startScaleX,
                              double startScaleY, double speedX, double speedY, int rail, int id = -1);
    static GpuInteract* SpawnWithObject(Placement& placement);
    static DoorGpu* SpawnDoor(Placement& placement);
    static void InteractPopulate(Placement& placement);
    // A pipe's ID carries two numbers: its balls' lifetime times kPipeIntervals, plus its interval.
    static void InkPipePopulate(Placement& placement);
    static constexpr int kPipeIntervals = 1000;

    // ---- Drawing ----
    static void createAtlas(const gpu::TextureAtlas& atlas);
    static void meshCache(gpu::Sprite* layer);
    static void pressMeshes();
    static void elevate();  // puts every live object on rail 0's layer

    // ---- Steps ----
    static void interactsEnterFrames(double stepFactor);
    static void halfEnterFrames(double stepFactor);
    static void fillRelevant();
    static void checkRelevant(int cameraX, int cameraY, const std::vector<double>& stageXs,
                              const std::vector<double>& stageYs);

    // ---- Contacts; each takes a body's centre, half sizes and rail ----
    static void charCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Char* hero);
    static void baddieCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Baddies* baddie);
    static bool cameraCheckObjects(double px, double py, int halfWide, int halfTall, int rail, Char* hero);
    static void checkAttackables(Char* attacker, int rail);

    // ---- Lookups and links; the match spawned last, or null ----
    static GpuInteract* checkByName(std::string_view kind, const RailBox& area);
    static GpuInteract* findByName(std::string_view kind);
    static void pairMyGate(int gate, aWall* block);

    // ---- Removal ----
    static void clearAllInteractsOnRail(int rail);
    static void clearAllInteracts();
    static void detachPools();  // takes the idle objects of every kind off their layers

protected:
    void move();                           // by its velocity, for one step
    void loopFrames(int first, int last);  // shows the next picture of a cycle

private:
    struct Pose {
        double x, y, radians, scaleX, scaleY, moveRL, moveUD;
        int rail, id;
    };

    static GpuInteract* take(std::string_view kind, const Pose& pose);  // from the pool, or newly made
    static GpuInteract* takePlaced(Placement& placement);
    static void spawnPlaced(const Placement& placement, int id);
    void enterPlay(bool drawn);
    void leavePlay();

    gpu::TextureList pictures_;
    int frame_ = 0;
};

}  // namespace inkstride
