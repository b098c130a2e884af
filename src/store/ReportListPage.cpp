/*
 * Builds the frame that every report page shares, and runs its reports. The constructor lays out
 * the title, the filter grid, the buttons, the list, the column totals and the footer, and sends
 * clicks to the page's virtual hooks through Guarded. Run clears the model, asks the page's
 * Execute for rows, loads them, fits the columns and may show the empty message; a scope guard
 * restores the cursor, drawing, the busy flag and the buttons on every way out. Static helpers
 * serve the pages: group and order combos, column fitting, and Show, which hands a page to the
 * command host.
 */
#include "store/ReportListPage.h"

#include "app/CommandHost.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "catalogs/ArticlesList.h"
#include "documents/ListRowDelegate.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "domain/ExportSource.h"
#include "print/PrintPlan.h"
#include "store/ColumnTotals.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The object name is set apart from the caption, so it stays fixed whatever the caption reads.
QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The order combos hold these two texts in this order; IsDescending and FlipOrder rely on
// descending being index 0.
const QString kDescending = QStringLiteral("низходящо");
const QString kAscending = QStringLiteral("възходящо");

} // namespace

// setup is copied into the member, so SetEmptyMessage can change it later without touching the
// caller's struct.
TReportListPage::TReportListPage(const TReportListSetup &setup, QWidget *parent) : QWidget(parent), setup(setup)
{
    setObjectName(setup.objectName);
    model = new TCatalogModel(setup.columns, this);
    model->SetNumberColumns(setup.numberColumns);
    auto *layout = new QVBoxLayout(this);

    auto *title = new QLabel(setup.title, this);
    title->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    // The title is bold and 1.4 times the page's font size; a 10 pt font gives 14 pt.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    layout->addWidget(title);

    auto *top = new QHBoxLayout;
    filters = new QGridLayout;
    top->addLayout(filters);
    top->addStretch(1);
    auto *buttons = new QVBoxLayout;
    btnFilter = NamedButton(this, "btnFilter", QStringLiteral(" СПРАВКА "));
    QFont bold = btnFilter->font();
    bold.setBold(true);
    btnFilter->setFont(bold);
    // The report button is half again as tall as its natural height: 24 pixels become 36, and 25
    // become 37 by integer division.
    btnFilter->setMinimumHeight(btnFilter->sizeHint().height() * 3 / 2);
    btnExport = NamedButton(this, "btnExport", QStringLiteral("Експорт"));
    // Export stays hidden until SetExportHook receives a hook.
    btnExport->hide();
    btnPrint = NamedButton(this, "btnPrint", QStringLiteral("Печат"));
    // A page whose setup clears printButton never shows print.
    if (!setup.printButton)
        btnPrint->hide();
    buttons->addWidget(btnFilter);
    auto *output = new QHBoxLayout;
    output->addWidget(btnExport);
    output->addWidget(btnPrint);
    buttons->addLayout(output);
    buttons->addStretch(1);
    top->addLayout(buttons);
    layout->addLayout(top);

    lvLines = new QTableView(this);
    lvLines->setObjectName(QStringLiteral("lvLines"));
    lvLines->setModel(model);
    lvLines->setItemDelegate(new TListRowDelegate(lvLines));
    lvLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvLines->setSelectionMode(QAbstractItemView::SingleSelection);
    lvLines->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvLines->setWordWrap(false);
    lvLines->verticalHeader()->hide();
    // Fixed row heights: a long list is laid out without measuring every row.
    lvLines->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvLines->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    lvLines->horizontalHeader()->setHighlightSections(false);
    // The last column takes whatever width is left, so a last column without a planned width still
    // fills the list.
    lvLines->horizontalHeader()->setStretchLastSection(true);
    // Until the first run the planned widths hold, widened where a header needs more.
    for (int column = 0; column < setup.columnWidths.size(); ++column)
        lvLines->setColumnWidth(column, qMax(setup.columnWidths[column],
                                             lvLines->horizontalHeader()->sectionSizeHint(column)));
    layout->addWidget(lvLines, 1);
    // The totals row follows the list's columns and appears only once a page adds a total through
    // AddColumnTotal.
    columnTotals = new TColumnTotals(lvLines, this);
    columnTotals->hide();
    layout->addWidget(columnTotals);

    footer = new QHBoxLayout;
    lblLines = new QLabel(this);
    lblLines->setObjectName(QStringLiteral("lblLines"));
    footer->addWidget(lblLines);
    footer->addStretch(1);
    layout->addLayout(footer);

    connect(btnFilter, &QPushButton::clicked, this, [this] { Run(); });
    // Header clicks are ignored on an empty list and during a run, because a page's HeaderClicked
    // changes its order combos before it calls Run again.
    connect(lvLines->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (model->rowCount() > 0 && !busy)
            Guarded([&] { HeaderClicked(column); });
    });
    // A single click only tells the main window to update its print actions; no data changes.
    connect(lvLines, &QTableView::clicked, this, [this] { emit printActionsState(); });
    connect(lvLines, &QTableView::doubleClicked, this, [this](const QModelIndex &index) {
        Guarded([&] { RowActivated(index.row()); });
    });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Guarded([this] { Print(); }); });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        // Without a hook the click does nothing; with one, dataChanged follows the hook so the
        // main window can refresh its menus.
        if (exportHook) {
            Guarded([this] { exportHook(); });
            emit dataChanged();
        }
    });
    // There are no rows yet, so export and print start disabled.
    UpdateButtons();
}

