#pragma once

// Lets a document's PDF, saved where the user chose, take the e-invoice XML beside it when the
// company writes e-invoices and the client asked for them.
void RegisterEInvoiceBesidePdf();
