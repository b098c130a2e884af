/*
 * Provides a print-test fixture backed by a real company database. TPrintDatabase opens one back
 * end through TCompanyEnvironment, writes and reloads a filled company profile, fixes the amount
 * currency to BGN, and installs a TPdfPrintOutput so that every print job becomes a PDF under the
 * environment root. Insert writes a document header and its rows through the shared DB->AuxQuery,
 * and picks the header columns by document type. The PDF output registers itself as the program's
 * print output when it is created and unregisters when it is destroyed, so the fixture drops it
 * before closing the database. Tests then read the paths, titles, offered names and laid-out pages
 * the output collected.
 */
#pragma once

#include "CompanyEnvironment.h"
#include "app/Errors.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "domain/Currency.h"
#include "domain/DocumentTypes.h"
#include "print/PrintOutput.h"
#include "print/Report.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <memory>

// Print jobs of a test end as PDFs in a folder instead of in the preview or the printer.
class TPdfPrintOutput : public TPrintOutput
{
public:
    // Registers this object through SetPrintOutput for its whole lifetime; the destructor sets the
    // print output back to null.
    explicit TPdfPrintOutput(const QString &folder) : folder(folder) { SetPrintOutput(this); }
    ~TPdfPrintOutput() override { SetPrintOutput(nullptr); }

    void PreviewOrPrint(const TReport &report, const QString &title) override
    {
        // The folder is joined without a separator, so it must end with one. The number is one
        // more than the count of files written so far; after two successful exports the next is
        // shown_3.pdf, and a failed export leaves the count unchanged, so the next job reuses its
        // name.
        const QString path = folder + QStringLiteral("shown_%1.pdf").arg(shown.size() + 1);
        if (report.ExportPdf(path, title, QStringLiteral("test")))
            shown.append(path);
        // Titles and pages are recorded even when the export fails, so their indices can run ahead
        // of those in shown.
        titles.append(title);
        sheets.append(report.PreparedPages());
    }
    QString AskPdfPath(const QString &suggestedName) override
    {
        // Records the suggested name and answers at once with a path in the folder, so no dialog
        // is involved.
        offered.append(suggestedName);
        return folder + suggestedName;
    }
    void PrinterSetup() override {}

    QString folder;
    // Paths of the PDFs that were actually written, in job order.
    QStringList shown;
    QStringList titles;
    // Names passed to AskPdfPath, in call order.
    QStringList offered;
    QList<QList<TPreparedPage>> sheets; // as laid out for each print job
};

// One row of a test document.
struct TRowData
{
    QString name;
    double quantity = 1;
    double price = 0;
    // Stored in the row table's price_retail column.
    double priceEuro = 0;
    double discount = 0;
    qint64 measure = 70;
};

// The header values a test document differs in; the rest are fixed.
struct TDocumentData
{
    TDocType type = TDocType::Invoice;
    // Written to doc_kind only when the type is Invoice.
    int kind = 0;
    QString number = QStringLiteral("123");
    QString date = QStringLiteral("2024-12-25");
    QString clientName = QStringLiteral("Иван Петров ЕООД");
    QString clientFace = QStringLiteral("Цветан Иванов");
    QString clientVat = QStringLiteral("BG123456789");
    QString clientPhone = QStringLiteral("032 123 456");
    QString clientAddress = QStringLiteral("бул. Цар Борис III 12");
    QString bank = QStringLiteral("Обединена българска банка");
    QString paymentNote;
    double sumAll = 0;
    double dds = 0;
    double sumDds = 0;
    double retailSumAll = 0;
    double retailDds = 0;
    double retailSumDds = 0;
    int ddsPercent = 20;
    QString nullValue;
    QString reason;
    QString referredNumber;
    // Written to payment_method_id only for invoices and proformas.
    int payment = 1;
    QString payUntil = QStringLiteral("1 седмица");
    QString currency = QStringLiteral("BGN");
    QList<TRowData> rows;
};

// A fresh company database of one back end installed as the program's DB, with a filled
// company profile and the settings at their defaults; print jobs go to PDFs in a folder.
struct TPrintDatabase : TCompanyEnvironment
{
    std::unique_ptr<TPdfPrintOutput> output;

    bool Open(const QString &backend)
    {
        // Returns false if the base environment cannot open; otherwise any EVelError raised while
        // writing or loading the profile is kept in error and also gives false.
        if (!TCompanyEnvironment::Open(backend))
            return false;
        try {
            SetOptions({QStringLiteral("name"), QStringLiteral("company_place"), QStringLiteral("address"),
                        QStringLiteral("dds"), QStringLiteral("face"), QStringLiteral("phone"),
                        QStringLiteral("protocol_type")},
                       {QStringLiteral("Примерна Търговия ЕООД"), QStringLiteral("София"),
                        QStringLiteral("бул. Витоша 5"), QStringLiteral("BG121212123"),
                        QStringLiteral("Мария Георгиева"), QStringLiteral("02 987 6543"), 10},
                       {TFieldType::ftString, TFieldType::ftString, TFieldType::ftString, TFieldType::ftString,
                        TFieldType::ftString, TFieldType::ftString, TFieldType::ftInteger});
            // The options are written to the database first and then loaded, so the profile the
            // print code reads holds these values.
            LoadCompanyOptions();
        } catch (const EVelError &e) {
            error = e.Message();
            return false;
        }
        SetAmountCurrency(TCurrency::BGN);
        // Created only after the database and profile are ready; from here on, print jobs go to
        // PDFs under env.Root().
        output = std::make_unique<TPdfPrintOutput>(env.Root());
        return true;
    }

