#include "save_file_dialog.h"

#include "control_colors.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

namespace Trelvo_counter2 {

namespace {

// The documents folder when there is one, else home: where a person looks
// for a file they have just saved.
QString StartFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QDir(documents).exists() ? documents : QDir::homePath();
}

} // namespace

std::optional<std::string> ChooseSaveFile(QWidget* owner, const forms::SaveFileRequest& request)
{
    const QString extension = QString::fromStdString(request.extension);
    QFileDialog dialog(owner, QString::fromStdString(request.title), StartFolder(),
        QString::fromStdString(request.typeName) + QStringLiteral(" (*.") + extension + QLatin1Char(')'));
    dialog.setObjectName(QStringLiteral("saveFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(QString::fromStdString(request.proposedName));
    dialog.setPalette(DesignPalette()); // a window of its own, so it inherits none
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst().toStdString();
}

} // namespace Trelvo_counter2
