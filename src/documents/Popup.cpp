/*
 * The picker dialog: a search box, an optional alphabet strip, the list of matches and the history
 * of the records chosen last. All of it is backed by a TPickerLogic the dialog owns. Searches,
 * letters, header clicks and the sort menu change the logic's state and reload the list through
 * LoadList. The two TPickerModel views read logic.Entries and logic.History by reference, so each
 * change to those lists is wrapped in the models' Update. A plain left click or Enter chooses a
 * row, which is handed to KeepResult before the dialog is accepted.
 */
#include "documents/Popup.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/RecordsQuestion.h"
#include "documents/AlphabetStrip.h"
#include "documents/ClickSwallow.h"
#include "documents/ListRowDelegate.h"
#include "documents/PickerLogic.h"
#include "documents/PickerModel.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Both lists share this set-up: whole-row selection, no editing, no row headers, rows 6 pixels
// taller than the font's height and a last column that takes the rest of the width.
QTableView *MakeList(QWidget *parent, const QString &name, QAbstractItemModel *model)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    // The delegate is parented to the view and is deleted with it.
    view->setItemDelegate(new TListRowDelegate(view));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setHighlightSections(false);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

TfrmPopup::TfrmPopup(std::unique_ptr<TPickerLogic> pickerLogic, const QString &title, const QString &historyCaption,
                     bool alphabet, QWidget *parent)
    : QDialog(parent), ownedLogic(std::move(pickerLogic)), logic(*ownedLogic)
{
    setWindowTitle(title);
    setFixedSize(692, 459);

    auto *layout = new QVBoxLayout(this);
    lblTitle = new QLabel(title, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    lblTitle->setFont(titleFont);
    layout->addWidget(lblTitle);

    auto *header = new QHBoxLayout;
    header->addWidget(new QLabel(QStringLiteral("Търсене за"), this));
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setMaxLength(255);
    // The filter turns Return into a search and Down into a move to the list.
    edtSearch->installEventFilter(this);
    header->addWidget(edtSearch, 1);
    btnSearch = new QPushButton(QStringLiteral("Търсене"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    // With autoDefault off, Return does not press a button of the dialog; the event filter gives
    // Return its meaning in the search box.
    btnSearch->setAutoDefault(false);
    btnClear = new QPushButton(QStringLiteral("Изчистване"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    btnClear->setAutoDefault(false);
    btnAdd = new QPushButton(QStringLiteral("Добавяне"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnAdd->setAutoDefault(false);
    header->addWidget(btnSearch);
    header->addWidget(btnClear);
    header->addWidget(btnAdd);
    layout->addLayout(header);
    pnlExtra = new QHBoxLayout;
    layout->addLayout(pnlExtra);

    if (alphabet) {
        imgAlphabet = new TAlphabetStrip(this);
        layout->addWidget(imgAlphabet);
        // A letter replaces any typed search and reloads the list at once.
        connect(imgAlphabet, &TAlphabetStrip::letterClicked, this, [this](int index) {
            logic.SetLetter(index);
            ReloadGuarded();
        });
    }

    // The models keep references to logic's lists, which live as long as the dialog that owns
    // logic.
    listModel = new TPickerModel(logic.Entries, logic.Columns(), this);
    lvList = MakeList(this, QStringLiteral("lvList"), listModel);
    lvList->setContextMenuPolicy(Qt::CustomContextMenu);
    lvList->installEventFilter(this);
    // Mouse releases arrive at the viewport rather than the view, so the viewport is filtered as
    // well.
    lvList->viewport()->installEventFilter(this);
    layout->addWidget(lvList, 3);

    lblHistory = new QLabel(historyCaption, this);
    lblHistory->setObjectName(QStringLiteral("lblHistory"));
    layout->addWidget(lblHistory);
    historyModel = new TPickerModel(logic.History, logic.Columns(), this);
    lvHistory = MakeList(this, QStringLiteral("lvHistory"), historyModel);
    lvHistory->setSelectionMode(QAbstractItemView::SingleSelection);
    lvHistory->horizontalHeader()->hide();
    // The history shows exactly kHistorySize rows; with rows 20 pixels high it is 7 × 20 + 4 = 144
    // pixels tall.
    lvHistory->setFixedHeight(lvHistory->verticalHeader()->defaultSectionSize() * TPickerLogic::kHistorySize + 4);
    layout->addWidget(lvHistory);

    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { AddRecord(); });
    lvHistory->viewport()->installEventFilter(this);
    connect(lvList->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderClick(column); });
    connect(lvList, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        // A fresh menu is built for each request, so it reflects the current selection and sort,
        // and it is deleted after exec returns.
        QMenu *menu = BuildContextMenu();
        menu->exec(lvList->viewport()->mapToGlobal(pos));
        menu->deleteLater();
    });
}

TfrmPopup::~TfrmPopup() = default;

void TfrmPopup::SetColumnWidths(const QList<int> &widths)
{
    for (int column = 0; column < widths.size(); ++column) {
        lvList->setColumnWidth(column, widths[column]);
        lvHistory->setColumnWidth(column, widths[column]);
    }
}

int TfrmPopup::Run()
{
    // Run loads only the history; the list is filled by a later search, letter or sort.
    Guarded([this] { historyModel->Update([this] { logic.LoadHistory(); }); });
    // Adding is possible only when Editor gives an editor.
    btnAdd->setEnabled(bool(Editor()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    edtSearch->setFocus();
    return exec();
}

void TfrmPopup::LoadList()
{
    // The wait cursor is restored on both paths, so a throwing Load does not leave it set.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        listModel->Update([this] { logic.Load(); });
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // ListLoaded runs only after a load that did not throw.
    ListLoaded();
}

void TfrmPopup::ReloadGuarded()
{
    Guarded([this] { LoadList(); });
}

void TfrmPopup::ApplySearchBox()
{
    logic.SetTypedText(edtSearch->text());
}

void TfrmPopup::Search()
{
    ApplySearchBox();
    ReloadGuarded();
}

void TfrmPopup::Clear()
{
    edtSearch->clear();
    // The search text is cleared directly, which also ends a letter search.
    logic.SearchText.clear();
    ClearExtraFilter();
    ReloadGuarded();
}

void TfrmPopup::ChooseFromList(int row)
{
    if (row < 0 || row >= logic.Entries.size())
        return;
    // The choice is kept before the marking; the dialog is accepted only when Guarded reports that
    // the marking went through.
    KeepResult(row, false);
    if (Guarded([&] { logic.MarkChosen(logic.Entries[row].ID); }))
        accept();
}

void TfrmPopup::ChooseFromHistory(int row)
{
    if (row < 0 || row >= logic.History.size())
        return;
    // A history row is taken without a database call.
    KeepResult(row, true);
    accept();
}

QList<int> TfrmPopup::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : lvList->selectionModel()->selectedRows())
        rows << index.row();
    // selectedRows comes in the order of selection; sorting puts the rows in ascending order.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TfrmPopup::DeleteSelected()
{
    const QList<int> rows = SelectedRows();
    QStringList names;
    for (int row : rows)
        names << logic.Entries[row].Cells.value(0);
    // The question names each selected record by its first column.
    if (rows.isEmpty() || !AskSysConfirm(DeleteRecordsQuestion(names)))
        return;
    QList<qint64> ids;
    // Last first, as the list is walked from its end.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        ids << logic.Entries[*it].ID;
    Guarded([&] {
        listModel->Update([&] {
            // Both models are reset around the delete, because Delete drops entries from Entries
            // and from History.
            historyModel->Update([&] { logic.Delete(ids); });
        });
    });
}

void TfrmPopup::AddRecord()
{
    const TRecordEditor editor = Editor();
    // The editor gets id 0 for a new record; a true result reloads the list.
    if (editor && editor(this, 0))
        ReloadGuarded();
}

void TfrmPopup::EditSelected()
{
    const TRecordEditor editor = Editor();
    if (!editor)
        return;
    const QList<int> rows = SelectedRows();
    if (rows.isEmpty()) {
        // With no row selected, Edit offers to add a record instead.
        if (AskSysConfirm(AskAddText()))
            AddRecord();
        return;
    }
    // Only the first selected row, the one highest in the list, is edited.
    if (editor(this, logic.Entries[rows.first()].ID))
        ReloadGuarded();
}

void TfrmPopup::HeaderClick(int column)
{
    // On an empty list a header click does nothing, so the direction does not flip then.
    if (logic.Entries.isEmpty() || !logic.SortByColumn(column))
        return;
    ReloadGuarded();
}

QMenu *TfrmPopup::BuildContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmList"));
    // Add needs an editor, Edit needs an editor and a selection, and Delete needs only a
    // selection; the sort submenus appear only when the list has entries.
    const bool selected = !SelectedRows().isEmpty();
    const bool hasEditor = bool(Editor());
    if (hasEditor) {
        QAction *add = menu->addAction(QStringLiteral("Добавяне"));
        add->setObjectName(QStringLiteral("miAdd"));
        connect(add, &QAction::triggered, this, [this] { AddRecord(); });
    }
    if (selected) {
        if (hasEditor) {
            QAction *edit = menu->addAction(QStringLiteral("Редакция"));
            edit->setObjectName(QStringLiteral("miEdit"));
            connect(edit, &QAction::triggered, this, [this] { EditSelected(); });
        }
        QAction *remove = menu->addAction(QStringLiteral("Изтриване"));
        remove->setObjectName(QStringLiteral("miDelete"));
        connect(remove, &QAction::triggered, this, [this] { DeleteSelected(); });
    }
    if (!logic.Entries.isEmpty()) {
        menu->addSeparator();
        QMenu *sortBy = menu->addMenu(QStringLiteral("Подреждане по"));
        sortBy->setObjectName(QStringLiteral("miSortBy"));
        const QStringList captions = logic.SortFieldCaptions();
        for (int field = 0; field < captions.size(); ++field) {
            QAction *action = sortBy->addAction(captions[field]);
            action->setCheckable(true);
            // The checkmark shows the field the list is sorted by now.
            action->setChecked(logic.SortField == field);
            connect(action, &QAction::triggered, this, [this, field] {
                logic.SortField = field;
                ReloadGuarded();
            });
        }
        QMenu *direction = menu->addMenu(QStringLiteral("Ред на подреждане"));
        direction->setObjectName(QStringLiteral("miSortDirection"));
        const QStringList directions = {QStringLiteral("Възходящ"), QStringLiteral("Низходящ")};
        for (int d = 0; d < 2; ++d) {
            QAction *action = direction->addAction(directions[d]);
            action->setCheckable(true);
            action->setChecked(logic.Descending == (d == 1));
            // Choosing a direction sets it, where a header click flips it.
            connect(action, &QAction::triggered, this, [this, d] {
                logic.Descending = d == 1;
                ReloadGuarded();
            });
        }
    }
    return menu;
}

bool TfrmPopup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edtSearch && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Search();
            return true;
        }
        // Down moves into the list only when there are matches, and selects the first row.
        if (key == Qt::Key_Down && !logic.Entries.isEmpty()) {
            lvList->setFocus();
            lvList->selectRow(0);
            return true;
        }
    } else if (watched == lvList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Without a current row the index is invalid and its row is -1, which ChooseFromList
            // ignores.
            ChooseFromList(lvList->currentIndex().row());
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
    } else if ((watched == lvList->viewport() || watched == lvHistory->viewport())
               && event->type() == QEvent::MouseButtonRelease) {
        // A plain left click chooses; with Ctrl or Shift it only extends the selection.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool history = watched == lvHistory->viewport();
        QTableView *view = history ? lvHistory : lvList;
        if (mouse->button() == Qt::LeftButton && !(mouse->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier))) {
            const QModelIndex index = view->indexAt(mouse->position().toPoint());
            if (index.isValid()) {
                if (history)
                    ChooseFromHistory(index.row());
                else
                    ChooseFromList(index.row());
                // The rest of a double click must not reach what lies under the closed picker.
                if (result() == QDialog::Accepted)
                    TClickSwallow::After(*mouse);
                return true;
            }
        }
    }
    // Every other event takes its normal path.
    return QDialog::eventFilter(watched, event);
}
