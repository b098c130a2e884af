/*
 * Fills an empty company database with deterministic fake data for benchmarks, driven by one
 * seeded random generator whose call order decides every value. The constructor builds in-memory
 * catalogs of articles, clients, creators and places. Write then streams groups, suppliers,
 * articles, clients, options, documents with their rows, store movements and payment documents
 * through TTableWriter, all inside one transaction. Sizes come from TGeneratorSizes, optionally
 * scaled, and the written counts are kept in `counts`.
 */
#include "CompanyGenerator.h"

#include "TableWriter.h"

#include "app/Errors.h"
#include "db/DB.h"
#include "db/Transaction.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"
#include "domain/StoreLedger.h"
#include "domain/UtilsEIK.h"
#include "domain/Vat.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace {

const QStringList kNouns = {QStringLiteral("Болт"),     QStringLiteral("Гайка"),    QStringLiteral("Шайба"),
                            QStringLiteral("Винт"),     QStringLiteral("Кабел"),    QStringLiteral("Лепило"),
                            QStringLiteral("Боя"),      QStringLiteral("Тръба"),    QStringLiteral("Профил"),
                            QStringLiteral("Ключ"),     QStringLiteral("Лампа"),    QStringLiteral("Контакт"),
                            QStringLiteral("Маркуч"),   QStringLiteral("Филтър"),   QStringLiteral("Лагер"),
                            QStringLiteral("Ремък"),    QStringLiteral("Панел"),    QStringLiteral("Плоскост"),
                            QStringLiteral("Уплътнение"), QStringLiteral("Дюбел")};
const QStringList kAdjectives = {QStringLiteral("стоманен"), QStringLiteral("месингов"), QStringLiteral("пластмасов"),
                                 QStringLiteral("алуминиев"), QStringLiteral("медна"),   QStringLiteral("гумен"),
                                 QStringLiteral("поцинкован"), QStringLiteral("усилен"), QStringLiteral("бял"),
                                 QStringLiteral("черен")};
const QStringList kTowns = {QStringLiteral("София"),    QStringLiteral("Пловдив"),  QStringLiteral("Варна"),
                            QStringLiteral("Бургас"),   QStringLiteral("Русе"),     QStringLiteral("Стара Загора"),
                            QStringLiteral("Плевен"),   QStringLiteral("Сливен"),   QStringLiteral("Добрич"),
                            QStringLiteral("Шумен"),    QStringLiteral("Перник"),   QStringLiteral("Хасково"),
                            QStringLiteral("Ямбол"),    QStringLiteral("Пазарджик"), QStringLiteral("Благоевград")};
const QStringList kFirstNames = {QStringLiteral("Иван"),  QStringLiteral("Мария"), QStringLiteral("Георги"),
                                 QStringLiteral("Елена"), QStringLiteral("Петър"), QStringLiteral("Десислава"),
                                 QStringLiteral("Николай"), QStringLiteral("Анна")};
const QStringList kLastNames = {QStringLiteral("Петров"), QStringLiteral("Иванова"), QStringLiteral("Георгиев"),
                                QStringLiteral("Димитрова"), QStringLiteral("Стоянов"), QStringLiteral("Николова")};
// Values are picked uniformly from this list, so 70 appears three times and comes out for about 3
// of every 8 articles.
const QList<int> kMeasures = {70, 70, 70, 290, 330, 350, 313, 500};

// Written as numbers_id in every document header.
constexpr int kCurrentSeries = 0;
// The share of each type among the documents: invoices, proformas, receipts, protocols.
constexpr double kTypeShare[4] = {0.60, 0.15, 0.15, 0.10};
// Half of the sales go to a few best sellers and regular clients, as in a real shop.
constexpr int kBestSellers = 2000;
// PickClient draws half of its picks from the first this many clients.
constexpr int kRegularClients = 1000;
// Upper bound for a single document's row count in RowCounts, both when drawing and when adjusting
// toward the target.
constexpr int kMaxRowsPerDocument = 35;

double Money(double x)
{
    // Every money amount goes through this helper so that totals are summed from values already
    // rounded to two places.
    return RoundTo(x, 2);
}

