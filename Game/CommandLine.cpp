/*
 * Turns the program's arguments into a set of options in one pass from left to right. An option
 * with a value takes the next argument and moves the index past it, so a value is never read as an
 * option. The first error ends the pass, and the options read until then are returned along with
 * it, so a caller has to look at Error before using the rest.
 */
#include "CommandLine.h"

#include "ParseNumber.h"

const char* const CommandLineUsage = "usage: VantorGame [--demo | --replay FILE] [--record FILE] [--settings FILE]\n"
                                     "                  [--tower SEED | --tower daily]\n"
                                     "  --demo         watch a recorded climb to the top (with --tower, the climb\n"
                                     "                 that proved the tower)\n"
                                     "  --replay FILE  play a recording made with --record\n"
                                     "  --record FILE  record the input of this game to FILE\n"
                                     "  --settings FILE\n"
                                     "                 read and save the player's settings in FILE\n"
                                     "  --tower SEED   climb the tower made from SEED (a whole number), once it is\n"
                                     "                 proven that a person can climb it\n"
                                     "  --tower daily  climb today's tower, the same for everyone\n";

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine options;
    for (int i = 1; i < argc && options.Error.empty(); ++i) {
        const std::string option = argv[i];
        const bool takesFile = option == "--replay" || option == "--record" || option == "--settings";
        // Checked once for the three file options, so that their branches below can read the next
        // argument without going past the end. Whatever follows is taken as the file: "--record
        // --demo" records to a file named "--demo".
        if (takesFile && i + 1 >= argc) {
            options.Error = option + " needs a file";
        } else if (option == "--tower") {
            const std::string value = i + 1 < argc ? argv[++i] : "";
            const std::optional<uint64_t> seed = ParseNumber<uint64_t>(value);
            // Tested before the value, so "--tower 5 --tower daily" is reported as a repeat, and a
            // seed and the daily tower can never both be set.
            if (options.TowerSeed || options.DailyTower)
                options.Error = "--tower is given twice";
            else if (value == "daily")
                options.DailyTower = true;
            else if (!seed)
                options.Error = "--tower needs a seed (a whole number from 0 to 18446744073709551615) or daily";
            else
                options.TowerSeed = *seed;
        } else if (option == "--demo" || option == "--replay") {
            // One test covers both options in either order, and also either of them given twice.
            if (options.Demo || options.ReplayFrom)
                options.Error = "only one of --demo and --replay, once";
            else if (option == "--demo")
                options.Demo = true;
            else
                options.ReplayFrom = argv[++i];
        } else if (option == "--record") {
            if (options.RecordTo)
                options.Error = "--record is given twice";
            else
                options.RecordTo = argv[++i];
        } else if (option == "--settings") {
            if (options.SettingsFrom)
                options.Error = "--settings is given twice";
            else
                options.SettingsFrom = argv[++i];
        } else if (option == "--help" || option == "-h") {
            // Does not end the pass: a mistake later on the line still sets Error beside Help.
            options.Help = true;
        } else {
            // Stray words without dashes end up here too, such as a file name given without its
            // option.
            options.Error = "unknown option \"" + option + "\"";
        }
    }
    return options;
}
