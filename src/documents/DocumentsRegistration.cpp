/*
 * Registers the documents menus: a "new document" menu, an "issued documents" menu and a "recent"
 * menu. For each document type it adds a create command, a list command and a recent submenu, and
 * last it adds printer setup. The per-type names, captions and home links come from kTypes,
 * indexed by the int value of TDocType. Each type's entries are placed after those of the type
 * before it. ShowDocumentsList opens the list page, ties its signals to the host for opening,
 * creating, notes, print state, refresh, close, mail and export, and then loads the list.
 */
#include "documents/DocumentsRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "db/Query.h"
#include "documents/Docs.h"
#include "documents/Document.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"
#include "domain/ExportSource.h"
#include "domain/Numbering.h"
#include "print/PrintPlan.h"
#include "print/PrinterSetup.h"

#include <QAction>
#include <QMenu>

namespace {

// The names are read as Latin-1 and the captions as UTF-8 when the commands are built.
struct TTypeCommands
{
    const char *create;
    const char *list;
    const char *recent;
    const char *newCaption;
    const char *listCaption;
    // Home page links in pairs: a new document beside its list.
    THomeLink newLink;
    // Receipts and protocols give {} here, so they have no list link on the home page.
    THomeLink listLink;
};

// The order must follow the TDocType values, because entries are looked up with kTypes[int(type)]
// and Previous reads kTypes[int(type) - 1].
const TTypeCommands kTypes[] = {
    {"miInvoice", "miInvoices", "miRecentInvoices", "Фактура / известие", "Фактури / известия",
     {"Нова фактура / известие", 10}, {"Списък с фактури / известия", 20}},
    {"miProInvoice", "miProInvoices", "miRecentProInvoices", "Проформа-фактура", "Проформа-фактури",
     {"Нова проформа-фактура", 30}, {"Списък с проформа-фактури", 40}},
    {"miReceipt", "miReceipts", "miRecentReceipts", "Стокова разписка", "Стокови разписки",
     {"Нова стокова разписка", 50}, {}},
    {"miProtocol", "miProtocols", "miRecentProtocols", "Протокол", "Протоколи", {"Нов протокол", 60}, {}},
};

// The entry of the previous type, which this type's entry follows in its menu.
QString Previous(TDocType type, const char *TTypeCommands::*name)
{
    // The member pointer picks which of the three name fields to read. Invoice comes first and
    // gets an empty name; any other type gets the same field of the type whose value is one lower.
    return type == TDocType::Invoice ? QString() : QString::fromLatin1(kTypes[int(type) - 1].*name);
}

int Slot(const QString &name)
{
    // Gives the command's position in ShortcutCommands(), or -1 when it is not listed there.
    return int(ShortcutCommands().indexOf(name));
}

void FillRecentMenu(QMenu *menu, TCommandHost &host, TDocType type)
{
    // Without an open database the menu is neither filled nor enabled or disabled.
    if (!DB)
        return;
    TQuery query(*DB);
    // Takes the five documents of the type added most recently, newest first.
    query.Open(QStringLiteral("SELECT id, doc_number, doc_date, added FROM %1 ORDER BY added DESC LIMIT 5")
                   .arg(HeaderTable(type)));
    while (!query.Eof()) {
        const qint64 id = query.FieldAsInteger(QStringLiteral("id"));
        // The caption is the time the document was added, then " > ", the type name, " № " and the
        // padded document number.
        const QString caption = FormatDateTime(query.FieldAsDateTime(QStringLiteral("added"))) + QStringLiteral(" > ")
                                + DocTypeName(type, true) + QStringLiteral(" № ")
                                + PadDocNumber(query.FieldAsString(QStringLiteral("doc_number")));
        QAction *entry = menu->addAction(caption);
        // The action is the context, so each connection ends with its entry. The host is held by
        // reference and must outlive the menu. Zero for the client with a real id opens the stored
        // document.
        QObject::connect(entry, &QAction::triggered, entry,
                         [&host, type, id] { Guarded([&] { host.EditDocument(type, false, 0, id); }); });
        query.Next();
    }
    // The submenu is disabled when the type has no documents yet.
    menu->setEnabled(!menu->isEmpty());
}

} // namespace

