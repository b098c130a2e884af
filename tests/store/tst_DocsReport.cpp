/*
 * Tests the documents report, its quick search and the sales summary figures on every back end
 * given by AddBackendRows. Header and row records are inserted straight through SQL by Add and
 * AddRow. AddReportFixture builds one shared set of documents for the report tests. Listed turns a
 * report into a short string such as "F5 F3" to compare against the expected one. Report rows must
 * pass TDocsReport::Check before Run. TSalesSummary's due-date, monthly and overdue computations
 * are checked against a fixed today. Amounts in leva are converted per document to euro; euro
 * amounts count as stored.
 */
#include "CompanyDatabase.h"

#include "db/Query.h"
#include "domain/Currency.h"
#include "store/DocsReport.h"
#include "store/SalesSummary.h"

#include <QtTest>

// The documents report's statements and totals, the quick search and the home page figures, on
// both back ends.
class TestDocsReport : public QObject
{
    Q_OBJECT

    struct TDoc
    {
        // Each field's default gives a paid cash invoice number 1 of series 0, for client 5, of
        // 100 plus 20 VAT in leva. Tests change only what they need.
        TDocType type = TDocType::Invoice;
        qint64 number = 1;
        QString date = QStringLiteral("2025-03-01 10:00:00");
        // Invoice kind: 0 plain invoice, 1 credit note, 2 debit note, as the fixture's notes show.
        int kind = 0;
        int series = 0;
        qint64 client = 5;
        QString name = QStringLiteral("Алфа ООД");
        QString place = QStringLiteral("София");
        QString phone = QStringLiteral("0888");
        double sumAll = 100;
        double dds = 20;
        double sumDDS = 120;
        // 0 unpaid, 1 paid, 2 partly paid.
        int anul = 0;
        int paid = 1;
        // Group ids are stored comma-wrapped, so a whole id can be matched as ",3,".
        QString groups = QStringLiteral(",3,");
        QString creator = QStringLiteral("Георги");
        QString currency = QStringLiteral("BGN");
        // Payment method id: 0 cash, 1 payment order, 2 POS, 3 ePay, going by the fixture's notes.
        int payment = 0;
        // Free-text payment term such as "1 седмица" or a typed date. payUntilDays holds the older
        // day code.
        QString payUntil;
        int payUntilDays = 0;
    };

