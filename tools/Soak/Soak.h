#pragma once

#include "Renderer/GLObjects.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// A long game, played by seeded random input at a fixed frame rate in simulated time: walking,
// turning, jumping (and so falling), pausing, and playing again after every lost game. It
// watches for what a long game must not do: lose other than one life per fall, put anything at
// a position that is not a finite number, or keep growing the heap or the count of GL objects
// once it has warmed up.
struct SoakOptions {
    double Minutes = 1.0;       // of simulated play
    double WarmUpMinutes = 0.25; // before the heap and GL objects are taken as the baseline
    uint32_t Seed = 1;
    int FramesPerSecond = 144;
    int WindowWidth = 96;       // a tiny window keeps software rendering quick
    int WindowHeight = 64;
    std::filesystem::path Assets; // the build's assets/ directory
    // The heap may differ from its baseline by this much (the driver and the physics keep pools
    // that settle at sizes of their own) and still count as flat.
    size_t HeapTolerance = 512 * 1024;
};

// The game as the soak saw it at one moment.
struct SoakSample {
    double Minutes = 0.0;
    int Falls = 0;      // times the robot dropped into the region below the level
    int LivesLost = 0;  // times the game took a life
    int GamesPlayed = 1;
    int Pauses = 0;
    size_t HeapInUse = 0; // bytes allocated and not yet freed
    Vantor::GLObjectCounts GLObjects;
};

struct SoakReport {
    SoakSample WarmedUp;
    SoakSample End;
    int Frames = 0;
    std::vector<std::string> Failures; // empty when the game stayed the same throughout
};

// Runs the game in a working directory of its own (links to `options.Assets` and its own
// settings) and calls `onSample` once the game has warmed up and after every simulated minute.
SoakReport RunSoak(const SoakOptions& options, const std::function<void(const SoakSample&)>& onSample = {});

// One line of figures for a sample.
std::string DescribeSample(const SoakSample& sample);
