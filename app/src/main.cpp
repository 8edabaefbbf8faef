/*
 * Prints what parsing the command line produced, then runs the application, or exits with the
 * parser's code when it yields no options.
 */
#include <app/Application.h>
#include <app/CommandLine.h>

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv, argv + argc);
    const doorzone::ParsedCommandLine parsed = doorzone::ParseCommandLine(args);
    std::cout << parsed.out;
    std::cerr << parsed.err;
    if (!parsed.options) {
        return parsed.exitCode;
    }
    return doorzone::RunApplication(*parsed.options);
}
