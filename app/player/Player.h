#pragma once

namespace kivra {
// Parses the command line, runs the app and returns the process exit code.
int RunPlayer(int argc, char** argv);
}  // namespace kivra
