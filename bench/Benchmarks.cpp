/*
 * Measures program operations against a generated company database and a large company-data text
 * file, both named by environment variables, using Qt Test's benchmark machinery. initTestCase
 * must run first. It points the global DB at the company file, opens a second TSqliteFloor
 * connection on the same file, picks the article with the most store movements and builds the
 * invoice template that every save reuses. Most slots get a bool data row from AddVariants,
 * compute the program's figure and the bare figure once, check them against each other with Agree
 * or QCOMPARE, and then time only the variant the row selects. Slots that save invoices write into
 * the company file itself, so figures read later include those invoices.
 */
#include "NapFileWriter.h"
#include "SqliteFloor.h"

#include "app/AppPaths.h"
#include "app/Cp1251.h"
#include "app/Errors.h"
#include "app/LocalTimeZone.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "catalogs/ArticlesList.h"
#include "catalogs/ClientsList.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/SQLiteDB.h"
#include "db/Transaction.h"
#include "documents/DocumentModel.h"
#include "documents/DocsList.h"
#include "documents/DocumentStore.h"
#include "documents/NapCompanies.h"
#include "online/NapIndex.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/StoreLedger.h"
#include "interchange/BackupArchive.h"
#include "interchange/ZipArchive.h"
#include "print/DocumentPrints.h"
#include "store/DeliveriesReport.h"
#include "store/DocsReport.h"
#include "store/GainReport.h"
#include "store/MotionsReport.h"
#include "store/QuantitiesOutReport.h"
#include "store/ReportConditions.h"
#include "store/SalesSummary.h"
#include "store/Store.h"
#include "store/StoreArticles.h"
#include "store/StoreMovements.h"
#include "store/StoreMovementsModel.h"
#include "store/StoreTreeModel.h"
#include "store/DocumentsCount.h"
#include "store/ReportQuantities.h"
#include "store/ReportQuantitiesExtended.h"
#include "store/ReportStoreCondition.h"

#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>

namespace {

// The benchmarks run on a copy of a generated company (bench/generate): they add documents.
QString CompanyFile()
{
    // Empty when the variable is unset; initTestCase turns that, or a missing file, into a skip of
    // the whole case.
    return qEnvironmentVariable("VELMORANTIS_BENCH_DB");
}

QString NapFile()
{
    // The company-data text file used by the nap slots; each of them skips when this is empty or
    // names no existing file.
    return qEnvironmentVariable("VELMORANTIS_BENCH_NAP");
}

// Timed start-ups. StartupTimes makes one extra run before these and discards it.
constexpr int kStartupRuns = 5;
// Rows in the template invoice; initTestCase fails if the company has fewer non-service articles
// than this.
constexpr int kInvoiceRows = 35;
// The year most slots cover. Callers bind kYearTo.addDays(1), 2025-01-01, as an exclusive upper
// bound, so "doc_date < ?" still takes every document of 31 December.
const QDate kYearFrom(2024, 1, 1);
const QDate kYearTo(2024, 12, 31);
// The day whose end-of-day stock quantitiesAt and stockNowReport compute.
const QDate kStockDay(2024, 6, 30);
// The quarter used by PeriodOurs, PeriodFloor and stockPeriodReport, again bound with the day
// after kPeriodTo as the exclusive end.
const QDate kPeriodFrom(2024, 1, 1);
const QDate kPeriodTo(2024, 3, 31);

// Messenger installed by initTestCase. It shows nothing, records each text in messages, and
// answers every confirmation with yes, so a save that asks something never waits on a user.
class TQuietMessenger : public TMessenger
{
public:
    void ShowMessage(const QString &text, const QString &) override { messages.append(text); }
    bool AskConfirm(const QString &text, const QString &) override
    {
        messages.append(text);
        return true;
    }
    void ShowErrorReport(const QString &text) override { messages.append(text); }
    // Nothing in this file clears it, so it holds every text since the case started; SaveInvoice
    // puts all of them into its error when a save fails.
    QStringList messages;
};

// Wall-clock nanoseconds since the epoch, seconds scaled by 1e9 plus the nanosecond part.
// StartupTimes takes it just before starting the child and subtracts it from the first number the
// child prints after its marker.
qint64 RealtimeNs()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Each slot with a _data function runs once per row. "ours" is always added and "floor" only when
// withFloor is true, so slots passing false get a single row.
void AddVariants(bool withFloor)
{
    QTest::addColumn<bool>("floor");
    QTest::newRow("ours") << false;
    if (withFloor)
        QTest::newRow("floor") << true;
}

// Folds a map from article id to amount into the shape used for comparisons. Rows is the number of
// keys and Sum adds every key and every value. For example {5: 2.5, 9: -1} gives 2 rows and a sum
// of 5 + 2.5 + 9 - 1 = 15.5.
TFloorResult Summed(const QHash<qint64, double> &sums)
{
    TFloorResult r;
    r.Rows = sums.size();
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        r.Sum += double(it.key()) + it.value();
    return r;
}

// Two ways of computing the same figures agree when they give as many rows and the same sum,
// up to the order of the additions.
bool Agree(const TFloorResult &a, const TFloorResult &b)
{
    // Row counts must match exactly, while the sums get a relative tolerance of 1e-9 times the
    // larger of 1 and |a.Sum|. Sums near 1000 may differ by 1e-6, and sums below 1 by 1e-9.
    return a.Rows == b.Rows && std::abs(a.Sum - b.Sum) <= 1e-9 * std::max(1.0, std::abs(a.Sum));
}

// Failure text for QVERIFY2. Seventeen significant digits print each double precisely enough that
// two unequal sums never look the same.
QByteArray Describe(const TFloorResult &ours, const TFloorResult &floor)
{
    return QStringLiteral("ours %1 rows, sum %2; floor %3 rows, sum %4")
        .arg(ours.Rows)
        .arg(ours.Sum, 0, 'g', 17)
        .arg(floor.Rows)
        .arg(floor.Sum, 0, 'g', 17)
        .toUtf8();
}

// The invoices list statement with the period as two positional parameters, from inclusive and to
// exclusive, as ListFloor binds them.
const char *const kListSql =
    "SELECT id, paid, doc_kind, doc_number, doc_date, cl_phone, cl_name, cl_eik, cl_dds, cl_id, sum_all, dds, "
    "sum_dds, anul, creator, payment_method_id, payment_note FROM invoices WHERE (numbers_id = 0) "
    "AND (doc_date >= ?) AND (doc_date < ?) ORDER BY id DESC";

// Groups profitable movements by the first ten characters of added, the day, and computes turnover
// net of a percent discount: quantity -3, price 10 and discount 5 give 3 * 10 * 0.95 = 28.5.
// ProfitOurs runs the same text with named parameters through the program's query and ProfitFloor
// runs it with positional ones, so only the query layer differs.
const char *const kProfitSql =
    "SELECT MIN(added) AS added_min, SUM(gain) AS gain_sum, SUM(ABS(quantity) * price * (1 - discount / 100.0)) "
    "AS oborot FROM store WHERE (doc_id <> 0) AND ((unpaid = 0) OR (unpaid = 2)) AND (added >= ?) "
    "AND (added < ?) GROUP BY substr(added, 1, 10) ORDER BY added_min DESC";

// The statement with named parameters in place of the floor's "?", in order.
QString Named(const char *sql, const QStringList &names)
{
    QString text = QString::fromUtf8(sql);
    // Each name replaces the next remaining '?'. With {"date_from", "next_day"}, kProfitSql
    // becomes "... (added >= :date_from) AND (added < :next_day) ...".
    for (const QString &name : names)
        text.replace(text.indexOf(QLatin1Char('?')), 1, QLatin1Char(':') + name);
    return text;
}

// The goods list the stock pages show: non-service articles with their group and measure names,
// sorted case-insensitively by name and then by id. The stock report slots use its row count as
// the expected number of report lines and run it as part of their floor.
const char *StockGoodsSql()
{
    return "SELECT a.id, a.code, a.name, a.price, a.price_base, a.current_quantity, m.abbrev_bg, g.group_name, "
           "a.notes FROM (articles a LEFT JOIN `groups` g ON a.group_id = g.id) LEFT JOIN measures_base m ON "
           "a.measure_id = m.measure_id WHERE a.service = 0 ORDER BY a.name COLLATE UNICODE_CI, a.id";
}

// Puts a date, formatted for display, into the page's line edit found by object name, before the
// page's Run reads it. The template keyword is required because Page is a dependent type.
template <typename Page>
void SetPageDate(Page &page, const char *field, const QDate &date)
{
    page.template findChild<QLineEdit *>(QLatin1String(field))->setText(FormatDate(date));
}

} // namespace

