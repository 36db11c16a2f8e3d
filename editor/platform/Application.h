#pragma once

namespace vorpin {

// The caption of a message box that names none.
inline constexpr char kApplicationTitle[] = "Vorpin";

// Connects to the display; false when there is none. Later calls do nothing. It must have succeeded
// before a window or a box is shown; dialogs and controls can be built and filled without it.
bool startApplication();

}  // namespace vorpin
