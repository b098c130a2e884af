/*
 * Derives the document editor's print choices from a document type and the company's options. Also
 * holds the small rules the print layer follows: the flags of each command, readiness before
 * printing, the screen route, the PDF folder and name, template names, and how copies share
 * sheets. TPrintPlan stores only the type, the English option and the protocol type, and each
 * method works its answer out from these. RunPrintRequest hands a finished request to the document
 * print routines.
 */
#include "print/PrintPlan.h"

#include "app/AppPaths.h"
#include "app/SystemSettings.h"
#include "domain/DocumentTypes.h"
#include "print/DocumentPrints.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TPrintRequest CommandRequest(TPrintCommand command, TPrintLanguage language)
{
    TPrintRequest request;
    // Each PDF command matches its paper command except for the pdf flag; withPrices keeps its
    // default of true.
    request.original = command == TPrintCommand::Original || command == TPrintCommand::PdfOriginal;
    request.pdf = command == TPrintCommand::PdfOriginal || command == TPrintCommand::PdfCopy;
    request.language = language;
    return request;
}

QString PrintCommandCaption(TPrintCommand command)
{
    switch (command) {
    case TPrintCommand::Original: return QStringLiteral("Оригинал");
    case TPrintCommand::Copy: return QStringLiteral("Копие");
    case TPrintCommand::PdfOriginal: return QStringLiteral("PDF - оригинал");
    case TPrintCommand::PdfCopy: return QStringLiteral("PDF - копие");
    }
    // Reached only for a value outside the four enumerators.
    return QString();
}

QString PrintLanguageCaption(TPrintLanguage language)
{
    return language == TPrintLanguage::English ? QStringLiteral("на английски език")
                                               : QStringLiteral("на български език");
}

void RunPrintRequest(TDocType type, qint64 id, const TPrintRequest &request)
{
    if (request.pdf)
        ExportDocumentPdf(type, id, request.original, request.language);
    else
        PrintDocument(type, id, request.original, request.withPrices, request.language);
}

TPrintReadiness PrintReadiness(bool stored, bool modified)
{
    if (!stored)
        return TPrintReadiness::NotStored;
    return modified ? TPrintReadiness::Changed : TPrintReadiness::Ready;
}

TPrintPlan::TPrintPlan(TDocType type, bool englishOn, int protocolType)
    : type(type), englishOn(englishOn), protocolType(protocolType)
{
}

bool TPrintPlan::HasCopies() const
{
    return type == TDocType::Invoice || type == TDocType::Receipt;
}

QString TPrintPlan::FirstButtonCaption() const
{
    return HasCopies() ? QStringLiteral("Оригинал") : QStringLiteral("Печат");
}

QString TPrintPlan::SecondButtonCaption() const
{
    return HasCopies() ? QStringLiteral("Копие     ") : QStringLiteral("Фактура");
}

TPrintButton TPrintPlan::FirstButton() const
{
    // An offer protocol (protocolType 50) opens the menu, even with English off, so that its
    // without-prices item can be reached.
    const bool offer = type == TDocType::Protocol && protocolType == kOfferProtocolType;
    if (englishOn || offer)
        return {TPrintButtonAction::ShowMenu, {}, 0};
    return {TPrintButtonAction::Print, CommandRequest(TPrintCommand::Original), 0};
}

TPrintButton TPrintPlan::SecondButton() const
{
    if (!HasCopies())
        return {TPrintButtonAction::MakeInvoice, {}, 0};
    if (englishOn)
        return {TPrintButtonAction::ShowMenu, {}, 10};
    return {TPrintButtonAction::Print, CommandRequest(TPrintCommand::Copy), 0};
}

QList<TPrintMenuItem> TPrintPlan::ButtonMenu(int mode) const
{
    // Mode 0 is the first button's menu; any other mode, such as 10, builds copy requests.
    const TPrintCommand command = mode == 0 ? TPrintCommand::Original : TPrintCommand::Copy;
    QList<TPrintMenuItem> items{
        {QStringLiteral("Печат на български език"), CommandRequest(command, TPrintLanguage::Bulgarian)}};
    if (englishOn)
        items.append({QStringLiteral("Печат на английски език"), CommandRequest(command, TPrintLanguage::English)});
    // The without-prices item follows a separator and appears only on a protocol's original menu,
    // in Bulgarian.
    if (command == TPrintCommand::Original && type == TDocType::Protocol) {
        TPrintRequest withoutPrices = CommandRequest(command, TPrintLanguage::Bulgarian);
        withoutPrices.withPrices = false;
        items.append({QStringLiteral("Печат без  цени"), withoutPrices, true});
    }
    return items;
}

