#pragma once

#include "domain/ExportSource.h"
#include "interchange/ExportLayout.h"

class TDB;
class TQuery;

// The documents list, read from its statement (id, doc_number, doc_date, cl_name, sum_all, dds,
// sum_dds, paid, payment_note, currency); amounts in each document's currency.
TExportLayout LayoutDocuments(TQuery &query);
// The documents report, from the rows it shows; its totals in euro, as the report sums them.
TExportLayout LayoutDocumentsReport(const QList<TExportRow> &rows);
// The payment documents list, read from its statement; the bank is found from the payee's IBAN.
TExportLayout LayoutPaymentDocuments(TDB &db, TQuery &query);

// "Не", "Да", "Частично" for the stored paid states; empty for any other value.
QString ExportPaidText(qint64 paid);
