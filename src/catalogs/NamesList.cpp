/*
 * Edits one TNamesListKind. Lines typed in memEntry go through TNamesListLogic into the list on
 * the right, selected entries leave with the left arrow or the Delete key, and a combo box picks
 * the default. The logic holds the state, and ShowEntries rebuilds both widgets from it after each
 * change, so widget rows match the logic's entry indices. Load must succeed before exec, and OK
 * closes only when the save did not throw.
 */
#include "catalogs/NamesList.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The combo box's extra first item shifts every index by one: combo index i is logic choice i-1.
const QString kNoDefault = QStringLiteral("Без значение");

} // namespace

TfrmNamesList::TfrmNamesList(TDB &db, const TNamesListKind &kind, QWidget *parent)
    : QDialog(parent), db(db), kind(kind), logic(kind)
{
    setObjectName(QLatin1String(kind.windowName));
    setWindowTitle(kind.title);

    memEntry = new QPlainTextEdit(this);
    memEntry->setObjectName(QLatin1String(kind.entryName));
    // Tab moves the focus instead of inserting a tab character.
    memEntry->setTabChangesFocus(true);
    btnRight = ArrowButton(this, "btnRight", true);
    btnLeft = ArrowButton(this, "btnLeft", false);
    lbList = new QListWidget(this);
    lbList->setObjectName(QLatin1String(kind.listName));
    lbList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The filter lets the Delete key on the list remove the selection.
    lbList->installEventFilter(this);
    cbDefault = new QComboBox(this);
    cbDefault->setObjectName(QStringLiteral("cbDefault"));
    cbDefault->setMinimumWidth(260);

    auto *arrows = new QVBoxLayout;
    arrows->addStretch(1);
    arrows->addWidget(btnRight);
    arrows->addWidget(btnLeft);
    arrows->addStretch(1);
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(kind.entryCaption, this), 0, 0);
    lists->addWidget(new QLabel(kind.listCaption, this), 0, 2);
    lists->addWidget(memEntry, 1, 0);
    lists->addLayout(arrows, 1, 1);
    lists->addWidget(lbList, 1, 2);
    lists->setColumnStretch(0, 1);
    lists->setColumnStretch(2, 1);
    auto *choice = new QHBoxLayout;
    choice->addWidget(new QLabel(kind.defaultCaption, this));
    choice->addWidget(cbDefault, 1);
    QDialogButtonBox *buttons = DialogButtons(this, kind.helpPage);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DialogTitle(this, kind.title));
    layout->addLayout(lists, 1);
    layout->addLayout(choice);
    layout->addWidget(buttons);
    resize(680, 420);

    connect(memEntry, &QPlainTextEdit::textChanged, this, &TfrmNamesList::UpdateButtons);
    connect(lbList, &QListWidget::itemSelectionChanged, this, &TfrmNamesList::UpdateButtons);
    connect(btnRight, &QPushButton::clicked, this, &TfrmNamesList::AddEntries);
    connect(btnLeft, &QPushButton::clicked, this, &TfrmNamesList::RemoveSelected);
    // activated is emitted only for the user's choice, not for setCurrentIndex in ShowEntries, so
    // rebuilding the combo box does not change the logic's choice.
    connect(cbDefault, &QComboBox::activated, this, [this](int index) { logic.Choose(index - 1); });
    connect(OkButton(buttons), &QPushButton::clicked, this, &TfrmNamesList::Confirm);
    // With an empty box and no selection, both arrows start disabled.
    UpdateButtons();
}

bool TfrmNamesList::Load()
{
    if (!Guarded([this] { logic.Load(db); }))
        return false;
    ShowEntries();
    return true;
}

bool TfrmNamesList::Open(QWidget *parent, const TNamesListKind &kind)
{
    // Without the program's database no dialog is shown.
    if (!DB)
        return false;
    TfrmNamesList window(*DB, kind, parent);
    return window.Load() && window.exec() == QDialog::Accepted;
}

void TfrmNamesList::ShowEntries()
{
    lbList->clear();
    lbList->addItems(logic.Entries());
    cbDefault->clear();
    cbDefault->addItem(kNoDefault);
    cbDefault->addItems(logic.Entries());
    // Chosen() 2 selects combo index 3, the third entry, and -1 selects the "no default" item.
    cbDefault->setCurrentIndex(logic.Chosen() + 1);
    UpdateButtons();
}

void TfrmNamesList::UpdateButtons()
{
    // Whitespace alone does not enable adding.
    btnRight->setEnabled(!memEntry->toPlainText().trimmed().isEmpty());
    btnLeft->setEnabled(!lbList->selectedItems().isEmpty());
}

void TfrmNamesList::AddEntries()
{
    const TNamesListLogic::TAddResult result = logic.AddLines(memEntry->toPlainText());
    ShowEntries();
    // The returned rows index the rebuilt list, so they are applied after ShowEntries.
    for (int row : result.Selected)
        lbList->item(row)->setSelected(true);
    // What cannot be stored stays in the box to be shortened.
    memEntry->setPlainText(result.TooLong.join(QLatin1Char('\n')));
    if (!result.TooLong.isEmpty())
        ShowSysMessage(QStringLiteral("Редовете, по-дълги от %1 знака, не са добавени. Те остават в полето, "
                                      "за да ги съкратите:\n%2")
                           .arg(kind.lineLimit)
                           .arg(result.TooLong.join(QLatin1Char('\n'))));
}

void TfrmNamesList::RemoveSelected()
{
    QList<int> rows;
    // Rows are passed in selection order, unsorted.
    for (const QListWidgetItem *item : lbList->selectedItems())
        rows.append(lbList->row(item));
    if (rows.isEmpty())
        return;
    logic.Remove(rows);
    ShowEntries();
}

void TfrmNamesList::Confirm()
{
    if (Guarded([this] { logic.Save(db); }))
        accept();
}

bool TfrmNamesList::eventFilter(QObject *watched, QEvent *event)
{
    // Only the Delete key on the list is consumed, and every other event goes to the default
    // handling.
    if (watched == lbList && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        RemoveSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
