/*
 * Opens the printer set-up of whichever print output is current.
 */
#include "print/PrinterSetup.h"

#include "print/PrintOutput.h"

void ShowPrinterSetup()
{
    CurrentPrintOutput()->PrinterSetup();
}
