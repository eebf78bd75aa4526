#pragma once

#include "sim/CommandLine.h"
#include "sim/TextPorts.h"

#include <cstdio>

namespace zarvok::sim {

// The answer to `help` in `window`: its commands, one a line, each line
// starting "help: " so that none reads as an event.
void printHelp(Transcript& out, Window window);

// `--help`: the usage, every option, and where the commands are explained.
void printUsage(std::FILE* file);

} // namespace zarvok::sim
