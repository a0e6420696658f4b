/*
 * Reads the arguments from left to right into one CommandLine value and stops at the first that
 * cannot be followed. The reason is then in Error, while options read before it stay filled in.
 * Error therefore has to be checked before the other fields are used.
 */
#include "CommandLine.h"

const char* const CommandLineUsage = "usage: VantorGame [--demo | --replay FILE] [--record FILE] [--settings FILE]\n"
                                     "  --demo         watch a recorded climb to the top\n"
                                     "  --replay FILE  play a recording made with --record\n"
                                     "  --record FILE  record the input of this game to FILE\n"
                                     "  --settings FILE\n"
                                     "                 read and save the player's settings in FILE\n";

CommandLine ParseCommandLine(int argc, const char* const* argv)
{
    CommandLine options;
    for (int i = 1; i < argc && options.Error.empty(); ++i) {
        const std::string option = argv[i];
        const bool takesFile = option == "--replay" || option == "--record" || option == "--settings";
        // Checked ahead of the branches below, so each `argv[++i]` there has an argument to take.
        // Whatever comes next counts as the file, even another option: `--record --demo` records
        // to a file named `--demo`.
        if (takesFile && i + 1 >= argc) {
            options.Error = option + " needs a file";
        } else if (option == "--demo" || option == "--replay") {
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
            // Parsing goes on after this, so a later unknown option still sets Error beside Help.
            options.Help = true;
        } else {
            options.Error = "unknown option \"" + option + "\"";
        }
    }
    return options;
}
