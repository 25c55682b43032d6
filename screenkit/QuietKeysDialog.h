#pragma once

#include <QDialog>

class QKeyEvent;

// A dialog that Return, Enter and Escape leave open: only its buttons close it, so a key meant
// for the window behind cannot answer the question. Every other key goes to QDialog.
namespace quillon {

class QuietKeysDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace quillon
