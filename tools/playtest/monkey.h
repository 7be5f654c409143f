#pragma once

namespace inkstride::playtest {

class Session;

// Plays at random for that many frames, with the device's own controls, and lets go of everything at the end.
// It keeps off the pause menu and the shell's own keys.
void playLikeAMonkey(Session& session, int frames);

}  // namespace inkstride::playtest
