/*
 * Swallows Return, Enter and Escape by accepting them before QDialog sees them, and passes every
 * other key on.
 */
#include "QuietKeysDialog.h"

#include <QKeyEvent>

namespace quillon {

void QuietKeysDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

} // namespace quillon
