#pragma once

#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "domain/ChoiceList.h"
#include "domain/IDObject.h"
#include "print/PrintPlan.h"

#include <QList>
#include <QWidget>

#include <functional>

class QCalendarWidget;
class QCheckBox;
class QMenu;
class QUrl;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TDB;
class TfrmArticleRow;
struct TClientBlock;

// The editor of invoices, proforma invoices, goods receipts and protocols. It shows a
// TDocumentModel; opening, totals, checks and save are the model's and the store's.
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
        std::function<void(int type, qint64 id, bool original, bool withPrices, int language, bool pdf)>;
    static TPrintOutput PrintOutput;
    // Opens mailto: addresses: the desktop's mail program, unless replaced.
    static std::function<bool(const QUrl &url)> OpenUrl;

    // A stored document (id > 0) or a new one; a client id above 0 preselects that client.
    void OpenDocument(int type, qint64 id, qint64 clientId = 0, bool closeAfterSave = false);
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
    // The print commands of the toolbar and the context menu: 0 print original, 1 print copy,
    // 2 PDF original, 3 PDF copy; language 0 Bulgarian, 1 English.
    void PrintCommand(int command, int language = 0);
    // The two print buttons.
    void btnPrintOriginalClick();
    void btnPrintCopyClick();
    // The articles of the client's group into the rows.
    void AddGroupRows(TGroupOrder order);
    void AddEmptyRows(int count);
    void ShowCalendar(QLineEdit *target);
    void ToggleRowsArea();
    bool RowsAreaEnlarged() const { return rowsEnlarged; }
    bool EIKValid() const { return eikValid; }

    // The menus, built on demand; the caller owns them.
    QMenu *PlacesMenu();
    QMenu *CreatorsMenu();
    QMenu *ReasonsMenu();
    QMenu *PaymentNotesMenu();
    QMenu *NullValuesMenu();
    QMenu *SeriesMenu();
    QMenu *ContextMenu();
    QMenu *PriceMenu(QLineEdit *target);
    QMenu *VatMenu();
    // 0 after the first print button, 10 after the second.
    QMenu *PrintMenu(int mode);

    const TDocumentModel &Model();
    QList<TfrmArticleRow *> Rows() const { return rows; }

    QLabel *lblTitle;
    QComboBox *cbKind;
    QLabel *lblDocNumber;
    QToolButton *imgSeries;
    QLineEdit *edtProinvoiceNumber;
    QLineEdit *edtProinvoiceDate;
    QLabel *lblCompany;
    QLineEdit *edtName;
    QToolButton *imgClient;
    QLineEdit *edtPlace;
    QLineEdit *edtAddress;
    QLineEdit *edtEIK;
    QLabel *lblEIKValid;
    QLineEdit *edtDDS;
    QCheckBox *cbFillDDS;
    QToolButton *imgMail;
    QLineEdit *edtFace;
    QLineEdit *edtPhone;
    QLineEdit *edtDate;
    QLineEdit *edtEventDate;
    QLineEdit *edtDealPlace;
    QLineEdit *edtReceiver;
    QLineEdit *edtCreator;
    QLineEdit *memReason;
    QPlainTextEdit *memNullValue;
    QPlainTextEdit *memPaymentNote;
    QLabel *lblAnnulled;
    QToolButton *imgCompany;
    QToolButton *imgPlace;
    QToolButton *imgCreator;
    QToolButton *imgReason;
    QToolButton *imgPaymentNote;
    QToolButton *imgNullValue;
    QToolButton *imgAccount;
    QToolButton *imgMeasures;
    QToolButton *imgRowsMaximize;
    QToolButton *imgDate;
    QToolButton *imgEventDate;
    QToolButton *imgProinvoiceDate;
    QToolButton *imgPayUntil;
    QCalendarWidget *calendar;
    QLabel *lblRowsHeader;
    QWidget *pnlHeader;
    QWidget *pnlPayment;
    QRadioButton *rbBank;
    QRadioButton *rbCash;
    QComboBox *cbBankPayment;
    QLineEdit *edtIBAN;
    QLineEdit *edtBIC;
    QLineEdit *edtBank;
    QComboBox *cbPayUntil;
    QLineEdit *edtFixing;
    QComboBox *cbDDS;
    QLabel *lblSumBase;
    QLabel *lblDDS;
    QLabel *lblSumTotal;
    QLabel *lblAmountInWords;
    QScrollArea *sbRows;
    QPushButton *btnAddRow;
    QPushButton *btnSave;
    QPushButton *btnPrevious;
    QPushButton *btnNext;
    QPushButton *btnPrintOriginal;
    QPushButton *btnPrintCopy;
    QPushButton *btnClose;
    QPushButton *btnNewDocument;

signals:
    // Commands 0 print original, 1 print copy, 2 PDF original, 3 PDF copy, with their states.
    void OnPrintActionsState(const QList<int> &commands, const QList<bool> &enabled);
    void OnDocumentStored();
    void OnPickerClosed();
    // No longer sent: the editor runs its print buttons itself.
    void OnPrintButton(int button);
    void OnClose();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void BuildScreen();
    void ConnectCommands();
    void ShowClient(const TClientObject &client);
    TClientBlock ClientBlock() const;
    void ShowClientBlock(const TClientBlock &block);
    void SetEIKValid(bool valid);
    void ShowMailIcon();
    void edtEIKChange();
    void edtDDSChange();
    void edtIBANChange();
    void edtFaceChange();
    void cbFillDDSClick();
    void LookUpClient(const QString &text);
    void ShowNullValueIcon();
    void ApplyDefaultTexts();
    void SelectSeries(int series);
    void OpenNumberingSettings();
    void OpenCompanySettings();
    void OpenMeasures();
    void ReloadMeasures();
    void ReloadVatRates();
    void OpenPlaces();
    void OpenCreators();
    void ToggleAnnulled();
    void ConvertTo(int targetType);
    void CloneDocument();
    bool ReadyToPrint();
    TPrintPlan PrintPlan() const;
    void Print(const TPrintRequest &request);
    void PrintButton(const TPrintButton &button);
    void ConvertToInvoice();
    void NewDocumentClick();
    void ShowAnnulled();
    void PopUp(QMenu *menu);
    void ApplyLayout();
    void ShowModel();
    void ReadScreen();
    void ShowTotals();
    void ShowPaymentState();
    void SendPrintState(bool stored);
    void RemoveAllRows();
    void LayoutRows();
    void Focus(const TCheckFailure &failure);
    void OpenNeighbour(bool previous);
    void PickArticle(TfrmArticleRow *row, const QString &text);

    void btnSaveClick();
    void cbDDSChange();
    void cbKindChange();
    void RowChanged();
    void RowDelete(TfrmArticleRow *row);
    void RowEnterKey();

    TDB &db;
    TDocumentStore store;
    TDocumentModel model;
    TChoiceList<TIDObject> measures;
    QList<TfrmArticleRow *> rows;
    QWidget *rowsBox;
    QVBoxLayout *rowsLayout;
    QList<QWidget *> invoiceOnly;
    QList<QWidget *> noteOnly;
    QList<QWidget *> paymentOnly;
    QList<QWidget *> zeroVatOnly;
    QList<QWidget *> fixingOnly;
    QList<QWidget *> enlargedHidden;
    TStandardTexts texts;
    QLineEdit *calendarTarget = nullptr;
    bool loading = false;
    bool fillingClient = false;
    bool closeAfterSave = false;
    bool eikValid = false;
    bool rowsEnlarged = false;
};
