#pragma once

#include "catalogs/CatalogModel.h"
#include "domain/ExportSource.h"

#include <QWidget>

#include <functional>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTableView;
class TColumnTotals;
class TCommandHost;
class TDB;

// What makes one report page different from the next.
struct TReportListSetup
{
    QString title;
    QString objectName; // frmReportQuantities
    QStringList columns;
    QList<int> columnWidths;
    // Columns of figures, aligned to the right.
    QList<int> numberColumns;
    // Shown when a run finds nothing ("Няма намерени стоки!").
    QString emptyMessage;
    bool printButton = true;
};

// The frame that the report pages share: a filter area, the " СПРАВКА" button, print and export,
// the list and a line of totals under it. A page adds its controls and its query.
class TReportListPage : public QWidget
{
    Q_OBJECT
public:
    // The " СПРАВКА" button. A second request while a run goes on is ignored; the cursor comes
    // back and the list stays as the run left it, also after an error.
    void Run();
    // The main window's print command and the print button.
    virtual void Print() {}

    TCatalogModel *Model() const { return model; }
    QTableView *List() const { return lvLines; }
    // -1 when no row is selected.
    int SelectedRow() const;

    // The export window opens through this once it is set; until then the button stays hidden.
    void SetExportHook(const std::function<void()> &hook);
    // The export button hands what the list shows to the export window, when the program has one.
    void EnableExport(const std::function<TExportSource()> &source);

    // Shows the page in the main window with its print and reload hooks; false when the editors
    // could not be left (the page is then deleted). reload runs when the page comes back into view.
    static bool Show(TCommandHost &host, TReportListPage *page, const std::function<void()> &reload = {});

    // The group filter of the stock pages: "Всички групи" (-1), "Обща (служебна) група" (0), then
    // every group by name, each with its id as the item data.
    static void FillGroups(QComboBox *combo, TDB &db);
    // "низходящо" / "възходящо" with the one that starts chosen.
    static QComboBox *NewOrderTypeCombo(QWidget *parent, bool descending);
    static bool IsDescending(const QComboBox *orderType);
    // A header click: flip the order of the combo.
    static void FlipOrder(QComboBox *orderType);
    // Each column as wide as its header and the rows in view, a long text column no wider than
    // a part of the list, so that every header reads whole.
    static void FitColumns(QTableView *view);

signals:
    // After an export, or a pick that changed data.
    void dataChanged();
    // A click or a run: the main window disables the document print actions.
    void printActionsState();

protected:
    TReportListPage(const TReportListSetup &setup, QWidget *parent);

    // Fills the rows and the page's totals. False when a check refused the run; the page has
    // then shown its message, and the list is left empty.
    virtual bool Execute(QList<TCatalogRow> &rows) = 0;
    // A click on a column header while the list has rows.
    virtual void HeaderClicked(int column) { Q_UNUSED(column); }
    virtual void RowActivated(int row) { Q_UNUSED(row); }

    // The rows the list shows, for the export of a list kind; amounts in the company's currency.
    TExportSource ListSource(TExportKind kind) const;

    // The page's filter controls go here; the " СПРАВКА" button stands at its right.
    QGridLayout *Filters() const { return filters; }
    // The line under the list: lblLines at its left, the page's totals after it.
    QHBoxLayout *Footer() const { return footer; }
    QLabel *LinesLabel() const { return lblLines; }
    // A total that stands under its column, between the list and the footer line.
    void AddColumnTotal(QLabel *label, int column);
    QPushButton *FilterButton() const { return btnFilter; }
    // A page may show another empty-result message for some runs.
    void SetEmptyMessage(const QString &text) { setup.emptyMessage = text; }

private:
    void UpdateButtons();

    TReportListSetup setup;
    TCatalogModel *model = nullptr;
    QGridLayout *filters = nullptr;
    QHBoxLayout *footer = nullptr;
    QLabel *lblLines = nullptr;
    TColumnTotals *columnTotals = nullptr;
    QPushButton *btnFilter = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnPrint = nullptr;
    QTableView *lvLines = nullptr;
    std::function<void()> exportHook;
    bool busy = false;
};
