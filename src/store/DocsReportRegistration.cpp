/*
 * Opens the documents report page in the main window in three modes (report, search, overdue) and
 * registers the menu command for the report mode. Each entry point needs an open database, creates
 * a page for its mode, prepares it, and passes it to the shared show routine, which also connects
 * the page's request to open a listed document to the document editor.
 */
#include "store/DocsReportRegistration.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "store/ReportDocs.h"
#include "store/ReportsRegistration.h"

namespace {

bool ShowReportPage(TCommandHost &host, TfrmReportDocs *page)
{
    if (!TReportListPage::Show(host, page, [page] { page->Refresh(); }))
        return false;
    // The host is captured by reference, so it must outlive the page; an error while opening the
    // document is passed to Guarded and does not escape the slot.
    QObject::connect(page, &TfrmReportDocs::openDocument, page, [&host](TDocType type, qint64 id) {
        Guarded([&] { host.EditDocument(type, false, 0, id); });
    });
    return true;
}

} // namespace

void RegisterDocsReportCommands(TCommandRegistry &registry)
{
    registry.Enable(QStringLiteral("miReportDocs"), [](TCommandHost &host) { ShowDocsReport(host); });
}

bool ShowDocsReport(TCommandHost &host)
{
    if (!DB)
        return false;
    auto *page = new TfrmReportDocs(*DB, TDocsReportMode::Report);
    // A page whose defaults cannot be set has not been given to the host yet, so it is deleted
    // here.
    if (!Guarded([page] { page->SetDefaults(); })) {
        delete page;
        return false;
    }
    return ShowReportPage(host, page);
}

bool ShowDocsSearch(TCommandHost &host, const QString &text, int kind)
{
    if (!DB)
        return false;
    auto *page = new TfrmReportDocs(*DB, TDocsReportMode::Search);
    bool found = false;
    // An error in the search leaves found false, so the page is deleted and nothing is shown, the
    // same as when the search finds nothing.
    Guarded([&] { found = page->Search(text, kind); });
    if (!found) {
        delete page;
        return false;
    }
    return ShowReportPage(host, page);
}

bool ShowDocsOverdue(TCommandHost &host)
{
    if (!DB)
        return false;
    auto *page = new TfrmReportDocs(*DB, TDocsReportMode::Overdue);
    if (!ShowReportPage(host, page))
        return false;
    // The overdue list runs only after the page has been shown, and it gets no SetDefaults call.
    page->Run();
    return true;
}
