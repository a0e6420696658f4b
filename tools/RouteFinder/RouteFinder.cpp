// Finds out how far up the tower the robot can climb: loads the level into the
// real physics world with the real character controller, tries run-ups and
// jumps from every standing spot of every surface it reaches, and prints the
// reachability graph from the start and the highest point reached.
#include "Moves.h"
#include "Pushes.h"
#include "Reach.h"
#include "RouteBuilder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <cstring>
#include <iostream>
#include <memory>
#include <string>

namespace {

void PrintUsage()
{
    std::cerr << "usage: RouteFinder [--spacing METRES] [--threads N] [--record FILE]\n"
                 "       RouteFinder --leg FROM TO [--spacing METRES]\n"
                 "  --record FILE  once a way to every package is found, drive the robot along it\n"
                 "                 from the start and write its input to FILE as a recording\n"
                 "  --leg FROM TO  only the ways from one surface to another (\"container 22\", \"cube 3\"),\n"
                 "                 with the room each leaves a player, the roomiest first\n";
}

// Compares whole names, case included, and returns the index of the first match, or -1 when
// nothing matches. The index is what FindWays and Room take as a surface.
int SurfaceNamed(const std::vector<Surface>& surfaces, const std::string& name)
{
    for (size_t i = 0; i < surfaces.size(); ++i) {
        if (surfaces[i].Name == name)
            return static_cast<int>(i);
    }
    return -1;
}

// The ways from one surface to another, the roomiest first.
int PrintLeg(const std::string& fromName, const std::string& toName, float spacing)
{
    TrialWorld world;
    const int from = SurfaceNamed(world.GetSurfaces(), fromName);
    const int to = SurfaceNamed(world.GetSurfaces(), toName);
    // When both names are unknown, only the first one is reported.
    if (from < 0 || to < 0) {
        std::cerr << "no surface named \"" << (from < 0 ? fromName : toName) << "\"\n";
        return 2;
    }
    std::vector<std::pair<float, Trial>> ways;
    for (const Way& way : FindWays(world, from, to, spacing))
        ways.emplace_back(Room(world, way.How, to), way.How);
    // The sort is stable, so ways with equal room stay in the order FindWays gave them.
    std::stable_sort(ways.begin(), ways.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::cout << ways.size() << " ways from " << fromName << " to " << toName << '\n';
    // Adding 0.5 before the cast rounds to the nearest percent: a room of 0.346 becomes 35.1 and
    // prints as 35%.
    for (const auto& [room, trial] : ways)
        std::cout << "  " << static_cast<int>(100.0f * room + 0.5f) << "%: " << Describe(trial) << '\n';
    return ways.empty() ? 1 : 0;
}

// Drives the robot along the graph through the four packages and records its input.
bool RecordRoute(TrialWorld& world, const ReachGraph& graph, const std::optional<RoutePush>& push,
                 const std::filesystem::path& path)
{
    RouteBuilder builder(world, graph, push, std::cerr);
    const std::optional<std::vector<Vantor::InputState>> inputs = builder.Build();
    if (!inputs) {
        std::cout << "No route could be driven along the graph.\n";
        return false;
    }
    std::string error;
    const std::optional<std::vector<int>> collected = RecordClimb(*inputs, path, error);
    if (!collected) {
        std::cout << "The recording is not right: " << error << '\n';
        return false;
    }
    std::cout << "\nRecorded the climb to " << path.string() << ": " << inputs->size() << " steps ("
              << static_cast<float>(inputs->size()) / 60.0f << " s), packages collected in the order";
    for (int package : *collected)
        std::cout << ' ' << package + 1;
    std::cout << ", " << std::filesystem::file_size(path) << " bytes\n";
    return *collected == std::vector<int>{0, 1, 2, 3};
}

} // namespace

int main(int argc, char** argv)
{
    SearchOptions options;
    std::optional<std::filesystem::path> recordTo;
    std::optional<std::pair<std::string, std::string>> leg;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--leg" && i + 2 < argc) {
            leg = {argv[i + 1], argv[i + 2]};
            i += 2;
        } else if (option == "--spacing" && hasValue) {
            options.Spacing = std::strtof(argv[++i], nullptr);
        } else if (option == "--threads" && hasValue) {
            options.Threads = std::atoi(argv[++i]);
        } else if (option == "--record" && hasValue) {
            recordTo = argv[++i];
        } else {
            PrintUsage();
            return 2;
        }
    }
    if (!(options.Spacing >= 0.25f) || options.Threads < 1) {
        PrintUsage();
        return 2;
    }

    if (leg)
        return PrintLeg(leg->first, leg->second, options.Spacing);

    std::vector<std::unique_ptr<TrialWorld>> worlds;
    std::vector<TrialWorld*> pointers;
    for (int i = 0; i < options.Threads; ++i) {
        worlds.push_back(std::make_unique<TrialWorld>());
        pointers.push_back(worlds.back().get());
    }
    TrialWorld& world = *worlds.front();
    const ReachGraph graph = Explore(pointers, options, std::cerr);
    PrintReach(graph, world.GetSurfaces(), std::cout);
    if (AllPackages(graph))
        return recordTo && !RecordRoute(world, graph, std::nullopt, *recordTo) ? 1 : 0;

    // Pushing a cube somewhere else may open a way: try every push of a cube
    // on a reached surface, each on its own.
    std::cout << "\nPushing one cube:\n";
    for (const Push& push : PossiblePushes(world, graph)) {
        const btTransform before = world.GetCubeAtRest(push.Cube);
        for (TrialWorld* each : pointers)
            each->MoveCube(push.Cube, push.Rest);
        const ReachGraph pushed = Explore(pointers, options, std::cerr, &graph, world.CubeSurface(push.Cube));
        std::cout << "  " << Describe(push, world.GetSurfaces()) << ": " << Summary(pushed, world.GetSurfaces())
                  << '\n';
        for (TrialWorld* each : pointers)
            each->MoveCube(push.Cube, before);
        if (AllPackages(pushed)) {
            std::cout << "\nWith that push:\n";
            PrintReach(pushed, world.GetSurfaces(), std::cout);
            // It opens the way to the first package out of reach without it: it is made before that one.
            const auto unreached = std::find(graph.PackagesReached.begin(), graph.PackagesReached.end(), false);
            const RoutePush onTheWay{push, static_cast<int>(unreached - graph.PackagesReached.begin())};
            return recordTo && !RecordRoute(world, pushed, onTheWay, *recordTo) ? 1 : 0;
        }
    }
    std::cout << "No single push opens a way to every package.\n";
    return recordTo ? 1 : 0;
}
