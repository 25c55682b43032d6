/*
 * Lists the given sensor codes in a one-column list that allows a single selection, and preselects
 * the row whose code matches the preset. OK or a double click copies the selected code into the
 * result and accepts. Cancel rejects and leaves the preset as the result.
 */
#include "CDlgSelSen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quillon {

CDlgSelSen::CDlgSelSen(const QStringList& codes, const QString& preset, const QString& caption, QWidget* parent)
    : QuietKeysDialog(parent), codes_(codes), selected_(preset), list_(new QTreeWidget(this))
{
    setWindowTitle(caption);
    list_->setRootIsDecorated(false);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({QStringLiteral("Code")});
    list_->header()->setStretchLastSection(true);
    // Row stays 0 when nothing matches. The loop does not stop at a match, so with codes "ab" and
    // "AB" and preset "Ab" row 1 is selected.
    int row = 0;
    for (int i = 0; i < codes_.size(); ++i) {
        list_->addTopLevelItem(new QTreeWidgetItem(QStringList{codes_[i]}));
        if (codes_[i].compare(preset, Qt::CaseInsensitive) == 0)
            row = i;
    }
    // For an empty list topLevelItem returns null, so no row is selected and OK then does nothing.
    if (QTreeWidgetItem* item = list_->topLevelItem(row)) {
        list_->setCurrentItem(item);
        list_->scrollToItem(item);
    }

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    connect(ok, &QPushButton::clicked, this, &CDlgSelSen::TakeSelection);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double click goes through the same checks as OK.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, &CDlgSelSen::TakeSelection);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addLayout(buttons);
}

void CDlgSelSen::TakeSelection()
{
    const QList<QTreeWidgetItem*> rows = list_->selectedItems();
    if (rows.isEmpty())
        return;
    const QString code = rows.front()->text(0);
    // QStringList::contains compares with letter case by default, so the row's text must equal one
    // of the given codes exactly, or the dialog stays open.
    if (!codes_.contains(code))
        return;
    selected_ = code;
    accept();
}

} // namespace quillon
