#pragma once

#include "domain/DocumentTypes.h"
#include "domain/PrintLanguage.h"

#include "documents/DocsList.h"

#include <QWidget>

class QCalendarWidget;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QToolButton;
class TDocsModel;

// The page of the stored documents of one type. The main window sets the type, loads it and
// listens to its signals; the deciding logic is TDocsList.
class TfrmDocs : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmDocs(QWidget *parent = nullptr);

    void SetListType(TDocType type);
    void LoadDocumentsList();
    TDocType ListType() const { return list.Type(); }
    TDocsList &List() { return list; }
    TDocsModel *Model() const { return model; }
    // The row of the selected entry, -1 when none.
    int SelectedRow() const;
    void SelectRow(int row);

    // The main window's print commands on the selected document.
    void PrintSelected(bool original, bool pdf);

    // The context menu as it would open now.
    QMenu *BuildContextMenu();

    QLabel *lblTitle = nullptr;
    QLineEdit *edtSearch = nullptr;
    QLineEdit *edtFrom = nullptr;
    QLineEdit *edtTo = nullptr;
    QToolButton *btnFromCalendar = nullptr;
    QToolButton *btnToCalendar = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClear = nullptr;
    QComboBox *cbSortField = nullptr;
    QComboBox *cbDirection = nullptr;
    QPushButton *btnExport = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnReports = nullptr;
    QPushButton *btnClose = nullptr;
    QTableView *lvDocs = nullptr;
    QLabel *lblCount = nullptr;
    QLabel *lblSums = nullptr;
    QCalendarWidget *calendar = nullptr;

signals:
    void openDocument(TDocType type, qint64 id);
    void createDocument(TDocType type, qint64 clientId);
    // A new credit or debit note to the invoice, prepared in the editor.
    void noteRequested(qint64 invoiceId, TDocKind kind);
    // Print original and PDF original; print copy and PDF copy.
    void printActionsState(bool originals, bool copies);
    void dataChanged();
    void exportRequested(TDocType type);
    void mailRequested(TDocType type, qint64 id);
    void reportRequested();
    void closeRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildControls();
    void ShowFooter();
    void ApplySelectionRule();
    void SetSortControls();
    void btnSearchClick();
    void btnClearClick();
    void SortChanged();
    void HeaderClick(int column);
    void OpenSelected();
    void DeleteSelected();
    void ShowCalendar(QLineEdit *field);
    void CreateLink(int row);
    void PrintRow(int row, bool original, bool pdf, bool withPrices, TPrintLanguage language);
    void AddPrintMenu(QMenu *menu, int row);

    TDocsList list;
    TDocsModel *model = nullptr;
    QLineEdit *calendarTarget = nullptr;
    bool settingControls = false;
};
