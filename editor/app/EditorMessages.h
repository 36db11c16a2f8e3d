#pragma once

// The editor's messages and its log, BSK.log.

#include <string>

#include "core/model/RunContext.h"
#include "editor/app/ProfileChipFiles.h"

namespace vorpin {

// Starts the log anew; false when it cannot be created.
bool OpenLog(const std::string& path);

// Adds to the log, if it is open, with CR LF line ends.
void writeLog(std::string_view text);

// A message box or, in an unattended run, a line in the log.
void ShowError(const std::string& text);

// The same, returning false for the step that has failed to return.
bool refuse(const std::string& text);

// The same with a caption of its own on the box.
void showTitledError(const std::string& text, const std::string& caption);

// The same for a report that stands in the log in both modes, there on lines of its own.
void showLoggedError(const std::string& text);

// The message on its first line and the cause on the next, in the box and in the log in both modes.
// The cause stays on its line whatever names it quotes. Without a cause, the message alone. Returns
// false.
bool failWithCause(const std::string& message, std::string_view cause);

// Asks with OK and Cancel whether to go on. An unattended run logs the question and goes on.
bool confirm(const std::string& question);

// Asks with Yes, No and Cancel; IDCANCEL also for Esc and a closed box. An unattended run logs the
// question and takes No.
int askYesNoCancel(const std::string& question);

// What the core works with during one command of the editor. It reads the chip files anew.
class EditorCommand final : private Messages {
public:
    explicit EditorCommand(const std::string& folder) : m_files(folder) {}

    const RunContext& run() const { return m_run; }

private:
    void send(Kind kind, std::string_view text) override;
    bool sendFailure(std::string_view text, std::string_view cause) override;

    ProfileChipFiles m_files;
    RunContext m_run{Face::Editor, m_files, *this};
};

}  // namespace vorpin
