#include "editor/platform/FileDialog.h"

#include <QFileDialog>

#include "editor/platform/QtSupport.h"

namespace vorpin {
namespace {

std::optional<std::string> askPath(QFileDialog& dialog, const std::string& proposedName,
                                   const std::string& filter) {
    dialog.setNameFilter(toQt(filter).replace(';', ' '));
    dialog.selectFile(toQt(proposedName));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return QFile::encodeName(dialog.selectedFiles().value(0)).toStdString();
}

}  // namespace

std::optional<std::string> askOpenPath(const std::string& proposedName, const std::string& filter) {
    QFileDialog dialog(ownerWindow());
    dialog.setFileMode(QFileDialog::ExistingFile);
    return askPath(dialog, proposedName, filter);
}

std::optional<std::string> askSavePath(const std::string& proposedName, const std::string& filter) {
    QFileDialog dialog(ownerWindow());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QFileInfo(toQt(proposedName)).suffix());
    return askPath(dialog, proposedName, filter);
}

}  // namespace vorpin
