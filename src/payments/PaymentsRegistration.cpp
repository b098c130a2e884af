/*
 * Connects the main window's payment commands to the payment document editor and the payment
 * documents page. A single editor is kept in a guarded pointer and reused across calls, while a
 * new page is created on each call. Each hands the host hook lambdas for its modified state,
 * leaving and printing. The editor and the page report their print action states back to the host
 * through signals connected here.
 */
#include "payments/PaymentsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "payments/PaymentDocs.h"
#include "payments/PaymentDocument.h"
#include "print/PrintPlan.h"

#include <QPointer>

namespace {

// The main window owns the editor once shown; a company switch deletes it.
QPointer<TfrmPaymentDocument> editor;

void SendPrintState(TCommandHost &host, TfrmPaymentDocs *page)
{
    // Only a page the host is showing sets the print actions. Copies are never offered here, and
    // the original and its PDF need a selected row with a positive ID, so a selection with ID 0
    // disables them.
    if (!host.IsShown(page))
        return;
    const bool selected = page->Selected().ID > 0;
    host.SetPrintActionEnabled(TPrintCommand::Original, selected);
    host.SetPrintActionEnabled(TPrintCommand::Copy, false);
    host.SetPrintActionEnabled(TPrintCommand::PdfOriginal, selected);
    host.SetPrintActionEnabled(TPrintCommand::PdfCopy, false);
}

} // namespace

TfrmPaymentDocument *PaymentDocumentEditor()
{
    return editor;
}

void RegisterPaymentsCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miCashNote"),
                    [](TCommandHost &host) { EditPaymentDocument(host, TPaymentType::Note, 0); });
    registry.Enable(QStringLiteral("miPaymentOrder"),
                    [](TCommandHost &host) { EditPaymentDocument(host, TPaymentType::Order, 0); });
    registry.Enable(QStringLiteral("miPaymentDocuments"), [](TCommandHost &host) { ShowPaymentDocsPage(host); });
}

bool EditPaymentDocument(TCommandHost &host, TPaymentType type, qint64 id)
{
    if (!DB)
        return false;
    // The editor is created and connected only once; later calls reuse it with its connections
    // already in place.
    const bool made = !editor;
    if (made) {
        editor = new TfrmPaymentDocument(*DB);
        TfrmPaymentDocument *e = editor;
        // The two lists are paired by index, and entries beyond the shorter list are ignored.
        QObject::connect(e, &TfrmPaymentDocument::OnPrintActionsState, e,
                         [&host](const QList<TPrintCommand> &commands, const QList<bool> &enabled) {
                             for (int i = 0; i < commands.size() && i < enabled.size(); ++i)
                                 host.SetPrintActionEnabled(commands[i], enabled[i]);
                         });
        QObject::connect(e, &TfrmPaymentDocument::OnClose, e, [&host, e] { Guarded([&] { host.EditorClosed(e); }); });
    }
    TfrmPaymentDocument *e = editor;
    TEditorHooks hooks;
    hooks.modified = [e] { return e->Modified(); };
    hooks.leave = [e] { return e->LeaveDocument(); };
    hooks.print = [e](TPrintCommand command) { e->PrintCommand(command); };
    // When the host refuses the editor, an editor created in this call is deleted, which also
    // clears the guarded pointer; an editor that already existed is kept.
    if (!host.ShowEditor(e, hooks)) {
        if (made)
            delete e;
        return false;
    }
    // The editor is cleared and then opened on the document, only after the host has shown it.
    e->Reset(false);
    e->Open(type, id);
    return true;
}

bool ShowPaymentDocsPage(TCommandHost &host)
{
    if (!DB)
        return false;
    auto *page = new TfrmPaymentDocs;
    TPageHooks hooks;
    hooks.reload = [page] { page->Reload(); };
    hooks.print = [page](TPrintCommand command) {
        if (command == TPrintCommand::Original)
            page->PrintSelected();
        else if (command == TPrintCommand::PdfOriginal)
            page->PdfSelected();
    };
    if (!host.ShowPage(page, hooks))
        return false;
    // These connections are made only once the host has accepted the page, and the first reload
    // comes after them.
    QObject::connect(page, &TCatalogPage::printActionsState, page, [&host, page] { SendPrintState(host, page); });
    QObject::connect(page, &TfrmPaymentDocs::openDocument, page, [&host](TPaymentType type, qint64 id) {
        Guarded([&] { EditPaymentDocument(host, type, id); });
    });
    Guarded([page] { page->Reload(); });
    return true;
}
