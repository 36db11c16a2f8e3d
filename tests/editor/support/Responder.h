#pragma once

#include <deque>
#include <exception>

#include <QObject>

#include "tests/editor/support/Driver.h"

class QFileDialog;
class QMessageBox;

namespace vorpin::test {

// Deals with each modal window as it appears, since the test itself is then waiting for it.
class Driver::Responder : public QObject {
public:
    Responder();

    // Throws the first failure since the last call.
    void rethrow();

    std::deque<int> answers;
    struct FileAnswer {
        std::optional<std::string> path;
        bool refused = false;
    };
    std::deque<FileAnswer> paths;
    std::vector<ShownBox> boxes;
    std::vector<ShownFileDialog> fileDialogs;
    Script nextScript;
    bool showingModeless = false;
    CDialog* scope = nullptr;  // The dialog of the running script, or the one shown.

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void respond(QWidget& window);
    void answerBox(QMessageBox& box);
    void answerFileDialog(QFileDialog& dialog);
    void runScript();

    std::exception_ptr m_failure;
};

}  // namespace vorpin::test
