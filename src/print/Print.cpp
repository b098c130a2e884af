/*
 * Runs one print job on top of its own TReport: loading a template, filling named objects, then
 * previewing, printing or exporting a PDF through the current TPrintOutput. LoadTemplate resets
 * the row counter and can derive the PDF's title and file name. The title later names the preview
 * and goes into the PDF's metadata. The text setters reach objects by name and switch off macro
 * expansion, so the text is printed as given.
 */
#include "print/Print.h"

#include "app/Messages.h"
#include "app/StatusNotice.h"
#include "print/PrintOutput.h"
#include "print/PrintPlan.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextDocumentFragment>

bool TPrint::LoadTemplate(const QString &resource, bool namePdfAfterTemplate)
{
    if (!TReport::TemplateExists(resource) || !report.LoadTemplate(resource)) {
        ShowSysMessage(kResourceMissing);
        return false;
    }
    rowCounter = 0;
    if (namePdfAfterTemplate) {
        QString base = resource;
        if (base.startsWith(QLatin1String("REP_")))
            base = base.mid(4);
        // e.g. "REP_INVOICE" becomes "invoice_" followed by the time as yyyy.MM.dd_hh.mm.ss. The
        // title has no extension; the file name adds ".pdf".
        base = base.toLower() + QLatin1Char('_')
            + QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd_hh.mm.ss"));
        Pdf.title = base;
        Pdf.fileName = base + QStringLiteral(".pdf");
    }
    return true;
}

void TPrint::PreviewOrPrint()
{
    report.Prepare();
    CurrentPrintOutput()->PreviewOrPrint(report, Pdf.title);
}

bool TPrint::WritePdf(const QString &path)
{
    // Pages the caller has already prepared are exported as they are; only an empty report is
    // prepared here.
    if (report.PreparedPages().isEmpty())
        report.Prepare();
    // A file that cannot be removed ends the export with false before anything is written.
    if (QFile::exists(path) && !QFile::remove(path))
        return false;
    return report.ExportPdf(path, Pdf.title, kPdfAuthor, Pdf.subject);
}

QString TPrint::ExportPdf()
{
    const QString path = CurrentPrintOutput()->AskPdfPath(Pdf.fileName);
    if (path.isEmpty())
        return QString();
    if (!WritePdf(path)) {
        ShowSysMessage(QStringLiteral("PDF файлът %1 не може да бъде записан.").arg(path));
        return QString();
    }
    // Only a successful write remembers its folder, so the next save dialog opens there.
    RememberPdfFolder(path);
    ShowStatusNotice(QStringLiteral("PDF: ") + QDir::toNativeSeparators(path), path);
    return path;
}

namespace {

// The object's text as a memo of its kind shows the plain text given.
QString AsObjectText(const TReportObject &o, const QString &plain)
{
    // An object that renders HTML would read tags and entities in plain text, so the text is
    // escaped; e.g. "a < b" becomes "a &lt; b".
    return o.html ? plain.toHtmlEscaped() : plain;
}

} // namespace

void TPrint::SetText(const QString &name, const QString &text)
{
    if (TReportObject *o = Object(name)) {
        o->text = AsObjectText(*o, text);
        // With macros off, bracketed text such as "[Page]" is kept as it is when the report is
        // prepared.
        o->macros = false;
    }
}

void TPrint::SetText(const QString &name, const QString &text, bool visible)
{
    if (TReportObject *o = Object(name)) {
        SetText(name, text);
        o->visible = visible;
    }
}

void TPrint::AppendText(const QString &name, const QString &value)
{
    if (TReportObject *o = Object(name)) {
        // The template's own text serves as the label; an empty label leaves the value alone, with
        // no leading blank.
        const QString label = o->text.trimmed();
        const QString text = AsObjectText(*o, value);
        o->text = label.isEmpty() ? text : label + QLatin1Char(' ') + text;
        o->macros = false;
    }
}

void TPrint::SetHtml(const QString &name, const QString &html)
{
    if (TReportObject *o = Object(name)) {
        // An object that would print tags literally gets the fragment's plain text instead.
        o->text = o->html ? html : QTextDocumentFragment::fromHtml(html).toPlainText();
        o->macros = false;
    }
}

void TPrint::SetVisible(const QString &name, bool visible)
{
    if (TReportObject *o = Object(name))
        o->visible = visible;
}
