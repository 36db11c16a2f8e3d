#pragma once

// The editor's process-wide state. What it shares with the core is in core/model/ProcessState.h.

#include "core/input/Disk.h"
#include "core/model/DrvData.h"
#include "core/model/WizardData.h"
#include "editor/pages/EintRules.h"

namespace vorpin {

inline FigData g_FigData;  // The chosen chip.
inline DrvData g_DrvData;  // The open workspace.
// What g_DrvData's interrupt lines had before the pages set them to "NC". It goes with the board.
inline SetAsideEints g_eintSetAside;
inline WizardData g_WizardData;

inline bool g_bCmdLineMode = false;  // Nobody is there to answer a box.
inline bool g_bSheetCancelled = false;
inline LogFile g_LogFile;
inline std::string g_lastMessage;  // The last text given to ShowError.
inline std::string g_lastCause;    // Why the core says that its last step failed.

// Gives all of the above, and the core's state, their start values.
inline void resetEditorState() {
    resetProcessState();
    g_FigData.clear();
    g_DrvData.clear();
    g_eintSetAside.clear();
    g_WizardData.clear();
    g_bCmdLineMode = g_bSheetCancelled = false;
    g_LogFile.reset();
    g_lastMessage.clear();
    g_lastCause.clear();
}

}  // namespace vorpin
