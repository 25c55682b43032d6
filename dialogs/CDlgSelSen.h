#pragma once

#include "QuietKeysDialog.h"

#include <QString>
#include <QStringList>

class QTreeWidget;

// Lets the user pick one sensor radio code when the central unit knows several.
namespace quillon {

class CDlgSelSen : public QuietKeysDialog {
    Q_OBJECT
public:
    // The preset code is compared without regard to letter case; the last matching row is
    // selected, row 0 when none matches.
    CDlgSelSen(const QStringList& codes, const QString& preset, const QString& caption, QWidget* parent = nullptr);

    // The chosen code after OK; the preset until then.
    [[nodiscard]] const QString& SelectedCode() const { return selected_; }
    [[nodiscard]] QTreeWidget* List() const { return list_; }

private:
    // OK and a double click: closes only with a row selected.
    void TakeSelection();

    QStringList codes_;
    QString selected_;
    QTreeWidget* list_;
};

} // namespace quillon
