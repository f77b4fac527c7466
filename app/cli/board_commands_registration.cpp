/*
 * Adds the position commands and replay to the tool's registry through static objects, whose
 * constructors have to run before main looks a name up. Each one ties its command function, which
 * takes its streams as parameters, to std::cout and std::cerr. Within this file the objects are
 * built from top to bottom, and the usage text lists them in that same order.
 */
#include <iostream>

#include "app/cli/board_commands.hpp"
#include "app/cli/replay_command.hpp"

namespace {

const CliCommand perft("perft",
                       "perft DEPTH [--fen FEN] [--grid]   count move sequences of 1..DEPTH turns "
                       "(--grid: with the grid functions)",
                       [](const CliArgs& args) {
                           return perftCommand(args, std::cout, std::cerr);
                       });
const CliCommand divide("divide", "divide DEPTH [--fen FEN]  perft DEPTH split by the first move",
                        [](const CliArgs& args) {
                            return divideCommand(args, std::cout, std::cerr);
                        });
const CliCommand bestmove(
    "bestmove",
    "bestmove --depth D [--seed S | --floats V1,V2,...] [--fen FEN]  the computer's "
    "(Black's) search",
    [](const CliArgs& args) { return bestmoveCommand(args, std::cout, std::cerr); });
const CliCommand hint(
    "hint",
    "hint --depth D [--seed S | --floats V1,V2,...] [--fen FEN]  the game's hint for the side "
    "to move",
    [](const CliArgs& args) { return hintCommand(args, std::cout, std::cerr); });
const CliCommand replay(
    "replay", "replay FILE               check PDN games move by move, print each final FEN",
    [](const CliArgs& args) { return replayCommand(args, std::cout, std::cerr); });

}  // namespace
