/*
 * Shows print jobs on screen through Qt's dialogs. One static QPrinter lasts for the whole
 * session, so a printer chosen in set-up serves every later print. PreviewOrPrint chooses preview,
 * direct printing, or the dialog and then printing through ScreenPrintRoute, using the system
 * settings.
 */
#include "print/PrintDialogs.h"

#include "app/SystemSettings.h"
#include "print/PrintPlan.h"
#include "print/Report.h"

#include <QFileDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The printer chosen in the set-up dialog serves every later print of the session.
QPrinter &ScreenPrinter()
{
    static QPrinter printer(QPrinter::HighResolution);
    return printer;
}

} // namespace

void TWidgetPrintOutput::PreviewOrPrint(const TReport &report, const QString &title)
{
    QPrinter &printer = ScreenPrinter();
    printer.setDocName(title);
    const TPrintRoute route = ScreenPrintRoute(SysSettings.print_direct, SysSettings.show_print_dialog);
    if (route == TPrintRoute::DialogThenPrinter) {
        QPrintDialog dialog(&printer);
        dialog.setWindowTitle(QStringLiteral("Печат"));
        // A cancelled dialog prints nothing.
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    if (route != TPrintRoute::Preview) {
        report.Print(&printer);
        return;
    }
    QPrintPreviewDialog preview(&printer);
    preview.setWindowTitle(title);
    // The preview asks for pages each time it repaints. Capturing the report by reference holds
    // because exec() below blocks until the dialog closes.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&report](QPrinter *target) { report.Print(target); });
    preview.resize(1000, 800);
    preview.exec();
}

QString TWidgetPrintOutput::AskPdfPath(const QString &suggestedName)
{
    return QFileDialog::getSaveFileName(nullptr, QStringLiteral("Запис като PDF"), SuggestedPdfPath(suggestedName),
                                        QStringLiteral("PDF (*.pdf)"));
}

void TWidgetPrintOutput::PrinterSetup()
{
    QPrintDialog dialog(&ScreenPrinter());
    dialog.setWindowTitle(QStringLiteral("Печат"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    dialog.exec();
}