    ~TPrintDatabase()
    {
        // The output is unregistered before the database closes, so the program holds no print
        // output pointing into a fixture that is going away.
        output.reset();
        Close();
    }

    // Writes the document with its rows as the editor would; returns its id.
    static qint64 Insert(const TDocumentData &d)
    {
        const bool invoice = d.type == TDocType::Invoice;
        // Proformas take the payment and bank columns as invoices do; only invoices add the kind
        // and the referred proforma. Every other type gets just the common columns.
        const bool payable = invoice || d.type == TDocType::Proforma;
        QStringList columns = {QStringLiteral("numbers_id"), QStringLiteral("doc_number"), QStringLiteral("doc_date"),
                               QStringLiteral("place"), QStringLiteral("cl_id"), QStringLiteral("cl_name"),
                               QStringLiteral("cl_place"), QStringLiteral("cl_address"), QStringLiteral("cl_eik"),
                               QStringLiteral("cl_dds"), QStringLiteral("cl_face"), QStringLiteral("cl_phone"),
                               QStringLiteral("face"), QStringLiteral("reason"), QStringLiteral("sum_all"),
                               QStringLiteral("dds_percent"), QStringLiteral("dds"), QStringLiteral("sum_dds"),
                               QStringLiteral("receiver"), QStringLiteral("creator"), QStringLiteral("anul"),
                               QStringLiteral("added"), QStringLiteral("paid"), QStringLiteral("retail_sum_all"),
                               QStringLiteral("retail_dds"), QStringLiteral("retail_sum_dds"),
                               QStringLiteral("null_value"), QStringLiteral("currency_fixing_eur"),
                               QStringLiteral("payment_note"), QStringLiteral("currency")};
        // The values must stay in the same order as the columns, since they are paired by index
        // when bound below.
        QVariantList values = {0, d.number.toDouble(), d.date + QStringLiteral(" 00:00:00"), QStringLiteral("София"), 7,
                               d.clientName, QStringLiteral("Пловдив"), d.clientAddress,
                               QStringLiteral("123456789"), d.clientVat, d.clientFace, d.clientPhone,
                               QStringLiteral("Мария Георгиева"), d.reason, d.sumAll, d.ddsPercent, d.dds, d.sumDds,
                               QStringLiteral("Иван Петров"), QStringLiteral("Мария Георгиева"), 0,
                               d.date + QStringLiteral(" 10:00:00"), 0, d.retailSumAll, d.retailDds, d.retailSumDds,
                               d.nullValue, kLevaPerEuro, d.paymentNote, d.currency};
        if (payable) {
            columns << QStringLiteral("event_date") << QStringLiteral("payment_method_id") << QStringLiteral("iban")
                    << QStringLiteral("bank_id") << QStringLiteral("bank") << QStringLiteral("bic")
                    << QStringLiteral("pay_until_str");
            values << d.date + QStringLiteral(" 00:00:00") << d.payment << QStringLiteral("BG80UBBS80021012345678") << 0
                   << d.bank << QStringLiteral("UBBSBGSF") << d.payUntil;
        }
        if (invoice) {
            columns << QStringLiteral("doc_kind") << QStringLiteral("proinvoice_number")
                    << QStringLiteral("proinvoice_date");
            values << d.kind << d.referredNumber.toDouble() << QStringLiteral("2024-12-01 00:00:00");
        }
        QStringList params;
        // Each column is bound as a named parameter of the same name, for example :doc_number.
        for (const QString &c : columns)
            params << QLatin1Char(':') + c;
        TQuery &q = DB->AuxQuery;
        q.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(HeaderTable(d.type), columns.join(QLatin1Char(',')), params.join(QLatin1Char(','))));
        for (int i = 0; i < columns.size(); ++i)
            q.SetParam(columns[i], values[i]);
        q.Execute();
        // Read straight after the header insert, before the same query object is reused for the
        // rows.
        const qint64 id = q.LastInsertId();
        // Rows are numbered from 0 in list order, and each is stored with article_id 0.
        for (int i = 0; i < d.rows.size(); ++i) {
            const TRowData &r = d.rows[i];
            q.SetSQL(QStringLiteral("INSERT INTO %1 (doc_id, row_index, quantity, price, article_id, price_retail, "
                                    "article_name, discount, measure_id) VALUES (:doc, :idx, :q, :p, 0, :pr, :name, :d, :m)")
                         .arg(RowTable(d.type)));
            q.SetParam(QStringLiteral("doc"), id);
            q.SetParam(QStringLiteral("idx"), i);
            q.SetParam(QStringLiteral("q"), r.quantity);
            q.SetParam(QStringLiteral("p"), r.price);
            q.SetParam(QStringLiteral("pr"), r.priceEuro);
            q.SetParam(QStringLiteral("name"), r.name);
            q.SetParam(QStringLiteral("d"), r.discount);
            q.SetParam(QStringLiteral("m"), r.measure);
            q.Execute();
        }
        return id;
    }

    // A two-row invoice: 2 × 50.00 and 1 × 20.00, base 120.00, VAT 24.00, due 144.00.
    static TDocumentData TwoRowInvoice()
    {
        TDocumentData d;
        d.sumAll = 120;
        d.dds = 24;
        d.sumDds = 144;
        // Each row gives name, quantity, price and priceEuro; discount and measure keep their
        // defaults.
        d.rows = {{QStringLiteral("Консултантски услуги"), 2, 50, 25.56},
                  {QStringLiteral("Цветен тонер"), 1, 20, 10.23}};
        return d;
    }
};

#define OPEN_PRINT_DATABASE(name, backend) OPEN_FIXTURE(TPrintDatabase, name, backend)
