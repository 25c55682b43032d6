#pragma once

#include <QDialog>

// The about box: program name, version and one line about what the tool is for.
namespace quillon {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    // `version` as the window's title shows it.
    explicit CAboutDlg(const QString& version, QWidget* parent = nullptr);
};

} // namespace quillon