    // Builds one INSERT over the header table of d.type. The payment columns are added only for
    // invoices and proformas, and doc_kind only for invoices. The EIK and VAT number are the same
    // for every document. Returns the new row's id.
    static qint64 Add(TDB &db, const TDoc &d)
    {
        QStringList columns = {"numbers_id", "doc_number", "doc_date", "cl_id", "cl_name", "cl_place", "cl_eik",
                               "cl_dds", "cl_phone", "sum_all", "dds", "sum_dds", "anul", "paid", "group_ids",
                               "creator", "currency"};
        QList<QVariant> values = {d.series, d.number, d.date, d.client, d.name, d.place, "121212123", "BG121212123",
                                  d.phone, d.sumAll, d.dds, d.sumDDS, d.anul, d.paid, d.groups, d.creator, d.currency};
        if (d.type == TDocType::Invoice || d.type == TDocType::Proforma) {
            columns << "payment_method_id" << "pay_until_str" << "pay_until";
            values << d.payment << d.payUntil << d.payUntilDays;
        }
        if (d.type == TDocType::Invoice) {
            columns << "doc_kind";
            values << d.kind;
        }
        QStringList params;
        for (const QString &column : columns)
            params << QLatin1Char(':') + column;
        TQuery q(db);
        q.SetSQL(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(HeaderTable(d.type), columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
        for (int i = 0; i < columns.size(); ++i)
            q.SetParam(columns[i], values[i]);
        q.Execute();
        return q.LastInsertId();
    }

    // Adds one row at index 0 with quantity 1 and price 1. Only the article name matters to the
    // search tests.
    static void AddRow(TDB &db, TDocType type, qint64 docId, const QString &article)
    {
        TQuery q(db);
        q.SetSQL(QStringLiteral("INSERT INTO %1 (doc_id, row_index, article_id, article_name, quantity, measure_id, "
                                "price) VALUES (:doc_id, 0, 0, :name, 1, 70, 1)")
                     .arg(RowTable(type)));
        q.SetParam(QStringLiteral("doc_id"), docId);
        q.SetParam(QStringLiteral("name"), article);
        q.Execute();
    }

    // F invoice, P proforma, R receipt, T protocol, each followed by its number.
    static QString Listed(const TDocsReport &report)
    {
        // Indexed by the TDocType value, so the letters must follow the enum's order.
        static const QString letters = QStringLiteral("FPRT");
        QStringList listed;
        for (const TDocsReportRow &row : report.Rows())
            listed << letters[int(row.type)] + QString::number(row.number.toLongLong());
        return listed.join(QLatin1Char(' '));
    }

    // Invoices of every kind, payment and currency, one of each other type, an annulled invoice and
    // one of another numbering series.
    static void AddReportFixture(TDB &db)
    {
        TDoc d;
        d.number = 1;
        d.paid = 0;
        Add(db, d); // F1: cash, group 3, unpaid
        // Starts each document from the defaults, so only the fields set below differ.
        d = TDoc{};
        d.number = 2;
        d.kind = 1;
        d.date = QStringLiteral("2025-03-05 10:00:00");
        d.client = 6;
        d.name = QStringLiteral("Бета ЕООД");
        d.payment = 1;
        d.groups = QStringLiteral(",4,");
        d.creator = QStringLiteral("O'Brien");
        d.currency = QStringLiteral("EUR");
        d.sumAll = 10;
        d.dds = 2;
        d.sumDDS = 12;
        Add(db, d); // F2: credit note by payment order, euro
        d = TDoc{};
        d.number = 3;
        d.kind = 2;
        d.date = QStringLiteral("2025-03-10 10:00:00");
        d.payment = 3;
        d.paid = 2;
        d.groups = QStringLiteral(",13,");
        d.sumAll = 50;
        d.dds = 10;
        d.sumDDS = 60;
        Add(db, d); // F3: debit note through ePay, partly paid
        d = TDoc{};
        d.number = 4;
        d.anul = 1;
        d.date = QStringLiteral("2025-03-11 10:00:00");
        Add(db, d); // F4: annulled
        d = TDoc{};
        d.series = 1;
        d.date = QStringLiteral("2025-03-12 10:00:00");
        // Number 1 again, but in series 1. The report and the search must leave it out.
        Add(db, d); // another series
        d = TDoc{};
        d.number = 5;
        d.date = QStringLiteral("2025-03-31 23:30:00");
        d.client = 6;
        d.name = QStringLiteral("Фирма 100% ЕООД");
        d.payment = 2;
        d.creator = QStringLiteral("100%_off");
        d.currency = QStringLiteral("EUR");
        d.sumAll = 200;
        d.dds = 40;
        d.sumDDS = 240;
        Add(db, d); // F5: POS, the last minutes of the month
        d = TDoc{};
        d.type = TDocType::Proforma;
        d.date = QStringLiteral("2025-03-02 10:00:00");
        d.payment = 3;
        d.place = QStringLiteral("a_b");
        Add(db, d); // P1
        d = TDoc{};
        d.type = TDocType::Receipt;
        d.date = QStringLiteral("2025-03-03 10:00:00");
        d.client = 6;
        d.name = QStringLiteral("Фирма 1000 ООД");
        Add(db, d); // R1
        d = TDoc{};
        d.type = TDocType::Protocol;
        d.date = QStringLiteral("2025-03-04 10:00:00");
        d.place = QStringLiteral("axb");
        Add(db, d); // T1
    }

private slots:
    // Every test runs once for each back end row.
    void initTestCase_data() { AddBackendRows(); }

    void reportListsWhatTheFilterSays_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("expected");
        QTest::newRow("invoices of every kind, by number") << "" << "F5 F3 F2 F1";
        QTest::newRow("credit and debit notes alone") << "kinds=12" << "F3 F2";
        QTest::newRow("invoices and debit notes") << "kinds=02" << "F5 F3 F1";
        QTest::newRow("ePay without cash limits invoices and proformas only")
            << "types=FPR bank=2 cash=0" << "F3 P1 R1";
        QTest::newRow("payment order or cash") << "bank=1" << "F2 F1";
        QTest::newRow("cash alone") << "bank=off" << "F1";
        QTest::newRow("the last day is whole") << "from=31.03.2025 to=31.03.2025" << "F5";
        QTest::newRow("a closed period") << "from=05.03.2025 to=10.03.2025" << "F3 F2";
        QTest::newRow("one client over every type") << "types=FPRT client=6" << "F5 F2 R1";
        // F3's ",13," holds "3" but not ",3,", so it is not in group 3.
        QTest::newRow("a group is matched whole, not 3 in 13") << "group=3 types=FPRT" << "F5 F1 P1 R1 T1";
        QTest::newRow("unpaid") << "paid=1" << "F1";
        QTest::newRow("partly paid") << "paid=3" << "F3";
        QTest::newRow("author with an apostrophe") << "author=O'Brien" << "F2";
        // The % and _ in the author must match as plain characters.
        QTest::newRow("author with wildcards is taken as typed") << "author=100%_off" << "F5";
        QTest::newRow("author is not a pattern") << "author=100%" << "";
        QTest::newRow("invoices first, then protocols, each by date")
            << "types=FT order=1 asc" << "F1 F2 F3 F5 T1";
        QTest::newRow("by client name, descending") << "order=2" << "F5 F2 F3 F1";
    }

    // Each data row gives space-separated key=value changes to a default filter. By default the
    // filter shows invoices of every kind, excludes annulled ones and other series, and orders by
    // number descending. Unknown keys are ignored.
    void reportListsWhatTheFilterSays()
    {
        QFETCH(QString, change);
        QFETCH(QString, expected);
        OPEN_BACKEND(company);
        AddReportFixture(db);

        TDocsReportFilter f;
        for (const QString &part : change.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString key = part.section(QLatin1Char('='), 0, 0);
            const QString value = part.section(QLatin1Char('='), 1);
            if (key == QLatin1String("kinds")) {
                f.invoices = value.contains(QLatin1Char('0'));
                f.credit = value.contains(QLatin1Char('1'));
                f.debit = value.contains(QLatin1Char('2'));
            } else if (key == QLatin1String("types")) {
                f.proinvoices = value.contains(QLatin1Char('P'));
                f.receipts = value.contains(QLatin1Char('R'));
                f.protocols = value.contains(QLatin1Char('T'));
            } else if (key == QLatin1String("bank")) {
                // "off" turns bank payments off and forces cash on. Any other value is taken as
                // the bank type number.
                f.paymentBank = value != QLatin1String("off");
                f.bankType = f.paymentBank ? value.toInt() : 0;
                if (!f.paymentBank)
                    f.paymentCash = true;
            } else if (key == QLatin1String("cash")) {
                f.paymentCash = value == QLatin1String("1");
            } else if (key == QLatin1String("from")) {
                f.dateFrom = value;
            } else if (key == QLatin1String("to")) {
                f.dateTo = value;
            } else if (key == QLatin1String("client")) {
                f.clientId = value.toLongLong();
            } else if (key == QLatin1String("group")) {
                f.groupId = value.toLongLong();
            } else if (key == QLatin1String("paid")) {
                f.paid = value.toInt();
            } else if (key == QLatin1String("author")) {
                f.author = value;
            } else if (key == QLatin1String("order")) {
                f.orderField = value.toInt();
            } else if (key == QLatin1String("asc")) {
                f.descending = false;
            }
        }
        // A filter that fails its check would not be run, so each row must pass first.
        QCOMPARE(TDocsReport::Check(f), TDocsReport::TCheck::Ok);
        TDocsReport report(db);
        report.Run(f);
        QCOMPARE(Listed(report), expected);
    }

    // Leva documents are converted one by one; euro documents count as they stand.
    void totalsAreInEuro()
    {
        OPEN_BACKEND(company);
        AddReportFixture(db);
        TDocsReportFilter f;
        f.proinvoices = f.receipts = f.protocols = true;
        TDocsReport report(db);
        report.Run(f);
        // The 7 rows are every document but the annulled F4 and the series-1 invoice.
        QCOMPARE(report.Count(), 7);
        // 100 leva are 51.13 euro (F1, P1, R1, T1), 50 leva 25.56 (F3), F5 200 euro; the credit
        // note F2 takes its 10 euro away.
        QCOMPARE(report.TotalSumAll(), 4 * 51.13 + 25.56 - 10 + 200);
        // Leva VAT converts per document: 20 leva are 10.23 euro, 10 leva are 5.11.
        QCOMPARE(report.TotalDDS(), 4 * 10.23 + 5.11 - 2 + 40);
        QCOMPARE(report.TotalSumDDS(), 4 * 61.36 + 30.68 - 12 + 240);
        // Under the default order the first row is F5, stored in euro and paid by POS.
        QCOMPARE(report.Rows().first().currency, TCurrency::EUR);
        QCOMPARE(report.Rows().first().paymentMethod, 2);
    }

    void checksRefuseARun_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("check");
        QTest::newRow("no type") << "none" << int(TDocsReport::TCheck::NoType);
        QTest::newRow("bad from") << "from" << int(TDocsReport::TCheck::BadDateFrom);
        QTest::newRow("bad to") << "to" << int(TDocsReport::TCheck::BadDateTo);
        QTest::newRow("no payment") << "payment" << int(TDocsReport::TCheck::NoPayment);
        QTest::newRow("protocols alone pass") << "protocols" << int(TDocsReport::TCheck::Ok);
    }

