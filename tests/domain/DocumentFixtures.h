/*
 * Writes document headers and rows straight into the open company database through the
 * TCompanyDatabase helpers. AddDocument builds matching column and value lists, adds payment
 * columns for invoices and proformas and kind columns for invoices only, and returns the new
 * header id. AddRow takes that id as docId. Everything here needs a TCompanyDatabase to have
 * opened DB first.
 */
#pragma once

#include "CompanyDatabase.h"
#include "domain/DocumentTypes.h"

// Stored documents written as the document editor leaves them, for the routines that start
// from a stored document.
struct TDocumentFixtures
{
    // A header with every column its table has, filled with recognisable values.
    static qint64 AddDocument(TDocType type, qint64 number, int kind = 0, int paid = 1, int series = 0)
    {
        // columns and values are paired by position, so both lists must keep the same length and
        // order. Each value is already an SQL literal.
        QStringList columns = {"numbers_id", "doc_number", "doc_date", "place", "cl_id", "cl_name", "cl_place",
                               "cl_address", "cl_eik", "cl_dds", "cl_face", "cl_phone", "face", "reason", "sum_all",
                               "dds_percent", "dds", "sum_dds", "receiver", "creator", "anul", "added", "group_ids",
                               "paid", "retail_sum_all", "retail_dds", "retail_sum_dds", "null_value",
                               "currency_fixing_eur", "payment_note"};
        QStringList values = {QString::number(series), QString::number(number), "'2026-02-10'", "'Пловдив'", "5",
                              "'Клиент ООД'", "'София'", "'ул. Роза 3'", "'121212123'", "'BG121212123'", "'Иван'",
                              "'0888'", "'Петър'", "'основание'", "100", "20", "20", "120", "'Мария'", "'Георги'", "0",
                              "'2026-02-10 09:00:00'", "',3,'", QString::number(paid), "51.13", "10.23", "61.36",
                              "'без ДДС'", "1.95583", "'по сметка'"};
        // Only invoices and proformas get the payment and bank columns.
        if (type == TDocType::Invoice || type == TDocType::Proforma) {
            columns << "event_date" << "payment_method_id" << "account_id" << "iban" << "bank" << "bank_id" << "bic"
                    << "pay_until" << "pay_until_str";
            values << "'2026-02-09'" << "1" << "2" << "'BG80BNBG96611020345678'" << "'БНБ'" << "31" << "'BNBGBGSD'"
                   << "0" << "'5 дни'";
        }
        if (type == TDocType::Invoice) {
            columns << "doc_kind" << "proinvoice_number" << "proinvoice_date";
            // A nonzero kind fills the proforma number and date; kind 0 stores NULL in both.
            values << QString::number(kind) << (kind ? "77" : "NULL") << (kind ? "'2026-01-20'" : "NULL");
        }
        return TCompanyDatabase::Insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                            .arg(HeaderTable(type), columns.join(", "), values.join(", ")));
    }

    static void AddRow(TDocType type, qint64 docId, int rowIndex, qint64 article, const QString &name, double quantity,
                       double price, double discount = 0)
    {
        // RowTable picks the table for the type. price_retail is stored as half the price, e.g. 10
        // gives 5.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO %1 (doc_id, row_index, article_id, article_name, quantity, "
                                              "measure_id, price, price_retail, discount) VALUES (%2, %3, %4, '%5', %6, "
                                              "70, %7, %8, %9)")
                                   .arg(RowTable(type))
                                   .arg(docId)
                                   .arg(rowIndex)
                                   .arg(article)
                                   .arg(name)
                                   .arg(quantity)
                                   .arg(price)
                                   .arg(price / 2)
                                   .arg(discount));
    }

    // Three rows stored out of order: two articles and a free-text row between them.
    static void AddThreeRows(TDocType type, qint64 docId, qint64 firstArticle, qint64 secondArticle)
    {
        // Inserted with row_index 2, 0, 1, so code reading them must sort by row_index. The
        // free-text row has article_id 0.
        AddRow(type, docId, 2, secondArticle, QStringLiteral("Втори"), 3, 4, 10);
        AddRow(type, docId, 0, firstArticle, QStringLiteral("Първи"), 5, 10);
        AddRow(type, docId, 1, 0, QStringLiteral("Транспорт"), 1, 20);
    }
};
