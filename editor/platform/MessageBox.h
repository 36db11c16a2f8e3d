#pragma once

#include <string>

#include "editor/platform/Application.h"
#include "editor/platform/Window.h"

namespace vorpin {

enum class BoxButtons { Ok, OkCancel, YesNoCancel };
enum class BoxIcon { None, Information, Question, Exclamation };

// Shows a modal box over the active dialog. Returns IDOK, IDCANCEL, IDYES or IDNO.
int MessageBox(const std::string& text, const std::string& caption = kApplicationTitle,
               BoxButtons buttons = BoxButtons::Ok, BoxIcon icon = BoxIcon::None);

// While one lives, MessageBox shows nothing: a box with only OK returns IDOK, any other IDCANCEL.
// For work on dialogs that are not shown, whose boxes would speak of what the user cannot see.
class UnseenBoxes {
public:
    UnseenBoxes();
    ~UnseenBoxes();
    UnseenBoxes(const UnseenBoxes&) = delete;
    UnseenBoxes& operator=(const UnseenBoxes&) = delete;
};

}  // namespace vorpin
