/*
 * Binds the shared ChipReading to the command line's parsers for .fig and block files, so tests
 * can read through them.
 */
#pragma once

#include "core/input/Readers.h"
#include "tests/core/support/ChipReading.h"

namespace vorpin::test {

struct CommandLineReaders {
    using Files = PrefixChipFiles;
    static constexpr Face kFace = Face::CommandLine;
    static constexpr auto readFig = ParseFigFile;
    static constexpr auto readBlocks = ParseCmpFile;
};

using CommandLineReading = ChipReading<CommandLineReaders>;

}  // namespace vorpin::test