void RegisterDocumentsCommands(TCommandRegistry &registry)
{
    const QString documents = QStringLiteral("miDocumentsMenu");
    const QString newDocument = QStringLiteral("miNewDocument");
    const QString issued = QStringLiteral("miIssuedDocuments");
    const QString recent = QStringLiteral("miRecentDocuments");
    // The three top menus sit under the documents menu, each after the one before it; only the
    // first two get a toolbar button.
    registry.AddMenu({newDocument, QStringLiteral("Нов документ"), {documents, QString()},
                      {QStringLiteral("btnDocument"), QStringLiteral("  Документ"), QString(), 10}, {}});
    registry.AddMenu({issued, QStringLiteral("Издадени документи"), {documents, newDocument},
                      {QStringLiteral("btnList"), QStringLiteral("Списък"), QString(), 20}, {}});
    registry.AddMenu({recent, QStringLiteral("Последно издадени"), {documents, issued}, {}, {}});

    for (TDocType type : kDocTypes) {
        const TTypeCommands &t = kTypes[int(type)];
        TCommand create;
        create.name = QString::fromLatin1(t.create);
        create.caption = QString::fromUtf8(t.newCaption);
        create.place = {newDocument, Previous(type, &TTypeCommands::create)};
        create.shortcutSlot = Slot(create.name);
        create.homeLink = t.newLink;
        // The create command for invoices gets start page 1 and the others get 0. List commands
        // get int(type) + 2, so the type with value 1 gets 3.
        create.startPage = type == TDocType::Invoice ? 1 : 0;
        // Both ids are 0, so this opens a new document without a client.
        create.run = [type](TCommandHost &host) { host.EditDocument(type, false, 0, 0); };
        registry.Add(create);

        TCommand list;
        list.name = QString::fromLatin1(t.list);
        list.caption = QString::fromUtf8(t.listCaption);
        list.place = {issued, Previous(type, &TTypeCommands::list)};
        list.shortcutSlot = Slot(list.name);
        list.homeLink = t.listLink;
        list.startPage = int(type) + 2;
        list.run = [type](TCommandHost &host) { ShowDocumentsList(host, type); };
        registry.Add(list);

        TCommandMenu last;
        last.name = QString::fromLatin1(t.recent);
        last.caption = list.caption;
        last.place = {recent, Previous(type, &TTypeCommands::recent)};
        last.fill = [type](QMenu *menu, TCommandHost &host) { FillRecentMenu(menu, host, type); };
        registry.AddMenu(last);
    }

    TCommand printerSetup;
    printerSetup.name = QStringLiteral("miPrinterSetup");
    printerSetup.caption = QStringLiteral("Настройки на принтера ...");
    // Printer setup comes after the recent menu.
    printerSetup.place = {documents, recent, true};
    printerSetup.run = [](TCommandHost &) { ShowPrinterSetup(); };
    registry.Add(printerSetup);
}

bool ShowDocumentsList(TCommandHost &host, TDocType type)
{
    auto *page = new TfrmDocs;
    page->setObjectName(QStringLiteral("frmDocs"));
    TPageHooks hooks;
    hooks.reload = [page] { page->LoadDocumentsList(); };
    hooks.print = [page](TPrintCommand command) {
        const TPrintRequest request = CommandRequest(command);
        page->PrintSelected(request.original, request.pdf);
    };
    // Nothing is connected or loaded unless the host shows the page; on failure the caller gets
    // false.
    if (!host.ShowPage(page, hooks))
        return false;
    // Each connection has the page as its context, so it ends with the page. The host is captured
    // by reference.
    QObject::connect(page, &TfrmDocs::openDocument, page, [&host](TDocType docType, qint64 id) {
        Guarded([&] { host.EditDocument(docType, false, 0, id); });
    });
    QObject::connect(page, &TfrmDocs::createDocument, page, [&host](TDocType docType, qint64 clientId) {
        Guarded([&] { host.EditDocument(docType, false, clientId, 0); });
    });
    QObject::connect(page, &TfrmDocs::noteRequested, page, [&host](qint64 invoiceId, TDocKind kind) {
        Guarded([&] { host.EditNoteTo(invoiceId, kind); });
    });
    // The print actions are changed only while this page is the one shown. Originals drives both
    // the print and the PDF original, and copies drives both copy actions.
    QObject::connect(page, &TfrmDocs::printActionsState, page, [&host, page](bool originals, bool copies) {
        if (!host.IsShown(page))
            return;
        host.SetPrintActionEnabled(TPrintCommand::Original, originals);
        host.SetPrintActionEnabled(TPrintCommand::PdfOriginal, originals);
        host.SetPrintActionEnabled(TPrintCommand::Copy, copies);
        host.SetPrintActionEnabled(TPrintCommand::PdfCopy, copies);
    });
    QObject::connect(page, &TfrmDocs::dataChanged, page, [&host] { Guarded([&] { host.RefreshMenus(); }); });
    QObject::connect(page, &TfrmDocs::closeRequested, page, [&host, page] { host.ClosePage(page); });
    // Windows that come later: say so instead of doing nothing.
    const auto notYet = [] { ShowSysMessage(QStringLiteral("Тази функция все още не е налична в програмата.")); };
    // MailWindow may be unset, and then the not-available notice is shown instead. The list is
    // reloaded only when the mail window reports a change.
    QObject::connect(page, &TfrmDocs::mailRequested, page, [page, notYet](TDocType docType, qint64 id) {
        if (!TfrmDocument::MailWindow) {
            notYet();
            return;
        }
        bool changed = false;
        Guarded([&] { changed = TfrmDocument::MailWindow(page, docType, id); });
        if (changed)
            Guarded([page] { page->LoadDocumentsList(); });
    });
    // The export uses the list's own statement with its filter bound, so it takes the same rows
    // the filter selects. Without an export window it returns without a word.
    QObject::connect(page, &TfrmDocs::exportRequested, page, [&host, page](TDocType docType) {
        Guarded([&] {
            if (!TExportSource::OpenWindow)
                return;
            TQuery query(*DB);
            query.SetSQL(page->List().ExportStatement());
            page->List().BindFilter(query);
            TExportSource source = TExportSource::FromQuery(TExportKind::Documents, query);
            source.docType = docType;
            TExportSource::OpenWindow(source);
            host.RefreshMenus();
        });
    });
    // A report request always shows the not-available notice.
    QObject::connect(page, &TfrmDocs::reportRequested, page, notYet);
    // The type is set before the first load, so the list loads documents of that type.
    page->SetListType(type);
    page->LoadDocumentsList();
    return true;
}
