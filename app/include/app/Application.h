#pragma once

#include <app/CommandLine.h>

namespace doorzone {

// Builds the engine and the game from the options, runs the frame loop, and returns the process exit code.
int RunApplication(const CommandLine& options);

}  // namespace doorzone
