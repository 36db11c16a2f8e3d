/*
 * Asks for a path in a modal Qt file dialog and gives it back as bytes, or nothing on cancel; the
 * two public functions set the mode and leave the filter, the proposed name and the wait to
 * askPath.
 */
#include "editor/platform/FileDialog.h"

#include <QFileDialog>
#include <QMessageBox>

#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

// Takes no path in a folder that does not exist; it says so and stays open.
class PathDialog final : public QFileDialog {
public:
    // A native dialog could not be held open by accept(), so Qt's own is used.
    PathDialog() : QFileDialog(ownerWindow()) { setOption(DontUseNativeDialog); }

private:
    void accept() override {
        const QString folder = QFileInfo(selectedFiles().value(0)).absolutePath();
        if (!QFileInfo(folder).isDir()) {
            QMessageBox::warning(this, windowTitle(), folder + "\nThis folder does not exist.");
            return;
        }
        QFileDialog::accept();
    }
};

std::optional<std::string> askPath(QFileDialog& dialog, const std::string& proposedName,
                                   const std::string& filter) {
    // Qt parts patterns with blanks: "Workbooks (*.xls;*.xlsx)" becomes "Workbooks (*.xls
    // *.xlsx)".
    dialog.setNameFilter(toQt(filter).replace(';', ' '));
    dialog.selectFile(toQt(proposedName));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // File names use the system's encoding, hence encodeName and not fromQt.
    return QFile::encodeName(dialog.selectedFiles().value(0)).toStdString();
}

}  // namespace

std::optional<std::string> askOpenPath(const std::string& proposedName, const std::string& filter) {
    PathDialog dialog;
    dialog.setFileMode(QFileDialog::ExistingFile);
    return askPath(dialog, proposedName, filter);
}

std::optional<std::string> askSavePath(const std::string& proposedName, const std::string& filter) {
    PathDialog dialog;
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // "pins.xls" gives "xls"; a name without a dot gives no suffix to add.
    dialog.setDefaultSuffix(QFileInfo(toQt(proposedName)).suffix());
    return askPath(dialog, proposedName, filter);
}

}  // namespace vorpin
