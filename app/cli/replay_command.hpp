#pragma once
// checkers-cli replay FILE: plays the PDN games of a file by the rules. A file of
// one game prints its final position as FEN, or its first illegal move (its
// number, the move, why) and the position it was tried in; a file of several
// prints a line for each game, numbered and with the line it begins on. Exit
// status 0 when every move of every game is legal; 2 for an illegal move; 1 for a
// file that cannot be read or is not PDN, or a game whose FEN tag is refused
// (several games: the first failed game's); 2 for a bad command line.

#include <ostream>

#include "app/cli/command_registry.hpp"

int replayCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
