/*
 * Builds a fixed about box that places a standard information icon beside the program name with
 * the given version and a one-line description, above a single OK button that accepts the dialog.
 * The version label carries an object name, so it can be found by name.
 */
#include "CAboutDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace quillon {

CAboutDlg::CAboutDlg(const QString& version, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Info über Quillon"));
    auto* icon = new QLabel(this);
    // The icon is the style's own information icon, drawn at 32 by 32 pixels.
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    auto* name = new QLabel(QStringLiteral("Quillon ") + version, this);
    name->setObjectName(QStringLiteral("version"));
    auto* about = new QLabel(QStringLiteral("Konfiguration der Handzentrale Pellworth und ihres Umweltsensors"), this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    // OK is the default button, so Enter accepts the dialog as a click on OK does.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(about);
    auto* row = new QHBoxLayout;
    row->addWidget(icon, 0, Qt::AlignTop);
    // The stretch factor of 1 gives the text column all spare width, while the icon keeps its size
    // and stays at the top of the row.
    row->addLayout(texts, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

} // namespace quillon
