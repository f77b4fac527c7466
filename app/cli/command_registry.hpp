#pragma once
// checkers-cli is a set of subcommands, each in a file of its own that registers
// itself with a static CliCommand; main() only dispatches.

#include <functional>
#include <string>
#include <vector>

using CliArgs = std::vector<std::string>;  // the arguments after the command name

struct CliCommand {
    // Registers the command for main(); usage is one line of help.
    CliCommand(std::string name, std::string usage, std::function<int(const CliArgs&)> run);
};

struct RegisteredCommand {
    std::string name;
    std::string usage;
    std::function<int(const CliArgs&)> run;
};

std::vector<RegisteredCommand>& registeredCommands();
