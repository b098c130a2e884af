/*
 * Runs the built command-line program as a child process and checks its exit code, standard output
 * and standard error, plus what it leaves in the company's tables and files. Each test runs once
 * for each backend row that initTestCase_data adds. For every run, init prepares a fresh home and
 * a company, made either by the program's own init command or on the MariaDB test server, and
 * cleanup removes both. Between runs a test may open the same company in this process through
 * OpenCompany to seed or inspect tables, then calls DestroyDB before the next run. This matters
 * because backupAndRestore shows that a connection left open here counts as another running copy.
 * Helpers in the anonymous namespace build the script's JSON, read rows as column maps and pull
 * text out of PDFs.
 */
#include "CompanyDatabase.h"
#include "ProgramRun.h"
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Cp1251.h"
#include "app/Companies.h"
#include "app/Startup.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "db/DatabaseStartup.h"
#include "db/RemoteConfig.h"
#include "db/Schema.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

#include <memory>

namespace {

// The seller's name and EIK go to init. kClientEik is the buyer's EIK in the JSON, and later
// documents find the stored client by it.
const QString kCompanyName = QStringLiteral("Тест ЕООД");
const QString kCompanyEik = QStringLiteral("121212121");
const QString kClientEik = QStringLiteral("831641791");

// One stored row as column -> value text, for comparing two documents column by column.
using TRow = QMap<QString, QString>;

// Runs sql on the in-process DB and returns each result row as a map from lower-cased column name
// to text. A failing statement aborts the whole test binary through qFatal. Lower-casing keeps the
// keys alike whatever case the driver reports names in, so rows read from the local file and from
// the server compare the same way. DB must already be open.
QList<TRow> Rows(const QString &sql)
{
    QSqlQuery q(DB->Database());
    if (!q.exec(sql))
        qFatal("%s", qPrintable(sql));
    QList<TRow> rows;
    while (q.next()) {
        TRow row;
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i)
            row.insert(record.fieldName(i).toLower(), q.value(i).toString());
        rows.append(row);
    }
    return rows;
}

// Takes the row by value and returns a copy without the named columns. Columns that differ between
// two otherwise equal documents, such as ids and timestamps, are dropped this way. A name the row
// lacks is simply ignored.
TRow Without(TRow row, const QStringList &columns)
{
    for (const QString &column : columns)
        row.remove(column);
    return row;
}

// A whole invoice to a new client, as a script sends it.
QJsonObject Invoice()
{
    // The price is text with a decimal comma, as typed in the editor. 2 x 12,50 is 25.00, which
    // with 20 % VAT gives the 30.00 EUR summed in listPrintsRowsAndTotals. The client has no id,
    // so issuing stores a new client, which is why one issue leaves one client in the counts.
    return QJsonObject{
        {QStringLiteral("date"), QStringLiteral("10.12.2026")},
        {QStringLiteral("place"), QStringLiteral("София")},
        {QStringLiteral("creator"), QStringLiteral("Иван Петров")},
        {QStringLiteral("client"), QJsonObject{{QStringLiteral("name"), QStringLiteral("Клиент ООД")},
                                               {QStringLiteral("place"), QStringLiteral("Пловдив")},
                                               {QStringLiteral("address"), QStringLiteral("ул. Главна 1")},
                                               {QStringLiteral("eik"), kClientEik},
                                               {QStringLiteral("mol"), QStringLiteral("Мария Иванова")}}},
        {QStringLiteral("vat_percent"), 20},
        {QStringLiteral("rows"), QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Услуга")},
                                                        {QStringLiteral("quantity"), 2},
                                                        {QStringLiteral("price"), QStringLiteral("12,50")}}}},
    };
}

