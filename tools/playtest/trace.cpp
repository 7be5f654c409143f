#include "playtest/trace.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "audio/sounds.h"
#include "enemies/baddies.h"
#include "enemies/boss1_hand.h"
#include "enemies/interact_objects.h"
#include "gpu/gpu_decals.h"
#include "hud/root_hud.h"
#include "hud/tutorial_popup.h"
#include "objects/checkpoint.h"
#include "objects/door_gpu.h"
#include "objects/gpu_interact.h"
#include "objects/story/big_speech_bubble.h"
#include "objects/story/text_bubbles.h"
#include "objects/warp_box.h"
#include "physics/a_ground.h"
#include "physics/a_plat.h"
#include "physics/a_wall.h"
#include "player/char.h"
#include "profile/achievements.h"
#include "profile/network.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/display/drawing.h"
#include "runtime/display/text.h"
#include "runtime/raster/bitmap.h"
#include "runtime/services/publisher_services.h"
#include "runtime/sprites/sprite.h"
#include "shell/launch.h"
#include "shell/main.h"

namespace inkstride::playtest {
namespace {

// Whatever the thing has of the facts that most things have.
template <class Thing>
Record describe(const Thing& thing) {
    Record record;
    if constexpr (requires { thing.ItIs; }) record.set("ItIs", thing.ItIs);
    record.set("x", thing.x);
    record.set("y", thing.y);
    if constexpr (requires { thing.Status; }) record.set("Status", thing.Status);
    if constexpr (requires { thing.moveRL; }) record.set("moveRL", thing.moveRL);
    if constexpr (requires { thing.moveUD; }) record.set("moveUD", thing.moveUD);
    if constexpr (requires { thing.health; }) record.set("health", thing.health);
    if constexpr (requires { thing.attackN; }) record.set("attackN", thing.attackN);
    if constexpr (requires { thing.onRail; }) record.set("onRail", thing.onRail);
    if constexpr (requires { thing.ID; }) record.set("ID", thing.ID);
    if constexpr (requires { thing.onGround; }) record.set("onGround", thing.onGround);
    if constexpr (requires { thing.warpLevel; }) record.set("warpLevel", thing.warpLevel);
    if constexpr (requires { thing.scaleX; }) record.set("scaleX", thing.scaleX);
    if constexpr (requires { thing.rotation; }) record.set("rotation", static_cast<double>(thing.rotation));
    if constexpr (requires { thing.rotter; }) record.set("rotter", thing.rotter);
    if constexpr (requires { thing.stunN; }) record.set("stunN", thing.stunN);
    if constexpr (requires { thing.visible; }) record.set("visible", thing.visible);
    if constexpr (requires { thing.CharDistX; }) record.set("CharDistX", thing.CharDistX);
    if constexpr (requires { thing.hatN; }) record.set("hatN", thing.hatN);
    if constexpr (requires { thing.uniqueID; }) record.set("uniqueID", thing.uniqueID);
    if constexpr (requires { thing.Outline; }) record.set("outline", thing.Outline);
    return record;
}

// A platform tells whether it carries a picture of its own, or stands unseen where the level's art shows it.
Record describe(const aPlat& platform) {
    Record record = describe<aPlat>(platform);
    record.set("pictured", platform.numChildren() > 0);
    return record;
}

// A piece of moving ground also tells its height, since a stretching piece rises and sinks by its scale alone.
Record describe(const aGround& piece) {
    Record record = describe<aGround>(piece);
    record.set("scaleY", piece.scaleY);
    return record;
}

// A block also tells its stamp's frame, which is all that shows an outline touched once by ink.
Record describe(const aWall& block) {
    Record record = describe<aWall>(block);
    record.set("frame", block.stampFrame());
    return record;
}

// A box also tells its first parameter, which scripts re-program, and whether the prop that its action shows, such as
// a waiting board, is drawn.
Record describe(const staticInteractObjects& thing) {
    Record record = describe<staticInteractObjects>(thing);
    if (const auto* box = dynamic_cast<const WarpBox*>(&thing)) {
        record.set("propX", box->propX);
        if (box->myTunnel) record.set("shows", box->myTunnel->visible);
    }
    return record;
}

Record describe(const Char& hero) {
    Record record = describe<collision>(hero);
    const Record own = {{"fakeRL", hero.fakeRL},
                        {"subStatus", hero.subStatus},
                        {"clipFrame", hero.charClip ? hero.charClip->currentFrame() : 0},
                        {"clipLabel", hero.charClip ? hero.charClip->currentFrameLabel() : ""},
                        {"lastGround", hero.lastGround},
                        {"onWall", hero.onWall},
                        {"wantRL", hero.wantRL},
                        {"healthMax", hero.healthMax},
                        {"hatN", hero.hatN},
                        {"power", hero.power},
                        {"lives", hero.lives},
                        {"ink", hero.inkReserve},
                        {"smashDamage", hero.smashDamage},
                        {"smashLives", hero.smashLives},
                        {"frozen", hero.superStill},
                        {"active", contains(Char::ActiveCharArray, &hero)},
                        {"puppet", hero.puppet},
                        {"isRemote", hero.isRemote},
                        {"gamepadNum", hero.gamepadNum}};
    for (const auto& [key, value] : own.entries()) record.set(key, value);
    return record;
}

// The first boss's hands keep their own status beside the common one.
Record describe(const InteractObjects& thing) {
    Record record = describe<collision>(thing);
    if (const auto* hand = dynamic_cast<const boss1Hand*>(&thing)) record.set("status", hand->status);
    return record;
}

// A GPU object's frame tells where it is in its cycle: a dripper forms its drop until frame 44. Its alpha tells how
// far a help sign has faded in.
Record describe(const GpuInteract& thing) {
    Record record = describe<GpuInteract>(thing);
    record.set("frame", thing.currentFrame());
    record.set("alpha", thing.alpha);
    return record;
}

template <class Registry>
Value describeAll(const Registry& registry) {
    ValueList list;
    for (const auto& thing : registry) list.push_back(thing ? Value(describe(*thing)) : Value());
    return list;
}

// Decals stand in their own list, sorted by x. A turning bar's `turn` is the slope of its line, from 0 (upright) to
// 180 degrees, so that a script can wait for a gap however many times it has gone round.
Value describeDecals() {
    constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
    ValueList list;
    for (const auto& deck : DecalFamily<GpuDecals>::staticOnDeckArray) {
        const GpuDecals* decal = deck.clip.get();
        if (decal == nullptr) {
            list.emplace_back();
            continue;
        }
        const double degrees = static_cast<double>(decal->rotation) * kDegreesPerRadian;
        list.push_back(Record{{"ItIs", decal->ItIs},
                              {"x", decal->x},
                              {"y", decal->y},
                              {"rotation", static_cast<double>(decal->rotation)},
                              {"turn", degrees - 180 * std::floor(degrees / 180)},
                              {"visible", decal->visible}});
    }
    return list;
}

Value describeScreen() {
    return Record{{"width", app().displaySize().width},
                  {"height", app().displaySize().height},
                  {"overRatio", Main::overRatio},
                  {"relativeStageX", Main::relativeStageX},
                  {"relativeStageY", Main::relativeStageY},
                  {"realStageX", Main::realStageX},
                  {"realStageY", Main::realStageY},
                  {"masterSplit", Main::stageRoot->masterSplit},
                  {"superOffset", Main::stageRoot->superOffset},
                  {"fullscreen", app().isFullScreen()}};
}

// Where the camera stands, and the edges of what it shows of the front rail, in level units.
Value describeCamera() {
    return Record{{"x", Main::cameraX},
                  {"y", Main::cameraY},
                  {"z", Main::cameraZ},
                  {"left", Main::cameraX - Main::stageX},
                  {"right", Main::cameraX + Main::stageX},
                  {"top", Main::cameraY - Main::stageY},
                  {"bottom", Main::cameraY + Main::stageY},
                  {"height", 2 * Main::stageY}};
}

Value describeClip(const Clip& clip) {
    return Record{{"x", clip.x},
                  {"y", clip.y},
                  {"scaleX", clip.scaleX},
                  {"scaleY", clip.scaleY},
                  {"alpha", clip.alpha},
                  {"visible", isShown(clip)},
                  {"frame", clip.currentFrame()},
                  {"label", clip.currentFrameLabel()},
                  {"text", clip.text()},
                  {"children", clip.numChildren()}};
}

// What the player has to read, and what of the HUD could cover it

Value describeArea(std::string_view kind, const std::string& name, const Rect& area) {
    return Record{{"kind", std::string(kind)}, {"name", name},         {"x", area.x}, {"y", area.y},
                  {"width", area.width},       {"height", area.height}};
}

// The shown art and words of a clip, cut by its masks, without the pieces that a reader need not see: a banner's
// strings and the dimmer behind a card run off the view, and a page's clear paper only balances its tail.
Rect shownIn(const Clip& clip, const Matrix& matrix) {
    constexpr std::string_view kNotRead[] = {"strings", "dimmer", "clearPaper"};
    if (!clip.visible || clip.isMask() || std::ranges::find(kNotRead, clip.name) != std::end(kNotRead)) {
        return {};
    }
    Rect area = clip.drawing() ? clip.drawing()->boundsUnder(matrix) : Rect{};
    if (clip.textField()) area = area.united(matrix.apply(clip.textField()->box));
    if (const Bitmap* bitmap = clip.bitmap()) {
        area = area.united(
            matrix.apply(Rect{0, 0, static_cast<double>(bitmap->width()), static_cast<double>(bitmap->height())}));
    }
    for (const Ref<Clip>& child : clip.children()) area = area.united(shownIn(*child, child->matrix().then(matrix)));
    if (const Clip* mask = clip.mask()) area = area.intersection(mask->boundsUnder(clip.maskMatrix().then(matrix)));
    return area;
}

Matrix toHUD(const Clip& clip, const rootHUD& hud) {
    return clip.globalMatrix().then(hud.globalMatrix().inverted());
}

// The GPU scene's units are screen pixels; the display list's stage is the screen too.
Matrix gpuToScreen(const gpu::Node& node) {
    Matrix matrix = node.transform();
    for (const gpu::Node* parent = node.parent(); parent; parent = parent->parent()) {
        matrix = matrix.then(parent->transform());
    }
    return matrix;
}

void addOpenBubble(ValueList& texts, const rootHUD& hud) {
    const textBubbles* bubble = textBubbles::openBubble();
    const gpu::Node* image = textBubbles::textImage();
    const Clip* page = textBubbles::textPage();
    if (!bubble || !bubble->pageStands() || !image || !image->parent() || !page) return;
    const Matrix grown = Matrix::scaling(bubble->fullSize(), bubble->fullSize());
    const Matrix imageToHUD = gpuToScreen(*image->parent()).then(hud.globalMatrix().inverted());
    Rect area = shownIn(*page, grown.then(Matrix::translation(image->x, image->y)).then(imageToHUD));
    if (const Clip* layer = bubble->parent()) {
        // the prompt, while it shows
        area = area.united(
            shownIn(*bubble, grown.then(Matrix::translation(bubble->x, bubble->y)).then(toHUD(*layer, hud))));
    }
    texts.push_back(describeArea("bubble", fmt::format("{} page {}", bubble->ID, bubble->thisFrame), area));
}

// A big speech bubble at its full size, whatever its spring shows now.
void addSpeechBubbles(ValueList& texts, const Clip& root, const rootHUD& hud) {
    for (const Ref<Clip>& child : root.children()) {
        if (!child->visible) continue;
        const auto* speech = dynamic_cast<const bigSpeechBubble*>(child.get());
        if (speech && speech->isOpen() && child->parent()) {
            const Matrix placed = Matrix::translation(speech->x, speech->y).then(toHUD(*child->parent(), hud));
            texts.push_back(
                describeArea("speech", fmt::format("page {}", speech->currentFrame()), shownIn(*speech, placed)));
        }
        addSpeechBubbles(texts, *child, hud);
    }
}

// A counter that shakes, springs or bulges comes back to its home at its own size; the texts must keep clear of
// that, not of the pop that draws the eye to it for a moment.
Matrix atRest(const Clip& piece) {
    if (!piece.props.has("originX")) return piece.matrix();
    return Matrix::translation(piece.props.number("originX"), piece.props.number("originY"));
}

// Every piece of the HUD that shows, but for the texts themselves and the covers that are meant to hide the game.
ValueList describeHUDPieces(const rootHUD& hud) {
    constexpr std::string_view kNotPieces[] = {"blackBlank", "victoryScreen", "bigSpeechBubble"};
    ValueList pieces;
    for (const Ref<Clip>& child : hud.children()) {
        if (!child->visible || child->alpha <= 0 || child == hud.myShoutBox) continue;
        if (std::ranges::find(kNotPieces, child->className()) != std::end(kNotPieces)) continue;
        if (child->textField() && child->text().empty()) continue;
        const Rect area = shownIn(*child, atRest(*child));
        if (area.empty()) continue;
        pieces.push_back(describeArea("hud", child->name.empty() ? child->className() : child->name, area));
    }
    return pieces;
}

// Absent while nothing is open, so that a trace stays short.
Value describeShown() {
    const rootHUD* hud = rootHUD::HUD;
    if (!hud) return {};
    ValueList texts;
    addOpenBubble(texts, *hud);
    addSpeechBubbles(texts, app().stage(), *hud);
    if (hud->bannerResting()) {
        texts.push_back(
            describeArea("banner", hud->nowShouting, shownIn(*hud->myShoutBox, toHUD(*hud->myShoutBox, *hud))));
    }
    if (const Clip* card = Main::myTutorialPopup.get()) {
        texts.push_back(
            describeArea("card", fmt::format("page {}", card->currentFrame()), shownIn(*card, toHUD(*card, *hud))));
    }
    if (texts.empty()) return {};

    const PixelSize screen = app().displaySize();
    const Point corner = hud->globalToLocal({static_cast<double>(screen.width), static_cast<double>(screen.height)});
    return Record{{"view", Record{{"width", corner.x}, {"height", corner.y}}},
                  {"texts", texts},
                  {"hud", hud->visible ? describeHUDPieces(*hud) : ValueList()}};
}

enum class Traced { Always, OnRequest };

struct Field {
    std::string_view name;
    Value (*read)();
    Traced traced = Traced::Always;
};

// clang-format off
constexpr auto kFields = std::to_array<Field>({
    {"frame",       []() -> Value { return app().frameCount(); }},
    {"tick",        []() -> Value { return Main::stageRoot->ticksPlayed; }},
    {"framin",      []() -> Value { return Main::framin; }},
    {"folder",      []() -> Value { return Main::DirLoaded; }},
    {"level",       []() -> Value { return Main::LevelLoaded; }},
    {"door",        []() -> Value { return Main::DoorLoaded; }},
    {"target",      []() -> Value { return Main::LoadIt; }},
    {"playing",     []() -> Value { return isPlaying(); }},
    {"fading",      []() -> Value { return Main::FadeClip.get() != nullptr; }},
    {"pauseStatus", []() -> Value { return Main::pauseStatus; }},
    {"mode",        []() -> Value { return Main::LevelStatus; }},
    {"gameMode",    []() -> Value { return Main::gameMode; }},
    {"music",       []() -> Value { return Sounds::musicPlaying; }},
    {"camera",      describeCamera},
    {"squiggles",   []() -> Value { return Char::Squiggles; }},
    {"lives",       []() -> Value {
                        return Char::CharArray.empty() ? Main::localSettings.lives : Char::CharArray.front()->lives; }},
    {"abilities",   []() -> Value {
                        return Record{{"pen", Char::hasPen}, {"shoot", Char::hasShoot}, {"zip", Char::hasZip}}; }},
    {"checkpoint",  []() -> Value { return Checkpoint::getcurrentCheckpoint(); }},
    {"bubble",      []() -> Value { return textBubbles::outID; }},
    {"raceTicks",   []() -> Value { return Main::stageRoot->frameCounter; }},
    {"progress",    []() -> Value { return Main::world4Progress.toRecord(); }},
    {"players",     [] { return describeAll(Char::CharArray); }},
    {"peers",       []() -> Value { return Char::myNetwork ? countOf(Char::myNetwork->remoteConnected) : 0; }},
    {"enemies",     [] { return describeAll(Baddies::BaddieArray); }},
    {"shown",       describeShown},

    {"movables",    [] { return describeAll(InteractObjects::InteractArray); },       Traced::OnRequest},
    {"objects",     [] { return describeAll(staticInteractObjects::InteractArray); }, Traced::OnRequest},
    {"gpuObjects",  [] { return describeAll(GpuInteract::interactsArray); },          Traced::OnRequest},
    {"doors",       [] { return describeAll(DoorGpu::DoorArray); },                   Traced::OnRequest},
    {"platforms",   [] { return describeAll(aPlat::PlatArray); },                     Traced::OnRequest},
    {"blocks",      [] { return describeAll(aWall::WallArray); },                     Traced::OnRequest},
    {"grounds",     [] { return describeAll(aGround::GroundArray); },                 Traced::OnRequest},
    {"decals",      describeDecals,                                                   Traced::OnRequest},
    {"settings",    []() -> Value { return Main::localSettings.toRecord(); },         Traced::OnRequest},
    {"scores",      []() -> Value { return Main::localScores.toRecord(); },           Traced::OnRequest},
    {"stats",       []() -> Value { return Achievements::services()->stats(); },      Traced::OnRequest},
    {"screen",      describeScreen,                                                   Traced::OnRequest},
    {"device",      []() -> Value { return Main::deviceID; },                         Traced::OnRequest},
    {"quit",        []() -> Value { return app().quitting(); },                       Traced::OnRequest},
    {"errors",      []() -> Value { return ValueList(loggedErrors().begin(), loggedErrors().end()); },
                                                                                      Traced::OnRequest},
    {"liveObjects", []() -> Value { return static_cast<int>(liveObjectCount()); },    Traced::OnRequest},
});
// clang-format on

constexpr std::string_view kClips = "clips";

std::string_view takeStep(std::string_view& path) {
    const std::string_view step = path.substr(0, path.find('.'));
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    return step;
}

// A step such as "x=3400" narrows the list to the records whose key reads that value, so that a script can find a
// thing by where it stands rather than by its place in the list.
ValueList withValue(const ValueList& list, std::string_view key, std::string_view wanted) {
    ValueList matching;
    std::ranges::copy_if(list, std::back_inserter(matching), [&](const Value& item) {
        if (!item.record() || !item.record()->has(key)) return false;
        const Value value = item.record()->get(key);
        const double number = Value(wanted).number();
        return std::isnan(number) ? value.text() == wanted : value.number() == number;
    });
    return matching;
}

// A step that names a kind narrows the list to that kind; a key after it is then asked of the first of them.
Value stepIntoList(const ValueList& list, std::string_view step) {
    if (step == "count") return countOf(list);
    if (const auto equals = step.find('='); equals != std::string_view::npos) {
        return withValue(list, step.substr(0, equals), step.substr(equals + 1));
    }
    if (const Value index(step); !std::isnan(index.number())) {
        return hasIndex(list, index.integer()) ? list[index.integer()] : Value();
    }
    if (!list.empty() && list.front().record() && list.front().record()->has(step)) {
        return list.front().record()->get(step);
    }
    ValueList ofKind;
    std::ranges::copy_if(list, std::back_inserter(ofKind),
                         [step](const Value& item) { return item.record() && item.record()->text("ItIs") == step; });
    return ofKind;
}

Value stepInto(const Value& value, std::string_view step) {
    if (value.list()) return stepIntoList(*value.list(), step);
    return value.record() ? value.record()->get(step) : Value();
}

// "clips.HealthBar0.bar.scaleX": names lead down the display list until one is a property.
Value lookUpClip(std::string_view path) {
    const Clip* clip = &app().stage();
    while (clip && !path.empty()) {
        const std::string_view step = takeStep(path);
        if (Value property = stepInto(describeClip(*clip), step); path.empty() && !property.isAbsent()) return property;
        clip = findClip(*clip, step);
    }
    return clip ? describeClip(*clip) : Value();
}

Clip* searchClips(const Clip& root, std::string_view name, bool shownOnly) {
    for (auto child = root.children().rbegin(); child != root.children().rend(); ++child) {
        Clip& clip = **child;
        if (shownOnly && !clip.visible) continue;
        if (clip.name == name || clip.className() == name) return &clip;
        if (Clip* found = searchClips(clip, name, shownOnly)) return found;
    }
    return nullptr;
}

}  // namespace

Record traceLine() {
    Record line;
    for (const Field& field : kFields) {
        if (field.traced != Traced::Always) continue;
        if (Value value = field.read(); !value.isAbsent()) line.set(field.name, std::move(value));
    }
    return line;
}

std::vector<std::string_view> traceFields() {
    std::vector<std::string_view> names;
    names.reserve(std::size(kFields) + 1);
    for (const Field& field : kFields) names.push_back(field.name);
    names.push_back(kClips);
    return names;
}

Value lookUp(std::string_view path) {
    const std::string_view first = takeStep(path);
    if (first == kClips) return lookUpClip(path);

    const Field* field = findByName(kFields, first);
    Value value = field ? field->read() : Value();
    while (!path.empty()) value = stepInto(value, takeStep(path));
    return value.list() && value.list()->empty() ? Value() : value;
}

std::string show(const Value& value) {
    std::vector<std::string> parts;
    if (const ValueList* list = value.list()) {
        for (const Value& item : *list) parts.push_back(show(item));
        return fmt::format("[{}]", fmt::join(parts, ",\n      "));
    }
    if (const Record* record = value.record()) {
        for (const auto& [key, item] : record->entries()) parts.push_back(key + " " + show(item));
        return fmt::format("{{{}}}", fmt::join(parts, ", "));
    }
    if (value.isNumber()) return fmt::format("{}", roundHalfUp(value.number() * 1000) / 1000);
    return value.isAbsent() ? "absent" : value.text();
}

std::string describeGame() {
    std::vector<std::string> facts;
    for (const char* path : {"frame", "folder", "level", "target", "playing", "fading", "pauseStatus", "gameMode"}) {
        facts.push_back(fmt::format("{} {}", path, show(lookUp(path))));
    }
    const std::string refusal = Main::levelRefusal.empty() ? "" : "\n    a level would not load: " + Main::levelRefusal;
    return fmt::format("{}\n    players {}{}", fmt::join(facts, ", "), show(lookUp("players")), refusal);
}

Clip* findClip(const Clip& root, std::string_view name) {
    Clip* shown = searchClips(root, name, true);
    return shown ? shown : searchClips(root, name, false);
}

bool isShown(const Clip& clip) {
    return clip.visible && (!clip.parent() || isShown(*clip.parent()));
}

}  // namespace inkstride::playtest