void TReportListPage::Run()
{
    if (busy)
        return;
    // busy blocks a second Run, and header clicks, until the guard clears it.
    busy = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Drawing is held off while the model is cleared and refilled, so the list does not repaint in
    // between.
    setUpdatesEnabled(false);
    // The guard runs on every way out (a refused Execute, the empty-result path or a normal end),
    // so the cursor, painting and busy are restored each time.
    const auto restore = qScopeGuard([this] {
        setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        busy = false;
        UpdateButtons();
        emit printActionsState();
    });
    // The old rows go first, so a refused or failed run leaves an empty list and disabled buttons.
    model->SetRows({});
    QList<TCatalogRow> rows;
    bool ran = false;
    // ran stays false unless Execute itself returns true.
    Guarded([&] { ran = Execute(rows); });
    if (!ran)
        return;
    model->SetRows(std::move(rows));
    // Column widths now follow the new rows and replace the widths planned in the constructor.
    FitColumns(lvLines);
    if (model->rowCount() == 0 && !setup.emptyMessage.isEmpty()) {
        // The message box runs its own loop: the page must be drawn and the cursor back first.
        setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
        UpdateButtons();
        ShowSysMessage(setup.emptyMessage);
        // Override cursors stack: the restore above removed the run's cursor, so it is pushed
        // again here to keep the guard's single restore balanced.
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
}

int TReportListPage::SelectedRow() const
{
    // The list allows a single selection, so at most one row comes back.
    const QModelIndexList rows = lvLines->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

TExportSource TReportListPage::ListSource(TExportKind kind) const
{
    QList<QStringList> rows;
    // The export gets the cells exactly as the model holds them, row for row and in the list's
    // order.
    rows.reserve(model->Rows().size());
    for (const TCatalogRow &row : model->Rows())
        rows.append(row.cells);
    return TExportSource::FromRows(kind, rows);
}

void TReportListPage::EnableExport(const std::function<TExportSource()> &source)
{
    // When the program has no export window, no hook is set and the button stays hidden.
    if (!TExportSource::OpenWindow)
        return;
    // source is called at click time, so each export takes the rows of the latest run.
    SetExportHook([source] { TExportSource::OpenWindow(source()); });
}

void TReportListPage::SetExportHook(const std::function<void()> &hook)
{
    exportHook = hook;
    // An empty function hides the button again.
    btnExport->setVisible(bool(hook));
}

void TReportListPage::UpdateButtons()
{
    // Export and print need rows; both are disabled while the list is empty.
    const bool any = model->rowCount() > 0;
    btnExport->setEnabled(any);
    btnPrint->setEnabled(any);
}

bool TReportListPage::Show(TCommandHost &host, TReportListPage *page, const std::function<void()> &reload)
{
    TPageHooks hooks;
    // reload may be empty; the hook then does nothing.
    hooks.reload = [reload] {
        if (reload)
            Guarded(reload);
    };
    // The print command's kind is ignored: when the list has rows, the page's own Print runs.
    hooks.print = [page](TPrintCommand) {
        if (page->Model()->rowCount() > 0)
            Guarded([page] { page->Print(); });
    };
    // When the host does not show the page, no signals are connected and the caller gets false.
    if (!host.ShowPage(page, hooks))
        return false;
    // Only while this page is shown, each click or run turns off the four print actions: original,
    // copy and their PDF forms.
    QObject::connect(page, &TReportListPage::printActionsState, page, [&host, page] {
        if (!host.IsShown(page))
            return;
        for (TPrintCommand command : {TPrintCommand::Original, TPrintCommand::Copy, TPrintCommand::PdfOriginal,
                                      TPrintCommand::PdfCopy})
            host.SetPrintActionEnabled(command, false);
    });
    QObject::connect(page, &TReportListPage::dataChanged, page, [&host] { Guarded([&] { host.RefreshMenus(); }); });
    // Emitted once here so the actions are off as soon as the page appears.
    emit page->printActionsState();
    return true;
}

void TReportListPage::AddColumnTotal(QLabel *label, int column)
{
    columnTotals->Add(label, column);
    // The totals line stays hidden until its first total is added.
    columnTotals->show();
}

void TReportListPage::FitColumns(QTableView *view)
{
    QHeaderView *header = view->horizontalHeader();
    // Content may make a column at most two fifths of the view, and never less than 240 pixels: a
    // 1000-pixel view caps at 400, a 500-pixel view at 240.
    const int widest = qMax(240, view->viewport()->width() * 2 / 5);
    // QTableView hides its measure of the rows in view; the base class offers it.
    const QAbstractItemView *rows = view;
    for (int column = 0; column < header->count(); ++column) {
        const int title = header->sectionSizeHint(column);
        // The header's width always wins: with header 120 and content 700 in a 1000-pixel view the
        // column gets 400; with header 90 and content 50 it gets 90.
        header->resizeSection(column, qMax(title, qMin(rows->sizeHintForColumn(column), widest)));
    }
}

void TReportListPage::FillGroups(QComboBox *combo, TDB &db)
{
    // Blocking signals keeps clear() and the refill from firing the combo's index-change handlers.
    const QSignalBlocker block(combo);
    combo->clear();
    // -1 marks all groups in the item data; pages read it through currentData().toLongLong().
    combo->addItem(QStringLiteral("Всички групи"), qint64(-1));
    // The common group comes first in the loaded list, with id 0.
    for (const auto &item : LoadGroups(db, 0, kCommonGroup).Items)
        combo->addItem(item.Text, item.Object.ID);
    // The list starts on all groups.
    combo->setCurrentIndex(0);
}

QComboBox *TReportListPage::NewOrderTypeCombo(QWidget *parent, bool descending)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cbOrderType"));
    combo->addItems({kDescending, kAscending});
    // Descending is index 0, ascending index 1.
    combo->setCurrentIndex(descending ? 0 : 1);
    return combo;
}

bool TReportListPage::IsDescending(const QComboBox *orderType)
{
    return orderType->currentIndex() == 0;
}

void TReportListPage::FlipOrder(QComboBox *orderType)
{
    orderType->setCurrentIndex(IsDescending(orderType) ? 1 : 0);
}
