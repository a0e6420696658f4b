#pragma once

#include "Statistics.h"

#include <string>

// Start-up is timed in fresh processes of this same program, so each one pays for loading the
// program, the window system and the driver as a player's start does. The parent notes the time
// just before it starts the child; the child reports (on the steady clock, which both share) when
// it was ready to render and when its first frame was presented, and how much CPU time its main
// thread had used by then, a figure that other load on the machine disturbs little.
struct StartupTimes {
    Statistics BareWindow;        // seconds: a window like the game's, cleared and presented once
    Statistics BareWindowMainCpu; // seconds of the main thread's CPU time, the same
    Statistics GameReady;         // seconds: the game built, up to its first frame
    Statistics GameReadyMainCpu;  // seconds of the main thread's CPU time, the same
    Statistics FirstFrame;        // seconds: the first frame's own render time
};

// Runs `runs` child processes of each kind, alternating, and collects their times.
StartupTimes MeasureStartup(const std::string& program, int runs);

// The child's side: `kind` is "window" or "game". Returns the process's exit code.
int RunStartupProbe(const std::string& kind);
