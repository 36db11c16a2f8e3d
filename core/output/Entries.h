#pragma once

#include "core/model/Lists.h"
#include "core/output/Output.h"

namespace vorpin {

// Whether a list has the entry that a line of output needs. When not, gives the cause: `lack` and
// the index, as in "the chip has no channel for ADC input 7".
inline bool requireEntry(Output& out, const Strings& list, int index, const char* lack) {
    return hasIndex(list, index) || out.messages().fail(formatText("%s %d", lack, index));
}

}  // namespace vorpin
