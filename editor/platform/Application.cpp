#include "editor/platform/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QProxyStyle>

#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

// Qt keeps references to these. It is not given the real command line, which is the editor's.
int g_argumentCount = 1;
char g_programName[] = "Vorpin";
char* g_arguments[] = {g_programName, nullptr};

// The desktop's style, with buttons in boxes as plain as ours and list entries easy to hit.
class Style : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* result) const override {
        // Without the second, a combo box opens as a menu as high as the screen.
        if (hint == SH_DialogButtonBox_ButtonsHaveIcons || hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, result);
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        const QSize padding(0, type == CT_ItemViewItem ? 4 : 0);
        return QProxyStyle::sizeFromContents(type, option, size, widget) + padding;
    }
};

// Qt aborts when it cannot reach a display, so a child process tries first.
bool canReachDisplay() {
    const pid_t child = fork();
    if (child == 0) {
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
            if (type == QtFatalMsg)
                _exit(1);
        });
        const QGuiApplication probe(g_argumentCount, g_arguments);
        _exit(0);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && status == 0;
}

}  // namespace

bool startApplication() {
    if (QApplication::instance())
        return true;
    if (!canReachDisplay())
        return false;
    // Never destroyed: at exit, Qt's own static objects may have gone before it.
    new QApplication(g_argumentCount, g_arguments);
    QApplication::setStyle(new Style);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWindowIcon(applicationIcon());
    return true;
}

}  // namespace vorpin
