#pragma once

#include "core/input/ChipFiles.h"
#include "core/input/Messages.h"

namespace vorpin {

// The program that the core works for. The two differ in some steps and texts.
enum class Face { CommandLine, Editor };

// What a program hands to the core for one run, or for one command of the editor.
struct RunContext {
    Face face;
    ChipFiles& files;
    Messages& messages;

    bool isEditor() const { return face == Face::Editor; }
};

}  // namespace vorpin
