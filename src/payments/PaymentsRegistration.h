#pragma once

#include "payments/PaymentCodes.h"

class TCommandHost;
class TCommandRegistry;
class TfrmPaymentDocument;

// The payment documents' part of the main window: "Вносна бележка" (miCashNote), "Платежно
// нареждане" (miPaymentOrder), "Банкови документи" (miPaymentDocuments), their home page links
// and start pages.
void RegisterPaymentsCommands(TCommandRegistry &registry);

// The one payment document editor with document id of the type (a new one for id 0); false when
// the editors could not be left.
bool EditPaymentDocument(TCommandHost &host, TPaymentType type, qint64 id);
// The payment documents page; false when the editors could not be left.
bool ShowPaymentDocsPage(TCommandHost &host);
// The editor while the main window holds it; nullptr before its first use.
TfrmPaymentDocument *PaymentDocumentEditor();