// Speed of the program on a large company. Each database-heavy operation runs twice: "ours",
// through the program's own routines, and "floor", the bare statement that computes the same
// figures straight through SQLite; bench/bench prints the ratio. Before timing, both are run
// once and must agree.
class TBenchmarks : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    TQuietMessenger messenger;
    // Second connection to the company file for the bare statements. cleanupTestCase resets it
    // before DB.
    std::unique_ptr<TSqliteFloor> floor;
    // Chosen once in initTestCase as the article with the most store rows, for the slots that time
    // per-article work.
    qint64 busyArticle = 0;
    QList<qint64> articleIds;
    // Built once by MakeInvoice. SaveInvoice copies it and SaveInvoiceFloor reads it, so every
    // saved invoice has the same client and rows.
    TDocumentModel invoiceTemplate;

    // A new invoice of 35 article rows for an existing client, dated after every stored one.
    TDocumentModel MakeInvoice()
    {
        TDocumentStore store(*DB);
        TDocumentModel m;
        store.OpenDocument(m, TDocType::Invoice, 0);
        // Client 17 must exist in the generated company. Only the fields an invoice header carries
        // are read, and the receiver is then taken from the client's face.
        DB->Query.Open(QStringLiteral("SELECT id, name, place, address, eik, face FROM clients WHERE id = 17"));
        m.Client.ID = DB->Query.FieldAsInteger(QStringLiteral("id"));
        m.Client.Name = DB->Query.FieldAsString(QStringLiteral("name"));
        m.Client.Place = DB->Query.FieldAsString(QStringLiteral("place"));
        m.Client.Address = DB->Query.FieldAsString(QStringLiteral("address"));
        m.Client.EIK = DB->Query.FieldAsString(QStringLiteral("eik"));
        m.Client.Face = DB->Query.FieldAsString(QStringLiteral("face"));
        DB->Query.Close();
        m.Receiver = m.Client.Face;
        m.Place = QStringLiteral("София");
        m.Creator = QStringLiteral("Иван Петров");
        m.Bank = false;
        m.Rows.clear();
        // The first kInvoiceRows non-service articles in id order, so the template is the same on
        // every run against the same file.
        DB->Query.Open(QStringLiteral("SELECT id, name, price, price_base, price_retail, group_id FROM articles "
                                      "WHERE service = 0 ORDER BY id LIMIT %1").arg(kInvoiceRows));
        for (; !DB->Query.Eof(); DB->Query.Next()) {
            TDocumentRow row = TDocumentStore::NewRow();
            row.Article.ID = DB->Query.FieldAsInteger(QStringLiteral("id"));
            row.Article.Name = DB->Query.FieldAsString(QStringLiteral("name"));
            row.Article.PriceBase = DB->Query.FieldAsFloat(QStringLiteral("price_base"));
            row.Article.PriceRetail = DB->Query.FieldAsFloat(QStringLiteral("price_retail"));
            row.Article.Group.ID = DB->Query.FieldAsInteger(QStringLiteral("group_id"));
            row.ShowArticle(false);
            // Quantities cycle from 1 to 7 by row position: row 0 gets 1, row 6 gets 7, and row 7
            // gets 1 again.
            row.ApplyText(TRowField::Quantity, QString::number(1 + m.Rows.size() % 7));
            // Like the quantity, the price goes in as formatted text through ApplyText rather than
            // being set on the article.
            row.ApplyText(TRowField::Price, FormatMoney(DB->Query.FieldAsFloat(QStringLiteral("price"))));
            m.Rows.append(row);
        }
        DB->Query.Close();
        // Run once after all rows are in; totals such as TaxBase, which SaveInvoiceFloor reads,
        // come from here.
        m.RecalculateTotals();
        return m;
    }

    qint64 SaveInvoice(TDocumentStore &store)
    {
        // A copy, so the number and the DocumentID the save sets land on the copy and the template
        // stays as built. Each call takes the next number anew, so repeated calls store a new
        // invoice each time.
        TDocumentModel m = invoiceTemplate;
        m.Number = store.NextDocumentNumber(TDocType::Invoice);
        const TSaveResult saved = store.SaveDocument(m, false);
        // A failed save throws, with every recorded messenger text joined by '|'.
        if (!saved.Saved)
            throw EDatabaseError(QStringLiteral("Not saved: ") + messenger.messages.join(QLatin1Char('|')));
        return m.DocumentID;
    }

    // The statements a save needs at the least, on the floor's connection.
    void SaveInvoiceFloor()
    {
        // The header is dated today at 00:00:00, while added carries the current date and time,
        // for the header and for every store row.
        const QString date = DbDateText(QDate::currentDate()) + QStringLiteral(" 00:00:00");
        const QString added = DbDateTimeText(QDateTime::currentDateTime());
        // All writes share one transaction, so each call ends in a single commit covering the
        // header, the rows and the stock updates.
        floor->Run("BEGIN");
        // This read's result is not used; like the client lookup below, it is here only for the
        // cost it adds.
        floor->Run("SELECT id, doc_date FROM invoices WHERE numbers_id = 0 ORDER BY id DESC LIMIT 1");
        // The single value of MAX(doc_number) + 1 comes back in Sum. A highest stored number of
        // 4711 gives 4712, written to the header and to every store row.
        const double number = floor->Run("SELECT MAX(doc_number) + 1 FROM invoices WHERE numbers_id = 0").Sum;
        floor->Run("SELECT id FROM clients WHERE eik = ? COLLATE NOCASE ORDER BY id", {invoiceTemplate.Client.EIK});
        // The header stores dds_percent 20 with the two sums at 0.2 and 1.2 times TaxBase: a
        // TaxBase of 100 stores 20 and 120.
        floor->Run("INSERT INTO invoices (numbers_id, doc_number, doc_kind, doc_date, event_date, place, cl_id, cl_name, "
                   "cl_place, cl_address, cl_eik, face, sum_all, dds_percent, dds, sum_dds, payment_method_id, "
                   "receiver, creator, anul, added, group_ids, paid, currency_fixing_eur) VALUES (0, ?, 0, ?, ?, ?, "
                   "?, ?, ?, ?, ?, ?, ?, 20, ?, ?, 0, ?, ?, 0, ?, ?, 0, 1.95583)",
                   {number, date, date, invoiceTemplate.Place, invoiceTemplate.Client.ID, invoiceTemplate.Client.Name,
                    invoiceTemplate.Client.Place, invoiceTemplate.Client.Address, invoiceTemplate.Client.EIK,
                    QStringLiteral("Управител"), invoiceTemplate.TaxBase, 0.2 * invoiceTemplate.TaxBase,
                    1.2 * invoiceTemplate.TaxBase, invoiceTemplate.Receiver, invoiceTemplate.Creator, added,
                    invoiceTemplate.GroupIds()});
        // The new header's id links the invoice rows and the store movements inserted below.
        const qint64 docId = floor->LastInsertId();
        for (int i = 0; i < invoiceTemplate.Rows.size(); ++i) {
            const TArticleObject &a = invoiceTemplate.Rows[i].Article;
            floor->Run("INSERT INTO invoice_rows (doc_id, row_index, quantity, price, article_id, price_retail, "
                       "article_name, discount, measure_id) VALUES (?, ?, ?, ?, ?, ?, ?, 0, 70)",
                       {docId, i, a.Quantity, a.Price, a.ID, a.PriceRetail, a.Name});
            // price_base is read again from the article for each row. The store row books the sale
            // as an exit with negated quantity, and its gain is quantity times (price - base):
            // quantity 3, price 10 and base 7 store -3 and a gain of 9.
            const double priceBase = floor->Run("SELECT price_base FROM articles WHERE id = ?", {a.ID}).Sum;
            floor->Run("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, doc_number, "
                       "price_base, price, discount, gain, unpaid) VALUES (?, 0, ?, ?, ?, 0, ?, ?, ?, 0, ?, 0)",
                       {a.ID, -a.Quantity, added, docId, number, priceBase, a.Price, a.Quantity * (a.Price - priceBase)});
            // Recomputes the article's stock from all of its movements with unpaid 0 or 1.
            // recomputeArticle times this same statement on its own.
            floor->Run("UPDATE articles SET current_quantity = (SELECT COALESCE(SUM(quantity), 0) FROM store WHERE "
                       "(article_id = ?) AND ((unpaid = 0) OR (unpaid = 1))) WHERE id = ?",
                       {a.ID, a.ID});
        }
        floor->Run("COMMIT");
    }

    // The page opening on invoices: type and default period, then the year asked for.
    static int ListOurs()
    {
        // The list's count is what documentsList compares with the row count of kListSql over the
        // same year.
        TDocsList list(*DB);
        list.SetListType(TDocType::Invoice);
        list.DateFrom = FormatDate(kYearFrom);
        list.DateTo = FormatDate(kYearTo);
        // The list takes the dates as display text, while ListFloor binds database text with the
        // day after kYearTo as the end.
        list.Load();
        return list.Count();
    }

    TFloorResult ListFloor()
    {
        return floor->Run(kListSql, {DbDateText(kYearFrom), DbDateText(kYearTo.addDays(1))});
    }

    TFloorResult ProfitOurs()
    {
        // Runs kProfitSql through the program's own query object. Rows counts days and Sum adds
        // each day's gain and turnover; profitByDay compares the result with ProfitFloor through
        // Agree.
        TQuery &q = DB->Query;
        q.SetSQL(Named(kProfitSql, {QStringLiteral("date_from"), QStringLiteral("next_day")}));
        q.SetParam(QStringLiteral("date_from"), DbDateText(kYearFrom));
        q.SetParam(QStringLiteral("next_day"), DbDateText(kYearTo.addDays(1)));
        q.Open();
        TFloorResult r;
        for (; !q.Eof(); q.Next()) {
            ++r.Rows;
            // The day is parsed and formatted, and the text dropped, so the timing includes
            // turning each row into what the report would display.
            FormatDate(q.FieldAsDateTime(QStringLiteral("added_min")).date());
            r.Sum += q.FieldAsFloat(QStringLiteral("gain_sum")) + q.FieldAsFloat(QStringLiteral("oborot"));
        }
        q.Close();
        return r;
    }

    TFloorResult ProfitFloor()
    {
        return floor->Run(kProfitSql, {DbDateText(kYearFrom), DbDateText(kYearTo.addDays(1))});
    }

    TFloorResult PeriodOurs()
    {
        // Two passes, entries with true and then exits with false. Rows is the number of distinct
        // articles in either map; Sum adds every value of both maps plus each such id once. For
        // example, in {5: 10} and out {5: 4, 8: 2} give 2 rows and 10 + 4 + 2 + 5 + 8 = 29.
        const QHash<qint64, double> in = QuantitiesInPeriod(true, kPeriodFrom, kPeriodTo);
        const QHash<qint64, double> out = QuantitiesInPeriod(false, kPeriodFrom, kPeriodTo);
        QSet<qint64> articles;
        TFloorResult r;
        for (auto it = in.cbegin(); it != in.cend(); ++it) {
            articles.insert(it.key());
            r.Sum += it.value();
        }
        for (auto it = out.cbegin(); it != out.cend(); ++it) {
            articles.insert(it.key());
            r.Sum += it.value();
        }
        r.Rows = articles.size();
        for (qint64 id : articles)
            r.Sum += double(id);
        return r;
    }

    // One pass over the period for entries and exits together.
    TFloorResult PeriodFloor()
    {
        // A CASE without ELSE yields NULL and SUM skips NULLs, so each of the two sums covers only
        // one sign. quantity <> 0 drops movements that would otherwise make an article appear with
        // neither.
        return floor->Run("SELECT article_id, SUM(CASE WHEN quantity > 0 THEN quantity END), "
                          "SUM(CASE WHEN quantity < 0 THEN quantity END) FROM store WHERE (added >= ?) AND (added < ?) "
                          "AND unpaid IN (0, 1) AND quantity <> 0 GROUP BY article_id",
                          {DbDateText(kPeriodFrom), DbDateText(kPeriodTo.addDays(1))});
    }