QList<TPrintCommand> TPrintPlan::Commands() const
{
    if (HasCopies())
        return {TPrintCommand::Original, TPrintCommand::Copy, TPrintCommand::PdfOriginal, TPrintCommand::PdfCopy};
    return {TPrintCommand::Original, TPrintCommand::PdfOriginal};
}

QList<TPrintLanguage> TPrintPlan::Languages() const
{
    if (englishOn)
        return {TPrintLanguage::Bulgarian, TPrintLanguage::English};
    return {TPrintLanguage::Bulgarian};
}

std::optional<TPrintRequest> TPrintPlan::Request(TPrintCommand command, TPrintLanguage language) const
{
    const TPrintRequest request = CommandRequest(command, language);
    // A proforma gets nothing for Copy or PdfCopy. Other types still get a copy request here even
    // where Commands leaves copies out.
    if (!request.original && type == TDocType::Proforma)
        return std::nullopt;
    return request;
}

TPrintRoute ScreenPrintRoute(bool printDirect, bool showPrintDialog)
{
    // Without print_direct the preview is used whatever show_print_dialog says.
    if (!printDirect)
        return TPrintRoute::Preview;
    return showPrintDialog ? TPrintRoute::DialogThenPrinter : TPrintRoute::Printer;
}

namespace {

const QString kLastPdfFolderKey = QStringLiteral("last_pdf_folder");

} // namespace

QString SuggestedPdfPath(const QString &fileName)
{
    QString folder = ReadSettingsFile().ReadString(kMainSection, kLastPdfFolderKey, QString());
    const auto hidden = [](const QString &path) {
        // The trailing "/" keeps a sibling such as "Data2" from matching a data folder "Data",
        // while the folder itself and everything under it match.
        const QString inside = QDir::cleanPath(path) + QLatin1Char('/');
        return inside.startsWith(QDir::cleanPath(DataDir) + QLatin1Char('/'))
               || inside.startsWith(QDir::cleanPath(LogDir) + QLatin1Char('/'));
    };
    // A folder that is unset, no longer a directory, or inside the program's folders falls back to
    // the documents location, and that in turn to the home folder.
    if (folder.isEmpty() || !QFileInfo(folder).isDir() || hidden(folder))
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(fileName);
}

void RememberPdfFolder(const QString &pdfPath)
{
    // The folder is stored, not the file, as an absolute path.
    WriteSettingText(kMainSection, kLastPdfFolderKey, QFileInfo(pdfPath).absolutePath());
}

QString DocumentTemplateName(TPrintLanguage language, int templateIndex)
{
    const QString base =
        language == TPrintLanguage::English ? QStringLiteral("REP_DOCUMENT_EN") : QStringLiteral("REP_DOCUMENT");
    // Indices 0 and 1 both give the plain name; e.g. English with index 3 gives
    // "REP_DOCUMENT_EN_3".
    return templateIndex >= 2 ? base + QLatin1Char('_') + QString::number(templateIndex) : base;
}

QString DocumentPdfFileName(TDocType type, const QString &number, bool original)
{
    QString name = DocTypeStemEn(type) + QLatin1Char('_') + number;
    // Only invoices mark original or copy in the name; e.g. a proforma numbered 45 gives
    // "proforma_45.pdf" if its stem is "proforma".
    if (type == TDocType::Invoice)
        name += original ? QStringLiteral("_original") : QStringLiteral("_copy");
    return name + QStringLiteral(".pdf");
}

int DocumentCopies(bool original, int printCopies)
{
    // e.g. a copy with print_copies 3 is built three times; any original, or a copy with
    // print_copies 0 or 1, is built once.
    return original || printCopies < 2 ? 1 : printCopies;
}

bool CopiesShareSheets(int pagesOfFirstCopy, double endOfFirstCopyMm, double sheetHeightMm)
{
    // 12 mm comes off the sheet before halving; e.g. on a 297 mm sheet the first copy must end
    // above 142.5 mm.
    return pagesOfFirstCopy == 1 && endOfFirstCopyMm < (sheetHeightMm - 12) / 2;
}

bool CopyShowsCutMarks(int copy, bool shareSheets)
{
    // With shared sheets the odd copies open a sheet and carry the marks, so copy 2 has none;
    // without sharing, every copy has them.
    return copy % 2 == 1 || !shareSheets;
}

TPrepareMode CopyPrepareMode(int copy, bool shareSheets)
{
    // Copy 1 clears earlier pages. With shared sheets, even copies continue on the sheet of the
    // copy before them. Odd copies from 3 on, and every later copy when sheets are not shared,
    // start a new sheet.
    if (copy <= 1)
        return TPrepareMode::New;
    return shareSheets && copy % 2 == 0 ? TPrepareMode::SameSheet : TPrepareMode::NewSheet;
}
