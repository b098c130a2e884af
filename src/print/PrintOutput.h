#pragma once

#include <QString>

class TReport;

// Where finished print jobs go: the screen's preview, print dialog and file dialog, or, in tests
// and tools, something without windows. The print classes only talk to this interface, so
// they run without widgets.
class TPrintOutput
{
public:
    virtual ~TPrintOutput() = default;
    // The prepared report goes to the printer at once (setting print_direct, with the print
    // dialog first when show_print_dialog is on) or into the preview.
    virtual void PreviewOrPrint(const TReport &report, const QString &title) = 0;
    // The path to write a PDF to, offered as suggestedName; empty when the user cancels.
    virtual QString AskPdfPath(const QString &suggestedName) = 0;
    virtual void PrinterSetup() = 0;
};

// Installs the output (not owned); nullptr restores the default, the windows of the screen.
void SetPrintOutput(TPrintOutput *output);
TPrintOutput *CurrentPrintOutput();