private slots:
    void initTestCase()
    {
        // Skipping here skips every slot, rather than failing them, when no generated company is
        // available.
        if (CompanyFile().isEmpty() || !QFile::exists(CompanyFile()))
            QSKIP("VELMORANTIS_BENCH_DB does not name a generated company file: run bench/bench");
        // The XDG data directory points at a temporary home, so anything written under it is
        // removed with this object.
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        // Time zone, messenger, decimal separator and default settings are fixed before any
        // routine formats or parses numbers and dates, so the figures do not depend on the
        // machine's settings.
        PinLocalTimeZone();
        SetMessenger(&messenger);
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
        DB = std::make_unique<TSQLiteDB>(CompanyFile());
        QVERIFY(DB->Connect());
        // Opened only after DB has connected; both connections work on the same file.
        floor = std::make_unique<TSqliteFloor>(CompanyFile());
        // The article with the most store rows becomes busyArticle, used by recomputeArticle and
        // storeMovements.
        DB->Query.Open(QStringLiteral("SELECT article_id FROM store GROUP BY article_id ORDER BY COUNT(*) DESC LIMIT 1"));
        busyArticle = DB->Query.FieldAsInteger(QStringLiteral("article_id"));
        DB->Query.Close();
        // Built once here. QCOMPARE fails the whole case if the company has fewer than
        // kInvoiceRows non-service articles.
        invoiceTemplate = MakeInvoice();
        QCOMPARE(invoiceTemplate.Rows.size(), kInvoiceRows);
    }

    void cleanupTestCase()
    {
        // Both connections close before the messenger is cleared, because initTestCase installed a
        // pointer to this object's member.
        floor.reset();
        DB.reset();
        SetMessenger(nullptr);
    }

    // Start-up times of the program on the large company, in ms: from starting the process to
    // its main window shown and painted, and the same without the time the splash window waits
    // on purpose. The median of a few runs after one that warms the disk cache.
    QPair<double, double> StartupTimes()
    {
        // Fresh data and runtime directories for each call, shared by the runs of that call.
        QTemporaryDir data;
        QTemporaryDir runtime;
        // Owner-only permissions on the runtime directory, as Qt expects of XDG_RUNTIME_DIR.
        QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        const QString logDir = data.path() + QStringLiteral("/velmorantis/");
        QDir().mkpath(logDir);
        // The child reaches the company through a symbolic link named main.vlm in its data
        // directory, so the large file is not copied; failure throws.
        if (!QFile::link(QFileInfo(CompanyFile()).absoluteFilePath(), logDir + QStringLiteral("main.vlm")))
            throw EFileError(QStringLiteral("cannot link the company file"));
        // The settings file is written next to the linked database before any run starts, as lines
        // with CRLF ends under a [main] section.
        QFile ini(logDir + QStringLiteral("system_options.ini"));
        if (!ini.open(QIODevice::WriteOnly))
            throw EFileError(ini.errorString());
        ini.write("[main]\r\nmain_company_name=Bench\r\nmain_company_eik=200000001\r\n");
        ini.close();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        // The offscreen platform lets the main window show and paint without a display. LD_PRELOAD
        // loads the library named at build time by STARTUP_PROBE into the child.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(STARTUP_PROBE));
        QList<double> total, work;
        // Runs 0 to kStartupRuns make kStartupRuns + 1 starts. Run 0 only warms the disk cache and
        // its times are dropped.
        for (int run = 0; run <= kStartupRuns; ++run) {
            QProcess p;
            p.setProcessEnvironment(env);
            const qint64 started = RealtimeNs();
            p.start(QStringLiteral(VELMORANTIS_BINARY), {});
            // Each start must end by itself within 60 s; otherwise this throws.
            if (!p.waitForFinished(60000))
                throw EFileError(QStringLiteral("the program did not end"));
            const QString err = QString::fromLocal8Bit(p.readAllStandardError());
            // The child's standard error must hold the marker. After its 24 characters, the first
            // field is a nanosecond timestamp and the second the milliseconds to subtract. With
            // started at 1 000 000 000 and a timestamp of 1 450 000 000, total is 450 ms, and a
            // second field of 300 leaves 150 ms.
            const int at = err.indexOf(QLatin1String("velmorantis-probe-shown "));
            if (at < 0)
                throw EFileError(QStringLiteral("no main window; stderr: ") + err);
            const QStringList fields = err.mid(at + 24).section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
            const double ms = (fields.value(0).toLongLong() - started) / 1e6;
            if (run > 0) {
                total.append(ms);
                work.append(ms - fields.value(1).toDouble());
            }
        }
        std::sort(total.begin(), total.end());
        std::sort(work.begin(), work.end());
        // With five kept runs, index 5 / 2 = 2 is the third of the sorted values, the median.
        return {total[total.size() / 2], work[work.size() / 2]};
    }

    void startup_data() { AddVariants(false); }

    void startup()
    {
        // setBenchmarkResult reports the measured value instead of a QBENCHMARK loop. Each of the
        // two start-up slots calls StartupTimes, so each performs its own full series of starts.
        QTest::setBenchmarkResult(StartupTimes().first, QTest::WalltimeMilliseconds);
    }

    void startupWithoutSplashWait_data() { AddVariants(false); }

    void startupWithoutSplashWait()
    {
        QTest::setBenchmarkResult(StartupTimes().second, QTest::WalltimeMilliseconds);
    }

    void documentsList_data() { AddVariants(true); }

    // The invoices of one year as the documents list loads them. Floor: its statement.
    void documentsList()
    {
        QFETCH(bool, floor);
        // The floor's row count is taken first; the program's list must give the same count, and
        // an empty year fails the slot.
        const qint64 rows = ListFloor().Rows;
        QCOMPARE(qint64(ListOurs()), rows);
        QVERIFY(rows > 0);
        if (floor) {
            QBENCHMARK { ListFloor(); }
        } else {
            QBENCHMARK { ListOurs(); }
        }
    }

    void clientsList_data() { AddVariants(true); }

    // Every client as the clients page opens, sorted by name. Floor: its statement.
    void clientsList()
    {
        QFETCH(bool, floor);
        const char *sql = "SELECT id, name, place, eik, phone, face FROM clients ORDER BY name COLLATE UNICODE_CI, id";
        TClientsList list(*DB);
        TFloorResult ours;
        // The program's side adds each client id, so Agree checks both the count and the sum of
        // ids against the bare statement.
        for (const TCatalogRow &row : list.Load()) {
            ++ours.Rows;
            ours.Sum += double(row.id);
        }
        // The fetched bool named floor hides the member, hence this->floor in this slot and the
        // ones below.
        const TFloorResult bare = this->floor->Run(sql);
        QVERIFY2(Agree(ours, bare), Describe(ours, bare).constData());
        // The company must hold at least 20000 clients, or the slot fails.
        QVERIFY(ours.Rows >= 20000);
        if (floor) {
            QBENCHMARK { this->floor->Run(sql); }
        } else {
            QBENCHMARK { list.Load(); }
        }
    }

    void nextNumber_data() { AddVariants(true); }

    void nextNumber()
    {
        QFETCH(bool, floor);
        const double bare = this->floor->Run("SELECT MAX(doc_number) + 1 FROM invoices WHERE numbers_id = 0").Sum;
        // The program returns the number as text. Converted, it must equal MAX(doc_number) + 1
        // over invoices with numbers_id 0: 4711 stored gives 4712.
        QCOMPARE(NextNumber(*DB, TDocType::Invoice, 0).toDouble(), bare);
        if (floor) {
            QBENCHMARK { this->floor->Run("SELECT MAX(doc_number) + 1 FROM invoices WHERE numbers_id = 0"); }
        } else {
            QBENCHMARK { NextNumber(*DB, TDocType::Invoice, 0); }
        }
    }

    void saveInvoice_data() { AddVariants(true); }

    // Next number and the save of a new 35-row invoice with its store movements, through the
    // editor's save logic; each run stores one more invoice.
    void saveInvoice()
    {
        QFETCH(bool, floor);
        TDocumentStore store(*DB);
        if (floor) {
            // Every timed iteration commits one more invoice, without the checks the other row
            // makes.
            QBENCHMARK { SaveInvoiceFloor(); }
        } else {
            // Before timing, one save must advance the next number by exactly one and book
            // kInvoiceRows store movements of doc_type 0 under the new id.
            const qint64 before = NextNumber(*DB, TDocType::Invoice, 0).toLongLong();
            const qint64 id = SaveInvoice(store);
            QCOMPARE(NextNumber(*DB, TDocType::Invoice, 0).toLongLong(), before + 1);
            DB->Query.Open(QStringLiteral("SELECT COUNT(*) AS n FROM store WHERE doc_id = %1 AND doc_type = 0").arg(id));
            QCOMPARE(DB->Query.FieldAsInteger(QStringLiteral("n")), qint64(kInvoiceRows));
            DB->Query.Close();
            // Every iteration adds another invoice to the company file, so later slots see more
            // documents.
            QBENCHMARK { SaveInvoice(store); }
        }
    }

    void recomputeArticle_data() { AddVariants(true); }

    // The current quantity of the article with the most movements, inside a transaction as a
    // save runs it (rolled back, so every run does the same work).
    void recomputeArticle()
    {
        QFETCH(bool, floor);
        if (floor) {
            // BEGIN and ROLLBACK are inside the timed block, so each iteration pays for the
            // transaction as well as the update.
            QBENCHMARK {
                this->floor->Run("BEGIN");
                this->floor->Run("UPDATE articles SET current_quantity = (SELECT COALESCE(SUM(quantity), 0) FROM store "
                                 "WHERE (article_id = ?) AND ((unpaid = 0) OR (unpaid = 1))) WHERE id = ?",
                                 {busyArticle, busyArticle});
                this->floor->Run("ROLLBACK");
            }
        } else {
            // The transaction object lives only for one iteration's block, so each iteration opens
            // and ends its own.
            QBENCHMARK {
                TTransaction transaction(*DB);
                RecomputeCurrentQuantity(*DB, busyArticle);
            }
        }
    }

    void quantitiesAt_data() { AddVariants(true); }

    // The stock of every article at the end of a day.
    void quantitiesAt()
    {
        QFETCH(bool, floor);
        const char *sql = "SELECT article_id, SUM(quantity) FROM store WHERE (added < ?) AND unpaid IN (0, 1) "
                          "GROUP BY article_id";
        // The exclusive bound is the day after kStockDay, so movements during kStockDay itself
        // count.
        const QVariantList binds = {DbDateText(kStockDay.addDays(1))};
        // Summed folds the program's map into the floor's shape before Agree compares them.
        const TFloorResult ours = Summed(QuantitiesAt(kStockDay)), bare = this->floor->Run(sql, binds);
        QVERIFY2(Agree(ours, bare), Describe(ours, bare).constData());
        if (floor) {
            QBENCHMARK { this->floor->Run(sql, binds); }
        } else {
            QBENCHMARK { QuantitiesAt(kStockDay); }
        }
    }

    void quantitiesInPeriod_data() { AddVariants(true); }

    // Entries and exits of every article in a quarter.
    void quantitiesInPeriod()
    {
        QFETCH(bool, floor);
        // Both passes of PeriodOurs are checked against the single grouped statement of
        // PeriodFloor.
        const TFloorResult ours = PeriodOurs(), bare = PeriodFloor();
        QVERIFY2(Agree(ours, bare), Describe(ours, bare).constData());
        if (floor) {
            QBENCHMARK { PeriodFloor(); }
        } else {
            QBENCHMARK { PeriodOurs(); }
        }
    }

    void profitByDay_data() { AddVariants(true); }

    // Turnover and profit per day over a year, the statement of the profit report.
    void profitByDay()
    {
        QFETCH(bool, floor);
        // Day count and the added gain and turnover must agree, and the year must have at least
        // one profitable day.
        const TFloorResult ours = ProfitOurs(), bare = ProfitFloor();
        QVERIFY2(Agree(ours, bare), Describe(ours, bare).constData());
        QVERIFY(ours.Rows > 0);
        if (floor) {
            QBENCHMARK { ProfitFloor(); }
        } else {
            QBENCHMARK { ProfitOurs(); }
        }
    }

    void articlesList_data() { AddVariants(true); }

    // The 50 000 articles as the articles page loads them, sorted by name. Floor: the same
    // statement, rows stepped through.
    void articlesList()
    {
        QFETCH(bool, floor);
        TArticlesList list(*DB);
        list.Sort = TArticleSort::Name;
        TQuery prepared(*DB);
        // The floor runs the exact SQL the list prepares, taken from a TQuery, so the two sides
        // differ only in how rows are read into the program's objects.
        list.Prepare(prepared);
        const QByteArray sql = prepared.GetSQL().toUtf8();
        const qint64 rows = this->floor->Run(sql.constData()).Rows;
        QCOMPARE(qint64(list.Load().size()), rows);
        // The company must hold at least 50000 articles, or the slot fails.
        QVERIFY(rows >= 50000);
        if (floor) {
            QBENCHMARK { this->floor->Run(sql.constData()); }
        } else {
            QBENCHMARK { list.Load(); }
        }
    }

    void storeTree_data() { AddVariants(true); }

    // The store page on the large company until every good is in its tree: the groups at once,
    // the goods through the loader thread in batches. Floor: the two statements.
    void storeTree()
    {
        QFETCH(bool, floor);
        // The groups statement sorts through the same DB->Collated helper the program uses.
        const QByteArray groups = QStringLiteral("SELECT id, group_name FROM `groups` ORDER BY %1")
                                      .arg(DB->Collated(QStringLiteral("group_name")))
                                      .toUtf8();
        const QByteArray goods = TStoreArticles::GoodsSQL(*DB).toUtf8();
        // Returns the page once loadFinished has fired or 120 s have passed. The returned page is
        // destroyed when the caller drops it, so in the timed loop its teardown is measured too.
        const auto load = [] {
            auto page = std::make_unique<TfrmStore>(*DB);
            QSignalSpy finished(page.get(), &TfrmStore::loadFinished);
            if (page->IsLoading())
                finished.wait(120000);
            return page;
        };
        // At least 40000 goods are required, and the finished tree must hold exactly as many
        // articles as the goods statement returns.
        const qint64 rows = this->floor->Run(goods.constData()).Rows;
        QVERIFY(rows >= 40000);
        QCOMPARE(qint64(load()->Tree()->ArticleCount()), rows);
        if (floor) {
            QBENCHMARK {
                this->floor->Run(groups.constData());
                this->floor->Run(goods.constData());
            }
        } else {
            QBENCHMARK { load(); }
        }
    }

    void storeTreeFirstGoods_data() { AddVariants(false); }

    // How soon the first goods show: the page created until the first batch is in its tree
    // (then closed, cancelling the rest).
    void storeTreeFirstGoods()
    {
        // The loop ends when the tree holds a good, or when a 120 s wait sees no insertion. The
        // page is destroyed at the end of each block, inside the timing.
        QBENCHMARK {
            TfrmStore page(*DB);
            QSignalSpy inserted(page.Tree(), &QAbstractItemModel::rowsInserted);
            while (page.Tree()->ArticleCount() == 0 && inserted.wait(120000)) {
            }
        }
    }

    void storeMovements_data() { AddVariants(true); }

    // The movement list of the article with the most movements, with its texts and stock.
    // Floor: its statement.
    void storeMovements()
    {
        QFETCH(bool, floor);
        const QByteArray sql = "SELECT id, operation, added, quantity, discount, price, notes, doc_id, doc_type, "
                               "doc_number, unpaid, supplier_id FROM store WHERE article_id = ? "
                               "ORDER BY added DESC, id DESC";
        TStoreMovementsModel model;
        model.SetRows(TStoreMovements::Load(*DB, busyArticle));
        // The model must hold as many rows as the bare statement returns for busyArticle.
        QCOMPARE(qint64(model.rowCount()), this->floor->Run(sql.constData(), {busyArticle}).Rows);
        if (floor) {
            QBENCHMARK { this->floor->Run(sql.constData(), {busyArticle}); }
        } else {
            // The program's side also computes the stock from the loaded rows, work the floor
            // statement does not do.
            QBENCHMARK {
                model.SetRows(TStoreMovements::Load(*DB, busyArticle));
                TStoreMovements::Stock(model.Rows());
            }
        }
    }

    void invoicePdf_data() { AddVariants(false); }

    // The PDF of a 35-row invoice.
    void invoicePdf()
    {
        TDocumentStore store(*DB);
        // One more invoice is saved first, so the PDF has kInvoiceRows rows under a known id. It
        // must exceed 1000 bytes, and every timed run overwrites the same file.
        const qint64 id = SaveInvoice(store);
        const QString path = home.filePath(QStringLiteral("invoice.pdf"));
        QVERIFY(WriteDocumentPdf(TDocType::Invoice, id, true, TPrintLanguage::Bulgarian, path, DB.get()));
        QVERIFY(QFileInfo(path).size() > 1000);
        QBENCHMARK { WriteDocumentPdf(TDocType::Invoice, id, true, TPrintLanguage::Bulgarian, path, DB.get()); }
    }

    void backupLargeCompany_data() { AddVariants(true); }

    // The data archive of the large company. Floor: a bare VACUUM INTO of the file and libzip
    // zipping the copy with its default compression.
    void backupLargeCompany()
    {
        QFETCH(bool, floor);
        const QString ours = home.filePath(QStringLiteral("ours.zip"));
        const QString copy = home.filePath(QStringLiteral("copy.vlm"));
        const QString bare = home.filePath(QStringLiteral("bare.zip"));
        const auto floorRun = [&] {
            // SQLite's VACUUM INTO refuses a target file that already holds data, so the previous
            // run's copy is removed first.
            QFile::remove(copy);
            this->floor->Run("VACUUM INTO ?", {copy});
            int error = 0;
            // ZIP_CREATE | ZIP_TRUNCATE start each archive empty. libzip reads the source file
            // when zip_close writes the archive, so most of the zipping time falls in the close.
            zip_t *archive = zip_open(QFile::encodeName(bare).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
            zip_file_add(archive, "main.vlm", zip_source_file(archive, QFile::encodeName(copy).constData(), 0, -1),
                         ZIP_FL_OVERWRITE);
            zip_close(archive);
        };
        // The archive's working copy is made in DataDir.
        DataDir = home.path() + QLatin1Char('/');
        // The source is taken once, outside the timing.
        const TBackupSource source = BackupSourceOf(*DB);
        if (floor) {
            QBENCHMARK { floorRun(); }
            QVERIFY(QFileInfo(bare).size() > 0);
        } else {
            QBENCHMARK { MakeDataArchive(source, ours); }
            // The archive must hold exactly one entry, named by the source.
            QCOMPARE(ZipEntryNames(ours), QStringList{source.entryName});
        }
    }

    void napLookup_data() { AddVariants(true); }

    // A company on the last line of a 300 MB public company data file, looked up by its EIK.
    // Floor: finding the text in the file mapped into memory.
    void napLookup()
    {
        QFETCH(bool, floor);
        if (NapFile().isEmpty() || !QFile::exists(NapFile()))
            QSKIP("VELMORANTIS_BENCH_NAP does not name a generated file: run bench/bench");
        // The scan: what a look-up costs without the index.
        QFile::remove(NapIndexPath(NapFile()));
        QFile file(NapFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const qint64 size = file.size();
        // The whole file is mapped at once; a failed map fails the slot.
        const uchar *data = file.map(0, size);
        QVERIFY(data);
        const QByteArrayView all(reinterpret_cast<const char *>(data), size);
        // The last two bytes are left out. The last line runs from just after the last newline
        // before them up to them, and the EIK is the text before its first '^'.
        const qint64 lastLine = all.first(size - 2).lastIndexOf('\n') + 1;
        const QByteArray line = all.sliced(lastLine, size - 2 - lastLine).toByteArray();
        const QByteArray eik = line.left(line.indexOf('^'));
        auto find = [&] {
            const void *hit = memmem(data, size_t(size), eik.constData(), size_t(eik.size()));
            return hit ? static_cast<const uchar *>(hit) - data : -1;
        };
        // The search must hit exactly at lastLine. The EIK text therefore occurs nowhere earlier,
        // so the bare search always reads through the whole file.
        QCOMPARE(find(), lastLine);
        const std::optional<TNapCompany> company = FindNapCompany(NapFile(), QString::fromLatin1(eik));
        QVERIFY(company);
        // The name the program finds must equal field 1 of the line decoded from CP1251.
        QCOMPARE(company->Name, SplitNapLine(FromCp1251(line)).value(1));
        if (floor) {
            // volatile keeps the compiler from dropping the timed search, whose result is
            // otherwise unused.
            volatile qint64 found = 0;
            QBENCHMARK { found = find(); }
            Q_UNUSED(found);
        } else {
            QBENCHMARK { FindNapCompany(NapFile(), QString::fromLatin1(eik)); }
        }
    }

    // The index of the 300 MB file, built once as after a download (target: under 10 s).
    void napIndexBuild()
    {
        if (NapFile().isEmpty() || !QFile::exists(NapFile()))
            QSKIP("VELMORANTIS_BENCH_NAP does not name a generated file: run bench/bench");
        // The index is removed so it is built from scratch. QBENCHMARK_ONCE times a single build,
        // and the index must then count as current.
        QFile::remove(NapIndexPath(NapFile()));
        bool built = false;
        QBENCHMARK_ONCE { built = BuildNapIndex(NapFile()); }
        QVERIFY(built);
        QVERIFY(NapIndexIsCurrent(NapFile()));
    }

    // The company of the last line looked up through the index (target: under 1 ms warm).
    // Floor: the binary search of the mapped index alone, without reading the line.
    void napLookupIndexed_data() { AddVariants(true); }
    void napLookupIndexed()
    {
        QFETCH(bool, floor);
        if (NapFile().isEmpty() || !QFile::exists(NapFile()))
            QSKIP("VELMORANTIS_BENCH_NAP does not name a generated file: run bench/bench");
        // The index is built here when it is not current, so this slot also works without
        // napIndexBuild.
        if (!NapIndexIsCurrent(NapFile()))
            QVERIFY(BuildNapIndex(NapFile()));
        QFile file(NapFile());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Only the last 4096 bytes are read. A file ending in a newline leaves an empty last
        // piece, so the piece before it is the last line; trimmed later drops a trailing carriage
        // return before decoding.
        file.seek(qMax<qint64>(0, file.size() - 4096));
        const QList<QByteArray> tail = file.readAll().split('\n');
        const QByteArray line = tail.size() > 1 && tail.last().trimmed().isEmpty() ? tail[tail.size() - 2] : tail.last();
        const QString eik = QString::fromLatin1(line.left(line.indexOf('^')));
        const TNapIndexAnswer answer = LookUpNapIndex(NapFile(), eik);
        // The index must answer, and with a non-zero offset.
        QVERIFY(answer.answered && answer.offset);
        const std::optional<TNapCompany> company = FindNapCompany(NapFile(), eik);
        QVERIFY(company);
        QCOMPARE(company->Name, SplitNapLine(FromCp1251(line.trimmed())).value(1));
        if (floor) {
            QBENCHMARK { LookUpNapIndex(NapFile(), eik); }
        } else {
            QBENCHMARK { FindNapCompany(NapFile(), eik); }
        }
    }

    // The documents report of one year over all four types, in its default order. Floor: its
    // four statements.
    void docsReport_data() { AddVariants(true); }
    void docsReport()
    {
        QFETCH(bool, floor);
        TDocsReportFilter filter;
        // Proinvoices, receipts and protocols are switched on here, and the report runs over the
        // same year the bare statements bind.
        filter.proinvoices = filter.receipts = filter.protocols = true;
        filter.dateFrom = FormatDate(kYearFrom);
        filter.dateTo = FormatDate(kYearTo);
        TDocsReport report(*DB);
        const QVariantList binds = {DbDateText(kYearFrom), DbDateText(kYearTo.addDays(1))};
        auto bare = [&] {
            TFloorResult all;
            for (const char *table : {"invoices", "proinvoices", "receipts", "protocols"}) {
                const QByteArray sql = QByteArray("SELECT id, paid, doc_number, doc_date, cl_name, cl_phone, cl_eik, "
                                                  "cl_dds, cl_id, sum_all, dds, sum_dds, anul, creator, payment_note, "
                                                  "currency FROM ")
                                       + table
                                       + " WHERE (anul = 0) AND (numbers_id = 0) AND (doc_date >= ?) "
                                         "AND (doc_date < ?) ORDER BY id DESC";
                // Rows are added across the four tables. The bare statements leave out annulled
                // documents and numbering other than numbers_id 0.
                all.Rows += this->floor->Run(sql.constData(), binds).Rows;
            }
            return all;
        };
        report.Run(filter);
        // The report's count must equal the rows of the four statements together, and the year
        // must hold some documents.
        QCOMPARE(qint64(report.Count()), bare().Rows);
        QVERIFY(report.Count() > 0);
        if (floor) {
            QBENCHMARK { bare(); }
        } else {
            QBENCHMARK { report.Run(filter); }
        }
    }

    // The toolbar search for a client name's part in all four types. Floor: its four statements.
    void docsSearch_data() { AddVariants(true); }
    void docsSearch()
    {
        QFETCH(bool, floor);
        const QString text = QStringLiteral("ООД");
        TDocsReport report(*DB);
        auto bare = [&] {
            TFloorResult all;
            // The LIKE pattern is made once and bound five times, once per LIKE, with '!' as the
            // escape character in every table's statement.
            const QString pattern = ContainsPattern(text);
            for (const char *table : {"invoices", "proinvoices", "receipts", "protocols"}) {
                const QByteArray sql =
                    QByteArray("SELECT id, doc_number, doc_date, cl_name, cl_phone, cl_eik, cl_dds, "
                               "sum_all, dds, sum_dds, anul, currency FROM ")
                    + table
                    + " WHERE (numbers_id = 0) AND ((CAST(doc_number AS INTEGER) LIKE ? ESCAPE '!') OR "
                      "(cl_name LIKE ? ESCAPE '!') OR (cl_place LIKE ? ESCAPE '!') OR (cl_eik LIKE ? ESCAPE '!') "
                      "OR (cl_phone LIKE ? ESCAPE '!')) ORDER BY doc_number DESC";
                all.Rows += this->floor->Run(sql.constData(), {pattern, pattern, pattern, pattern, pattern}).Rows;
            }
            return all;
        };
        report.Search(text, 0, 0);
        QCOMPARE(qint64(report.Count()), bare().Rows);
        if (floor) {
            QBENCHMARK { bare(); }
        } else {
            QBENCHMARK { report.Search(text, 0, 0); }
        }
    }

    // The home page figures as of the last day of the generated data: twelve months of sales and
    // the overdue invoices. Floor: the two statements.
    void salesSummary_data() { AddVariants(true); }
    void salesSummary()
    {
        QFETCH(bool, floor);
        const QDate today = kYearTo;
        auto bare = [&] {
            // The sales statement uses its own bounds for the whole of 2024. Kind 1 counts
            // negative whatever the stored sign, so sum_all of 50 or -50 on such a document both
            // give -50.
            TFloorResult all = this->floor->Run(
                "SELECT substr(doc_date, 1, 7) AS month, currency, SUM(CASE WHEN doc_kind = 1 THEN -ABS(sum_all) "
                "ELSE sum_all END) AS total FROM invoices WHERE (anul = 0) AND (doc_date >= ?) AND (doc_date < ?) "
                "GROUP BY substr(doc_date, 1, 7), currency",
                {DbDateText(QDate(2024, 1, 1)), DbDateText(QDate(2025, 1, 1))});
            // Overdue candidates: unpaid, non-annulled documents of kinds 0 and 2 dated before
            // today, oldest first.
            const TFloorResult overdue = this->floor->Run(
                "SELECT id, doc_date, pay_until_str, pay_until, sum_dds, currency FROM invoices WHERE (anul = 0) "
                "AND (paid = 0) AND ((doc_kind = 0) OR (doc_kind = 2)) AND (doc_date < ?) ORDER BY doc_date, id",
                {DbDateText(today)});
            all.Rows += overdue.Rows;
            return all;
        };
        const TSalesFigures figures = TSalesSummary::Compute(*DB, today);
        // The program's figures must cover twelve months. The floor's rows are only checked to be
        // more than zero, not compared.
        QCOMPARE(figures.months.size(), 12);
        QVERIFY(bare().Rows > 0);
        if (floor) {
            QBENCHMARK { bare(); }
        } else {
            QBENCHMARK { TSalesSummary::Compute(*DB, today); }
        }
    }

    // The stock reports and the documents count, each as its page or dialog runs it. Floors: the
    // bare statements giving the same figures, the ledger read in one pass.
    void stockNowReport_data() { AddVariants(true); }

    void stockNowReport()
    {
        QFETCH(bool, floor);
        const char *stock = "SELECT article_id, SUM(quantity) FROM store WHERE (added < ?) AND unpaid IN (0, 1) "
                            "GROUP BY article_id";
        const QVariantList binds = {DbDateText(kStockDay.addDays(1))};
        TfrmReportQuantities page(*DB);
        // The date is typed into edtDateTo before Run reads it.
        SetPageDate(page, "edtDateTo", kStockDay);
        page.Run();
        const qint64 goods = this->floor->Run(StockGoodsSql()).Rows;
        // One report line per good, as in the goods statement.
        QCOMPARE(qint64(page.Model()->rowCount()), goods);
        double ours = 0;
        for (const TQuantitiesLine &line : page.Report().Lines)
            ours += line.quantity;
        // The total quantity of all report lines must equal the sum over non-service goods'
        // movements before the day after kStockDay, within a relative 1e-6.
        const double bare = this->floor->Run("SELECT SUM(s.quantity) FROM store s JOIN articles a ON a.id = "
                                             "s.article_id WHERE a.service = 0 AND s.added < ? AND s.unpaid IN (0, 1)",
                                             binds).Sum;
        QVERIFY2(std::abs(ours - bare) <= 1e-6 * std::max(1.0, std::abs(bare)), qPrintable(QString::number(ours - bare)));
        if (floor) {
            // The floor times the stock statement plus the goods list, the two reads the report's
            // figures need.
            QBENCHMARK {
                this->floor->Run(stock, binds);
                this->floor->Run(StockGoodsSql());
            }
        } else {
            QBENCHMARK { page.Run(); }
        }
    }

    void stockPeriodReport_data() { AddVariants(true); }

    void stockPeriodReport()
    {
        QFETCH(bool, floor);
        // One pass over the ledger: opening before from, entries and exits from then on, and
        // closing as the total up to the end. Hence from is bound three times and the end once.
        const char *ledger = "SELECT article_id, SUM(CASE WHEN added < ? THEN quantity END), "
                             "SUM(CASE WHEN added >= ? AND quantity > 0 THEN quantity END), "
                             "SUM(CASE WHEN added >= ? AND quantity < 0 THEN quantity END), SUM(quantity) "
                             "FROM store WHERE (added < ?) AND unpaid IN (0, 1) GROUP BY article_id";
        const QString from = DbDateText(kPeriodFrom);
        const QVariantList binds = {from, from, from, DbDateText(kPeriodTo.addDays(1))};
        TfrmReportQuantitiesExtended page(*DB);
        SetPageDate(page, "edtDateFrom", kPeriodFrom);
        SetPageDate(page, "edtDateTo", kPeriodTo);
        page.Run();
        QCOMPARE(qint64(page.Model()->rowCount()), this->floor->Run(StockGoodsSql()).Rows);
        // Each line must balance within 1e-6, so writtenOff is negative when goods leave: opening
        // 10, entered 5 and writtenOff -3 give closing 12.
        for (const TQuantitiesExtendedLine &l : page.Report().Lines)
            QVERIFY(std::abs(l.opening + l.entered + l.writtenOff - l.closing) < 1e-6);
        if (floor) {
            QBENCHMARK {
                this->floor->Run(ledger, binds);
                this->floor->Run(StockGoodsSql());
            }
        } else {
            QBENCHMARK { page.Run(); }
        }
    }

    void storeConditionReport_data() { AddVariants(true); }

    void storeConditionReport()
    {
        QFETCH(bool, floor);
        TfrmReportStoreCondition page(*DB);
        page.Run();
        // One line per good again, checked against the goods statement's row count.
        QCOMPARE(qint64(page.Model()->rowCount()), this->floor->Run(StockGoodsSql()).Rows);
        if (floor) {
            QBENCHMARK { this->floor->Run(StockGoodsSql()); }
        } else {
            QBENCHMARK { page.Run(); }
        }
    }

    void documentsCount_data() { AddVariants(true); }

    void documentsCount()
    {
        QFETCH(bool, floor);
        const QVariantList binds = {DbDateText(kYearFrom), DbDateText(kYearTo.addDays(1))};
        const auto bare = [&] {
            qint64 all = 0;
            // Each COUNT statement's single value comes back in Sum and is added across the four
            // tables.
            for (const char *sql : {"SELECT COUNT(id) FROM invoices WHERE numbers_id = 0 AND doc_date >= ? AND doc_date < ?",
                                    "SELECT COUNT(id) FROM proinvoices WHERE numbers_id = 0 AND doc_date >= ? AND doc_date < ?",
                                    "SELECT COUNT(id) FROM receipts WHERE numbers_id = 0 AND doc_date >= ? AND doc_date < ?",
                                    "SELECT COUNT(id) FROM protocols WHERE numbers_id = 0 AND doc_date >= ? AND doc_date < ?"})
                all += qint64(this->floor->Run(sql, binds).Sum);
            return all;
        };
        TDocumentsCount count;
        // Every type in kDocTypes, over the same year the bare statements bind.
        count.Types = {kDocTypes.begin(), kDocTypes.end()};
        count.From = kYearFrom;
        count.To = kYearTo;
        const auto ours = [&] {
            qint64 all = 0;
            for (const TDocumentsCountBar &bar : count.Run(*DB))
                all += bar.count;
            return all;
        };
        // ours runs twice here before timing: once compared with the bare total and once required
        // to be positive.
        QCOMPARE(ours(), bare());
        QVERIFY(ours() > 0);
        if (floor) {
            QBENCHMARK { bare(); }
        } else {
            QBENCHMARK { ours(); }
        }
    }

    // The profit, deliveries, write-offs and notes reports: each page's logic with the texts it
    // shows, against its bare statement.
    void gainReportYear_data() { AddVariants(true); }

    void gainReportYear()
    {
        QFETCH(bool, floor);
        const char *sql = "SELECT substr(added, 1, 10), SUM(gain), SUM(ABS(quantity) * price * (1 - COALESCE(discount, "
                          "0) / 100.0)) FROM store WHERE (doc_id <> 0) AND ((unpaid = 0) OR (unpaid = 2)) AND "
                          "(added >= ?) AND (added < ?) GROUP BY substr(added, 1, 10) ORDER BY substr(added, 1, 10) DESC";
        const QVariantList binds = {DbDateText(kYearFrom), DbDateText(kYearTo.addDays(1))};
        TGainReport report(*DB);
        auto ours = [&] {
            TFloorResult r;
            // Each day's gain and turnover go into Sum. The caption and amount texts are made and
            // dropped, so the timing includes the texts the page shows.
            for (const auto &day : report.Days(kYearFrom, kYearTo, TGainReport::TOrder::Date, true)) {
                ++r.Rows;
                r.Sum += day.Gain + day.Turnover;
                TGainReport::DayCaption(day.Day);
                FormatFixed2(day.Turnover);
                FormatFixed2(day.Gain);
            }
            return r;
        };
        const TFloorResult mine = ours(), bare = this->floor->Run(sql, binds);
        QVERIFY2(Agree(mine, bare), Describe(mine, bare).constData());
        // The year must have more than 300 days with profit, or the slot fails.
        QVERIFY(mine.Rows > 300);
        if (floor) {
            QBENCHMARK { this->floor->Run(sql, binds); }
        } else {
            QBENCHMARK { ours(); }
        }
    }

    void deliveriesMonth_data() { AddVariants(true); }

    void deliveriesMonth()
    {
        QFETCH(bool, floor);
        const char *sql = "SELECT store.added, store.quantity * store.price, articles.code, articles.name, "
                          "measures_base.abbrev_bg, suppliers.supplier_name FROM ((store LEFT JOIN articles ON "
                          "store.article_id = articles.id) LEFT JOIN suppliers ON store.supplier_id = suppliers.id) "
                          "LEFT JOIN measures_base ON articles.measure_id = measures_base.measure_id WHERE "
                          "(articles.service = 0) AND (store.operation = 1) AND (store.added >= ?) AND "
                          "(store.added < ?) ORDER BY store.added, store.id";
        // March 2024 only, with the day after its end as the exclusive bound.
        const QDate from(2024, 3, 1), to(2024, 3, 31);
        const QVariantList binds = {DbDateText(from), DbDateText(to.addDays(1))};
        TDeliveriesReport report(*DB);
        auto ours = [&] {
            TFloorResult r;
            for (const TMovementLine &line : report.Movements({0, from, to, {}, false})) {
                ++r.Rows;
                FormatDateTime(line.Added);
                FormatQuantity(line.Quantity);
                FormatFixed2(line.Price);
                FormatFixed2(line.Total);
            }
            // Sum is the report's own total rather than an addition over the lines above; Agree
            // compares it with the floor's sum.
            r.Sum = report.Total();
            return r;
        };
        const TFloorResult mine = ours(), bare = this->floor->Run(sql, binds);
        QVERIFY2(Agree(mine, bare), Describe(mine, bare).constData());
        // The month must hold more than 1000 delivery lines.
        QVERIFY(mine.Rows > 1000);
        if (floor) {
            QBENCHMARK { this->floor->Run(sql, binds); }
        } else {
            QBENCHMARK { ours(); }
        }
    }

    void quantitiesOutGroup_data() { AddVariants(true); }

    // The write-offs of the goods of one group over a year.
    void quantitiesOutGroup()
    {
        QFETCH(bool, floor);
        // The group with the most articles, so the write-off report has the most goods to filter.
        DB->Query.Open(QStringLiteral("SELECT group_id FROM articles GROUP BY group_id ORDER BY COUNT(*) DESC LIMIT 1"));
        const qint64 group = DB->Query.FieldAsInteger(QStringLiteral("group_id"));
        DB->Query.Close();
        const char *sql = "SELECT store.added, ABS(store.quantity) * store.price, articles.code, articles.name, "
                          "measures_base.abbrev_bg, `groups`.group_name FROM ((store LEFT JOIN articles ON "
                          "store.article_id = articles.id) LEFT JOIN `groups` ON articles.group_id = `groups`.id) "
                          "LEFT JOIN measures_base ON articles.measure_id = measures_base.measure_id WHERE "
                          "(articles.service = 0) AND (store.operation = 0) AND (articles.group_id = ?) AND "
                          "(store.added >= ?) AND (store.added < ?) ORDER BY store.added, store.id";
        const QVariantList binds = {group, DbDateText(kYearFrom), DbDateText(kYearTo.addDays(1))};
        TQuantitiesOutReport report(*DB);
        auto ours = [&] {
            TFloorResult r;
            for (const TMovementLine &line : report.Movements({group, kYearFrom, kYearTo, {}, false})) {
                ++r.Rows;
                FormatDateTime(line.Added);
                FormatQuantity(line.Quantity);
                FormatFixed2(line.Total);
            }
            r.Sum = report.Total();
            return r;
        };
        const TFloorResult mine = ours(), bare = this->floor->Run(sql, binds);
        QVERIFY2(Agree(mine, bare), Describe(mine, bare).constData());
        // The group's year must hold more than 100 write-off lines.
        QVERIFY(mine.Rows > 100);
        if (floor) {
            QBENCHMARK { this->floor->Run(sql, binds); }
        } else {
            QBENCHMARK { ours(); }
        }
    }

    void motionsSearch_data() { AddVariants(true); }

    // Movements whose notes hold a text, over the whole ledger.
    void motionsSearch()
    {
        QFETCH(bool, floor);
        const char *sql = "SELECT store.id, store.added, store.notes, articles.name, articles_groups.group_name FROM "
                          "(store LEFT JOIN articles ON store.article_id = articles.id) LEFT JOIN `groups` AS "
                          "articles_groups ON articles.group_id = articles_groups.id WHERE (articles.service = 0) "
                          "AND (store.notes LIKE ? ESCAPE '!') ORDER BY store.added DESC, store.id DESC";
        const QString text = QStringLiteral("Доставка 1234");
        // The same ContainsPattern helper builds the LIKE pattern, with '!' as the escape
        // character.
        const QVariantList binds = {ContainsPattern(text)};
        TMotionsReport report(*DB);
        auto ours = [&] {
            TFloorResult r;
            for (const auto &line : report.Find({text, -1, TMotionsReport::TOrder::Added, true})) {
                ++r.Rows;
                // Summing movement ids lets Agree check which movements were found, not only how
                // many.
                r.Sum += double(line.MovementID);
                FormatDateTime(line.Added);
            }
            return r;
        };
        const TFloorResult mine = ours(), bare = this->floor->Run(sql, binds);
        QVERIFY2(Agree(mine, bare), Describe(mine, bare).constData());
        // At least one movement must match the text.
        QVERIFY(mine.Rows > 0);
        if (floor) {
            QBENCHMARK { this->floor->Run(sql, binds); }
        } else {
            QBENCHMARK { ours(); }
        }
    }
};

// QTEST_MAIN creates the application object that the pages and signal waits need, then runs every
// slot of TBenchmarks in declaration order.
QTEST_MAIN(TBenchmarks)
#include "Benchmarks.moc"
