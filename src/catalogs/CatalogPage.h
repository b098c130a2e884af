#pragma once

#include "catalogs/CatalogModel.h"

#include <QWidget>

#include <functional>

struct TExportSource;

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TCommandHost;

// A sort choice of a page: its text in the "подредба по" combo and in the popup's submenu.
struct TSortChoice
{
    QString comboText;
    QString menuText;
};

// What makes one catalog page different from the next.
struct TCatalogPageSetup
{
    QString title;
    QString listName; // objectName of the list (lvClients)
    QStringList columns;
    QList<int> columnWidths;
    // Columns of figures, aligned to the right.
    QList<int> numberColumns;
    // The column that gives up 15 pixels to the scroll bar once 30 rows or more are listed.
    int scrollColumn = -1;
    // Empty: the page has no sort combos and no sort submenus.
    QList<TSortChoice> sortChoices;
    // The sort choice that a click on each column header picks; -1 keeps the current one and
    // only flips the order.
    QList<int> headerSort;
    bool searchBar = true;
    // A page that has nothing to print shows no print button.
    bool printButton = true;
    bool multiSelect = false;
    // Asked by an edit with no row selected; empty: nothing is asked.
    QString askAdd;
    // The column that names a record in the delete question.
    int nameColumn = 0;
};

// The frame that the catalog pages share: the search bar, the sort combos, the list with its
// popup, keys and print and export buttons. A page adds its query and its editor.
class TCatalogPage : public QWidget
{
    Q_OBJECT
public:
    // Runs the page's query with the current search text and order and shows the rows.
    virtual void Reload() = 0;
    // The main window's print command and the print button.
    virtual void Print() {}

    TCatalogModel *Model() const { return model; }
    QString SearchText() const { return searchText; }
    int SortChoice() const;
    bool Descending() const;
    void SetSort(int choice, bool descending);
    // -1 when no row is selected.
    int SelectedRow() const;
    // The selected rows from the last to the first.
    QList<int> SelectedRows() const;
    void SelectRow(int row);

    // A page that a menu command changed loads again, when the main window shows it.
    static void ReloadIfShown(TCommandHost &host, TCatalogPage *page);

    // The export window opens through this once it is set; until then the button stays hidden.
    void SetExportHook(const std::function<void()> &hook);
    // The export button hands what the list shows to the export window, when the program has one.
    void EnableExport(const std::function<TExportSource()> &source);

    // The popup as it would open now.
    QMenu *BuildContextMenu();

    // The actions of the popup and the keys.
    void EditSelected();
    void DeleteSelected();

signals:
    // After an add, an edit or an export.
    void dataChanged();
    // A click, a key or a load: the main window disables the document print actions.
    void printActionsState();

protected:
    TCatalogPage(const TCatalogPageSetup &setup, QWidget *parent);

    virtual void AddRecord() = 0;
    virtual void EditRecord(int row) = 0;
    // The rows, from the last to the first, after the user said yes.
    virtual void DeleteRows(const QList<int> &rows) = 0;
    // Whether the row is a record that can be edited and deleted.
    virtual bool IsRecord(int row) const { return row >= 0; }
    // Entries of the page's own after "Изтриване".
    virtual void AddMenuEntries(QMenu *menu, int row);
    // Ctrl+C: the first column unless the page says otherwise.
    virtual QString CopyText(int row) const;
    // The clear button: besides the search text.
    virtual void ClearFilters() {}
    // Asked before a search; a page with filters of its own tells the user what is wrong.
    virtual bool FiltersValid() { return true; }
    virtual void DoubleClicked(int row);
    // A click on a column header while the list has rows.
    virtual void HeaderClicked(int column);

    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    // A page's query result becomes the list; the button states follow.
    void ShowRows(QList<TCatalogRow> rows);
    void ReloadGuarded();
    // The search button: the typed text comes into force and the page loads.
    void Search();

    QHBoxLayout *FilterBar() const { return filterBar; }
    QComboBox *OrderFieldCombo() const { return cbOrderField; }
    QComboBox *OrderTypeCombo() const { return cbOrderType; }
    QTableView *List() const { return lvList; }

private:
    void Clear();
    void SortComboChanged();
    void UpdateButtons();

    TCatalogPageSetup setup;
    TCatalogModel *model = nullptr;
    QLabel *lblTitle = nullptr;
    QLineEdit *edtSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClear = nullptr;
    QComboBox *cbOrderField = nullptr;
    QComboBox *cbOrderType = nullptr;
    QPushButton *btnNew = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnPrint = nullptr;
    QHBoxLayout *filterBar = nullptr;
    QTableView *lvList = nullptr;
    std::function<void()> exportHook;
    QString searchText;
    // Cleared while a header click sets both combos, so that they reload once.
    bool reloadOnSortChange = true;
};