QString Person(TRandom &r)
{
    // Consumes two random draws per call, so each call shifts the rest of the generated data.
    return kFirstNames[r.Below(kFirstNames.size())] + QLatin1Char(' ') + kLastNames[r.Below(kLastNames.size())];
}

// The eight digits and the check digit that makes them a valid EIK.
QString ValidEIK(qint64 firstEight)
{
    // Tries check digits 0 to 9 in order and keeps the first one CheckEIK accepts.
    QString message;
    for (int digit = 0; digit < 10; ++digit) {
        const QString eik = QString::number(firstEight) + QString::number(digit);
        if (CheckEIK(eik, message))
            return eik;
    }
    return QString::number(firstEight) + QLatin1Char('0');
}

QString DateTimeText(const QDate &day, int secondsOfDay)
{
    // The clamp at 86399 keeps counters that pass midnight at 23:59:59, so every timestamp stays
    // on its own day.
    return day.toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char(' ')
           + QTime(0, 0).addSecs(std::min(secondsOfDay, 86399)).toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

// State advances by a fixed step on each call, so the whole sequence depends only on the seed and
// on how many draws came before.
quint64 TRandom::Next()
{
    // splitmix64
    quint64 z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

TGeneratorSizes TGeneratorSizes::Scaled(double factor) const
{
    // Rounds each size and keeps it at least 1; with factor 0.5 a count of 3 becomes lround(1.5) =
    // 2, and 1 stays 1.
    auto scale = [factor](int n) { return std::max(1, int(std::lround(n * factor))); };
    TGeneratorSizes s;
    s.Articles = scale(Articles);
    s.Groups = scale(Groups);
    s.Suppliers = scale(Suppliers);
    s.Clients = scale(Clients);
    s.Documents = scale(Documents);
    // Rows never fall below Documents, so every document can get at least one row.
    s.Rows = std::max(s.Documents, scale(Rows));
    s.Movements = scale(Movements);
    s.PaymentDocuments = scale(PaymentDocuments);
    return s;
}

TCompanyGenerator::TCompanyGenerator(quint64 seed, const TGeneratorSizes &sizes) : random(seed), sizes(sizes)
{
    // Catalogs are built here, so they take the first random draws and any change to their order
    // changes all later data.
    MakeCatalogs();
}

void TCompanyGenerator::MakeCatalogs()
{
    articles.resize(sizes.Articles);
    for (int i = 0; i < sizes.Articles; ++i) {
        TArticle &a = articles[i];
        a.Name = QStringLiteral("%1 %2 %3x%4")
                     .arg(kNouns[random.Below(kNouns.size())], kAdjectives[random.Below(kAdjectives.size())])
                     .arg(4 + random.Below(60))
                     .arg(i + 1);
        a.Measure = kMeasures[random.Below(kMeasures.size())];
        // About 5 % of articles get group 0; the rest get groups 1..Groups, matching the ids given
        // to the inserted groups.
        a.Group = random.Chance(0.05) ? 0 : 1 + random.Below(sizes.Groups);
        a.Supplier = 1 + random.Below(sizes.Suppliers);
        a.Service = random.Chance(0.08);
        a.PriceBase = Money(0.5 + random.Unit() * 300);
        // Selling price is 20 % to 60 % above the base price, and the retail price adds a further
        // 10 %.
        a.Price = Money(a.PriceBase * (1.2 + random.Unit() * 0.4));
        a.PriceRetail = Money(a.Price * 1.1);
    }
    clients.resize(sizes.Clients);
    for (int i = 0; i < sizes.Clients; ++i) {
        TClient &c = clients[i];
        c.Name = QStringLiteral("%1 %2 ЕООД").arg(kNouns[random.Below(kNouns.size())], QString::number(i + 1));
        c.Place = kTowns[random.Below(kTowns.size())];
        c.Address = QStringLiteral("ул. „%1“ № %2").arg(kLastNames[random.Below(kLastNames.size())]).arg(1 + random.Below(200));
        // Each client index gets its own block of four consecutive bases, so two clients never
        // share the first eight EIK digits; client 2, for example, draws from 10000008 to
        // 10000011.
        c.EIK = ValidEIK(10000000 + qint64(i) * 4 + random.Below(4));
        // About 70 % of clients get a VAT number, formed from the EIK with a BG prefix; the rest
        // stay empty.
        c.DDS = random.Chance(0.7) ? QStringLiteral("BG") + c.EIK : QString();
        c.Face = Person(random);
        c.Phone = QStringLiteral("08%1").arg(10000000 + random.Below(89999999));
    }
    // At least two creators are needed, since the options update and document headers use
    // creators[0] and creators[1].
    for (int i = 0; i < 5; ++i)
        creators.append(Person(random));
    // Places are the first five towns and are used by index in the options and headers.
    places = kTowns.mid(0, 5);
}

// Rows per document: from 1 to 35, summing to the total asked for.
QVector<int> TCompanyGenerator::RowCounts(int documents)
{
    QVector<int> rows(documents);
    qint64 total = 0;
    const int mean = std::max(1, sizes.Rows / std::max(1, sizes.Documents));
    for (int &n : rows) {
        n = std::clamp(1 + random.Below(2 * mean - 1), 1, kMaxRowsPerDocument);
        total += n;
    }
    const qint64 target = qint64(sizes.Rows) * documents / std::max(1, sizes.Documents);
    // Round-robin adjustment: a document at 35 is skipped when growing and one at 1 is skipped
    // when shrinking, so the bounds hold throughout.
    for (int i = 0; total != target; i = (i + 1) % documents) {
        if (total < target && rows[i] < kMaxRowsPerDocument) {
            ++rows[i];
            ++total;
        } else if (total > target && rows[i] > 1) {
            --rows[i];
            --total;
        }
    }
    return rows;
}

int TCompanyGenerator::PickArticle()
{
    // Half of the picks come from the first 2000 articles, or all of them if there are fewer,
    // which makes those the best sellers.
    const int pool = std::min(kBestSellers, sizes.Articles);
    // Returns a 1-based id, so callers index articles[id - 1].
    return 1 + (random.Chance(0.5) ? random.Below(pool) : random.Below(sizes.Articles));
}

int TCompanyGenerator::PickGoods()
{
    // Draws until it hits an article that is not a service, so stock movements only ever touch
    // goods.
    for (;;) {
        const int id = PickArticle();
        if (!articles[id - 1].Service)
            return id;
    }
}

int TCompanyGenerator::PickClient()
{
    const int pool = std::min(kRegularClients, sizes.Clients);
    // Unlike PickArticle this returns a 0-based index; headers store it as clientIndex + 1.
    return random.Chance(0.5) ? random.Below(pool) : random.Below(sizes.Clients);
}

void TCompanyGenerator::Write(TDB &db)
{
    // Every table is written inside this single transaction, and Commit is reached only if no step
    // throws.
    TTransaction transaction(db);
    QStringList dropped;
    if (db.IsSQLite()) {
        // Indexes are built faster once, over the whole data, than row by row.
        QSqlQuery q(db.Database());
        // Indexes that SQLite creates on its own have NULL sql, so only explicitly declared
        // indexes are listed, and of those only ones named with the ix_ prefix are dropped.
        if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL")))
            throw EDatabaseError(q.lastError().text());
        while (q.next())
            if (q.value(0).toString().startsWith(QLatin1String("ix_")))
                dropped.append(q.value(0).toString());
        for (const QString &name : dropped)
            db.ExecuteSQL(QStringLiteral("DROP INDEX %1").arg(name));
    }
    WriteCatalogs(db);
    WriteDocumentsAndStore(db);
    WritePaymentDocuments(db);
    // Recreation runs only when something was dropped, and any nonzero script result is treated as
    // failure.
    if (!dropped.isEmpty() && db.ExecuteScript(SplitSqlScript(ResourceText(QStringLiteral(":/SQL_INDEXES_SQLITE")))) != 0)
        throw EDatabaseError(QStringLiteral("Индексите не бяха създадени отново."));
    // Runs after all store movements are written, since articles were inserted with
    // current_quantity and price_agg at 0.
    RecomputeAllCurrentQuantities();
    RecomputeAllAveragePrices();
    transaction.Commit();
}

void TCompanyGenerator::WriteCatalogs(TDB &db)
{
    const QSqlDatabase database = db.Database();
    // Group names are zero-padded to three digits, so group 7 is "Група 007".
    TTableWriter groups(database, QStringLiteral("`groups`"), {QStringLiteral("group_name")});
    for (int i = 1; i <= sizes.Groups; ++i)
        groups.Add({QStringLiteral("Група %1").arg(i, 3, 10, QLatin1Char('0'))});
    groups.Finish();

    TTableWriter suppliers(database, QStringLiteral("suppliers"), {QStringLiteral("supplier_name")});
    for (int i = 1; i <= sizes.Suppliers; ++i)
        suppliers.Add({QStringLiteral("Доставчик %1 ООД").arg(i, 3, 10, QLatin1Char('0'))});
    suppliers.Finish();

    TTableWriter out(database, QStringLiteral("articles"),
                     {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("measure_id"),
                      QStringLiteral("group_id"), QStringLiteral("service"), QStringLiteral("price_base"),
                      QStringLiteral("current_quantity"), QStringLiteral("critical_quantity"),
                      QStringLiteral("price_retail"), QStringLiteral("notes"), QStringLiteral("price"),
                      QStringLiteral("barcode"), QStringLiteral("supplier_id"), QStringLiteral("price_agg")});
    for (int i = 0; i < articles.size(); ++i) {
        const TArticle &a = articles[i];
        // The code is A plus the 1-based id padded to six digits, and the barcode is 380 followed
        // by 1000000000 + index, so both are unique per article. critical_quantity takes one more
        // random draw per article here.
        out.Add({QStringLiteral("A%1").arg(i + 1, 6, 10, QLatin1Char('0')), a.Name, a.Measure, a.Group,
                 a.Service ? 1 : 0, a.PriceBase, 0.0, double(random.Below(20)), a.PriceRetail, QString(), a.Price,
                 QStringLiteral("380%1").arg(1000000000LL + i), a.Supplier, 0.0});
    }
    out.Finish();
    counts.Articles = out.Written();

    TTableWriter cl(database, QStringLiteral("clients"),
                    {QStringLiteral("name"), QStringLiteral("place"), QStringLiteral("address"),
                     QStringLiteral("address_mail"), QStringLiteral("dds"), QStringLiteral("eik"),
                     QStringLiteral("face"), QStringLiteral("receiver"), QStringLiteral("mail"),
                     QStringLiteral("phone"), QStringLiteral("notes"), QStringLiteral("iban"),
                     QStringLiteral("group_id")});
    for (const TClient &c : clients)
        cl.Add({c.Name, c.Place, c.Address, QString(), c.DDS, c.EIK, c.Face, c.Face,
                QStringLiteral("office%1@example.com").arg(c.EIK), c.Phone, QString(), QString(), -1});
    cl.Finish();
    counts.Clients = cl.Written();

    TTableWriter cr(database, QStringLiteral("creators"), {QStringLiteral("creator")});
    for (const QString &c : creators)
        cr.Add({c});
    cr.Finish();
    TTableWriter pl(database, QStringLiteral("places"), {QStringLiteral("place")});
    for (const QString &p : places)
        pl.Add({p});
    pl.Finish();
    TTableWriter ms(database, QStringLiteral("measures"), {QStringLiteral("measure_id")});
    // The distinct values from kMeasures, so every measure given to an article has a row here.
    for (int m : {70, 290, 313, 330, 350, 500})
        ms.Add({m});
    ms.Finish();
    TTableWriter ac(database, QStringLiteral("accounts"),
                    {QStringLiteral("bank_id"), QStringLiteral("iban"), QStringLiteral("notes")});
    // Two bank accounts; the options row points at account 1 and bank documents reuse its IBAN and
    // bank id 10.
    ac.Add({10, QStringLiteral("BG80UBBS80021012345678"), QStringLiteral("Основна сметка")});
    ac.Add({21, QStringLiteral("BG18UNCR70001512345678"), QString()});
    ac.Finish();

    QSqlQuery q(database);
    // The UPDATE has no WHERE clause, so it sets these company settings on every options row; the
    // seven bind values below follow the seven placeholders in order.
    q.prepare(QStringLiteral("UPDATE options SET name = ?, company_place = ?, address = ?, dds = ?, dds_percent = 20, "
                             "creator = ?, place = ?, face = ?, measure_id = 70, account_id = 1, invoice_rows = 5, "
                             "proinvoice_rows = 5, receipt_rows = 5, protocol_rows = 5"));
    for (const QVariant &v : QVariantList{QStringLiteral("Голяма Фирма ООД"), QStringLiteral("София"),
                                          QStringLiteral("бул. „Витоша“ № 1"), QStringLiteral("BG200000001"),
                                          creators[0], places[0], creators[1]})
        q.addBindValue(v);
    if (!q.exec())
        throw EDatabaseError(q.lastError().text());
}

void TCompanyGenerator::WriteDocumentsAndStore(TDB &db)
{
    const QSqlDatabase database = db.Database();
    const QStringList common = {QStringLiteral("numbers_id"), QStringLiteral("doc_number"), QStringLiteral("doc_date"),
                                QStringLiteral("place"), QStringLiteral("cl_id"), QStringLiteral("cl_name"),
                                QStringLiteral("cl_place"), QStringLiteral("cl_address"), QStringLiteral("cl_eik"),
                                QStringLiteral("cl_dds"), QStringLiteral("cl_face"), QStringLiteral("cl_phone"),
                                QStringLiteral("face"), QStringLiteral("reason"), QStringLiteral("sum_all"),
                                QStringLiteral("dds_percent"), QStringLiteral("dds"), QStringLiteral("sum_dds"),
                                QStringLiteral("receiver"), QStringLiteral("creator"), QStringLiteral("anul"),
                                QStringLiteral("added"), QStringLiteral("group_ids"), QStringLiteral("paid"),
                                QStringLiteral("retail_sum_all"), QStringLiteral("retail_dds"),
                                QStringLiteral("retail_sum_dds"), QStringLiteral("null_value"),
                                QStringLiteral("currency_fixing_eur"), QStringLiteral("payment_note")};
    const QStringList payment = {QStringLiteral("event_date"), QStringLiteral("payment_method_id"),
                                 QStringLiteral("account_id"), QStringLiteral("iban"), QStringLiteral("bank_id"),
                                 QStringLiteral("bank"), QStringLiteral("bic"), QStringLiteral("pay_until"),
                                 QStringLiteral("pay_until_str")};
    const QStringList note = {QStringLiteral("doc_kind"), QStringLiteral("proinvoice_number"),
                              QStringLiteral("proinvoice_date")};
    const QStringList rowColumns = {QStringLiteral("doc_id"), QStringLiteral("row_index"), QStringLiteral("quantity"),
                                    QStringLiteral("price"), QStringLiteral("article_id"), QStringLiteral("price_retail"),
                                    QStringLiteral("article_name"), QStringLiteral("discount"),
                                    QStringLiteral("measure_id")};
    // Invoices carry the common, payment and note columns, proformas common and payment, receipts
    // and protocols only common; the value lists built below must follow the same order.
    std::unique_ptr<TTableWriter> headers[4] = {
        std::make_unique<TTableWriter>(database, HeaderTable(TDocType::Invoice), common + payment + note),
        std::make_unique<TTableWriter>(database, HeaderTable(TDocType::Proforma), common + payment),
        std::make_unique<TTableWriter>(database, HeaderTable(TDocType::Receipt), common),
        std::make_unique<TTableWriter>(database, HeaderTable(TDocType::Protocol), common)};
    std::unique_ptr<TTableWriter> rowWriters[4];
    for (int t = 0; t < 4; ++t)
        rowWriters[t] = std::make_unique<TTableWriter>(database, RowTable(kDocTypes[t]), rowColumns);
    TTableWriter store(database, QStringLiteral("store"),
                       {QStringLiteral("article_id"), QStringLiteral("operation"), QStringLiteral("quantity"),
                        QStringLiteral("added"), QStringLiteral("doc_id"), QStringLiteral("doc_type"),
                        QStringLiteral("doc_number"), QStringLiteral("price_base"), QStringLiteral("price"),
                        QStringLiteral("gain"), QStringLiteral("notes"), QStringLiteral("discount"),
                        QStringLiteral("unpaid"), QStringLiteral("supplier_id")});

    const int days = FirstDay().daysTo(LastDay()) + 1;
    int typeCount[4];
    int assigned = 0;
    // The first three types get their rounded shares, and protocols take the remainder; with 1000
    // documents that is 600, 150, 150 and 100.
    for (int t = 0; t < 3; ++t) {
        typeCount[t] = std::max(1, int(std::lround(sizes.Documents * kTypeShare[t])));
        assigned += typeCount[t];
    }
    typeCount[3] = std::max(1, sizes.Documents - assigned);
    QVector<int> rowCounts[4];
    qint64 expectedDocMovements = 0;
    for (int t = 0; t < 4; ++t)
        rowCounts[t] = RowCounts(typeCount[t]);
    // Movements entered by hand fill up to the total; document movements are about 80 % of the
    // rows of invoices, receipts and protocols, so this is an estimate.
    for (TDocType t : {TDocType::Invoice, TDocType::Receipt, TDocType::Protocol})
        for (int n : rowCounts[int(t)])
            expectedDocMovements += n;
    // Hand-entered movements fill the gap left by 97 % of the document rows; with 10000 such rows
    // and 15000 movements that gives 15000 - 9700 = 5300.
    const qint64 manualTotal = std::max<qint64>(0, sizes.Movements - qint64(expectedDocMovements * 0.97));

    int next[4] = {0, 0, 0, 0};
    qint64 manualDone = 0;
    double lastInvoiceNumber = 0;
    QString lastInvoiceDate;
    // Deliveries and write-offs entered by hand in the store window.
    auto addManual = [&](const QDate &day, int &second) {
        const int id = PickGoods();
        const TArticle &a = articles[id - 1];
        const QString added = DateTimeText(day, second);
        second += 20;
        if (random.Chance(0.85)) {
            const double r = random.Unit();
            // Splits the draw as 90 % for 0, 4 % for 1, 3 % for 2 and 3 % for 3.
            const int unpaid = r < 0.9 ? 0 : r < 0.94 ? 1 : r < 0.97 ? 2 : 3;
            store.Add({id, 1, double(1 + random.Below(200)), added, 0, 0, 0.0, a.PriceBase,
                       Money(a.PriceBase * (0.9 + 0.2 * random.Unit())), 0.0,
                       QStringLiteral("Доставка %1").arg(100000 + random.Below(900000)), 0.0, unpaid, a.Supplier});
        } else {
            const double q = -double(1 + random.Below(10));
            store.Add({id, 0, q, added, -1, 0, 0.0, a.PriceBase, a.Price, std::fabs(q) * (a.Price - a.PriceBase),
                       random.Chance(0.5) ? QStringLiteral("Брак") : QStringLiteral("Липса"), 0.0, 0, 0});
        }
    };
    for (int d = 0; d < days; ++d) {
        const QDate day = FirstDay().addDays(d);
        const QString dayText = day.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
        const bool recent = day.year() == LastDay().year();
        // Each day's timestamps start at 08:00 and step by 20 seconds per document or manual
        // movement.
        int second = 8 * 3600;
        for (int t = 0; t < 4; ++t) {
            // Document i of a type lands on day floor(i * days / count), so the documents spread
            // evenly and each is emitted exactly once; 150 documents over 365 days put document 1
            // on day 2.
            for (; next[t] < typeCount[t] && qint64(next[t]) * days / typeCount[t] == d; ++next[t]) {
                const int i = next[t];
                const TDocType type = kDocTypes[t];
                // Ids and numbers restart from 1 for each type, since each type writes to its own
                // header and row tables.
                const qint64 docId = i + 1;
                const double number = i + 1;
                const int clientIndex = PickClient();
                const TClient &c = clients[clientIndex];
                TDocKind kind = TDocKind::Invoice;
                // The first invoice is always a plain invoice, so every later credit or debit note
                // has a preceding invoice to refer to; notes come out at 2 % credit and 1 % debit.
                if (type == TDocType::Invoice && i > 0) {
                    const double r = random.Unit();
                    kind = r < 0.02 ? TDocKind::CreditNote : r < 0.03 ? TDocKind::DebitNote : TDocKind::Invoice;
                }
                const bool annulled = random.Chance(0.01);
                const int storeCode = StoreCode(type, kind);
                // Proformas and annulled documents write rows but no store movements.
                const bool movesStock = type != TDocType::Proforma && !annulled;
                const QString added = DateTimeText(day, second);
                second += 20;

                double sum = 0, retail = 0;
                QString groupIds;
                for (int r = 0; r < rowCounts[t][i]; ++r) {
                    // About 3 % of rows are free-text services with article id 0, measure 70 and a
                    // random price, and they never move stock.
                    const bool free = random.Chance(0.03);
                    const int id = free ? 0 : PickArticle();
                    const TArticle *a = free ? nullptr : &articles[id - 1];
                    const int measure = a ? a->Measure : 70;
                    // Only measure 290 can get a half unit added, so only those quantities may be
                    // fractional.
                    const double quantity = 1 + random.Below(20) + (measure == 290 ? 0.5 * random.Below(2) : 0);
                    const double price = a ? a->Price : Money(20 + random.Unit() * 200);
                    const double discount = random.Chance(0.1) ? 5.0 * (1 + random.Below(2)) : 0.0;
                    const double priceRetail = a ? a->PriceRetail : price;
                    // Discount is 0, 5 or 10 percent off the price; price 12.40 with 10 % off and
                    // quantity 3 gives (12.40 - 1.24) * 3 = 33.48.
                    const double value = Money((price - price * discount / 100) * quantity);
                    sum += value;
                    retail += Money(priceRetail * quantity);
                    // groupIds keeps a comma-wrapped list such as ",3,7,", so the ",%1," test
                    // finds whole ids only; adding 3 to an empty list gives ",3," and then 7
                    // appends "7,".
                    if (a && a->Group > 0 && !groupIds.contains(QStringLiteral(",%1,").arg(a->Group)))
                        groupIds += (groupIds.isEmpty() ? QStringLiteral(",") : QString()) + QString::number(a->Group)
                                    + QLatin1Char(',');
                    rowWriters[t]->Add({docId, r, quantity, price, id, priceRetail,
                                        a ? a->Name : QStringLiteral("Услуга по договор"), discount, measure});
                    ++counts.Rows;
                    if (movesStock && id > 0) {
                        // Credit notes return goods as an entry with positive quantity; every
                        // other stock-moving document is an exit with negative quantity, and gain
                        // is the quantity times the margin over the base price.
                        const bool entry = storeCode == kStoreCreditNote;
                        const double q = entry ? quantity : -quantity;
                        store.Add({id, entry ? 1 : 0, q, added, docId, storeCode, number, a->PriceBase, price,
                                   std::fabs(q) * (price - a->PriceBase), QVariant(), discount, 0, 0});
                        ++counts.DocumentMovements;
                    }
                }
                const double sumAll = Money(sum);
                const double dds = VatAmount(sumAll, 20);
                const double retailAll = Money(retail);
                const double retailDds = VatAmount(retailAll, 20);
                // Only documents in the last year vary: 30 % are unpaid (0), 7 % get 2 and the
                // rest 1; older documents always get 1.
                const int paid = recent ? (random.Chance(0.3) ? 0 : random.Chance(0.1) ? 2 : 1) : 1;
                // The order of these values has to match the `common` column list exactly.
                QVariantList values = {kCurrentSeries, number, dayText, places[random.Below(places.size())],
                                       clientIndex + 1, c.Name, c.Place, c.Address, c.EIK, c.DDS, c.Face, c.Phone,
                                       creators[1], QString(), sumAll, 20, dds, Money(sumAll + dds), c.Face,
                                       creators[random.Below(creators.size())], annulled ? 1 : 0, added, groupIds,
                                       paid, retailAll, retailDds, Money(retailAll + retailDds), QString(), 1.95583,
                                       QString()};
                if (type == TDocType::Invoice || type == TDocType::Proforma) {
                    const bool bank = random.Chance(0.6);
                    values += QVariantList{dayText, bank ? 1 : 0, bank ? 1 : 0,
                                           bank ? QStringLiteral("BG80UBBS80021012345678") : QString(), bank ? 10 : 0,
                                           bank ? QStringLiteral("Обединена българска банка") : QString(),
                                           bank ? QStringLiteral("UBBSBGSF") : QString(), 0,
                                           bank ? QStringLiteral("14 дни") : QString()};
                }
                if (type == TDocType::Invoice) {
                    // Notes carry the number and date of the most recent plain invoice, and only
                    // plain invoices update that reference.
                    const bool note = kind != TDocKind::Invoice;
                    values += QVariantList{int(kind), note ? lastInvoiceNumber : 0.0,
                                           note ? QVariant(lastInvoiceDate) : QVariant()};
                    if (!note) {
                        lastInvoiceNumber = number;
                        lastInvoiceDate = dayText;
                    }
                }
                headers[t]->Add(values);
                ++counts.Documents;
            }
        }
        // Spreads manual movements over the days the same way as documents; when manualTotal is 0
        // the first check ends the loop before the division runs.
        for (; manualDone < manualTotal && manualDone * days / manualTotal == d; ++manualDone)
            addManual(day, second);
    }
    // The estimate above leaves a few movements for the last day, so the total is exact.
    for (int second = 8 * 3600; counts.DocumentMovements + manualDone < sizes.Movements; ++manualDone)
        addManual(LastDay(), second);
    for (auto &w : headers)
        w->Finish();
    for (auto &w : rowWriters)
        w->Finish();
    store.Finish();
    // The count covers both document and manual movements, since both go through the one store
    // writer.
    counts.Movements = store.Written();
}

void TCompanyGenerator::WritePaymentDocuments(TDB &db)
{
    TTableWriter out(db.Database(), QStringLiteral("payment_documents"),
                     {QStringLiteral("document_type"), QStringLiteral("bank"), QStringLiteral("office"),
                      QStringLiteral("address"), QStringLiteral("date_send"), QStringLiteral("date_from"),
                      QStringLiteral("date_to"), QStringLiteral("date_start"), QStringLiteral("client_name"),
                      QStringLiteral("client_iban"), QStringLiteral("client_foreigner"), QStringLiteral("client_eik"),
                      QStringLiteral("client_payment"), QStringLiteral("company_name"),
                      QStringLiteral("company_foreigner"), QStringLiteral("company_eik"),
                      QStringLiteral("company_iban"), QStringLiteral("company_phone"),
                      QStringLiteral("company_payment"), QStringLiteral("document_sum"),
                      QStringLiteral("document_currency"), QStringLiteral("reason"), QStringLiteral("notes"),
                      QStringLiteral("bank_tax"), QStringLiteral("payment_system")});
    const int days = FirstDay().daysTo(LastDay()) + 1;
    for (int i = 0; i < sizes.PaymentDocuments; ++i) {
        const QString date = FirstDay().addDays(qint64(i) * days / sizes.PaymentDocuments).toString(QStringLiteral("yyyy-MM-dd"))
                             + QStringLiteral(" 00:00:00");
        const TClient &c = clients[PickClient()];
        out.Add({i % 3 == 0 ? 0 : 1, QStringLiteral("Обединена българска банка"), QStringLiteral("клон София"),
                 QStringLiteral("ул. „Света София“ № 5"), date, date, date, date, c.Name,
                 QStringLiteral("BG18UNCR7000%1").arg(c.EIK.left(9) + QStringLiteral("1")), 0, c.EIK, QString(),
                 QStringLiteral("Голяма Фирма ООД"), 0, QStringLiteral("200000001"),
                 QStringLiteral("BG80UBBS80021012345678"), QStringLiteral("029876543"), QString(),
                 Money(10 + random.Unit() * 5000), 0, QStringLiteral("Плащане по фактура %1").arg(1 + random.Below(60000)),
                 QString(), 0, 0});
    }
    out.Finish();
    counts.PaymentDocuments = out.Written();
}
