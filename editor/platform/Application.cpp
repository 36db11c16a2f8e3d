#include "editor/platform/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>

#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

// Qt keeps references to these. It is not given the real command line, which is the editor's.
int g_argumentCount = 1;
char g_programName[] = "Vorpin";
char* g_arguments[] = {g_programName, nullptr};

// Qt aborts when it cannot reach a display, so a child process tries first.
bool canReachDisplay() {
    const pid_t child = fork();
    if (child == 0) {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtFatalMsg) {
                _exit(1);
            }
        });
        const QGuiApplication probe(g_argumentCount, g_arguments);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

bool startApplication() {
    if (QApplication::instance()) {
        return true;
    }
    if (!canReachDisplay()) {
        return false;
    }
    // Never destroyed: at exit, Qt's own static objects may have gone before it.
    new QApplication(g_argumentCount, g_arguments);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(applicationIcon());
    return true;
}

}  // namespace vorpin