    void checksRefuseARun()
    {
        // Check does not touch the database, so running it once, on SQLite, is enough.
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("sqlite"))
            QSKIP("no database involved");
        QFETCH(QString, change);
        QFETCH(int, check);
        TDocsReportFilter f;
        if (change == QLatin1String("none") || change == QLatin1String("protocols")) {
            f.invoices = f.credit = f.debit = false;
            f.protocols = change == QLatin1String("protocols");
        }
        if (change == QLatin1String("from"))
            f.dateFrom = QStringLiteral("31.02.2025");
        if (change == QLatin1String("to"))
            f.dateTo = QStringLiteral("1.1");
        if (change == QLatin1String("payment"))
            f.paymentBank = f.paymentCash = false;
        // "31.02.2025" is not a date and "1.1" does not parse, so each is refused on its own
        // field. Protocols alone count as a type.
        QCOMPARE(int(TDocsReport::Check(f)), check);
    }

    void searchFindsWhatItSays_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("expected");
        // The search is case-insensitive on Cyrillic, includes the annulled F4 and skips the
        // series-1 invoice. R1, F2 and F5 carry other client names.
        QTest::newRow("client name, annulled included, this series only") << "алфа" << 0 << "F4 F3 F1 P1 T1";
        // "100%" must not match R1's "Фирма 1000".
        QTest::newRow("percent finds itself") << "100%" << 0 << "F5";
        // "_" is literal, so T1's "axb" does not match.
        QTest::newRow("underscore finds itself") << "a_b" << 0 << "P1";
        QTest::newRow("number") << "5" << 0 << "F5";
        QTest::newRow("phone") << "0777" << 0 << "R1";
        // Kind 1 searches row article names. Two matching rows of F1 still list F1 once.
        QTest::newRow("article in rows, each document once") << "болт" << 1 << "F1";
        QTest::newRow("percent in an article name") << "50%" << 1 << "P1";
        QTest::newRow("nothing") << "няма такова" << 0 << "";
    }

    void searchFindsWhatItSays()
    {
        QFETCH(QString, text);
        QFETCH(int, kind);
        QFETCH(QString, expected);
        OPEN_BACKEND(company);
        AddReportFixture(db);
        // Gives R1 a phone of its own to search by part.
        TQuery(db).Execute(QStringLiteral("UPDATE receipts SET cl_phone = '0777 12'"));
        // Doc id 1 in each table is the first document the fixture added there, which the
        // expectations read as F1, R1, P1 and T1.
        AddRow(db, TDocType::Invoice, 1, QStringLiteral("Болт М8"));
        AddRow(db, TDocType::Invoice, 1, QStringLiteral("болт М10"));
        AddRow(db, TDocType::Receipt, 1, QStringLiteral("Гайка"));
        AddRow(db, TDocType::Proforma, 1, QStringLiteral("Отстъпка 50% стока"));
        AddRow(db, TDocType::Protocol, 1, QStringLiteral("Стока 500 г"));
        TDocsReport report(db);
        report.Search(text, kind, 0);
        QCOMPARE(Listed(report), expected);
    }

    void dueDates_data()
    {
        QTest::addColumn<QString>("term");
        QTest::addColumn<int>("legacy");
        QTest::addColumn<QDate>("due");
        const QDate issued(2026, 1, 30);
        // All rows are issued on 30.01.2026. Days and weeks add 1 and 7 days; a month adds 30
        // days, landing on 01.03.2026 as February has 28.
        QTest::newRow("one day") << "1 ден" << 0 << QDate(2026, 1, 31);
        QTest::newRow("one week") << "1 седмица" << 0 << QDate(2026, 2, 6);
        QTest::newRow("one month counts 30 days") << "1 месец" << 0 << QDate(2026, 3, 1);
        QTest::newRow("a typed date") << " 14.02.2026 " << 0 << QDate(2026, 2, 14);
        // Day code 14 adds 14 days. Code 5 is not a known code and gives no date.
        QTest::newRow("older day code") << "" << 14 << QDate(2026, 2, 13);
        // A readable text term beats the code: "2 дни" gives 01.02.2026, not 30 days on.
        QTest::newRow("text wins over the code") << "2 дни" << 30 << QDate(2026, 2, 1);
        QTest::newRow("no term") << "" << 0 << QDate();
        QTest::newRow("free words") << "по договор" << 0 << QDate();
        QTest::newRow("unknown code") << "" << 5 << QDate();
        Q_UNUSED(issued);
    }

    void dueDates()
    {
        QFETCH_GLOBAL(QString, backend);
        if (backend != QLatin1String("sqlite"))
            QSKIP("no database involved");
        QFETCH(QString, term);
        QFETCH(int, legacy);
        QFETCH(QDate, due);
        QCOMPARE(TSalesSummary::DueDate(QDate(2026, 1, 30), term, legacy), due);
    }

    // Twelve months across the changeover: leva months converted, credit notes subtracted.
    void salesOverTwelveMonthsInEuro()
    {
        OPEN_BACKEND(company);
        // Adds an invoice of the given amount, currency, kind and annul flag with every other
        // field at its default.
        auto sale = [&db](const QString &date, double sumAll, const QString &currency, int kind = 0, int anul = 0) {
            TDoc d;
            d.date = date;
            d.sumAll = sumAll;
            d.currency = currency;
            d.kind = kind;
            d.anul = anul;
            Add(db, d);
        };
        sale("2025-02-28 23:59:00", 999, "EUR");   // before the twelve months
        sale("2025-03-01 00:00:00", 10, "BGN");    // first month: 5.11
        sale("2025-12-10 10:00:00", 391.17, "BGN");
        sale("2025-12-20 10:00:00", 19.56, "BGN", 1); // credit note: 371.61 leva are 190.00 euro
        sale("2026-01-31 23:00:00", 100, "EUR");
        sale("2026-01-15 10:00:00", 500, "EUR", 0, 1); // annulled
        sale("2026-01-20 10:00:00", 7, "EUR", 2);     // debit note adds
        sale("2026-02-01 00:00:00", 30, "EUR");
        sale("2026-02-14 10:00:00", 97.79, "BGN");    // 50.00 euro
        sale("2026-03-01 00:00:00", 1000, "EUR");     // after today's month

        // Today is 15.02.2026, so the twelve months run from March 2025 through February 2026.
        // February 2025 and March 2026 fall outside.
        const TSalesFigures figures = TSalesSummary::Compute(db, QDate(2026, 2, 15));
        QCOMPARE(figures.months.size(), 12);
        QCOMPARE(figures.months.first().first, QDate(2025, 3, 1));
        QCOMPARE(figures.months.first().second, 5.11);
        QCOMPARE(figures.months[9].first, QDate(2025, 12, 1));
        // December: 391.17 leva less the 19.56 leva credit note, converted, give 190 euro.
        QCOMPARE(figures.months[9].second, 190.0);
        // January: 100 plus the 7 euro debit note. The annulled 500 is left out, and 23:00 on the
        // 31st still counts.
        QCOMPARE(figures.months[10].second, 107.0);
        QCOMPARE(figures.lastMonth, 107.0);
        // February: 30 euro plus 97.79 leva, which are 50 euro.
        QCOMPARE(figures.thisMonth, 80.0);
        // August has no sales, yet keeps its place with 0.
        QCOMPARE(figures.months[5].second, 0.0);
    }

    void overdueInvoices()
    {
        OPEN_BACKEND(company);
        auto invoice = [&db](qint64 number, const QString &date, const QString &term, int legacy, int paid,
                             double sumDDS, const QString &currency, int kind = 0, int anul = 0) {
            TDoc d;
            d.number = number;
            d.date = date;
            d.payUntil = term;
            d.payUntilDays = legacy;
            d.paid = paid;
            d.sumDDS = sumDDS;
            d.currency = currency;
            d.kind = kind;
            d.anul = anul;
            return Add(db, d);
        };
        // Due 17.01.2026, overdue on the 15th.
        const qint64 a = invoice(1, "2026-01-10 09:00:00", "1 седмица", 0, 0, 120, "EUR");
        invoice(2, "2026-02-10 09:00:00", "1 седмица", 0, 0, 1, "EUR");         // due on the 17th
        // Due on the typed 14.02.2026, one day before today.
        const qint64 c = invoice(3, "2026-02-01 09:00:00", "14.02.2026", 0, 0, 195.58, "BGN");
        invoice(4, "2026-01-01 09:00:00", "", 30, 1, 1, "EUR");                 // paid
        invoice(5, "2026-01-01 09:00:00", "", 0, 0, 1, "EUR");                  // no term
        invoice(6, "2026-01-01 09:00:00", "1 месец", 0, 2, 1, "EUR");           // partly paid
        invoice(7, "2026-01-01 09:00:00", "1 ден", 0, 0, 1, "EUR", 1);          // credit note
        // Due 15.02.2026, which is today, so not yet overdue.
        invoice(8, "2026-02-14 09:00:00", "1 ден", 0, 0, 1, "EUR");             // due today
        invoice(9, "2026-01-01 09:00:00", "1 ден", 0, 0, 1, "EUR", 0, 1);       // annulled
        // Day code 7 makes it due 08.12.2025. A debit note is collectable, unlike the credit note.
        const qint64 d = invoice(10, "2025-12-01 09:00:00", "", 7, 0, 10, "EUR", 2); // debit note, older code

        double total = 0;
        const QList<qint64> ids = TSalesSummary::OverdueInvoices(db, QDate(2026, 2, 15), &total);
        // Oldest first: d, then a, then c.
        QCOMPARE(ids, (QList<qint64>{d, a, c}));
        // 195.58 leva count as 100 euro.
        QCOMPARE(total, 10 + 120 + 100.0);
        // Compute carries the same overdue list.
        QCOMPARE(TSalesSummary::Compute(db, QDate(2026, 2, 15)).overdueIds, ids);

        TDocsReport report(db);
        // Lists exactly the given invoices, in the given order. An empty list lists nothing rather
        // than everything.
        report.ListInvoices(ids);
        QCOMPARE(Listed(report), QStringLiteral("F10 F1 F3"));
        QCOMPARE(report.TotalSumDDS(), 230.0);
        report.ListInvoices({});
        QCOMPARE(report.Count(), 0);
    }
};

QTEST_MAIN(TestDocsReport)
#include "tst_DocsReport.moc"
