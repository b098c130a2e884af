#include "print/Print.h"

#include "app/Messages.h"
#include "print/PrintOutput.h"

#include <QDateTime>
#include <QFile>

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
    if (report.PreparedPages().isEmpty())
        report.Prepare();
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
    return path;
}

void TPrint::SetText(const QString &name, const QString &text)
{
    if (TReportObject *o = Object(name))
        o->text = text;
}

void TPrint::SetText(const QString &name, const QString &text, bool visible)
{
    if (TReportObject *o = Object(name)) {
        o->text = text;
        o->visible = visible;
    }
}

void TPrint::AppendText(const QString &name, const QString &value)
{
    if (TReportObject *o = Object(name)) {
        const QString label = o->text.trimmed();
        o->text = label.isEmpty() ? value : label + QLatin1Char(' ') + value;
    }
}

void TPrint::SetVisible(const QString &name, bool visible)
{
    if (TReportObject *o = Object(name))
        o->visible = visible;
}

QString TPrint::Label(const QString &name)
{
    const TReportObject *o = Object(name);
    return o ? o->text.trimmed() : QString();
}
