#pragma once

#include "domain/DocumentTypes.h"
#include "domain/PrintLanguage.h"

#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "print/PrintPlan.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QLineEdit;
class QPushButton;
class QUrl;
class TDB;
class TDocumentMenus;
class TfrmArticleRow;
class TfrmDocumentHeader;
class TfrmDocumentPayment;
class TfrmDocumentRows;
struct TCheckFailure;

// The editor of invoices, proforma invoices, goods receipts and protocols. It shows a
// TDocumentModel through its parts (header, rows, payment and totals) and its menus; opening,
// totals, checks and save are the model's and the store's.
class TfrmDocument : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmDocument(TDB &db, QWidget *parent = nullptr);

    // Windows of other parts of the program, installed once they exist; true on OK.
    using TDialogHook = std::function<bool(QWidget *parent)>;
    static TDialogHook PlacesWindow;
    static TDialogHook CreatorsWindow;
    static TDialogHook MeasuresWindow;
    // The settings window on a page: 0 the company profile, 3 the numbering.
    static std::function<bool(QWidget *parent, int page)> SettingsWindow;
    static constexpr int kSettingsFirstPage = 0;
    static constexpr int kSettingsNumberingPage = 3;
    // Where prints go: the print layer, unless replaced.
    using TPrintOutput =
        std::function<void(TDocType type, qint64 id, bool original, bool withPrices, TPrintLanguage language,
                           bool pdf)>;
    static TPrintOutput PrintOutput;
    // Opens mailto: addresses: the desktop's mail program, unless replaced.
    static std::function<bool(const QUrl &url)> OpenUrl;
    // The mail window on a stored document; unset where mail cannot be sent.
    static std::function<bool(QWidget *parent, TDocType type, qint64 id)> MailWindow;
    // The daily automatic backup check, run after every save; unset where there are no backups.
    static std::function<void()> AutoBackup;

    // The annulled state shown: the header's mark, and the document read only while annulled.
    void ShowAnnulled();
    // A stored document (id > 0) or a new one; a client id above 0 preselects that client.
    void OpenDocument(TDocType type, qint64 id, qint64 clientId = 0, bool closeAfterSave = false);
    // Leaves the document on screen, then shows a new credit or debit note to the saved invoice
    // invoiceId, prepared from it and not saved yet. False when the user stayed or there is no
    // such invoice (then the reason was shown).
    bool OpenNoteTo(qint64 invoiceId, TDocKind kind);
    bool SaveDocument(bool ask);
    bool IsDocumentModified();
    // Every way out of the document comes here first: a changed document asks whether to save
    // it. False when the user cancels or the save fails; the document then stays as it is.
    bool LeaveDocument();
    // Adds an empty row under the maximum; nullptr when the document is full.
    TfrmArticleRow *AddRow();
    void RecalculateTotals();
    void UpdateVatAndTotal(bool recomputeVat);

    // The clients picker with the search text; on OK the client fills the client block.
    bool PickClient(const QString &searchText);
    void PickAccount();
    // Empties the document; with openNew a new document of the same type opens.
    void ClearDocument(bool openNew);
    // The print commands of the toolbar and the context menu.
    void PrintCommand(TPrintCommand command, TPrintLanguage language = TPrintLanguage::Bulgarian);
    // The articles of the client's group into the rows.
    void AddGroupRows(TGroupOrder order);
    void AddEmptyRows(int count);
    // above: the calendar opens above the field instead of below it.
    void ShowCalendar(QLineEdit *target, bool above = false);
    void ToggleRowsArea();
    bool RowsAreaEnlarged() const { return rowsEnlarged; }
    bool EIKValid() const;

    // The menus of the editor and the commands behind them.
    TDocumentMenus &Menus() { return *menus; }
    const TDocumentModel &Model();
    QList<TfrmArticleRow *> Rows() const;

signals:
    // The print commands with their states.
    void OnPrintActionsState(const QList<TPrintCommand> &commands, const QList<bool> &enabled);
    void OnDocumentStored();
    void OnPickerClosed();
    // No longer sent: the editor runs its print buttons itself.
    void OnPrintButton(int button);
    void OnClose();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildScreen();
    void ConnectParts();
    void ApplyDefaultTexts();
    void ShowModel();
    void ShowNavigation();
    void ReadScreen();
    void SendPrintState(bool stored);
    void Focus(const TCheckFailure &failure);
    void OpenNeighbour(bool previous);
    void PickArticle(TfrmArticleRow *row, const QString &text);
    void NewDocumentClick();
    void btnSaveClick();
    void cbDDSChange();

    TDB &db;
    TDocumentStore store;
    TDocumentModel model;
    TStandardTexts texts;

    TfrmDocumentHeader *header;
    TfrmDocumentRows *rows;
    TfrmDocumentPayment *payment;
    TDocumentMenus *menus;
    QPushButton *btnPrevious;
    QPushButton *btnNext;
    QPushButton *btnNewDocument;
    QPushButton *btnPrintOriginal;
    QPushButton *btnPrintCopy;
    QPushButton *btnSave;
    QPushButton *btnClose;
    QCalendarWidget *calendar;

    QLineEdit *calendarTarget = nullptr;
    bool loading = false;
    bool closeAfterSave = false;
    bool rowsEnlarged = false;
};
