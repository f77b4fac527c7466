#pragma once
// checkers-cli replay FILE: plays a PDN game by the rules and prints the final
// position as FEN. Exit status 0 when every move is legal; 2 with the first
// illegal move (its number, the move, why) and the position it was tried in; 1
// for a file that cannot be read or is not a PDN game; 2 for a bad command line.

#include <ostream>

#include "app/cli/command_registry.hpp"

int replayCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
