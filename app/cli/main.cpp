/*
 * Keeps the list of registered commands and runs the one named by the first argument, passing on
 * its exit status; a missing or unknown name prints the usage and returns 2.
 */
#include <iostream>

#include "app/cli/command_registry.hpp"

// The function-local static is built on the first call, so static CliCommand objects in other
// files can register in whichever order those files are initialised.
std::vector<RegisteredCommand>& registeredCommands() {
    static std::vector<RegisteredCommand> commands;
    return commands;
}

CliCommand::CliCommand(std::string name, std::string usage,
                       std::function<int(const CliArgs&)> run) {
    registeredCommands().push_back({std::move(name), std::move(usage), std::move(run)});
}

namespace {

int printUsage(std::ostream& out) {
    out << "usage: checkers-cli COMMAND [ARGS...]\n";
    for (const auto& command : registeredCommands()) out << "  " << command.usage << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return printUsage(std::cerr);
    const std::string name = argv[1];
    if (name == "--help" || name == "help") {
        // The status 2 from printUsage is dropped, since help that was asked for counts as
        // success.
        printUsage(std::cout);
        return 0;
    }
    for (const auto& command : registeredCommands()) {
        if (command.name == name) return command.run(CliArgs(argv + 2, argv + argc));
    }
    std::cerr << "checkers-cli: unknown command '" << name << "'\n";
    return printUsage(std::cerr);
}
