#pragma once

#include "print/PrintOutput.h"

// The screen's print output: preview window, print dialog, printer set-up and the PDF save dialog.
class TWidgetPrintOutput : public TPrintOutput
{
public:
    void PreviewOrPrint(const TReport &report, const QString &title) override;
    QString AskPdfPath(const QString &suggestedName) override;
    void PrinterSetup() override;
};
