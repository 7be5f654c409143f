/*
 * Plays the sound effects. startLoadSounds fills one map with a Sound for each known name, and
 * every play looks its sound up there by exact name. Positioned plays work out volume and pan from
 * the camera at the moment of the call, so a moving source must have updateSound called again for
 * its channel. One shared loop, the super loop, belongs to a single platform at a time, and
 * superSource remembers which one has to start it again after a pause.
 */
#include <cmath>
#include <map>

#include "audio/sounds.h"
#include "hud/root_hud.h"
#include "physics/a_plat.h"
#include "runtime/core/lists.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/core/random.h"
#include "shell/main.h"

namespace inkstride {
namespace {

// A group of n variants has the sounds "<name>_0" to "<name>_<n - 1>".
struct SoundGroup {
    std::string_view name;
    int variants;
};

// clang-format off
constexpr SoundGroup kGroups[] = {
    {"Coin", 5},       {"BadStomp", 4},     {"Swosh", 4},         {"MedSwosh", 4},   {"HeavySwosh", 2},
    {"Impact", 4},     {"Jump", 5},         {"Land", 3},          {"Footstep", 10},  {"Twirl", 6},
    {"PenCharge", 3},  {"InkShot", 10},     {"InkBoardStart", 2}, {"InkBurst", 4},   {"InkSpit", 3},
    {"InkHurt", 3},    {"BreakBlock", 4},   {"InkLand", 6},       {"HangLand", 2},   {"HangStep", 10},
    {"Hit", 4},        {"FallInInk", 2},    {"InkBoom", 3},       {"InkExplode", 4}, {"InkSplat", 4},
    {"NinjaJump", 6},  {"PillarImpact", 4}, {"NinjaSwipe", 4},    {"SpiderDie", 3},  {"NinjaDie", 3},
    {"MouseDie", 3},   {"MouseShoot", 4},   {"InkJump", 6},
};

constexpr std::string_view kSingleSounds[] = {
    "DoorOpen", "DoorClose", "CatTear", "JustCat", "TearWrap", "golfhole", "Kick", "Spring", "Ow", "Bonk", "Crash",
    "Rolling", "deathStrings", "extraLife", "scribble", "sharpener", "fanfare", "success", "PoleLand", "HurtLand",
    "JustHurtLand", "Sliding", "PinCrash", "EnterBox", "ExitBox", "InkBoardSliding", "Popper", "Pause", "UnPause",
    "JumpWind", "HangSlide", "PillarCrack", "InkRocket", "InkVeinLoop", "LowRumble", "VolcanoExplode", "AirshipStart",
    "AirshipLoop", "CutieStomp_0", "CutieStomp_1", "CutieStomp_2", "CutieStomp_3", "CutieStomp_4",
};
// clang-format on

constexpr double kGainAtFullSetting = 1.2;
// A continuous sound is a long run of passes, not an endless one.
constexpr int kLoopPasses = 1000;

// Empty until startLoadSounds has run. The transparent std::less<> lets play search by string_view
// without building a string.
std::map<std::string, Sound, std::less<>> allSounds;

std::string variantName(const SoundGroup& group, int variant) {
    return fmt::format("{}_{}", group.name, variant);
}

// An unknown name gives an empty channel, and is logged only once sounds have been loaded, so a
// program that loads none is not flooded with errors.
SoundChannel play(std::string_view name, SoundMix mix, int passes = 1) {
    const auto found = allSounds.find(name);
    if (found != allSounds.end()) return found->second.play({.mix = mix, .passes = passes});
    if (!allSounds.empty()) logError("There is no sound effect named \"{}\"", name);
    return {};
}

// A rail that is out of range, or whose entry is not positive, borrows the width of rail 0, so
// stageXs needs at least that entry.
double halfViewWidth(int rail) {
    const bool known = hasIndex(Main::stageXs, rail) && Main::stageXs[rail] > 0;
    return Main::stageXs[known ? rail : 0];
}

// Across the view a sound only moves from side to side; beyond its edge it falls off with distance.
SoundMix positioned(double x, double volume, int rail) {
    const double halfWidth = halfViewWidth(rail);
    double offset = halfWidth > 0 ? (x - Main::cameraX) / halfWidth : 0;
    // With a half width of 400, a sound 800 to the right of the camera has offset 2: its volume is
    // halved and the offset held at 1, which pans it fully right.
    if (std::abs(offset) > 1) {
        volume /= std::abs(offset);
        offset = sign(offset);
    }
    // 1.57 is about half of pi, so the pan eases to its full value just at the edge of the view:
    // offset 0.5 already gives 0.71.
    return {.volume = volume * Sounds::sfxVol, .pan = std::sin(1.57 * offset)};
}

}  // namespace

std::string Sounds::folder = paths::audio();

std::vector<std::string> Sounds::soundsArray() {
    std::vector<std::string> names;
    for (const SoundGroup& group : kGroups) {
        for (int variant = 0; variant < group.variants; ++variant) names.push_back(variantName(group, variant));
    }
    names.insert(names.end(), std::begin(kSingleSounds), std::end(kSingleSounds));
    return names;
}

void Sounds::startLoadSounds() {
    unMuteAll();
    std::vector<std::string> unreadable;
    for (const std::string& name : soundsArray()) {
        // A sound that cannot be read still gets its entry, so playing it later does not log a
        // second error. Only the first such path is named, with the count.
        const Sound& sound = allSounds[name] = Sound::load(fmt::format("{}/sounds/{}.wav", folder, name));
        if (!sound) unreadable.push_back(sound.path());
    }
    if (!unreadable.empty()) {
        logError("{}: cannot read this sound effect ({} in all stay silent)", unreadable.front(), unreadable.size());
    }
}

// Of the plays here only this one heeds soundIsOn; the others start regardless and go quiet
// through sfxVol.
void Sounds::playSound(std::string_view name, double x, double volume, int rail) {
    if (soundIsOn) reallyPlaySound(name, x, volume, rail);
}

void Sounds::reallyPlaySound(std::string_view name, double x, double volume, int rail) {
    const SoundGroup* group = findByName(kGroups, name);
    // A group name becomes one of its variants: a draw of 0.4 for "Coin", which has 5, gives
    // "Coin_2". Other names pass through unchanged.
    const std::string chosen = group ? variantName(*group, toInt(randomUnit() * group->variants)) : std::string(name);
    play(chosen, positioned(x, volume, rail));
}

// Group names are not resolved here, so a caller has to ask for a full name such as "Coin_0".
void Sounds::playSoundSimple(std::string_view name, double volume, double pan) {
    play(name, {.volume = sfxVol * volume, .pan = pan});
}

SoundChannel Sounds::playSoundContinuous(std::string_view name, double x, double volume, int rail) {
    return play(name, positioned(x, volume, rail), kLoopPasses);
}

void Sounds::updateSound(SoundChannel channel, double x, double volume, int rail) {
    channel.setMix(positioned(x, volume, rail));
}

void Sounds::stopSound(SoundChannel channel) {
    channel.stop();
}

void Sounds::playSoundThenLoop(std::string_view name, aPlat* platform, double volume) {
    superSource = platform;
    // The callback reads superSource when the sound ends, not now. If the loop was cleared
    // meanwhile nothing starts, and if another platform took over, that one is started.
    play(name, {.volume = sfxVol * volume}).onFirstPassEnd(&unPauseSuperLoop);
}

SoundChannel Sounds::startSuperLoop(std::string_view name, aPlat* platform, double x) {
    // The old loop must stop first, since overwriting its only handle would leave it playing out
    // of reach.
    superLoop.stop();
    superLoop = playSoundContinuous(name, x, 1, 0);
    superSound = name;
    superSource = platform;
    return superLoop;
}

// Keeps superSource, unlike clearSuperLoop, so that unPauseSuperLoop can ask the platform to start
// afresh.
void Sounds::pauseSuperLoop() {
    superLoop.stop();
}

void Sounds::unPauseSuperLoop() {
    if (superSource) superSource->startLoop();
}

void Sounds::clearSuperLoop() {
    superLoop.stop();
    superSource = nullptr;
}

void Sounds::setVolume(double value) {
    // Both tests compare with the old sfxVol, so it is stored last. The button shows muted only
    // when the music is silent too.
    if (value == 0 && sfxVol > 0) {
        muteAll();
        if (musicVol == 0) showMuted(true);
    } else if (sfxVol == 0 && value > 0) {
        showMuted(false);
        unMuteAll();
    }
    // The settings keep the plain value and sfxVol the amplified one: 0.5 is played as 0.6.
    Main::localSettings.sfxVol = value;
    sfxVol = value * kGainAtFullSetting;
}

void Sounds::muteAll() {
    soundIsOn = false;
}

void Sounds::unMuteAll() {
    soundIsOn = true;
}

// Only the web portal's layout of the HUD has a mute button.
void Sounds::showMuted(bool muted) {
    if (rootHUD::HUD && rootHUD::HUD->currentFrameLabel() == "Nudlo") {
        rootHUD::HUD->part("muteButton").gotoFrame(muted ? 2 : 1);
    }
}

}  // namespace inkstride
