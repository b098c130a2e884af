#pragma once

// The print dialog titled "Печат" of the main window; the printer chosen serves later prints.
void ShowPrinterSetup();
