/*
 * A dialog for choosing which measure units are used: all units on the left, the used ones on the
 * right, and a combo box for the main unit. The logic object holds the lists, and every change
 * goes through it, after which ShowActive rebuilds the right list and the combo from it. Remove
 * works on the database and may refuse. Confirm saves through the logic and closes, and Open
 * returns true only when that save reported a change.
 */
#include "catalogs/Measures.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "catalogs/DialogParts.h"
#include "db/DB.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const QString kTitle = QStringLiteral("МЕРНИ ЕДИНИЦИ");

// selectedItems comes in selection order, so the rows are sorted ascending before they are passed
// to the logic.
QList<int> SelectedRows(const QListWidget *list)
{
    QList<int> rows;
    for (const QListWidgetItem *item : list->selectedItems())
        rows.append(list->row(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

} // namespace

TfrmMeasures::TfrmMeasures(TDB &db, QWidget *parent) : QDialog(parent), db(db)
{
    setObjectName(QStringLiteral("frmMeasures"));
    setWindowTitle(kTitle);

    lbBase = new QListWidget(this);
    lbBase->setObjectName(QStringLiteral("lbBase"));
    lbBase->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbMeasures = new QListWidget(this);
    lbMeasures->setObjectName(QStringLiteral("lbMeasures"));
    lbMeasures->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbMeasures->setContextMenuPolicy(Qt::CustomContextMenu);
    // The filter catches the Delete key on the used list; see eventFilter.
    lbMeasures->installEventFilter(this);
    btnRight = ArrowButton(this, "btnRight", true);
    btnLeft = ArrowButton(this, "btnLeft", false);
    cbDefault = new QComboBox(this);
    cbDefault->setObjectName(QStringLiteral("cbDefault"));
    cbDefault->setMinimumWidth(260);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(btnRight);
    arrows->addWidget(btnLeft);
    arrows->addStretch(1);
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(QStringLiteral("Всички мерни единици:"), this), 0, 0);
    lists->addWidget(new QLabel(QStringLiteral("Използвани мерни единици:"), this), 0, 2);
    lists->addWidget(lbBase, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(lbMeasures, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(QStringLiteral("Избор на основна мерна единица:"), this));
    choice->addWidget(cbDefault, 1);
    QDialogButtonBox *buttons = DialogButtons(this, QStringLiteral("catalogs.html"));

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DialogTitle(this, kTitle));
    layout->addLayout(lists, 1);
    layout->addLayout(choice);
    layout->addWidget(buttons);
    resize(680, 480);

    connect(lbBase, &QListWidget::itemSelectionChanged, this, &TfrmMeasures::UpdateButtons);
    connect(lbMeasures, &QListWidget::itemSelectionChanged, this, &TfrmMeasures::UpdateButtons);
    connect(lbBase, &QListWidget::itemDoubleClicked, this, &TfrmMeasures::AddSelected);
    connect(btnRight, &QPushButton::clicked, this, &TfrmMeasures::AddSelected);
    connect(btnLeft, &QPushButton::clicked, this, &TfrmMeasures::RemoveSelected);
    connect(lbMeasures, &QListWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (lbMeasures->selectedItems().isEmpty())
            return;
        QMenu menu(this);
        QAction *remove = menu.addAction(QStringLiteral("Изтриване"));
        remove->setObjectName(QStringLiteral("miDelete"));
        connect(remove, &QAction::triggered, this, &TfrmMeasures::RemoveSelected);
        menu.exec(lbMeasures->viewport()->mapToGlobal(pos));
    });
    // activated fires only on the user's choice, not on the setCurrentIndex in ShowActive, so
    // Choose sees only choices the user made.
    connect(cbDefault, &QComboBox::activated, this, [this](int index) { logic.Choose(index); });
    connect(OkButton(buttons), &QPushButton::clicked, this, &TfrmMeasures::Confirm);
    UpdateButtons();
}

bool TfrmMeasures::Load()
{
    // When loading fails under Guarded, Open does not show the window at all.
    if (!Guarded([this] { logic.Load(db); }))
        return false;
    lbBase->clear();
    for (const TIDObject &unit : logic.Base())
        lbBase->addItem(unit.Name);
    ShowActive();
    return true;
}

bool TfrmMeasures::Open(QWidget *parent)
{
    if (!DB)
        return false;
    TfrmMeasures window(*DB, parent);
    // True only when loading succeeded, the dialog was accepted and Save reported a change.
    return window.Load() && window.exec() == QDialog::Accepted && window.Changed();
}

void TfrmMeasures::ShowActive()
{
    lbMeasures->clear();
    for (const TIDObject &unit : logic.Active())
        lbMeasures->addItem(unit.Name);
    cbDefault->clear();
    cbDefault->addItems(logic.Choices());
    cbDefault->setCurrentIndex(logic.Chosen());
    UpdateButtons();
}

void TfrmMeasures::UpdateButtons()
{
    btnRight->setEnabled(!lbBase->selectedItems().isEmpty());
    btnLeft->setEnabled(!lbMeasures->selectedItems().isEmpty());
}

void TfrmMeasures::AddSelected()
{
    // Add returns the rows of the added units in the new used list, and they are selected again
    // after the rebuild, so they must be valid rows of that list.
    const QList<int> rows = logic.Add(SelectedRows(lbBase));
    ShowActive();
    for (int row : rows)
        lbMeasures->item(row)->setSelected(true);
}

void TfrmMeasures::RemoveSelected()
{
    const QList<int> rows = SelectedRows(lbMeasures);
    if (rows.isEmpty())
        return;
    TOutcome outcome;
    // The list is rebuilt in every case, even after an exception, and a message is shown only when
    // Remove returned a refusal.
    const bool done = Guarded([&] { outcome = logic.Remove(db, rows); });
    ShowActive();
    if (done && !outcome)
        ShowSysMessage(outcome.Message);
}

void TfrmMeasures::Confirm()
{
    // Accepts only when Save did not fail under Guarded, and changed keeps Save's result.
    if (Guarded([this] { changed = logic.Save(db); }))
        accept();
}

bool TfrmMeasures::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lbMeasures && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        RemoveSelected();
        // Returning true consumes the key, so the list does not handle it any further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
