#include <cstdio>
#include <string>
#include <vector>

#include "cli/CliCommands.h"

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const int code = RunCli(args, stdout, stderr);
    if (std::fflush(stdout) != 0)
        return kExitFileError;
    return code;
}
