#pragma once

#include "domain/DocumentTypes.h"
#include "domain/PrintLanguage.h"

#include "print/Report.h"

#include <QList>
#include <QString>

#include <optional>

// The choices of the print path, apart from the windows that offer them: which command prints
// what, what the print buttons and menus of the document editor do, whether a document must be
// saved first, the template, the copies and the PDF's name and place.

// The print commands of the toolbar and of the editor's context menu, in their order there.
enum class TPrintCommand { Original, Copy, PdfOriginal, PdfCopy };

// One print of a stored document as the user asked for it.
struct TPrintRequest
{
    bool original = true;
    bool withPrices = true;
    TPrintLanguage language = TPrintLanguage::Bulgarian;
    bool pdf = false; // a PDF file instead of the preview or the printer

    bool operator==(const TPrintRequest &) const = default;
};

// What a command prints: the original or a copy, with prices, on paper or as a PDF.
TPrintRequest CommandRequest(TPrintCommand command, TPrintLanguage language = TPrintLanguage::Bulgarian);
QString PrintCommandCaption(TPrintCommand command);
// "на български език", "на английски език".
QString PrintLanguageCaption(TPrintLanguage language);

// Hands the request to the print layer: the preview or printer, or the PDF save dialog.
void RunPrintRequest(TDocType type, qint64 id, const TPrintRequest &request);

inline const QString kStoreBeforePrint = QStringLiteral("Трябва да съхраните документа преди да го разпечатате!");

// Before the editor prints: a new document must be saved first (kStoreBeforePrint); a changed
// one asks whether to save the changes, and prints what is stored when the answer is No.
enum class TPrintReadiness { NotStored, Changed, Ready };
TPrintReadiness PrintReadiness(bool stored, bool modified);

// What a print button of the document editor does.
enum class TPrintButtonAction { Print, ShowMenu, MakeInvoice };

struct TPrintButton
{
    TPrintButtonAction action = TPrintButtonAction::Print;
    TPrintRequest request; // for Print
    int menuMode = 0;      // for ShowMenu: 0 the first button's menu, 10 the second's

    bool operator==(const TPrintButton &) const = default;
};

struct TPrintMenuItem
{
    QString caption;
    TPrintRequest request;
    bool separatorBefore = false;

    bool operator==(const TPrintMenuItem &) const = default;
};

// A protocol of this kind is an offer, which may go out without prices.
constexpr int kOfferProtocolType = 50;

// The print choices of the document editor for one document type and the company's options
// (english_on, protocol_type).
class TPrintPlan
{
public:
    TPrintPlan(TDocType type, bool englishOn, int protocolType);

    // Invoices and goods receipts print copies; the second button of a proforma or a protocol
    // makes an invoice of it instead.
    bool HasCopies() const;
    QString FirstButtonCaption() const;
    QString SecondButtonCaption() const;
    TPrintButton FirstButton() const;
    TPrintButton SecondButton() const;
    // The menu a button shows, by its menu mode.
    QList<TPrintMenuItem> ButtonMenu(int mode) const;

    // The context menu's commands (the copies only where there are copies) and the languages
    // each is offered in: Bulgarian alone means the command acts at once.
    QList<TPrintCommand> Commands() const;
    QList<TPrintLanguage> Languages() const;
    // None for a copy of a proforma, which has no copies.
    std::optional<TPrintRequest> Request(TPrintCommand command, TPrintLanguage language) const;

private:
    TDocType type;
    bool englishOn;
    int protocolType;
};

// Where a prepared report goes on the screen, by the settings print_direct and show_print_dialog.
enum class TPrintRoute { Preview, Printer, DialogThenPrinter };
TPrintRoute ScreenPrintRoute(bool printDirect, bool showPrintDialog);

// The path the PDF save dialog offers: the print's file name in the folder of the last PDF
// written, or in the user's documents folder; never in the program's own data folder.
QString SuggestedPdfPath(const QString &fileName);
void RememberPdfFolder(const QString &pdfPath);

// The template of a document print, by language and the setting print_template_index.
QString DocumentTemplateName(TPrintLanguage language, int templateIndex);
// "invoice_123_original.pdf", "invoice_123_copy.pdf", "proforma_45.pdf", ...
QString DocumentPdfFileName(TDocType type, const QString &number, bool original);

// How many times a document print is built: once for an original or while print_copies is
// below 2, else once per copy.
int DocumentCopies(bool original, int printCopies);
// Copies 2, 4, ... share the sheet of the copy before them when the first copy, on one sheet,
// ends in its upper half.
bool CopiesShareSheets(int pagesOfFirstCopy, double endOfFirstCopyMm, double sheetHeightMm);
// Copy numbers count from 1. Cut marks go under copies 1, 3, ..., and under every copy when
// the copies do not share sheets.
bool CopyShowsCutMarks(int copy, bool shareSheets);
TPrepareMode CopyPrepareMode(int copy, bool shareSheets);
