/*
 * Answers the UserChoices questions with the Qt file dialogs and the program's own save-parts and
 * sensor-selection dialogs, all parented to the widget given at construction. Both file dialogs
 * start in the folder of the last file chosen, which Remember keeps in lastFolder_, and they
 * return paths in the program's own form. A cancelled file dialog gives an empty string; a
 * cancelled small dialog gives no value.
 */
#include "DialogChoices.h"

#include "CDlgSavePara.h"
#include "CDlgSelSen.h"
#include "DisplayText.h"
#include "Paths.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace quillon {

namespace {

// File names on disk are UTF-8; the program keeps paths in its own form.
std::string ProgramPath(const QString& chosen)
{
    // An empty choice stays empty instead of going through FromNativePath.
    return chosen.isEmpty() ? std::string() : FromNativePath(chosen.toStdString());
}

} // namespace

std::string DialogChoices::Remember(const QString& chosen)
{
    // A cancelled dialog leaves the folder unchanged; choosing /home/u/x/a.cfg remembers
    // /home/u/x.
    if (!chosen.isEmpty())
        lastFolder_ = QFileInfo(chosen).absolutePath();
    return ProgramPath(chosen);
}

std::string DialogChoices::FileToOpen(const std::string& filter)
{
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    // Filters are kept in CP1252 and converted for Qt.
    return Remember(QFileDialog::getOpenFileName(parent_, QString(), folder, FromCp1252(filter)));
}

std::string DialogChoices::FileToSave(const std::string& filter, const std::string& suggestedName)
{
    // The suggested name is joined to the start folder, so the dialog opens there with the name
    // filled in.
    const QString folder = lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_;
    // The caller appends the extension and asks about an existing file under that final name.
    return Remember(QFileDialog::getSaveFileName(parent_, QString(),
                                                 QDir(folder).filePath(QString::fromStdString(suggestedName)),
                                                 FromCp1252(filter), nullptr,
                                                 QFileDialog::DontConfirmOverwrite));
}

std::optional<uint32_t> DialogChoices::PartsToWrite(uint32_t flags)
{
    CDlgSavePara dialog(flags, parent_);
    // Cancel gives no value, which differs from accepting with every flag cleared.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Flags();
}

std::optional<std::string> DialogChoices::SensorCode(const std::vector<std::string>& codes, const std::string& preset,
                                                     const std::string& caption)
{
    // Codes, preset and caption go from CP1252 to QString, and the chosen code is converted back.
    QStringList list;
    for (const std::string& code : codes)
        list << FromCp1252(code);
    CDlgSelSen dialog(list, FromCp1252(preset), FromCp1252(caption), parent_);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return ToCp1252(dialog.SelectedCode());
}

} // namespace quillon
