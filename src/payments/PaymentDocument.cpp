/*
 * Editor page for one payment document of either type: a TPaymentDocumentForm in a scroll area,
 * with type, navigation and action buttons around it. The page keeps the record's id and type and
 * a snapshot of the form taken after each load or save; Modified compares the form's Read against
 * that snapshot. Switching type and moving go through LeaveDocument, printing saves first through
 * SavedForPrint, and cancelling and deleting ask for confirmation. Loads, saves, deletes and
 * neighbour lookups go through TPaymentDocumentStore; after a save or delete the page emits
 * OnDocumentStored, and it reports which print commands apply through OnPrintActionsState.
 */
#include "payments/PaymentDocument.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/StatusNotice.h"
#include "documents/ClientsPopup.h"
#include "documents/Document.h"
#include "documents/EditorWidgets.h"
#include "domain/ClientObject.h"
#include "payments/PaymentDocumentForm.h"
#include "payments/PaymentDocumentStore.h"
#include "print/PaymentDocumentPrint.h"
#include "print/PrintPlan.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kAskSave = QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?");
const QString kAskDrop = QStringLiteral("Документът е променен! Сигурни ли сте, че желаете да продължите?");
// The page of the settings window opened by the settings button, passed to
// TfrmDocument::SettingsWindow.
constexpr int kBankDocsSettingsPage = 6;

QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QPushButton(caption, parent), name);
}

} // namespace

// Shared by every instance and empty until assigned elsewhere; while it is empty Open hides the
// refresh button.
std::function<void()> TfrmPaymentDocument::OfficesUpdate;

