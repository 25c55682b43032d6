#pragma once

#include <QDialog>

// The about box: program name, version and one line about what the tool is for.
namespace quillon {

class CAboutDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

} // namespace quillon
