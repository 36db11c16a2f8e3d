#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

namespace keyd {

// Ends the daemon with status 1 after a line on standard error.
[[noreturn]] inline void fatal(const std::string& reason) {
    std::fprintf(stderr, "keyd: %s\n", reason.c_str());
    std::exit(EXIT_FAILURE);
}

}  // namespace keyd
