/*
 * Maps the export formats to their combo names, save-dialog filter entries and file names, and
 * decides which formats an export kind may use. The names, the filter entries and the extension
 * table all follow the TExportFormat numbering, so a change to the enum's order must be made in
 * every one of them. ExportFileFor and DefaultExportFileName turn a chosen format and folder or
 * typed name into the path that is written.
 */
#include "interchange/ExportFormat.h"

#include "domain/Dates.h"

QStringList ExportFormatNames()
{
    return {QStringLiteral("Microsoft Excel (файл XLS)"), QStringLiteral("Microsoft Excel (файл XLSX)"),
            QStringLiteral("Универсален XML формат"), QStringLiteral("Текстов файл за ДАЙС"),
            QStringLiteral("Цялостен експорт (ZIP файл)")};
}

// The three table formats suit every kind; the DAIS text and the ZIP archive suit only documents.
bool FormatFits(TExportKind kind, TExportFormat format, bool documentsZipAllowed)
{
    switch (format) {
    case TExportFormat::Xls:
    case TExportFormat::Xlsx:
    case TExportFormat::Xml:
        return true;
    case TExportFormat::Dais:
        return kind == TExportKind::Documents;
    case TExportFormat::DocumentsZip:
        return kind == TExportKind::Documents && documentsZipAllowed;
    }
    // Reached only for a value outside the enum.
    return false;
}

QString ExportFileFilter()
{
    return QStringLiteral("Microsoft Excel (*.xls);;Microsoft Excel (*.xlsx);;XML формат (*.xml);;Текстов файл (*.txt);;"
                          "ZIP архив (*.zip)");
}

// The filter entries are 1-based: Xml (2) is entry 3, the XML entry of ExportFileFilter.
int ExportFilterIndex(TExportFormat format)
{
    return int(format) + 1;
}

TExportFile ExportFileFor(const QString &typed, TExportFormat chosen)
{
    // The DAIS text and the archive keep the typed name, even when it ends in ".xlsx".
    if (chosen != TExportFormat::Xls && chosen != TExportFormat::Xlsx && chosen != TExportFormat::Xml)
        return {chosen, typed};
    static const QList<QPair<QLatin1String, TExportFormat>> extensions = {{QLatin1String(".xls"), TExportFormat::Xls},
                                                                          {QLatin1String(".xlsx"), TExportFormat::Xlsx},
                                                                          {QLatin1String(".xml"), TExportFormat::Xml}};
    // For example, "a.XML" with Xls chosen gives Xml with the name unchanged; "a" with Xlsx chosen
    // gives "a.xlsx". A name ending in ".xlsx" never matches ".xls", so the order of the list does
    // not matter.
    for (const auto &[extension, format] : extensions) {
        if (typed.endsWith(extension, Qt::CaseInsensitive))
            return {format, typed};
    }
    for (const auto &[extension, format] : extensions) {
        if (format == chosen)
            return {chosen, typed + extension};
    }
    return {chosen, typed};
}

QString ExportFilePrefix(TExportKind kind)
{
    // Indexed by the kind's number; both deliveries kinds share one prefix, and a number out of
    // range gives an empty prefix.
    static const char *const prefixes[kExportKindCount] = {
        "Documents.", "Products.", "Clients.", "Accounts.", "Report.", "Payment.documents.", "Store.quantities.",
        "Store.condition.", "Profits.", "Store.quantities.extended.", "Store.deliveries.", "Store.deliveries.",
        "Store.quantities_out.", "Store.motions."};
    const int index = int(kind);
    return index >= 0 && index < kExportKindCount ? QString::fromLatin1(prefixes[index]) : QString();
}

QString DefaultExportFileName(const QString &folder, TExportKind kind, TExportFormat format, TDocType docType,
                              const QDateTime &now)
{
    switch (format) {
    case TExportFormat::Dais:
        return folder + QStringLiteral("export.txt");
    case TExportFormat::DocumentsZip:
        // The folder must already end in "/", since nothing is inserted between it and the name.
        return folder + DocTypeStem(docType) + QStringLiteral("s-") + FormatDate(now.date()) + QStringLiteral(".zip");
    case TExportFormat::Xls:
    case TExportFormat::Xlsx:
    case TExportFormat::Xml:
        break;
    }
    // Indexed by the format's number, and reached only for Xls, Xlsx and Xml.
    static const char *const extensions[] = {".xls", ".xlsx", ".xml"};
    return folder + ExportFilePrefix(kind) + now.toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss")) + QLatin1String(extensions[int(format)]);
}
