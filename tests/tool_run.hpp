#pragma once
// Runs a shell command as a player would type it and keeps what it printed and
// its exit code (-1 when it did not end by itself): the command-line tool's tests.

#include <stdio.h>
#include <sys/wait.h>

#include <string>

struct ToolRun {
    int exitCode = -1;
    std::string output;
};

inline ToolRun runCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    ToolRun run;
    if (!pipe) return run;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}
