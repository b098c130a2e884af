/*
 * Builds the frame every catalog page shares and routes the user's actions to the page's virtual
 * hooks. The constructor lays out title, search bar, sort combos, buttons and list from the setup,
 * hiding what the setup turns off, then wires each signal to a method. Searches, sort changes and
 * header clicks end in Reload, which a page fills by calling ShowRows; ShowRows refreshes the
 * button states and emits printActionsState. Edit, delete and the Enter, Delete and Ctrl+C keys go
 * through SelectedRow or SelectedRows and IsRecord, so rows a page marks as non-records are never
 * edited or deleted.
 */
#include "catalogs/CatalogPage.h"

#include "app/CommandHost.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/RecordsQuestion.h"
#include "documents/ListRowDelegate.h"
#include "domain/ExportSource.h"

#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QAction *NamedAction(QMenu *menu, const char *name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
}

} // namespace

TCatalogPage::TCatalogPage(const TCatalogPageSetup &setup, QWidget *parent) : QWidget(parent), setup(setup)
{
    model = new TCatalogModel(setup.columns, this);
    model->SetNumberColumns(setup.numberColumns);
    auto *layout = new QVBoxLayout(this);

    lblTitle = new QLabel(setup.title, this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);
    layout->addWidget(lblTitle);

    filterBar = new QHBoxLayout;
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    btnSearch = NamedButton(this, "btnSearch", QStringLiteral("Търсене"));
    btnClear = NamedButton(this, "btnClear", QStringLiteral("Изчистване"));
    // The search widgets are created even when the bar is off, only hidden, so edtSearch and its
    // buttons are never null.
    if (setup.searchBar) {
        filterBar->addWidget(new QLabel(QStringLiteral("Търсене за"), this));
        filterBar->addWidget(edtSearch, 2);
        filterBar->addWidget(btnSearch);
        filterBar->addWidget(btnClear);
    } else {
        for (QWidget *widget : std::initializer_list<QWidget *>{edtSearch, btnSearch, btnClear})
            widget->hide();
    }
    layout->addLayout(filterBar);

    auto *orderBar = new QHBoxLayout;
    cbOrderField = new QComboBox(this);
    cbOrderField->setObjectName(QStringLiteral("cbOrderField"));
    cbOrderType = new QComboBox(this);
    cbOrderType->setObjectName(QStringLiteral("cbOrderType"));
    cbOrderType->addItems({QStringLiteral("възходящо"), QStringLiteral("низходящо")});
    // Without sort choices the combos exist but stay hidden, and SortChoice then reads -1 from the
    // empty field combo.
    if (!setup.sortChoices.isEmpty()) {
        for (const TSortChoice &choice : setup.sortChoices)
            cbOrderField->addItem(choice.comboText);
        orderBar->addWidget(new QLabel(QStringLiteral("подредба по"), this));
        orderBar->addWidget(cbOrderField);
        orderBar->addWidget(cbOrderType);
    } else {
        cbOrderField->hide();
        cbOrderType->hide();
    }
    orderBar->addStretch(1);
    btnNew = NamedButton(this, "btnNew", QStringLiteral("Нов"));
    btnEdit = NamedButton(this, "btnEdit", QStringLiteral("Редакция"));
    btnDelete = NamedButton(this, "btnDelete", QStringLiteral("Изтриване"));
    for (QPushButton *button : {btnNew, btnEdit, btnDelete})
        orderBar->addWidget(button);
    orderBar->addSpacing(12);
    btnExport = NamedButton(this, "btnExport", QStringLiteral("Експорт"));
    // Stays hidden until SetExportHook gets a hook.
    btnExport->hide();
    btnPrint = NamedButton(this, "btnPrint", QStringLiteral("Печат"));
    if (!setup.printButton)
        btnPrint->hide();
    orderBar->addWidget(btnExport);
    orderBar->addWidget(btnPrint);
    layout->addLayout(orderBar);

    lvList = new QTableView(this);
    lvList->setObjectName(setup.listName);
    lvList->setModel(model);
    lvList->setItemDelegate(new TListRowDelegate(lvList));
    lvList->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvList->setSelectionMode(setup.multiSelect ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
    lvList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvList->setContextMenuPolicy(Qt::CustomContextMenu);
    lvList->setWordWrap(false);
    lvList->verticalHeader()->hide();
    // Fixed row heights: a long list is laid out without measuring every row.
    lvList->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font height plus 6 pixels, e.g. a 14-pixel font gives 20-pixel rows.
    lvList->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    lvList->horizontalHeader()->setHighlightSections(false);
    lvList->horizontalHeader()->setStretchLastSection(true);
    // Widths apply to the first columns in order; columns past the list keep their default width,
    // and the last one stretches.
    for (int column = 0; column < setup.columnWidths.size(); ++column)
        lvList->setColumnWidth(column, setup.columnWidths[column]);
    // Only keys on lvList are acted on in eventFilter; events of edtSearch pass on to QWidget's
    // handling.
    lvList->installEventFilter(this);
    edtSearch->installEventFilter(this);
    layout->addWidget(lvList, 1);

    connect(btnSearch, &QPushButton::clicked, this, [this] { Search(); });
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(btnClear, &QPushButton::clicked, this, [this] { Clear(); });
    connect(cbOrderField, &QComboBox::currentIndexChanged, this, [this] { SortComboChanged(); });
    connect(cbOrderType, &QComboBox::currentIndexChanged, this, [this] { SortComboChanged(); });
    // Header clicks are ignored while the list is empty, so they never sort or reload an empty
    // page.
    connect(lvList->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (model->rowCount() > 0)
            Guarded([&] { HeaderClicked(column); });
    });
    // A click only asks the main window to refresh its print actions; the selection change itself
    // updates the buttons.
    connect(lvList, &QTableView::clicked, this, [this] { emit printActionsState(); });
    connect(lvList, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        Guarded([&] { DoubleClicked(index.row()); });
    });
    connect(lvList, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The popup is built anew at each request, so its entries follow the current selection and
        // sort; deleteLater frees it after exec returns.
        QMenu *menu = BuildContextMenu();
        menu->exec(lvList->viewport()->mapToGlobal(pos));
        menu->deleteLater();
    });
    connect(btnNew, &QPushButton::clicked, this, [this] { Guarded([this] { AddRecord(); }); });
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditSelected(); });
    connect(btnDelete, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(lvList->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { UpdateButtons(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Guarded([this] { Print(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        if (exportHook) {
            Guarded([this] { exportHook(); });
            // dataChanged follows every export, whatever the hook did.
            emit dataChanged();
        }
    });
    // The model starts empty, so Print, Export, Edit and Delete begin disabled.
    UpdateButtons();
}

int TCatalogPage::SortChoice() const
{
    return cbOrderField->currentIndex();
}

bool TCatalogPage::Descending() const
{
    return cbOrderType->currentIndex() == 1;
}

void TCatalogPage::SetSort(int choice, bool descending)
{
    // Setting both combos would fire two currentIndexChanged signals and two reloads; with the
    // flag cleared neither reloads, and the caller loads once.
    reloadOnSortChange = false;
    cbOrderField->setCurrentIndex(choice);
    cbOrderType->setCurrentIndex(descending ? 1 : 0);
    reloadOnSortChange = true;
}

int TCatalogPage::SelectedRow() const
{
    // The current row wins when it is selected, so in a multi-selection the row the user last
    // moved to is taken; otherwise the first selected row, or -1.
    const QModelIndex current = lvList->selectionModel()->currentIndex();
    if (current.isValid() && lvList->selectionModel()->isRowSelected(current.row()))
        return current.row();
    const QModelIndexList rows = lvList->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QList<int> TCatalogPage::SelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex &index : lvList->selectionModel()->selectedRows())
        rows << index.row();
    // From the last row to the first, so a page can remove rows by index one after another:
    // removing row 7 before row 3 leaves row 3 where it was.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    return rows;
}

void TCatalogPage::SelectRow(int row)
{
    // An out-of-range row, -1 included, clears the selection instead of selecting.
    if (row < 0 || row >= model->rowCount()) {
        lvList->clearSelection();
        return;
    }
    lvList->selectRow(row);
}

void TCatalogPage::ReloadIfShown(TCommandHost &host, TCatalogPage *page)
{
    // A null page, or one the host does not show, is left as it is.
    if (page && host.IsShown(page))
        Guarded([page] { page->Reload(); });
}

void TCatalogPage::EnableExport(const std::function<TExportSource()> &source)
{
    // Without an export window in the program no hook is set, so the button stays hidden.
    if (!TExportSource::OpenWindow)
        return;
    // source is called at the click, so the export takes the list as it is then.
    SetExportHook([source] { TExportSource::OpenWindow(source()); });
}

void TCatalogPage::SetExportHook(const std::function<void()> &hook)
{
    exportHook = hook;
    // An empty function hides the button again.
    btnExport->setVisible(bool(hook));
}

void TCatalogPage::ShowRows(QList<TCatalogRow> rows)
{
    model->SetRows(std::move(rows));
    // Room for the scroll bar once the list is long.
    if (setup.scrollColumn >= 0 && setup.scrollColumn < setup.columnWidths.size())
        lvList->setColumnWidth(setup.scrollColumn,
                               setup.columnWidths[setup.scrollColumn] - (model->rowCount() < 30 ? 0 : 15));
    UpdateButtons();
    emit printActionsState();
}

void TCatalogPage::ReloadGuarded()
{
    Guarded([this] { Reload(); });
}

void TCatalogPage::UpdateButtons()
{
    // Print and Export need rows; Edit and Delete need at least one selected row that IsRecord
    // accepts.
    const bool any = model->rowCount() > 0;
    btnExport->setEnabled(any);
    btnPrint->setEnabled(any);
    const QList<int> rows = SelectedRows();
    const bool record = std::any_of(rows.begin(), rows.end(), [this](int row) { return IsRecord(row); });
    btnEdit->setEnabled(record);
    btnDelete->setEnabled(record);
}

void TCatalogPage::Search()
{
    // A page whose filters are invalid keeps its old search text and rows.
    if (!FiltersValid())
        return;
    // The typed text comes into force only here, so typing alone does not change what Reload uses.
    searchText = edtSearch->text();
    ReloadGuarded();
}

void TCatalogPage::Clear()
{
    edtSearch->clear();
    searchText.clear();
    // The page's own filters reset before the load, so the reload shows the unfiltered list.
    ClearFilters();
    ReloadGuarded();
}

void TCatalogPage::SortComboChanged()
{
    // Reloads only while rows are shown and not during SetSort; an empty list takes the new order
    // at its next load.
    if (reloadOnSortChange && model->rowCount() > 0)
        ReloadGuarded();
}

void TCatalogPage::HeaderClicked(int column)
{
    // E.g. with headerSort {0, 2, -1}, a click on column 1 sorts by choice 2, and a click on
    // column 2 or on any column past the list keeps the current choice; every click flips the
    // order.
    const int choice = column < setup.headerSort.size() ? setup.headerSort[column] : -1;
    SetSort(choice >= 0 ? choice : SortChoice(), !Descending());
    // Reload runs unguarded here because the header-click connection already wraps HeaderClicked
    // in Guarded.
    Reload();
}

void TCatalogPage::DoubleClicked(int)
{
    EditSelected();
}

void TCatalogPage::EditSelected()
{
    const int row = SelectedRow();
    // A selected row that is not a record does nothing; only with no row selected may the page
    // offer to add one.
    if (row >= 0) {
        if (IsRecord(row))
            Guarded([&] { EditRecord(row); });
        return;
    }
    if (!setup.askAdd.isEmpty() && AskSysConfirm(setup.askAdd))
        Guarded([this] { AddRecord(); });
}

void TCatalogPage::DeleteSelected()
{
    QList<int> rows = SelectedRows();
    // Non-records are dropped before the question, so it names only what will be deleted.
    rows.removeIf([this](int row) { return !IsRecord(row); });
    QStringList names;
    // Walking the descending list backwards names the records from the first row to the last.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        names << model->Row(*it).cells.value(setup.nameColumn);
    // Nothing is deleted when no record is selected or the user says no.
    if (rows.isEmpty() || !AskSysConfirm(DeleteRecordsQuestion(names)))
        return;
    Guarded([&] { DeleteRows(rows); });
    // Buttons and print actions are refreshed after the delete, whatever its outcome.
    UpdateButtons();
    emit printActionsState();
}

void TCatalogPage::AddMenuEntries(QMenu *, int) {}

QString TCatalogPage::CopyText(int row) const
{
    return model->Row(row).cells.value(0);
}

QMenu *TCatalogPage::BuildContextMenu()
{
    auto *menu = new QMenu(this);
    connect(NamedAction(menu, "miAdd", QStringLiteral("Добавяне")), &QAction::triggered, this,
            [this] { Guarded([this] { AddRecord(); }); });
    const int row = SelectedRow();
    // Edit and delete appear only for a record row, the same test the buttons use.
    if (row >= 0 && IsRecord(row)) {
        connect(NamedAction(menu, "miEdit", QStringLiteral("Редакция")), &QAction::triggered, this,
                [this] { EditSelected(); });
        connect(NamedAction(menu, "miDelete", QStringLiteral("Изтриване")), &QAction::triggered, this,
                [this] { DeleteSelected(); });
    }
    // The page's own entries come after Изтриване and before the sort submenus; row may be -1.
    AddMenuEntries(menu, row);
    // Sort submenus appear only when the page has sort choices and rows, matching the header-click
    // rule.
    if (!setup.sortChoices.isEmpty() && model->rowCount() > 0) {
        menu->addSeparator();
        QMenu *fields = menu->addMenu(QStringLiteral("Подредба по"));
        fields->setObjectName(QStringLiteral("miOrderField"));
        // The action group makes the checkable entries exclusive, mirroring the field combo.
        auto *fieldGroup = new QActionGroup(fields);
        for (int i = 0; i < setup.sortChoices.size(); ++i) {
            QAction *entry = fields->addAction(setup.sortChoices[i].menuText);
            entry->setCheckable(true);
            entry->setChecked(i == SortChoice());
            fieldGroup->addAction(entry);
            connect(entry, &QAction::triggered, this, [this, i] {
                // SetSort keeps the combos from reloading, so ReloadGuarded loads once.
                SetSort(i, Descending());
                ReloadGuarded();
            });
        }
        QMenu *order = menu->addMenu(QStringLiteral("Ред на подредба"));
        order->setObjectName(QStringLiteral("miOrderType"));
        auto *orderGroup = new QActionGroup(order);
        const QStringList orders = {QStringLiteral("Възходящ"), QStringLiteral("Низходящ")};
        for (int i = 0; i < orders.size(); ++i) {
            QAction *entry = order->addAction(orders[i]);
            entry->setCheckable(true);
            // Entry 1 is descending, so it is checked exactly when Descending is true.
            entry->setChecked((i == 1) == Descending());
            orderGroup->addAction(entry);
            connect(entry, &QAction::triggered, this, [this, i] {
                SetSort(SortChoice(), i == 1);
                ReloadGuarded();
            });
        }
    }
    return menu;
}

void TCatalogPage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus goes to the search box only when the page has a search bar.
    if (edtSearch->isVisibleTo(this))
        edtSearch->setFocus();
}

bool TCatalogPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvList && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EditSelected();
            // Returning true keeps the key from reaching the view, so Enter and Delete do nothing
            // besides edit and delete.
            return true;
        }
        if (key->key() == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
        if (key->matches(QKeySequence::Copy)) {
            const int row = SelectedRow();
            if (row >= 0)
                QApplication::clipboard()->setText(CopyText(row));
            // Ctrl+C is consumed even with no row selected, leaving the clipboard unchanged.
            return true;
        }
    }
    if (watched == lvList && event->type() == QEvent::KeyRelease) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // After a key moves the current row, the main window refreshes its print actions, as after
        // a click.
        if (key == Qt::Key_Tab || key == Qt::Key_Up || key == Qt::Key_Down)
            emit printActionsState();
    }
    return QWidget::eventFilter(watched, event);
}
