/*
 * Prepares and runs exports. PrepareExport reads the source's rows from the database and turns
 * them into bytes, document sheets, XML or a sheet for the chosen format. It then wraps a writer
 * that holds a copy of that value and writes it through a temporary file beside the target.
 * Refusals come back as a message with no writer. RunExport runs both steps in sequence and turns
 * EVelError into its message.
 */
#include "interchange/Export.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "db/Query.h"
#include "interchange/DaisFile.h"
#include "interchange/DocumentsZip.h"
#include "interchange/ExportCatalogsLayout.h"
#include "interchange/ExportDocumentsLayout.h"
#include "interchange/ExportStoreLayout.h"
#include "interchange/ExportTarget.h"
#include "interchange/ExportXml.h"
#include "interchange/XlsWriter.h"
#include "interchange/XlsxWriter.h"

namespace {

// All parameters are bound before Open, so the query runs once with the full set.
void OpenSource(TQuery &q, const TExportSource &source)
{
    q.SetSQL(source.sql);
    for (const auto &[name, value] : source.params)
        q.SetParam(name, value);
    q.Open();
}

TExportLayout Layout(TDB &db, const TExportSource &source)
{
    // Non-query kinds are laid out from the source itself, while query kinds open its SQL first.
    // Any query kind not listed falls to the payment-document layout, which also receives db.
    if (!IsQueryKind(source.kind))
        return source.kind == TExportKind::DocumentsReport ? LayoutDocumentsReport(source.rows) : LayoutStoreReport(source);
    TQuery q(db);
    OpenSource(q, source);
    switch (source.kind) {
    case TExportKind::Documents:
        return LayoutDocuments(q);
    case TExportKind::Articles:
        return LayoutArticles(q, source.currency);
    case TExportKind::Clients:
        return LayoutClients(q);
    case TExportKind::Accounts:
        return LayoutAccounts(q);
    default:
        return LayoutPaymentDocuments(db, q);
    }
}

using TWrite = std::function<void(const QString &temporary, const std::function<void(double)> &progress)>;

// The writer is copied into the returned function, which passes it the temporary path from
// WriteThroughTemporary along with the caller's progress.
TPreparedExport Through(const TWrite &write)
{
    TPreparedExport prepared;
    prepared.write = [write](const QString &path, const std::function<void(double)> &progress) {
        WriteThroughTemporary(path, [&](const QString &temporary) { write(temporary, progress); });
    };
    return prepared;
}

TPreparedExport Refused(const QString &message)
{
    TPreparedExport prepared;
    prepared.error = message;
    return prepared;
}

} // namespace

TPreparedExport PrepareExport(TDB &db, const TExportSource &source, TExportFormat format)
{
    // Kinds outside 0 to kExportKindCount-1 are refused before any query runs.
    if (int(source.kind) < 0 || int(source.kind) >= kExportKindCount)
        return Refused(QStringLiteral("Непознат вид справка за извличане."));
    if (!FormatFits(source.kind, format, true))
        return Refused(QStringLiteral("Този файлов формат е само за списъка с документи. Изберете друг формат."));

    if (format == TExportFormat::Dais) {
        TQuery q(db);
        OpenSource(q, source);
        const QByteArray bytes = DaisLines(q);
        // The bytes are built now, on db's thread; the writer only copies them to the file.
        return Through([bytes](const QString &file, const std::function<void(double)> &) { WriteFileBytes(file, bytes); });
    }
    if (format == TExportFormat::DocumentsZip) {
        TQuery q(db);
        OpenSource(q, source);
        QList<qint64> ids;
        for (; !q.Eof(); q.Next())
            ids.append(q.FieldAsInteger(QStringLiteral("id")));
        // More than kMaxZipDocuments ids, or none at all, refuse the export before any document is
        // loaded.
        if (ids.size() > kMaxZipDocuments)
            return Refused(kTooManyDocuments);
        if (ids.isEmpty())
            return Refused(QStringLiteral("Списъкът няма документи за извличане."));
        const QList<TDocumentSheet> documents = DocumentSheets(db, source.docType, ids);
        return Through([documents](const QString &file, const std::function<void(double)> &progress) {
            WriteDocumentsZip(documents, file, progress);
        });
    }

    const TExportLayout layout = Layout(db, source);
    if (format == TExportFormat::Xml) {
        const TExportXml xml = layout.xml;
        return Through([xml](const QString &file, const std::function<void(double)> &) { WriteExportXml(xml, file); });
    }
    // XLS and XLSX share the sheet built from the table. XLS has a fixed row limit, so an
    // oversized report is refused with its row count. Every other format falls through to XLSX.
    const TSheet sheet = layout.table.ToSheet();
    if (format == TExportFormat::Xls) {
        if (sheet.rows.size() > TXlsWriter::kMaxRows)
            return Refused(QStringLiteral("Справката има %1 реда, а XLS файлът побира най-много %2. Изберете формат XLSX.")
                               .arg(sheet.rows.size())
                               .arg(TXlsWriter::kMaxRows));
        return Through([sheet](const QString &file, const std::function<void(double)> &progress) {
            TXlsWriter::Write(sheet, file, progress);
        });
    }
    return Through([sheet](const QString &file, const std::function<void(double)> &progress) {
        TXlsxWriter::Write(sheet, file, progress);
    });
}

QString RunExport(TDB &db, const TExportSource &source, TExportFormat format, const QString &path,
                  const std::function<void(double)> &progress)
{
    try {
        const TPreparedExport prepared = PrepareExport(db, source, format);
        if (!prepared.error.isEmpty())
            return prepared.error;
        // A missing progress callback is replaced by a no-op, so writers can call it without
        // checking.
        prepared.write(path, progress ? progress : [](double) {});
        return QString();
    } catch (const EVelError &error) {
        return error.Message();
    }
}