// Compact JSON bytes, fed to the program's standard input.
QByteArray Json(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// The object is taken by value, so the shared base invoice stays unchanged. Each case built with
// it therefore differs from a valid document in one key only.
QByteArray With(QJsonObject object, const QString &key, const QJsonValue &value)
{
    object.insert(key, value);
    return Json(object);
}

QJsonArray OneRow(const QJsonObject &row)
{
    return QJsonArray{row};
}

// Runs pdftotext with UTF-8 output to standard output and waits up to a minute. It then collapses
// every whitespace run to one space, so words split across lines of the page still match a phrase
// such as "Wien, Ringstraße 1 Австрия". If the tool is absent or fails, the text is empty and the
// caller's contains check fails with that empty text shown.
QString PdfText(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

// Empty bytes stand for a file that is missing or cannot be opened, so comparing with an earlier
// read of an existing file still fails.
QByteArray FileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// The program's subcommands, run as a script runs them: the built binary in a home of its own,
// without a display, on a local company file and on a company of the MariaDB test server.
class TestCli : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;
    // Set only for the mysql backend. IsServer reads it, and tests that need a local company file
    // skip when it is set.
    std::unique_ptr<TCompanyDatabase> server;

    // Runs the program with env's root as its home and gives input on standard input. Issue passes
    // "-" as the file so the program reads that input.
    TRun Run(const QStringList &arguments, const QByteArray &input = QByteArray())
    {
        return RunProgram(env->Root(), arguments, input);
    }

    // "TYPE ID NUMBER" of a document issued from json.
    QStringList Issue(const QString &type, const QByteArray &json, const QStringList &options = {})
    {
        // A successful issue prints one line, "TYPE ID NUMBER". Splitting it on spaces gives three
        // items, so callers check for size 3 and use item 1 as the record id.
        const TRun run = Run(QStringList{QStringLiteral("issue"), type, QStringLiteral("-")} + options, json);
        // On a non-zero exit the error text is logged and an empty list returned, so the caller's
        // isEmpty or size check fails.
        if (run.code != 0)
            qWarning("%s", qPrintable(run.err));
        return run.code == 0 ? run.out.trimmed().split(QLatin1Char(' ')) : QStringList();
    }

    // The company as start-up opens it, in this process, as the program's DB.
    bool OpenCompany()
    {
        // Follows start-up's order. Settings are read first, the database mode is chosen from
        // them, and then the company at index 0 is connected, the one that init or
        // InstallMainCompany made. The connection stays open as the global DB until DestroyDB.
        LoadSystemSettings();
        ConfigureDatabaseMode();
        CurrentCompanyIndex = 0;
        return CreateAndConnectDB();
    }

    // What a failed command must not change: the documents, rows, clients and movements.
    QString Fingerprint()
    {
        // Counts follow the order of the table list. For example, "1 1 0 0 1 0" after one invoice
        // with one service row means one invoice, one invoice row, no receipts, one client and no
        // store movement. The connection is closed again so the next run of the program finds the
        // company free. A failed open returns "no company", which never equals a real count
        // string.
        if (!OpenCompany())
            return QStringLiteral("no company");
        QStringList counts;
        for (const char *table : {"invoices", "invoice_rows", "receipts", "receipt_rows", "clients", "store"})
            counts.append(QString::number(TCompanyDatabase::Count(QLatin1String(table))));
        DestroyDB();
        return counts.join(QLatin1Char(' '));
    }

    bool IsServer() const { return server != nullptr; }

private slots:
    // Adds the global backend column, so every test runs once per backend and init reads the value
    // with QFETCH_GLOBAL.
    void initTestCase_data() { AddBackendRows(); }

    void initTestCase()
    {
        // No desktop keyring here: the server's password goes to the fallback file.
        qputenv("VELMORANTIS_NO_KEYRING", "1");
    }

    void init()
    {
        QFETCH_GLOBAL(QString, backend);
        SKIP_MISSING_SERVER(backend);
        // Each test and data row gets a new environment, so document numbers start at 0000000001
        // and the counts start from an empty company.
        env = std::make_unique<TTestEnvironment>();
        if (backend == QLatin1String("mysql")) {
            // For the server, the helper opens a company database there in EUR. That company is
            // then installed as the main company, and only after that are its remote details saved
            // for Companies[0], so the program run later finds it through the settings.
            server = std::make_unique<TCompanyDatabase>();
            server->currency = QStringLiteral("EUR");
            QVERIFY2(server->Open(backend), qPrintable(server->error));
            server->db.reset();
            InstallMainCompany(kCompanyName, kCompanyEik);
            SaveRemoteDetails(Companies[0], server->remote);
        } else {
            // Locally the program's own init command makes the company, and it must print the
            // file's path under DbDir.
            const TRun made = Run({QStringLiteral("init"), QStringLiteral("--name"), kCompanyName, QStringLiteral("--eik"),
                                   kCompanyEik, QStringLiteral("--currency"), QStringLiteral("EUR")});
            QVERIFY2(made.code == 0, qPrintable(made.err));
            QCOMPARE(made.out.trimmed(), DbDir + kMainCompanyFile);
        }
    }

    void cleanup()
    {
        // The in-process connection closes before the server helper and the environment go. This
        // also covers a test that failed while it had the company open.
        DestroyDB();
        server.reset();
        env.reset();
    }

    // The same document typed into the editor's model and saved there stores the same values in
    // every column, the same rows and the same store movements.
    void issueEqualsEditorSave_data()
    {
        QTest::addColumn<QString>("type");
        QTest::newRow("invoice paid by bank") << QStringLiteral("invoice");
        QTest::newRow("goods receipt") << QStringLiteral("receipt");
    }

    void issueEqualsEditorSave()
    {
        QFETCH(QString, type);
        // The result of TypeFromStem is dereferenced without a check, so each data row must name a
        // known type.
        const TDocType docType = *TypeFromStem(type);
        const bool invoice = docType == TDocType::Invoice;
        QVERIFY(OpenCompany());
        // The article is seeded with price 12.5 before any issue. The connection is then closed so
        // the program can open the company.
        const qint64 article = TCompanyDatabase::AddArticle(QStringLiteral("Кафе на зърна"), 6.2);
        TCompanyDatabase::Exec(QStringLiteral("UPDATE articles SET price = 12.5, price_retail = 12.5 WHERE id = %1").arg(article));
        DestroyDB();

        QJsonObject json = Invoice();
        json.insert(QStringLiteral("notes"), QStringLiteral("Благодарим, че пазарувахте при нас"));
        // Two rows are sent. One comes from the catalog by id, with its stored price and a 10 %
        // discount. The other is typed in, with the quantity as text and the price as a number.
        // Both documents are then compared column by column, so the script's JSON values and the
        // editor's typed text must end up stored the same.
        json.insert(QStringLiteral("rows"),
                    QJsonArray{QJsonObject{{QStringLiteral("article_id"), article},
                                           {QStringLiteral("quantity"), 3},
                                           {QStringLiteral("discount"), 10}},
                               QJsonObject{{QStringLiteral("name"), QStringLiteral("Доставка")},
                                           {QStringLiteral("quantity"), QStringLiteral("2")},
                                           {QStringLiteral("price"), 7.35},
                                           {QStringLiteral("unit"), QStringLiteral("бр.")}}});
        // Only invoices carry an event date and a bank payment. The IBAN goes with spaces here and
        // without them in the editor, and the column comparison requires both to be stored alike.
        if (invoice) {
            json.insert(QStringLiteral("event_date"), QStringLiteral("09.12.2026"));
            json.insert(QStringLiteral("payment"),
                        QJsonObject{{QStringLiteral("method"), QStringLiteral("bank")},
                                    {QStringLiteral("iban"), QStringLiteral("BG80 BNBG 9661 1020 3456 78")},
                                    {QStringLiteral("bic"), QStringLiteral("BNBGBGSD")},
                                    {QStringLiteral("bank"), QStringLiteral("БНБ")},
                                    {QStringLiteral("pay_until"), QStringLiteral("20.12.2026")}});
        }
        const QStringList issued = Issue(type, Json(json));
        QCOMPARE(issued.size(), 3);
        QCOMPARE(issued[0], type);
        // The issued document takes number 1, so the editor's save, made second, must take number
        // 2.
        QCOMPARE(issued[2], QStringLiteral("0000000001"));
        const QString issuedId = issued[1];

        QVERIFY(OpenCompany());
        // Builds the same document through the editor's model. OpenDocument with id 0 starts a new
        // one, the fields are set as typing would set them, the rows are filled and totals
        // recalculated, and only then does SaveDocument run.
        TDocumentStore store(*DB);
        TDocumentModel m;
        store.OpenDocument(m, docType, 0);
        m.Date = QStringLiteral("10.12.2026");
        m.Place = QStringLiteral("София");
        m.Creator = QStringLiteral("Иван Петров");
        m.Client.Name = QStringLiteral("Клиент ООД");
        m.Client.Place = QStringLiteral("Пловдив");
        m.Client.Address = QStringLiteral("ул. Главна 1");
        m.Client.EIK = kClientEik;
        m.Client.Face = QStringLiteral("Мария Иванова");
        m.Receiver = m.Client.Face; // a new document's receiver follows the contact person
        m.PaymentNote = QStringLiteral("Благодарим, че пазарувахте при нас");
        if (invoice) {
            m.EventDate = QStringLiteral("09.12.2026");
            m.Bank = true;
            m.BankPayment = bpOrder;
            m.Account.IBAN = QStringLiteral("BG80BNBG96611020345678");
            m.Account.BIC = QStringLiteral("BNBGBGSD");
            m.Account.Bank = QStringLiteral("БНБ");
            m.PayUntil = QStringLiteral("20.12.2026");
        }
        m.VatRate = QStringLiteral("20");
        m.ApplyZeroVatRule();
        // The article found by its name and taken into a row, as the row's look-up does.
        const TArticleLookup found = FindArticleByText(*DB, QStringLiteral("Кафе"));
        QCOMPARE(found.Matches, 1);
        // The picked row starts from the found article, converted to the document's currency with
        // quantity 1. The typed quantity 3 and discount 10 are then applied as text, as a user
        // editing the row would enter them.
        TDocumentRow picked = TDocumentStore::NewRow();
        picked.Article = ArticleInCurrency(found.Article, m.Currency);
        picked.Article.Quantity = 1;
        picked.ShowArticle(false);
        picked.ApplyText(TRowField::Quantity, QStringLiteral("3"));
        picked.ApplyText(TRowField::Discount, QStringLiteral("10"));
        TDocumentRow typed = TDocumentStore::NewRow();
        typed.NameText = QStringLiteral("Доставка");
        typed.ApplyText(TRowField::Quantity, QStringLiteral("2"));
        // The decimal comma in "7,35" is the editor's form. It must store the same value as the
        // number 7.35 in the script's row.
        typed.ApplyText(TRowField::Price, QStringLiteral("7,35"));
        m.Rows = {picked, typed};
        m.RecalculateTotals();
        QVERIFY(store.SaveDocument(m, false).Saved);
        QCOMPARE(m.Number, QStringLiteral("0000000002"));

        const QString header = HeaderTable(docType);
        // Header rows are read in id order, so the program's document, saved first, comes first.
        // Id, number and the added timestamp differ by nature and are removed before every other
        // column is compared.
        const QList<TRow> headers =
            Rows(QStringLiteral("SELECT * FROM %1 WHERE id IN (%2, %3) ORDER BY id").arg(header, issuedId).arg(m.DocumentID));
        QCOMPARE(headers.size(), 2);
        const QStringList own = {QStringLiteral("id"), QStringLiteral("doc_number"), QStringLiteral("added")};
        QCOMPARE(Without(headers[0], own), Without(headers[1], own));
        // 3 x 12.50 less 10 % and 2 x 7.35: 48.45, with 20 % VAT 58.14.
        QCOMPARE(headers[0].value(QStringLiteral("sum_dds")).toDouble(), 58.14);
        // Rows of one document in row_index order, without their own id and doc_id, so the two
        // documents' rows compare field by field.
        const auto rowsOf = [&](const QString &id) {
            QList<TRow> rows = Rows(QStringLiteral("SELECT * FROM %1 WHERE doc_id = %2 ORDER BY row_index").arg(RowTable(docType), id));
            for (TRow &row : rows)
                row = Without(row, {QStringLiteral("id"), QStringLiteral("doc_id")});
            return rows;
        };
        QCOMPARE(rowsOf(issuedId).size(), 2);
        QCOMPARE(rowsOf(issuedId), rowsOf(QString::number(m.DocumentID)));
        // Store movements of one document of this type. The added value is cut to its first 10
        // characters because the two saves happen at different moments, and id, doc_id and
        // doc_number are dropped.
        const auto movementsOf = [&](const QString &id) {
            QList<TRow> rows = Rows(QStringLiteral("SELECT * FROM store WHERE doc_id = %1 AND doc_type = %2 ORDER BY id")
                                        .arg(id)
                                        .arg(int(docType)));
            for (TRow &row : rows) {
                row[QStringLiteral("added")] = row.value(QStringLiteral("added")).left(10);
                row = Without(row, {QStringLiteral("id"), QStringLiteral("doc_id"), QStringLiteral("doc_number")});
            }
            return rows;
        };
        // Only the article row moves goods.
        QCOMPARE(movementsOf(issuedId).size(), 1);
        QCOMPARE(movementsOf(issuedId), movementsOf(QString::number(m.DocumentID)));
        // Expects -6, that is 3 taken by each of the two documents, for either data row.
        QCOMPARE(TCompanyDatabase::Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article)),
                 -6.0);
        // The client typed into the first document joined the catalog; the second found it by EIK.
        QCOMPARE(TCompanyDatabase::Count(QStringLiteral("clients")), 1);
    }

    // Every kind of bad input ends with exit code 2, its message on standard error after the key it
    // concerns, and nothing written; failures of files and data end with 1, also writing nothing.
    void refusedInputWritesNothing()
    {
        // A valid invoice is issued first, so the checks that depend on earlier data have
        // something to refuse against. The credit note refers to number 1, a date of 09.12.2026
        // falls before this invoice's 10.12.2026, and init finds a company already there.
        QVERIFY(!Issue(QStringLiteral("invoice"), Json(Invoice())).isEmpty());
        const QString pdf = env->Root() + QStringLiteral("out.pdf");
        // The file has a .zip name but content that is no archive, so restore must fail on reading
        // it rather than on a missing file.
        const QString garbage = env->Root() + QStringLiteral("garbage.zip");
        QFile file(garbage);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not an archive");
        file.close();

        const QJsonObject base = Invoice();
        QJsonObject client = base.value(QStringLiteral("client")).toObject();
        client.remove(QStringLiteral("name"));
        // An EIK of the catalog would fill the name in, as typing it in the editor does.
        client.insert(QStringLiteral("eik"), QStringLiteral("000000000"));
        QJsonObject nowhere = base.value(QStringLiteral("client")).toObject();
        nowhere.insert(QStringLiteral("country"), QStringLiteral("XX"));
        // A credit note to invoice 1 that keeps the base's positive row, which the check refuses
        // because a credit note's payable sum must be negative.
        QJsonObject note = base;
        note.insert(QStringLiteral("kind"), QStringLiteral("credit"));
        note.insert(QStringLiteral("to"), QJsonObject{{QStringLiteral("number"), 1}, {QStringLiteral("date"), QStringLiteral("10.12.2026")}});
        // An IBAN the check rejects. It is used twice: on a receipt, where the payment key itself
        // is refused, and on an invoice, where the IBAN check fails.
        const QJsonObject bank{{QStringLiteral("method"), QStringLiteral("bank")}, {QStringLiteral("iban"), QStringLiteral("BG00 1234")}};
        const QJsonObject row{{QStringLiteral("name"), QStringLiteral("Услуга")}};
        // The row has only a name, and rowWith adds one key to it, so each row case varies a
        // single field.
        const auto rowWith = [&](const QString &key, const QJsonValue &value) {
            QJsonObject r = row;
            r.insert(key, value);
            return With(base, QStringLiteral("rows"), OneRow(r));
        };
        const QString issue = QStringLiteral("issue");
        const QString invoice = QStringLiteral("invoice");
        const QString stdinFile = QStringLiteral("-");

        struct TCase
        {
            const char *name;
            QStringList arguments;
            QByteArray input;
            int code;
            QString error;
        };
        // Each case gives the arguments, standard input, expected exit code and a text the error
        // must contain. An empty expected text is contained in any error, so the cases expecting
        // code 1 with no text check only the code.
        const QList<TCase> cases = {
            {"unknown command", {QStringLiteral("frobnicate")}, {}, 2, QStringLiteral("Непозната команда „frobnicate“")},
            {"unknown option", {QStringLiteral("list"), invoice, QStringLiteral("--frm"), QStringLiteral("01.01.2026")}, {}, 2,
             QStringLiteral("Непозната опция „--frm“")},
            {"option without its value", {QStringLiteral("list"), invoice, QStringLiteral("--from")}, {}, 2,
             QStringLiteral("--from изисква стойност")},
            {"missing argument", {issue, invoice}, {}, 2, QStringLiteral("Командата issue приема TYPE FILE")},
            {"unknown document type", {issue, QStringLiteral("letter"), stdinFile}, Json(base), 2, QStringLiteral("„letter“")},
            {"malformed JSON", {issue, invoice, stdinFile}, "{\"client\": ", 2, QStringLiteral("Невалиден JSON")},
            {"not an object", {issue, invoice, stdinFile}, "[1, 2]", 2, QStringLiteral("JSON обект")},
            {"unknown key", {issue, invoice, stdinFile}, With(base, QStringLiteral("clent"), QJsonObject()), 2,
             QStringLiteral("clent: Непознат ключ.")},
            {"unknown key of a row", {issue, invoice, stdinFile}, rowWith(QStringLiteral("qty"), 2), 2,
             QStringLiteral("rows[0].qty: Непознат ключ.")},
            {"value of the wrong kind", {issue, invoice, stdinFile}, With(base, QStringLiteral("rows"), QStringLiteral("x")), 2,
             QStringLiteral("rows: Очаква се списък")},
            {"choice not offered", {issue, invoice, stdinFile}, With(base, QStringLiteral("currency"), QStringLiteral("USD")), 2,
             QStringLiteral("currency: Допустимите стойности са: EUR, BGN.")},
            {"key of another type", {issue, QStringLiteral("receipt"), stdinFile}, With(base, QStringLiteral("payment"), bank), 2,
             QStringLiteral("payment: Ключът се отнася само за фактури и проформа-фактури.")},
            {"no such client", {issue, invoice, stdinFile}, With(base, QStringLiteral("client_id"), 999), 2,
             QStringLiteral("client_id: Няма клиент")},
            {"no such article", {issue, invoice, stdinFile}, rowWith(QStringLiteral("article_id"), 999), 2,
             QStringLiteral("rows[0].article_id: Няма артикул")},
            {"check: client name", {issue, invoice, stdinFile}, With(base, QStringLiteral("client"), client), 2,
             QStringLiteral("client.name: Моля въведете или изберете клиент!")},
            {"check: client country", {issue, invoice, stdinFile}, With(base, QStringLiteral("client"), nowhere), 2,
             QStringLiteral("client.country: Държавата на клиента „XX“ не е двубуквен код по ISO 3166.")},
            {"check: date", {issue, invoice, stdinFile}, With(base, QStringLiteral("date"), QStringLiteral("31.02.2026")), 2,
             QStringLiteral("date: Моля въведете коректна дата!")},
            {"check: IBAN", {issue, invoice, stdinFile}, With(base, QStringLiteral("payment"), bank), 2,
             QStringLiteral("payment.iban: Моля въведете валиден IBAN!")},
            {"check: unit", {issue, invoice, stdinFile}, rowWith(QStringLiteral("unit"), QStringLiteral("парсек")), 2,
             QStringLiteral("rows[0].unit: Моля изберете мерна единица! Фирмата няма мерна единица „парсек“. Мерни "
                            "единици на фирмата: „Брой (бр.)“.")},
            {"no rows", {issue, invoice, stdinFile}, With(base, QStringLiteral("rows"), QJsonArray()), 2,
             QStringLiteral("rows: Документът трябва да съдържа поне един ред.")},
            {"check: decimals of a quantity", {issue, invoice, stdinFile}, rowWith(QStringLiteral("quantity"), 1.5), 2,
             QStringLiteral("rows[0].quantity: Можете да увеличите броя използвани цифри")},
            {"check: a price that is no number", {issue, invoice, stdinFile}, rowWith(QStringLiteral("price"), QStringLiteral("abc")), 2,
             QStringLiteral("rows[0].price: Опитвате се да поставите невалидна стойност!")},
            {"check: a row name longer than the editor takes", {issue, invoice, stdinFile},
             rowWith(QStringLiteral("name"), QString(251, QLatin1Char('x'))), 2, QStringLiteral("rows[0].name: Името на ред 1")},
            {"check: a credit note to be paid", {issue, invoice, stdinFile}, Json(note), 2,
             QStringLiteral("rows: Сумата за плащане на кредитното известие трябва да бъде отрицателна!")},
            {"check: date before the last document", {issue, invoice, stdinFile},
             With(base, QStringLiteral("date"), QStringLiteral("09.12.2026")), 2,
             QStringLiteral("date: Моля проверете датата! Последният документ е с по нова дата!")},
            {"missing input file", {issue, invoice, env->Root() + QStringLiteral("none.json")}, {}, 2,
             QStringLiteral("не съществува")},
            {"unknown company", {QStringLiteral("list"), invoice, QStringLiteral("--company"), QStringLiteral("999999999")}, {}, 2,
             QStringLiteral("--company: Фирма с ЕИК 999999999 няма")},
            {"list date", {QStringLiteral("list"), invoice, QStringLiteral("--to"), QStringLiteral("31.02.2026")}, {}, 2,
             QStringLiteral("--to: Моля въведете коректна дата!")},
            {"pdf of no record number", {QStringLiteral("pdf"), invoice, QStringLiteral("x"), pdf}, {}, 2, QStringLiteral("ID:")},
            {"pdf of a missing document", {QStringLiteral("pdf"), invoice, QStringLiteral("999"), pdf}, {}, 1, QString()},
            {"restore of a file that is no archive", {QStringLiteral("restore"), garbage}, {}, 1, QString()},
            {"init over a company", {QStringLiteral("init"), QStringLiteral("--name"), QStringLiteral("Друга"),
              QStringLiteral("--eik"), kCompanyEik}, {}, 1, QStringLiteral("само за първото стартиране")},
        };
        // The settings bytes and table counts are taken once before the loop and compared after
        // every case, so any write from any refused command is caught.
        const QByteArray settings = FileBytes(DataDir + kSettingsFileName);
        const QString before = Fingerprint();
        QCOMPARE(before, QStringLiteral("1 1 0 0 1 0"));
        // Each run is checked for its code, its error text, an empty standard output, unchanged
        // counts and no PDF. The case's name appears in each failure message.
        for (const TCase &c : cases) {
            const TRun run = Run(c.arguments, c.input);
            QVERIFY2(run.code == c.code, qPrintable(QStringLiteral("%1: exit %2, %3").arg(QLatin1String(c.name)).arg(run.code).arg(run.err)));
            QVERIFY2(run.err.contains(c.error), qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(c.name), run.err)));
            QVERIFY2(run.out.isEmpty(), qPrintable(QLatin1String(c.name)));
            QCOMPARE(Fingerprint(), before);
            QVERIFY2(!QFile::exists(pdf), c.name);
        }
        QCOMPARE(FileBytes(DataDir + kSettingsFileName), settings);
        // Nothing half-written is left: files are written under a hidden temporary name first.
        QCOMPARE(QDir(env->Root()).entryList({QStringLiteral(".*")}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The list's rows and its totals, leva and euro never added as they stand; the period filters.
    void listPrintsRowsAndTotals()
    {
        // The first invoice is 25.00 EUR net and 30.00 with VAT. The second is in leva, with one
        // row priced 16.3 and no quantity. The listed 16.30 net shows that a missing quantity
        // counts as 1, giving VAT 3.26 and 19.56 in all. Its note holds a comma and double quotes
        // to exercise CSV quoting.
        QVERIFY(!Issue(QStringLiteral("invoice"), Json(Invoice())).isEmpty());
        QJsonObject leva = Invoice();
        leva.insert(QStringLiteral("date"), QStringLiteral("11.12.2026"));
        leva.insert(QStringLiteral("currency"), QStringLiteral("BGN"));
        leva.insert(QStringLiteral("notes"), QStringLiteral("в брой, \"на ръка\""));
        leva.insert(QStringLiteral("rows"), OneRow(QJsonObject{{QStringLiteral("name"), QStringLiteral("Услуга")},
                                                               {QStringLiteral("price"), 16.3}}));
        QVERIFY(!Issue(QStringLiteral("invoice"), Json(leva)).isEmpty());

        // The JSON format lists the documents in number order and gives a totals object in the
        // company's currency, EUR.
        const TRun json = Run({QStringLiteral("list"), QStringLiteral("invoice"), QStringLiteral("--format"), QStringLiteral("json")});
        QCOMPARE(json.code, 0);
        const QJsonObject root = QJsonDocument::fromJson(json.out.toUtf8()).object();
        const QJsonArray documents = root.value(QStringLiteral("documents")).toArray();
        QCOMPARE(documents.size(), 2);
        QCOMPARE(documents[0].toObject().value(QStringLiteral("number")).toString(), QStringLiteral("0000000001"));
        QCOMPARE(documents[1].toObject().value(QStringLiteral("currency")).toString(), QStringLiteral("BGN"));
        QCOMPARE(documents[1].toObject().value(QStringLiteral("sum_dds")).toDouble(), 19.56);
        const QJsonObject totals = root.value(QStringLiteral("totals")).toObject();
        QCOMPARE(totals.value(QStringLiteral("count")).toInt(), 2);
        QCOMPARE(totals.value(QStringLiteral("currency")).toString(), QStringLiteral("EUR"));
        // 30.00 EUR and 19.56 BGN, which are 10.00 EUR.
        QCOMPARE(totals.value(QStringLiteral("sum_dds")).toDouble(), 40.0);

        // Without --format the output is CSV. --from 11.12.2026 keeps only the leva invoice, so
        // three lines come out: the header, its row and the total.
        const TRun csv = Run({QStringLiteral("list"), QStringLiteral("invoice"), QStringLiteral("--from"), QStringLiteral("11.12.2026")});
        QCOMPARE(csv.code, 0);
        const QStringList lines = csv.out.trimmed().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[0], QStringLiteral("id,number,date,client,sum_all,dds,sum_dds,currency,paid,annulled,kind,note"));
        // The note is wrapped in double quotes and its inner quotes are doubled, as CSV needs for
        // a value holding a comma or a quote. The leading id is not checked.
        QVERIFY2(lines[1].endsWith(QStringLiteral(",0000000002,11.12.2026,Клиент ООД,16.30,3.26,19.56,BGN,paid,0,invoice,"
                                                  "\"в брой, \"\"на ръка\"\"\"")),
                 qPrintable(lines[1]));
        // With only leva documents in the period, the total line is in BGN, unlike the EUR totals
        // of the full list.
        QCOMPARE(lines[2], QStringLiteral("total,1,,,16.30,3.26,19.56,BGN,,,,"));
    }

    // --company works on a company of the list; without it the command works on the main company.
    void companyOptionChoosesTheCompany()
    {
        if (IsServer())
            QSKIP("a second server database is what the windows configure; the choice itself is the same");
        const QString other = QStringLiteral("831641791");
        // The second company's EIK is the same text as kClientEik. Its file goes under DbDir,
        // named by that EIK with .vlm, and WriteSettingText lists it in the companies section so
        // --company can find it.
        CreateCompanyFile(DbDir + other + QStringLiteral(".vlm"));
        WriteSettingText(kCompaniesSection, other, QStringLiteral("Втора фирма"));
        // The receipt sends only place, creator and client.
        const QStringList issued = Issue(QStringLiteral("receipt"), Json(QJsonObject{
            {QStringLiteral("place"), QStringLiteral("Варна")}, {QStringLiteral("creator"), QStringLiteral("Иван")},
            {QStringLiteral("client"), Invoice().value(QStringLiteral("client"))}}), {QStringLiteral("--company"), other});
        QCOMPARE(issued.size(), 3);
        // The CSV output has a header line and a total line besides the documents, so the line
        // count less 2 is the number of listed receipts.
        const auto count = [&](const QStringList &options) {
            const TRun run = Run(QStringList{QStringLiteral("list"), QStringLiteral("receipt")} + options);
            return run.out.trimmed().split(QLatin1Char('\n')).size() - 2;
        };
        QCOMPARE(count({QStringLiteral("--company"), other}), 1);
        QCOMPARE(count({}), 0);
        // The windows open the company they had open last, whatever a command chose.
        QVERIFY(!FileBytes(DataDir + kSettingsFileName).contains("current_company_index=1"));
    }

    // A PDF written without a display; a second one replaces it, a failing one leaves it alone.
    void pdfWithoutDisplay()
    {
        const QStringList issued = Issue(QStringLiteral("invoice"), Json(Invoice()));
        QCOMPARE(issued.size(), 3);
        // The target name is in Cyrillic, so a path outside ASCII is part of the check.
        const QString pdf = env->Root() + QStringLiteral("фактура.pdf");
        const TRun original = Run({QStringLiteral("pdf"), QStringLiteral("invoice"), issued[1], pdf});
        QVERIFY2(original.code == 0, qPrintable(original.err));
        const QString text = PdfText(pdf);
        QVERIFY2(text.contains(QStringLiteral("Клиент ООД")) && text.contains(QStringLiteral("0000000001"))
                     && text.contains(QStringLiteral("ОРИГИНАЛ")),
                 qPrintable(text));
        // The same path again with --copy and --en must replace the file, and the new text must
        // show the English copy mark.
        QCOMPARE(Run({QStringLiteral("pdf"), QStringLiteral("invoice"), issued[1], pdf, QStringLiteral("--copy"),
                      QStringLiteral("--en")})
                     .code,
                 0);
        QVERIFY2(PdfText(pdf).contains(QStringLiteral("COPY")), qPrintable(PdfText(pdf)));
        const QByteArray kept = FileBytes(pdf);
        // A PDF of a missing record exits with 1 and leaves the earlier file unchanged, byte for
        // byte.
        QCOMPARE(Run({QStringLiteral("pdf"), QStringLiteral("invoice"), QStringLiteral("999"), pdf}).code, 1);
        QCOMPARE(FileBytes(pdf), kept);
    }

    // A row's unit is named by its abbreviation or by its name; the Bulgarian print shows the
    // Bulgarian abbreviation, the English one the international.
    void unitByAbbreviationOrName_data()
    {
        QTest::addColumn<QString>("unit");
        QTest::newRow("abbreviation") << QStringLiteral("кг");
        QTest::newRow("name") << QStringLiteral("Килограм");
        QTest::newRow("name in small letters") << QStringLiteral("килограм");
    }

    void unitByAbbreviationOrName()
    {
        QFETCH(QString, unit);
        QVERIFY(OpenCompany());
        // Adds a measures row with id 290 to the company. Each spelling of the unit must then
        // resolve to it, and the check after issuing reads measure_id of the single invoice row.
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO measures (measure_id) VALUES (290)"));
        DestroyDB();
        QJsonObject json = Invoice();
        json.insert(QStringLiteral("rows"), OneRow(QJsonObject{{QStringLiteral("name"), QStringLiteral("Ябълки")},
                                                               {QStringLiteral("quantity"), 12},
                                                               {QStringLiteral("price"), 1.5},
                                                               {QStringLiteral("unit"), unit}}));
        const QStringList issued = Issue(QStringLiteral("invoice"), Json(json));
        QCOMPARE(issued.size(), 3);
        QVERIFY(OpenCompany());
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT measure_id AS v FROM invoice_rows")), QStringLiteral("290"));
        DestroyDB();

        const QString pdf = env->Root() + QStringLiteral("фактура.pdf");
        QCOMPARE(Run({QStringLiteral("pdf"), QStringLiteral("invoice"), issued[1], pdf}).code, 0);
        // The spaces on both sides make the unit match only as a separate word of the simplified
        // text.
        QVERIFY2(PdfText(pdf).contains(QStringLiteral(" кг ")), qPrintable(PdfText(pdf)));
        QCOMPARE(Run({QStringLiteral("pdf"), QStringLiteral("invoice"), issued[1], pdf, QStringLiteral("--en")}).code, 0);
        QVERIFY2(PdfText(pdf).contains(QStringLiteral(" kg ")), qPrintable(PdfText(pdf)));
    }

    // A buyer abroad, as a script sends him: his country is kept, printed by its name under his
    // address, and written into the e-invoice; a buyer at home gets no country line.
    void foreignBuyer()
    {
        QJsonObject austrian = Invoice();
        QJsonObject client = austrian.value(QStringLiteral("client")).toObject();
        client.insert(QStringLiteral("name"), QStringLiteral("Wiener Handel GmbH"));
        client.insert(QStringLiteral("place"), QStringLiteral("Wien"));
        client.insert(QStringLiteral("address"), QStringLiteral("Ringstraße 1"));
        client.insert(QStringLiteral("eik"), QStringLiteral("000000000"));
        client.insert(QStringLiteral("vat"), QStringLiteral("ATU12345678"));
        // The country goes in lower case. The stored cl_country is expected in upper case.
        client.insert(QStringLiteral("country"), QStringLiteral("at"));
        austrian.insert(QStringLiteral("client"), client);
        const QStringList issued = Issue(QStringLiteral("invoice"), Json(austrian));
        QCOMPARE(issued.size(), 3);
        QVERIFY(OpenCompany());
        // Fills in the company's name, place, address and VAT number, which the e-invoice needs;
        // xmlAndClientsImport shows it refused while the address is missing.
        DB->ExecuteSQL(QStringLiteral("UPDATE options SET name = 'Тест ЕООД', company_place = 'София', "
                                      "address = 'ул. Раковски 1', dds = 'BG121212121'"));
        TQuery q(*DB);
        q.Open(QStringLiteral("SELECT cl_country FROM invoices WHERE id = %1").arg(issued[1]));
        QCOMPARE(q.FieldAsString(QStringLiteral("cl_country")), QStringLiteral("AT"));
        q.Close();
        DestroyDB();

        const QString pdf = env->Root() + QStringLiteral("austria.pdf");
        const TRun printed = Run({QStringLiteral("pdf"), QStringLiteral("invoice"), issued[1], pdf});
        QVERIFY2(printed.code == 0, qPrintable(printed.err));
        QVERIFY2(PdfText(pdf).contains(QStringLiteral("Wien, Ringstraße 1 Австрия")), qPrintable(PdfText(pdf)));
        QCOMPARE(Run({QStringLiteral("pdf"), QStringLiteral("invoice"), issued[1], pdf, QStringLiteral("--en")}).code, 0);
        QVERIFY2(PdfText(pdf).contains(QStringLiteral("Austria")), qPrintable(PdfText(pdf)));

        const QString xml = env->Root() + QStringLiteral("austria.xml");
        const TRun written = Run({QStringLiteral("xml"), QStringLiteral("invoice"), issued[1], xml});
        QVERIFY2(written.code == 0, qPrintable(written.err));
        const QByteArray e = FileBytes(xml);
        // Only the part from the customer party element onward is searched, so the seller's own
        // country code cannot satisfy the check.
        const QByteArray buyer = e.mid(e.indexOf("<cac:AccountingCustomerParty>"));
        QVERIFY2(buyer.contains("<cbc:IdentificationCode>AT</cbc:IdentificationCode>"), e.constData());

        // A second invoice to the base domestic client. Its print must show no country name.
        const QStringList home = Issue(QStringLiteral("invoice"), Json(Invoice()));
        QCOMPARE(home.size(), 3);
        QCOMPARE(Run({QStringLiteral("pdf"), QStringLiteral("invoice"), home[1], pdf}).code, 0);
        QVERIFY2(!PdfText(pdf).contains(QStringLiteral("България")), qPrintable(PdfText(pdf)));
    }

    // The e-invoice of an issued invoice: refused while the company lacks its address, written
    // once it has one; and clients imported from the program's XML, skipped or replaced.
    void xmlAndClientsImport()
    {
        const QStringList issued = Issue(QStringLiteral("invoice"), Json(Invoice()));
        QCOMPARE(issued.size(), 3);
        const QString xml = env->Root() + QStringLiteral("фактура.xml");
        // While the company lacks an address, the e-invoice is refused with code 2 and no file is
        // written.
        const TRun refused = Run({QStringLiteral("xml"), QStringLiteral("invoice"), issued[1], xml});
        QCOMPARE(refused.code, 2);
        QVERIFY2(refused.err.contains(QStringLiteral("адресът на фирмата")), qPrintable(refused.err));
        QVERIFY(!QFile::exists(xml));
        QVERIFY(OpenCompany());
        DB->ExecuteSQL(QStringLiteral("UPDATE options SET name = 'Тест ЕООД', company_place = 'София', "
                                      "address = 'ул. Раковски 1', dds = 'BG121212121'"));
        DestroyDB();
        const TRun written = Run({QStringLiteral("xml"), QStringLiteral("invoice"), issued[1], xml});
        QVERIFY2(written.code == 0, qPrintable(written.err));
        QVERIFY(FileBytes(xml).contains("<cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>"));
        // The same record id requested as a receipt is refused with code 2.
        QCOMPARE(Run({QStringLiteral("xml"), QStringLiteral("receipt"), issued[1], xml}).code, 2);

        const QString clients = env->Root() + QStringLiteral("clients.xml");
        QFile file(clients);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The clients file declares windows-1251 but holds only ASCII, with CRLF line ends. It has
        // one client whose EIK is not in the company yet.
        file.write("<?xml version=\"1.0\" encoding=\"windows-1251\"?>\r\n<clients>\r\n"
                   "<client id=\"1\" name=\"Nov\" place=\"Sofia\" address=\"a\" address_mail=\"\" eik=\"175074752\" "
                   "dds=\"\" phone=\"\" mail=\"\" face=\"\" receiver=\"\" iban=\"\"/>\r\n</clients>\r\n");
        file.close();
        const TRun imported = Run({QStringLiteral("import-clients"), clients});
        QVERIFY2(imported.code == 0, qPrintable(imported.err));
        // The first import adds the client. With --replace the same file replaces it, because the
        // EIK is now stored. A plain import after that skips the client.
        QCOMPARE(imported.out.trimmed(), QStringLiteral("read 1 added 1 replaced 0 skipped 0"));
        QCOMPARE(Run({QStringLiteral("import-clients"), clients, QStringLiteral("--replace")}).out.trimmed(),
                 QStringLiteral("read 1 added 0 replaced 1 skipped 0"));
        // Without --replace the stored client stays, and the output says why the file's was left out.
        QCOMPARE(Run({QStringLiteral("import-clients"), clients}).out.trimmed().split(QLatin1Char('\n')),
                 (QStringList{QStringLiteral("read 1 added 0 replaced 0 skipped 1"),
                              QStringLiteral("Пропуснат клиент 1 (\"Nov\"): ЕИК 175074752 вече е записан при "
                                             "клиента \"Nov\", а презаписът е изключен.")}));
        // The e-invoice file written above is not a clients file, so importing it is refused with
        // code 2.
        QCOMPARE(Run({QStringLiteral("import-clients"), xml}).code, 2); // not a clients file
    }

    // Every list and report the command line names is written in the formats it offers, from
    // the company's data; a kind, format or date it does not take writes nothing.
    void exportWritesListsAndReports()
    {
        QVERIFY(OpenCompany());
        const qint64 article = TCompanyDatabase::AddArticle(QStringLiteral("Кафе на зърна"), 6.2);
        // The manual movement brings in 10 units on 01.12.2026, and the invoice below takes 3 on
        // 10.12.2026. So quantities-extended for December shows 7.00, deliveries-by-day shows the
        // movement's date and profit shows the invoice's date.
        TCompanyDatabase::AddManualMovement(article, 10, 6.2, QStringLiteral("2026-12-01 09:00:00"));
        DestroyDB();
        QJsonObject json = Invoice();
        json.insert(QStringLiteral("rows"), OneRow(QJsonObject{{QStringLiteral("article_id"), article},
                                                               {QStringLiteral("quantity"), 3}}));
        QVERIFY(!Issue(QStringLiteral("invoice"), Json(json)).isEmpty());

        const QString coffee = QStringLiteral("Кафе на зърна");
        const QString dir = env->Root();
        struct TCase
        {
            QStringList arguments; // KIND FORMAT, then options
            QString content;       // text the XML holds, or the first bytes of another format
        };
        const QList<TCase> written = {
            {{QStringLiteral("invoices"), QStringLiteral("xml")}, QStringLiteral("Клиент ООД")},
            {{QStringLiteral("invoices"), QStringLiteral("dais"), QStringLiteral("--from"), QStringLiteral("01.12.2026")}, kClientEik},
            {{QStringLiteral("invoices"), QStringLiteral("zip")}, QStringLiteral("PK")},
            {{QStringLiteral("clients"), QStringLiteral("xml")}, kClientEik},
            {{QStringLiteral("clients"), QStringLiteral("xlsx")}, QStringLiteral("PK")},
            {{QStringLiteral("articles"), QStringLiteral("xml")}, coffee},
            {{QStringLiteral("articles"), QStringLiteral("xls")}, QStringLiteral("\xD0\xCF\x11\xE0")},
            {{QStringLiteral("quantities"), QStringLiteral("xml"), QStringLiteral("--to"), QStringLiteral("31.12.2026")}, coffee},
            {{QStringLiteral("quantities-extended"), QStringLiteral("xml"), QStringLiteral("--from"), QStringLiteral("01.12.2026"),
              QStringLiteral("--to"), QStringLiteral("31.12.2026")}, QStringLiteral("7.00")},
            {{QStringLiteral("condition"), QStringLiteral("xml")}, coffee},
            {{QStringLiteral("deliveries"), QStringLiteral("xml"), QStringLiteral("--from"), QStringLiteral("01.12.2026")}, coffee},
            {{QStringLiteral("deliveries-by-day"), QStringLiteral("xml")}, QStringLiteral("01.12.2026")},
            {{QStringLiteral("profit"), QStringLiteral("xml"), QStringLiteral("--to"), QStringLiteral("31.12.2026")}, QStringLiteral("10.12.2026")},
        };
        for (const TCase &c : written) {
            // The output file is named by joining kind, format and options with underscores, so no
            // two cases write the same file.
            const QString file = dir + c.arguments.join(QLatin1Char('_'));
            const TRun run = Run(QStringList{QStringLiteral("export"), c.arguments[0], c.arguments[1], file} + c.arguments.mid(2));
            QVERIFY2(run.code == 0, qPrintable(c.arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") + run.err));
            const QByteArray bytes = FileBytes(file);
            // XML and dais output is decoded as CP1251 and searched for the expected text. Other
            // formats are checked only on their first four bytes read as Latin-1, such as "PK" for
            // the zip and xlsx outputs.
            const QString text = c.arguments[1] == QLatin1String("xml") || c.arguments[1] == QLatin1String("dais")
                                     ? FromCp1251(bytes)
                                     : QString::fromLatin1(bytes.left(4));
            QVERIFY2(text.contains(c.content), qPrintable(c.arguments.join(QLatin1Char(' ')) + QStringLiteral(": ") + text.left(400)));
        }

        const QString refused = dir + QStringLiteral("refused.xml");
        // Each refused export must exit with 2, write something to standard error and leave
        // refused.xml unwritten. The cases are an unknown kind, formats a kind does not offer, a
        // format its file name contradicts, options a kind does not take, an impossible date and a
        // period whose start is after its end.
        const QList<QStringList> bad = {
            {QStringLiteral("invoice"), QStringLiteral("xml")},
            {QStringLiteral("clients"), QStringLiteral("csv")},
            {QStringLiteral("clients"), QStringLiteral("dais")},
            {QStringLiteral("clients"), QStringLiteral("xlsx")}, // the file's name says XML
            {QStringLiteral("articles"), QStringLiteral("xml"), QStringLiteral("--from"), QStringLiteral("01.12.2026")},
            {QStringLiteral("condition"), QStringLiteral("xml"), QStringLiteral("--to"), QStringLiteral("01.12.2026")},
            {QStringLiteral("profit"), QStringLiteral("xml"), QStringLiteral("--from"), QStringLiteral("32.12.2026")},
            {QStringLiteral("profit"), QStringLiteral("xml"), QStringLiteral("--from"), QStringLiteral("02.12.2026"),
             QStringLiteral("--to"), QStringLiteral("01.12.2026")},
        };
        for (const QStringList &arguments : bad) {
            const TRun run = Run(QStringList{QStringLiteral("export"), arguments[0], arguments[1], refused} + arguments.mid(2));
            QVERIFY2(run.code == 2 && !run.err.isEmpty(), qPrintable(arguments.join(QLatin1Char(' '))));
            QVERIFY(!QFile::exists(refused));
        }
    }

    // A data archive made by backup puts the data back as it was when restored.
    void backupAndRestore()
    {
        // The archive is taken while the data holds one invoice.
        QVERIFY(!Issue(QStringLiteral("invoice"), Json(Invoice())).isEmpty());
        const QString archive = env->Root() + QStringLiteral("архив.zip");
        const TRun backup = Run({QStringLiteral("backup"), archive});
        QVERIFY2(backup.code == 0, qPrintable(backup.err));
        QCOMPARE(backup.out.trimmed(), archive);
        QVERIFY(!Issue(QStringLiteral("invoice"), With(Invoice(), QStringLiteral("date"), QStringLiteral("11.12.2026"))).isEmpty());
        // The second invoice found the client by its EIK, so the client count stays at 1.
        QCOMPARE(Fingerprint(), QStringLiteral("2 2 0 0 1 0"));
        // While another copy (the window) has the company open, the restore is refused and what
        // that copy writes afterwards is kept.
        QVERIFY(OpenCompany());
        const TRun refused = Run({QStringLiteral("restore"), archive});
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("е отворена в друго работещо копие на програмата")),
                 qPrintable(refused.err));
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO clients (name, eik) VALUES ('След отказа', '')"));
        DestroyDB();
        QCOMPARE(Fingerprint(), QStringLiteral("2 2 0 0 2 0"));
        // Once the in-process connection is closed, restore succeeds. The counts return to those
        // at backup time, and the later invoice and client are gone.
        const TRun restore = Run({QStringLiteral("restore"), archive});
        QVERIFY2(restore.code == 0, qPrintable(restore.err));
        QCOMPARE(Fingerprint(), QStringLiteral("1 1 0 0 1 0"));
        // Without a file the archive goes where the window puts its archives.
        const TRun named = Run({QStringLiteral("backup")});
        QCOMPARE(named.code, 0);
        QVERIFY2(named.out.trimmed().startsWith(DataDir + QStringLiteral("backup/") + kCompanyEik + QStringLiteral("_db_backup_")),
                 qPrintable(named.out));
        QVERIFY(QFile::exists(named.out.trimmed()));
    }

    // init makes the settings file and the main company's file once, in the currency asked for.
    void initMakesTheCompanyOnce()
    {
        if (IsServer())
            QSKIP("init makes a local company");
        // Replaces the environment that init prepared, in which a company already exists, so the
        // program's init runs on an empty home.
        env = std::make_unique<TTestEnvironment>();
        const QString database = DbDir + kMainCompanyFile;
        const QString settings = DataDir + kSettingsFileName;
        const auto init = [&](const QString &eik, const QStringList &more = {}) {
            return Run(QStringList{QStringLiteral("init"), QStringLiteral("--name"), kCompanyName, QStringLiteral("--eik"), eik}
                       + more);
        };
        // An EIK that differs from kCompanyEik only in its last digit is refused with 2, and so is
        // the currency USD. Neither refusal may create the database or the settings file.
        QCOMPARE(init(QStringLiteral("121212122")).code, 2);
        QCOMPARE(init(kCompanyEik, {QStringLiteral("--currency"), QStringLiteral("USD")}).code, 2);
        QVERIFY(!QFile::exists(database) && !QFile::exists(settings));

        QCOMPARE(init(kCompanyEik, {QStringLiteral("--currency"), QStringLiteral("BGN")}).code, 0);
        // The settings record the main company's EIK, and the options table holds the currency and
        // name asked for.
        QVERIFY(FileBytes(settings).contains("main_company_eik=" + kCompanyEik.toLatin1()));
        QVERIFY(OpenCompany());
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT currency AS v FROM options")), QStringLiteral("BGN"));
        QCOMPARE(TCompanyDatabase::Value(QStringLiteral("SELECT name AS v FROM options")), kCompanyName);
        DestroyDB();
    }

    void helpWithoutDisplay()
    {
        if (IsServer())
            QSKIP("the help is the same for every company");
        // The general help must name each command and the --company option. The help of issue must
        // start with its usage line and mention the "rows" key. Both exit with 0 and write nothing
        // to standard error.
        const TRun help = Run({QStringLiteral("--help")});
        QCOMPARE(help.code, 0);
        for (const char *command : {"init", "issue", "pdf", "list", "export", "backup", "restore", "--company"})
            QVERIFY2(help.out.contains(QLatin1String(command)), command);
        const TRun issue = Run({QStringLiteral("issue"), QStringLiteral("--help")});
        QCOMPARE(issue.code, 0);
        QVERIFY(issue.out.startsWith(QStringLiteral("Употреба: velmorantis issue TYPE FILE [--company ЕИК]")));
        QVERIFY(issue.out.contains(QStringLiteral("\"rows\"")));
        QVERIFY2(help.err.isEmpty() && issue.err.isEmpty(), qPrintable(help.err + issue.err));
    }
};

QTEST_MAIN(TestCli)
#include "tst_cli.moc"