TfrmPaymentDocument::TfrmPaymentDocument(TDB &db, QWidget *parent) : QWidget(parent), db(db)
{
    setObjectName(QStringLiteral("frmPaymentDocument"));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    lblTitle = Named(new QLabel(this), "lblTitle");
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // The title is bold and 1.4 times the default point size.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);
    top->addWidget(lblTitle, 1);
    btnNote = NamedButton(this, "btnNote", QStringLiteral("Вносна бележка"));
    btnOrder = NamedButton(this, "btnOrder", QStringLiteral("Платежно нареждане"));
    btnPrevious = NamedButton(this, "btnPrevious", QStringLiteral("« Предходен"));
    btnNext = NamedButton(this, "btnNext", QStringLiteral("Следващ »"));
    btnSettings = Picture(this, "btnSettings", QStringLiteral("⚙"), QStringLiteral("Настройка на банкови документи"));
    btnRefreshOffices = Picture(this, "btnRefreshOffices", QStringLiteral("⟳"),
                                QStringLiteral("Обновяване на банкови клонове"));
    for (QWidget *w : std::initializer_list<QWidget *>{btnNote, btnOrder, btnPrevious, btnNext, btnSettings,
                                                       btnRefreshOffices})
        top->addWidget(w);
    layout->addLayout(top);

    form = new TPaymentDocumentForm(db, this);
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(form);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    layout->addWidget(scroll, 1);

    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    btnSave = NamedButton(this, "btnSave", QStringLiteral(" Съхрани"));
    btnDelete = NamedButton(this, "btnDelete", QStringLiteral(" Изтрий   "));
    btnPrint = NamedButton(this, "btnPrint", QStringLiteral(" Печат      "));
    btnCancel = NamedButton(this, "btnCancel", QStringLiteral(" Отмяна  "));
    for (QPushButton *b : {btnSave, btnDelete, btnPrint, btnCancel})
        bottom->addWidget(b);
    layout->addLayout(bottom);

    connect(btnNote, &QPushButton::clicked, this, [this] { Guarded([this] { SwitchType(TPaymentType::Note); }); });
    connect(btnOrder, &QPushButton::clicked, this, [this] { Guarded([this] { SwitchType(TPaymentType::Order); }); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { Guarded([this] { Move(false); }); });
    connect(btnNext, &QPushButton::clicked, this, [this] { Guarded([this] { Move(true); }); });
    connect(btnSave, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // An unchanged stored document is not saved again, so pressing Save on it does
            // nothing.
            if (id == 0 || Modified())
                Save();
        });
    });
    connect(btnDelete, &QPushButton::clicked, this, [this] { Guarded([this] { Delete(); }); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { Guarded([this] { Print(); }); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { Guarded([this] { Cancel(); }); });
    connect(btnSettings, &QToolButton::clicked, this, [this] { Guarded([this] { OpenSettings(); }); });
    // The lambda captures nothing because OfficesUpdate is static, and it is tested again at click
    // time in case it was cleared.
    connect(btnRefreshOffices, &QToolButton::clicked, this, [] {
        if (OfficesUpdate)
            Guarded([] { OfficesUpdate(); });
    });
    connect(form, &TPaymentDocumentForm::clientPickRequested, this, [this] { Guarded([this] { PickClient(); }); });
}

void TfrmPaymentDocument::Open(TPaymentType newType, qint64 newId)
{
    // The popup calendar is closed so it does not stay open over a different record.
    form->HideCalendar();
    btnRefreshOffices->setVisible(bool(OfficesUpdate));
    TPaymentDocumentStore store(db);
    TPaymentDocumentObject document;
    // A positive id that no longer loads falls back to a new document of the same type, with a
    // message, so the page never holds an id it cannot show.
    if (newId > 0 && !store.Load(newType, newId, document)) {
        ShowSysMessage(QStringLiteral("%1 с номер на запис %2 не е открит(а): може да е изтрит(а). Отваря се нов "
                                      "документ.")
                           .arg(PaymentTypeName(newType))
                           .arg(newId));
        newId = 0;
    }
    type = newType;
    id = newId;
    lblTitle->setText(PaymentTypeName(type));
    if (id > 0) {
        Log.Write(QStringLiteral("Отваряне на банков документ (%1 %2)").arg(PaymentTypeName(type)).arg(id));
        btnPrevious->setEnabled(store.HasBefore(id));
        btnNext->setEnabled(store.HasAfter(id));
        form->Show(document, false);
        SendPrintState(true);
    } else {
        // For a new document Previous depends on the store's HasAfter(0) and Next stays off.
        btnPrevious->setEnabled(store.HasAfter(0));
        btnNext->setEnabled(false);
        form->Show(store.NewDocument(type), true);
        SendPrintState(false);
    }
    btnDelete->setEnabled(id > 0);
    // The snapshot is taken last, after Show has filled the controls, so the loaded values count
    // as unmodified.
    TakeSnapshot();
}

TPaymentDocumentObject TfrmPaymentDocument::Current() const
{
    TPaymentDocumentObject d = form->Read();
    // The form does not hold the id; it is added here so the store updates the right record.
    d.ID = id;
    return d;
}

bool TfrmPaymentDocument::Modified() const
{
    return !SamePaymentDocument(form->Read(), snapshot);
}

void TfrmPaymentDocument::TakeSnapshot()
{
    snapshot = form->Read();
}

bool TfrmPaymentDocument::Save()
{
    const TPaymentDocumentObject document = Current();
    // On a failed check the user sees the message, the offending field takes focus and id stays as
    // it was.
    if (const auto failure = ValidatePaymentDocument(document)) {
        ShowSysMessage(failure->Message);
        form->FocusField(failure->Focus);
        return false;
    }
    const bool isNew = id == 0;
    // id takes whatever the store returns, which for a new record is the id it was given.
    id = TPaymentDocumentStore(db).Save(document);
    Log.Write(QStringLiteral("Запис на банков документ (%1 %2)").arg(PaymentTypeName(type)).arg(id));
    ShowStatusNotice(type == TPaymentType::Order ? QStringLiteral("Платежното нареждане е записано.")
                                                 : QStringLiteral("Вносната бележка е записана."));
    // A stored record already has its print actions enabled, so they are only sent on the first
    // save.
    if (isNew)
        SendPrintState(true);
    // Snapshot after the save, so Modified is false until the next edit.
    TakeSnapshot();
    btnDelete->setEnabled(true);
    TPaymentDocumentStore store(db);
    btnPrevious->setEnabled(store.HasBefore(id));
    btnNext->setEnabled(store.HasAfter(id));
    emit OnDocumentStored();
    return true;
}

void TfrmPaymentDocument::Reset(bool reload)
{
    form->HideCalendar();
    form->ClearPayee();
    if (reload)
        Open(type, 0);
}

bool TfrmPaymentDocument::LeaveDocument()
{
    if (!Modified())
        return true;
    // A failed save returns false and the caller stays on this document.
    if (AskSysConfirm(kAskSave))
        return Save();
    // The declined changes go, so that they are not asked about again.
    Open(type, id);
    return true;
}

void TfrmPaymentDocument::SwitchType(TPaymentType newType)
{
    if (!LeaveDocument())
        return;
    // The payee is cleared before the new type's blank document is shown.
    Reset(false);
    Open(newType, 0);
}

void TfrmPaymentDocument::Move(bool next)
{
    if (!LeaveDocument())
        return;
    // LeaveDocument may have saved and changed id first; without a neighbour in that direction the
    // current document stays open.
    if (const auto found = TPaymentDocumentStore(db).Neighbour(id, next))
        Open(found->Type, found->ID);
}

void TfrmPaymentDocument::Delete()
{
    if (id == 0)
        return;
    const QString payee = Current().ClientName.simplified();
    const QString what = PaymentTypeName(type).toLower();
    // The confirmation names the payee only when the name is not blank after simplification.
    if (!AskSysConfirm(payee.isEmpty() ? QStringLiteral("Изтриване на %1?").arg(what)
                                       : QStringLiteral("Изтриване на %1 към „%2“?").arg(what, payee)))
        return;
    TPaymentDocumentStore(db).Delete(id);
    Log.Write(QStringLiteral("Изтриване на банков документ (%1 %2)").arg(PaymentTypeName(type)).arg(id));
    // id is reset before the signal, so listeners reading ID() see no record, and a new document
    // of the same type opens after it.
    id = 0;
    emit OnDocumentStored();
    Open(type, 0);
}

void TfrmPaymentDocument::Cancel()
{
    // An unchanged document closes without a question; a confirmed cancel leaves a new blank
    // document behind before OnClose.
    if (Modified() && !AskSysConfirm(kAskDrop))
        return;
    Reset(true);
    emit OnClose();
}

void TfrmPaymentDocument::PickClient()
{
    TfrmClientsPopup popup(this);
    // The popup starts from the name typed so far; a rejected popup or a client that cannot be
    // read leaves the form unchanged.
    popup.SetSearchText(form->ClientNameText());
    if (popup.Run() != QDialog::Accepted)
        return;
    TClientObject client;
    if (ReadClient(db, popup.ClientID(), client))
        form->SetClient(client.Name, client.EIK, client.IBAN);
}

void TfrmPaymentDocument::OpenSettings()
{
    // Defaults are reapplied only when the settings callback exists and reports true, taken from a
    // fresh NewDocument so they reflect the saved settings.
    if (TfrmDocument::SettingsWindow && TfrmDocument::SettingsWindow(this, kBankDocsSettingsPage))
        form->ApplyBankSettings(TPaymentDocumentStore(db).NewDocument(type));
}

bool TfrmPaymentDocument::SavedForPrint()
{
    // A stored, unchanged document prints as it is; anything else is saved first, and a failed
    // save stops the print.
    return (id > 0 && !Modified()) || Save();
}

void TfrmPaymentDocument::Print()
{
    if (!SavedForPrint())
        return;
    Log.Write(QStringLiteral("Печат на банков документ (%1 %2)").arg(PaymentTypeName(type)).arg(id));
    // The last argument tells the printer whether a send date was entered.
    PrintPaymentDocument(TypeCode(type), id, !form->Read().DateSend.isEmpty());
}

void TfrmPaymentDocument::SavePdf()
{
    if (!SavedForPrint())
        return;
    ExportPaymentDocumentPdf(TypeCode(type), id);
}

void TfrmPaymentDocument::PrintCommand(TPrintCommand command)
{
    // A payment document has no copy.
    if (command == TPrintCommand::Original)
        Print();
    else if (command == TPrintCommand::PdfOriginal)
        SavePdf();
}

void TfrmPaymentDocument::SendPrintState(bool enabled)
{
    // The two copy commands are always sent disabled; the original and its PDF follow enabled.
    emit OnPrintActionsState({TPrintCommand::Original, TPrintCommand::Copy, TPrintCommand::PdfOriginal,
                              TPrintCommand::PdfCopy},
                             {enabled, false, enabled, false});
}
