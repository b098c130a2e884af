/*
 * Builds a stored document through TDocumentPrint and hands it to one of four outputs: preview or
 * print, a save-as PDF, a PDF in the private temporary folder, or a PDF at a given path. Each
 * entry point creates its own print object on the caller's connection, or on the program's DB when
 * none is passed. For several copies, PrintDocument rebuilds the same report once per copy and
 * prepares each copy into it in turn. After the first copy, its page count and final position
 * decide whether later copies share sheets. ExportDocumentPdf then passes the written path to the
 * DocumentPdfExported hook.
 */
#include "print/DocumentPrints.h"

#include "app/SystemSettings.h"
#include "db/DB.h"
#include "print/DocumentPrint.h"
#include "print/PrintOutput.h"
#include "print/PrintPlan.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

// A null pointer falls back to the global DB, which is dereferenced, so it must exist by then.
TDB &Connection(TDB *db)
{
    return db ? *db : *DB;
}

// Objects missing from the template are skipped, so templates without cut marks print unchanged.
void ShowCutMarks(TReport &report, bool visible)
{
    for (const char *name : {"lvEndLeft", "lvEndRight"})
        if (TReportObject *o = report.FindObject(QString::fromLatin1(name)))
            o->visible = visible;
}

} // namespace

QString PrivateTempDir()
{
    // The static object is created once, on the first call; QTemporaryDir removes the folder when
    // it is destroyed at program end.
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/velmorantis-XXXXXX"));
    // The trailing slash lets callers append a bare file name; empty means the folder could not be
    // created.
    return dir.isValid() ? dir.path() + QLatin1Char('/') : QString();
}

void PrintDocument(TDocType type, qint64 id, bool original, bool withPrices, TPrintLanguage language, TDB *db)
{
    TDocumentPrint print(Connection(db));
    print.original = original;
    print.withPrices = withPrices;
    print.language = language;
    const int copies = DocumentCopies(original, SysSettings.print_copies);
    if (copies == 1) {
        if (print.BuildDocumentReport(type, id))
            print.PreviewOrPrint();
        return;
    }
    // Every copy is prepared into this one report, so pages accumulate and a single preview or
    // print shows them all.
    TReport &report = print.Report();
    bool shareSheets = false;
    for (int copy = 1; copy <= copies; ++copy) {
        // A failure on a later copy returns without showing the copies already prepared.
        if (!print.BuildDocumentReport(type, id))
            return;
        ShowCutMarks(report, CopyShowsCutMarks(copy, shareSheets));
        report.Prepare(CopyPrepareMode(copy, shareSheets));
        // Only the first copy's pages, current Y and last page height decide sharing; copy 1
        // itself was marked and prepared with shareSheets still false.
        if (copy == 1)
            shareSheets = CopiesShareSheets(int(report.PreparedPages().size()), report.CurrentY(),
                                            report.PreparedPages().last().sizeMm.height());
    }
    CurrentPrintOutput()->PreviewOrPrint(report, print.Pdf.title);
}

// Empty unless set; it is called only after a non-empty path was written.
std::function<void(TDB &, TDocType, qint64, const QString &)> DocumentPdfExported;

QString ExportDocumentPdf(TDocType type, qint64 id, bool original, TPrintLanguage language, TDB *db)
{
    TDocumentPrint print(Connection(db));
    print.original = original;
    print.language = language;
    if (!print.BuildDocumentReport(type, id))
        return QString();
    const QString path = print.ExportPdf();
    if (!path.isEmpty() && DocumentPdfExported)
        DocumentPdfExported(Connection(db), type, id, path);
    return path;
}

QString MakeDocumentPdf(TDocType type, qint64 id, bool original, TPrintLanguage language, TDB *db)
{
    TDocumentPrint print(Connection(db));
    print.original = original;
    print.language = language;
    if (!print.BuildDocumentReport(type, id))
        return QString();
    // For example, "Фактура", a client "X" and the date "dd.MM.yyyy" give "Фактура за X от
    // dd.MM.yyyy г.".
    print.Pdf.title = print.typeTitle + QStringLiteral(" за ") + print.clientName + QStringLiteral(" от ")
        + print.documentDate + QStringLiteral(" г.");
    print.Pdf.subject = QStringLiteral("PDF ") + print.Pdf.title;
    const QString folder = PrivateTempDir();
    if (folder.isEmpty())
        return QString();
    // The file name filled in by the build is appended to the folder, which already ends in a
    // slash.
    const QString path = folder + print.Pdf.fileName;
    return print.WritePdf(path) ? path : QString();
}

bool WriteDocumentPdf(TDocType type, qint64 id, bool original, TPrintLanguage language, const QString &path, TDB *db)
{
    TDocumentPrint print(Connection(db));
    print.original = original;
    print.language = language;
    // Short-circuit evaluation means WritePdf runs only after a successful build.
    return print.BuildDocumentReport(type, id) && print.WritePdf(path);
}
