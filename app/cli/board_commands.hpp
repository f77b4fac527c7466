#pragma once
// The tool's position commands: perft, divide, bestmove and hint. Each takes the arguments
// after its name and writes to the given streams, so tests can run them in-process.
// Exit status 0 on success, 2 for bad arguments or a bad position.

#include <ostream>

#include "app/cli/command_registry.hpp"

int perftCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int divideCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int bestmoveCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
int hintCommand(const CliArgs& args, std::ostream& out, std::ostream& err);
