#pragma once

#include "core/model/Messages.h"

namespace vorpin {

// The input layer reads them; here they are only handed on.
class ChipFiles;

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
