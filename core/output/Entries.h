#pragma once

// How an output fails when the chip's .fig file lacks what one of its lines needs.

#include "core/model/FigData.h"
#include "core/model/Lists.h"
#include "core/output/Output.h"

namespace vorpin {

// Gives the cause, after the file's path. Returns false.
inline bool failInFig(Output& out, const FigData& fig, const std::string& cause) {
    return out.messages().fail(fig.m_path + ": " + cause);
}

// Whether one of the chip's lists has this entry. When not, the cause is `lack` and the index, as
// in "no channel for ADC input 7".
inline bool requireEntry(Output& out, const FigData& fig, const Strings& list, int index,
                         const char* lack) {
    return hasIndex(list, index) || failInFig(out, fig, formatText("%s %d", lack, index));
}

}  // namespace vorpin
