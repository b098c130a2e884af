#pragma once

#include "domain/PaymentDocumentObject.h"
#include "payments/PaymentCodes.h"

#include <QList>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;
class TDB;
class TPaymentDocumentForm;
enum class TPrintCommand;

// The payment document editor: a cash deposit note or a payment order, kept, navigated and
// printed on the bank's form. One instance lives in the main window's content area.
class TfrmPaymentDocument : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmPaymentDocument(TDB &db, QWidget *parent = nullptr);

    // The bank offices update; the refresh icon shows only once it is set.
    static std::function<void()> OfficesUpdate;

    // Document id of the type, or a new one of the type for id 0.
    void Open(TPaymentType type, qint64 id);
    // Checks and stores; false when a check failed (the user was told).
    bool Save();
    bool Modified() const;
    // Forgets the picked payee; with reload a new document of the current type follows.
    void Reset(bool reload);
    // A modified document asks to be saved; false when the save failed and the editor stays.
    // Declined changes are dropped.
    bool LeaveDocument();
    void PrintCommand(TPrintCommand command);
    void Print();
    void SavePdf();

    TPaymentType Type() const { return type; }
    qint64 ID() const { return id; }
    // The record the controls hold now.
    TPaymentDocumentObject Current() const;

signals:
    // Which of the main window's four print commands apply.
    void OnPrintActionsState(const QList<TPrintCommand> &commands, const QList<bool> &enabled);
    void OnDocumentStored();
    void OnClose();

private:
    void SwitchType(TPaymentType newType);
    void Move(bool next);
    void Delete();
    void Cancel();
    void PickClient();
    void OpenSettings();
    // Saves first when the document is new or modified; false when it could not be saved.
    bool SavedForPrint();
    void SendPrintState(bool enabled);
    void TakeSnapshot();

    TDB &db;
    TPaymentType type = TPaymentType::Note;
    qint64 id = 0;
    TPaymentDocumentObject snapshot;
    TPaymentDocumentForm *form = nullptr;
    QLabel *lblTitle = nullptr;
    QPushButton *btnNote = nullptr;
    QPushButton *btnOrder = nullptr;
    QPushButton *btnPrevious = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnPrint = nullptr;
    QPushButton *btnCancel = nullptr;
    QToolButton *btnSettings = nullptr;
    QToolButton *btnRefreshOffices = nullptr;
};
