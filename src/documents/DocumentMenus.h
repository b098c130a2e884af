#pragma once

#include "domain/DocumentTypes.h"

#include "documents/DocumentCommands.h"
#include "print/PrintPlan.h"

#include <QObject>

class QLineEdit;
class QMenu;
class TDB;
class TDocumentStore;
class TfrmDocument;
class TfrmDocumentHeader;
class TfrmDocumentPayment;
class TfrmDocumentRows;
struct TDocumentModel;

// The menus of the document editor and the commands behind them: the list pictures of the
// header and the foot, the price and VAT menus, the context menu, numbering, annulment,
// conversion, cloning and printing. The rules they follow are DocumentCommands' and PrintPlan's.
class TDocumentMenus : public QObject
{
    Q_OBJECT

public:
    TDocumentMenus(TfrmDocument &editor, TDB &db, TDocumentStore &store, TDocumentModel &model,
                   const TStandardTexts &texts, TfrmDocumentHeader &header, TfrmDocumentRows &rows,
                   TfrmDocumentPayment &payment);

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
    // Shows the menu at the mouse and deletes it.
    static void PopUp(QMenu *menu);

    void PrintCommand(TPrintCommand command, TPrintLanguage language);
    // Sends the stored document by e-mail; a changed one is offered for saving first.
    void SendByMail();
    void FirstPrintButton();
    void SecondPrintButton();
    void OpenNumberingSettings();
    void OpenCompanySettings();
    void OpenMeasures();
    TPrintPlan PrintPlan() const;

signals:
    // A clone was stored after the open document: "next" leads to it now.
    void NavigationChanged();

private:
    void SelectSeries(int series);
    void OpenPlaces();
    void OpenCreators();
    void ToggleAnnulled();
    void ConvertTo(TDocType targetType);
    void CloneDocument();
    bool ReadyToPrint();
    void Print(const TPrintRequest &request);
    void PrintButton(const TPrintButton &button);
    void ConvertToInvoice();

    TfrmDocument &editor;
    TDB &db;
    TDocumentStore &store;
    TDocumentModel &model;
    const TStandardTexts &texts;
    TfrmDocumentHeader &header;
    TfrmDocumentRows &rows;
    TfrmDocumentPayment &payment;
};
