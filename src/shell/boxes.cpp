// Some cardboard boxes are rooms. Each open room is one more rail above the level's own, filled from layout classes
// of the level's package; the camera engines "scrollInVase" and "scrollOutVase" fade between it and the level.

#include <fmt/format.h>

#include <array>
#include <map>

#include "enemies/interact_objects.h"
#include "gpu/backgrounds.h"
#include "gpu/gpu_backgrounds.h"
#include "hud/root_hud.h"
#include "objects/gpu_interact.h"
#include "objects/portal.h"
#include "player/char.h"
#include "runtime/core/lists.h"
#include "runtime/package/library.h"
#include "runtime/raster/bitmap.h"
#include "runtime/sprites/image.h"
#include "shell/main.h"

namespace inkstride {
namespace {

constexpr double kRoomScale = 0.75;
constexpr double kRoomLiftPixels = 60;  // a room is centred this far above the middle of the screen
constexpr double kDepthPerNesting = 10;
constexpr int kShopRoom = 0;

constexpr int kStepsBeforeFadeIn = 5;
constexpr int kFadeOutStage = 2;

constexpr double kDropFromAboveView = 80;
constexpr unsigned kTicksBeforeDrop = 15;
constexpr double kDropThrust = -20;
constexpr int kPlayerSpacing = 60;

// How far the cardboard reaches beyond the screen, in pixels, before the room is lifted.
constexpr double kCardboardMargin = 10;
constexpr double kCardboardExtraHeight = 150;

struct RoomLayer {
    std::string_view layoutClass;  // followed by the room's number
    std::string_view layer;        // followed by its rail
};

constexpr auto kRoomLayers = std::to_array<RoomLayer>({
    {"boxPlatforms", "platforms"},
    {"boxWalls", "walls"},
    {"boxGround", "ground"},
    {"boxInteract", "interact"},
    {"boxBaddies", "baddies"},
});

// By rail, the cardboard of each open room. A screenful of pixels each, so they go with their rooms.
std::map<int, Ref<gpu::Image>> boxBitmapData;

// Rails from backgroundsN up are open rooms, so a result below backgroundsN means that none is
// open. With backgroundsN at 3 and five entries in backgroundsArray, the result is 4: rooms are
// open on rails 3 and 4.
int innermostRail() {
    return countOf(Backgrounds::backgroundsArray) - 1;
}

double roomScale() {
    return kRoomScale * Main::overRatio;
}

Point roomCentre() {
    return {static_cast<double>(Main::realStageX), Main::realStageY - kRoomLiftPixels};
}

// Each nesting adds to the depth and so lowers the ratio. With a focal length of 300 and a first
// depth of 90, say, the outermost room gets 300 / 390, about 0.77, and the next one 300 / 400, or
// 0.75.
double depthRatioInRoom(int rail) {
    const double depth = Main::kFirstRoomDepth + (rail - Main::backgroundsN) * kDepthPerNesting;
    return Main::cameraFocalLength / (Main::cameraFocalLength + depth);
}

void removeRoomLayers(int rail) {
    for (const RoomLayer& row : kRoomLayers) {
        Main::AllEverything->removeChild(Main::AllEverything->child(fmt::format("{}{}", row.layer, rail)));
    }
}

// A layout that the package lacks counts as empty.
void createRoomLayers(int rail, int room) {
    // The class goes by room and the name by rail: room 2 on rail 4 makes a "boxPlatforms2" named
    // "platforms4". removeRoomLayers looks the layers up by these names, so both must build them
    // alike.
    for (const RoomLayer& row : kRoomLayers) {
        Clip* layout = Main::createFromLevel(fmt::format("{}{}", row.layoutClass, room));
        Main::AllEverything->addChild(layout ? layout : make<Clip>())->name = fmt::format("{}{}", row.layer, rail);
    }
}

void placeRoom(int rail) {
    Main::reserveRail(rail);
    Main::rootRatios[rail] = roomScale();
    Main::stageXs[rail] = Main::originalStageX;
    Main::stageYs[rail] = Main::originalStageY;

    const Point centre = roomCentre();
    Backgrounds::layerOf(rail)->moveTo(centre.x, centre.y);
    Backgrounds::layerOf(rail)->setScale(roomScale());
    GpuBackgrounds::scrollBackgrounds(rail, centre.x, centre.y, roomScale());
}

void placeInRoomView(Char& player) {
    player.container->moveTo(roomCentre().x, roomCentre().y);
    player.container->setScale(roomScale());
    player.ratio = depthRatioInRoom(player.onRail);
}

// Puts the container's own point (rootX, rootY) on the original stage position. With a scale of
// 0.5, rootX 200 and originalStageX 400, x becomes 400 - 100 = 300.
void placeInLevelView(Char& player) {
    const double scale = player.ratio * Main::overRatio;
    player.container->moveTo(Main::originalStageX - Main::rootX * scale, Main::originalStageY - Main::rootY * scale);
    player.container->setScale(scale);
}

void cardboardBitBack(int rail, int room, double scale) {
    Clip* cardboard = library().create("cardboardBackground" + Main::localSettings.language);
    cardboard->gotoFrame(room + 1);

    // Divided by the scale because the picture is shown scaled. With realStageX 365 and a scale of
    // 0.75, originX is 500, and the width of 1000 covers 750 pixels: the screen's 730 and 10 on
    // either side. Once lifted by 60, the cardboard reaches 70 pixels above the screen and 80
    // below it.
    const double originX = (Main::realStageX + kCardboardMargin) / scale;
    const double originY = (Main::realStageY + kCardboardMargin) / scale;
    Bitmap* picture = make<Bitmap>(toInt(2 * originX), toInt((2 * Main::realStageY + kCardboardExtraHeight) / scale));
    picture->draw(*cardboard, Matrix::translation(originX, originY));
    boxBitmapData[rail] =
        GpuBackgrounds::addBitmap(picture, GpuBackgrounds::BackgroundArray[rail], -originX, -originY, 1);
}

void disposeCardboard(int rail) {
    const auto cardboard = boxBitmapData.find(rail);
    if (cardboard == boxBitmapData.end()) return;
    if (cardboard->second) cardboard->second->dispose();
    boxBitmapData.erase(cardboard);
}

// It starts out invisible, and the camera engine fades it in.
void createRoomDisplay(int rail, int room) {
    // Both displays of the rail must exist before placeRoom and cardboardBitBack, which look them
    // up by rail.
    Clip* layer = Main::stageRoot->addChild(make<Backgrounds>(rail));
    layer->mouseEnabled = layer->mouseChildren = false;
    GpuBackgrounds::addBackground(rail);
    placeRoom(rail);
    layer->alpha = GpuBackgrounds::BackgroundArray[rail]->alpha = GpuBackgrounds::BackgroundObjArray[rail]->alpha = 0;
    cardboardBitBack(rail, room, roomScale());
}

void dropIntoRoom(Char& player) {
    // Needs player.onRail to be the room's rail already, as the depth ratio is worked out from it.
    placeInRoomView(player);
    player.x = 0;
    player.y = player.lastY = -(Main::relativeStageY + kDropFromAboveView);
    player.fakeRL = player.moveRL = 0;
    player.hitPause = kTicksBeforeDrop;
    player.Jumper = kDropThrust;
    player.scaleX = 1;
    player.setGroundRail();
    player.gotoBuffer = "Jump";
}

// The players come down in a row that is centred on the room's door 0.
void lineUpOverDoor(Char& player) {
    for (const GpuInteract* object : GpuInteract::interactsArray) {
        if (object->ItIs != "Door" || object->onRail != player.onRail || object->ID != 0) continue;
        // With two players, IDs 0 and 1 land 30 to the right and 30 to the left of the door; with
        // three, IDs 0 to 2 land at +60, 0 and -60. Without such a door, x keeps the 0 from
        // dropIntoRoom.
        player.x = player.lastX = object->x + ((Char::CharN - 1) / 2.0 - player.ID) * kPlayerSpacing;
    }
}

void waitInBox(Char& player, const Portal& box) {
    // The outermost room leads back to rail 0, an inner one to the room around it: with
    // backgroundsN at 3, rail 3 gives 0 and rail 5 gives 4.
    player.onRail = player.onRail <= Main::backgroundsN ? 0 : player.onRail - 1;
    player.Status = "enterBox";
    player.CharEnterFrame = Char::tickStepOf("Disabled");
    player.setGroundRail();
    player.moveTo(box.centre().x, box.centre().y);
}

}  // namespace

void Main::enterVase(Char* player, Portal* box) {
    gameMode = "vase";
    const bool fromLevel = player->onRail < backgroundsN;
    const int rail = fromLevel ? backgroundsN : player->onRail + 1;
    const int room = box->superID;
    if (fromLevel) {
        boxception.clear();
        boxBitmapData.clear();  // a teardown has released any that a room left behind
        // Saved on the way in from the level only. Inside a room the camera has been set to 0, and
        // saving that would lose the place that exitVase goes back to.
        tempCameraX = cameraX;
        tempCameraY = cameraY - stageRoot->superOffset;
    }
    boxception.emplace_back(box);
    switchScroll("scrollInVase");
    cameraX = cameraY = 0;
    b = kStepsBeforeFadeIn;

    createRoomLayers(rail, room);
    player->onRail = rail;
    player->inVase = box;
    dropIntoRoom(*player);
    createRoomDisplay(rail, room);
    stageRoot->addChild(player->container);
    populateBox(rail);

    stageRoot->addChild(rootHUD::HUD);
    if (room == kShopRoom) rootHUD::spawnUpgradePanel();
    lineUpOverDoor(*player);
    for (Char* partner : Char::ActiveCharArray) partner->AllInBox(player);
}

void Main::exitVase(Char* player) {
    if (gameMode != "vase") return;  // a partner has left in this very step
    gameMode = "outVase";
    // Worked out before waitInBox lowers onRail; removeRoomLayers needs the old rail too.
    const bool toLevel = player->onRail <= backgroundsN;
    removeRoomLayers(player->onRail);
    for (Char* leaver : Char::ActiveCharArray) waitInBox(*leaver, *boxception.back());
    if (toLevel) {
        cameraX = tempCameraX;
        cameraY = tempCameraY;
    }

    rootHUD::removeUpgradePanel();
    rootHUD::clearPaySquiggles();
    InteractObjects::clearIceCream();

    b = kFadeOutStage;
    switchScroll("scrollOutVase");
    // Hidden until getOutOfBox has placed it in the view that the player comes out to.
    player->container->visible = false;
}

void Main::getOutOfBox() {
    for (Char* player : Char::ActiveCharArray) {
        // After exitVase, onRail is already the rail that the player comes out on.
        if (player->onRail < backgroundsN) {
            placeInLevelView(*player);
        } else {
            placeInRoomView(*player);
        }
        player->container->visible = true;
    }

    const int rail = innermostRail();
    if (rail < backgroundsN) return;
    clearAllOnRail(rail);
    // exitVase has taken these layers out already, but closeInnerRooms gets here without it.
    removeRoomLayers(rail);
    Backgrounds::flushOne(rail);
    // The rail is the last index, so this drops the entry of this very room.
    Backgrounds::backgroundsArray.pop_back();
    disposeCardboard(rail);
    GpuBackgrounds::removeOneBackground(rail);
}

// Each getOutOfBox drops one entry of backgroundsArray, so the loop ends with the outermost room
// still open. With backgroundsN at 3 and the innermost rail at 5, it runs twice and leaves rail 3.
void Main::closeInnerRooms() {
    while (innermostRail() > backgroundsN) getOutOfBox();
    if (gameMode == "outVase") gameMode = "vase";
}

// Works the places out again from the current screen values. The active players go into the room
// view whatever their rail, so a room has to be open.
void Main::placeRooms() {
    for (int rail = backgroundsN; rail <= innermostRail(); ++rail) placeRoom(rail);
    for (Char* player : Char::ActiveCharArray) placeInRoomView(*player);
}

}  // namespace inkstride
