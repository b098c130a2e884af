// Works on a company without end, through the routines the windows and the command line use,
// until the kill-loop test kills it. Prints one line per finished operation; any error is a
// fault: it prints the reason and exits with 1.

#include "KillLoopTarget.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/Startup.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "domain/Dates.h"
#include "domain/DocumentOperations.h"
#include "domain/Numbering.h"
#include "domain/Currency.h"
#include "interchange/RestoreArchive.h"
#include "store/QuantityEntry.h"

#include <QCoreApplication>
#include <QDate>
#include <QRandomGenerator>
#include <QTime>

#include <cstdio>
#include <sys/prctl.h>
#include <csignal>

namespace {

// Questions (the stock question of a write-off) are answered "yes"; anything else said is a fault.
class TDriverMessenger : public TMessenger
{
public:
    // ShowMessage and ShowErrorReport only record the text; Run checks told after every step and
    // throws on the first non-empty list, so told never needs clearing.
    void ShowMessage(const QString &text, const QString &) override { told << text; }
    // AskConfirm answers true and records nothing, so a question never counts against the step
    // that asked it.
    bool AskConfirm(const QString &, const QString &) override { return true; }
    void ShowErrorReport(const QString &text) override { told << text; }
    QStringList told;
};

// NewDocument and AnyDocument pick from this array with Below(4), so that count must match the
// array's four entries.
const TDocType kTypes[] = {TDocType::Invoice, TDocType::Proforma, TDocType::Receipt, TDocType::Protocol};

// A document as read from its header table: enough for the callers of AnyDocument to open,
// convert, annul or delete it and to name it in the printed line.
struct TStoredDocument
{
    qint64 id = 0;
    TDocType type = TDocType::Invoice;
    bool annulled = false;
    QString number;
};

class TDriver
{
public:
    // The seed is the driver's only source of randomness, so the same seed gives the same sequence
    // of draws.
    TDriver(const TKillLoopTarget &target, quint32 seed) : target(target), random(seed) {}

    // Connects once, registers the recording messenger, then runs steps forever. It leaves only by
    // an exception, which main reports before exiting with 1, or by being killed.
    void Run()
    {
        DB = target.Connect();
        SetMessenger(&messenger);
        for (;;) {
            // A step's line is printed only after it returned with nothing told. Each line is
            // flushed at once, so a kill cannot lose buffered lines, and the last line on stdout
            // names the last operation that finished.
            const QString done = Step();
            if (!messenger.told.isEmpty())
                throw EVelError(QStringLiteral("Told"), done + QStringLiteral(": ") + messenger.told.join(u'|'));
            std::printf("%s\n", qPrintable(done));
            std::fflush(stdout);
        }
    }

private:
    // Gives a value in [0, n). Any n <= 0 yields 0 without calling bounded.
    int Below(int n) { return n <= 0 ? 0 : int(random.bounded(n)); }

    // The roll 0..99 is cut into bands: 0..29 new, 30..44 edit, 45..54 convert, 55..64 annul,
    // 65..71 delete. Movement takes the rolls from 72 up to the restore band. Restore takes the
    // top 3 rolls on a server (97..99) or the top 4 on a local file (96..99), so movements get 25
    // or 24 rolls.
    QString Step()
    {
        const int roll = Below(100);
        const int restoreShare = target.IsServer() ? 3 : 4;
        if (roll < 30)
            return NewDocument(kTypes[Below(4)]);
        if (roll < 45)
            return EditDocument();
        if (roll < 55)
            return ConvertDocument();
        if (roll < 65)
            return Annul();
        if (roll < 72)
            return Delete();
        if (roll < 100 - restoreShare)
            return Movement();
        // Restores the archive named in the target, the one the test made after seeding the
        // articles.
        RestoreDataArchive(*DB, target.archive);
        return QStringLiteral("restore");
    }

    // Reads every article in id order, with the prices that NewDocument puts on rows and Movement
    // puts on a base movement. It uses the connection's shared Query, so the query is closed
    // before anything else opens it.
    QList<TArticleObject> Articles()
    {
        QList<TArticleObject> articles;
        TQuery &q = DB->Query;
        q.Open(QStringLiteral("SELECT id, name, measure_id, price, price_base, price_retail FROM articles ORDER BY id"));
        for (; !q.Eof(); q.Next()) {
            TArticleObject article;
            article.ID = q.FieldAsInteger(QStringLiteral("id"));
            article.Name = q.FieldAsString(QStringLiteral("name"));
            article.MeasureID = q.FieldAsInteger(QStringLiteral("measure_id"));
            article.Price = q.FieldAsFloat(QStringLiteral("price"));
            article.PriceBase = q.FieldAsFloat(QStringLiteral("price_base"));
            article.PriceRetail = q.FieldAsFloat(QStringLiteral("price_retail"));
            articles << article;
        }
        q.Close();
        return articles;
    }

    // Draws the type first, then a document of that type. If that type has none (or no live ones
    // when liveOnly is set), it returns nullopt even when other types have documents, and the
    // caller prints a "none" line as a finished step.
    std::optional<TStoredDocument> AnyDocument(bool liveOnly)
    {
        const TDocType type = kTypes[Below(4)];
        QList<TStoredDocument> found;
        TQuery &q = DB->Query;
        q.Open(QStringLiteral("SELECT id, anul, doc_number FROM %1 ORDER BY id").arg(HeaderTable(type)));
        for (; !q.Eof(); q.Next()) {
            TStoredDocument document;
            document.id = q.FieldAsInteger(QStringLiteral("id"));
            document.type = type;
            document.annulled = q.FieldAsInteger(QStringLiteral("anul")) != 0;
            document.number = PadDocNumber(q.FieldAsString(QStringLiteral("doc_number")));
            if (!liveOnly || !document.annulled)
                found << document;
        }
        q.Close();
        if (found.isEmpty())
            return std::nullopt;
        return found[Below(int(found.size()))];
    }

    // Totals are recomputed before every save. A refused save is a fault, with the failure's
    // message when there is one, else whatever the messenger recorded.
    void Save(TDocumentStore &store, TDocumentModel &m)
    {
        m.RecalculateTotals();
        const TSaveResult result = store.SaveDocument(m, false);
        if (!result.Saved)
            throw EVelError(QStringLiteral("Save"), result.Failure ? result.Failure->Message : messenger.told.join(u'|'));
    }

    // Builds a new document of the given type with fixed place, creator and client, and 1 to 4
    // rows. When articles exist, each row takes one with probability 4 in 5; otherwise it is a
    // free-text service priced 5..44. Every row then gets quantity 1..5.
    QString NewDocument(TDocType type)
    {
        TDocumentStore store(*DB);
        TDocumentModel m;
        store.OpenDocument(m, type, 0);
        m.Place = QStringLiteral("София");
        m.Creator = QStringLiteral("Иван Петров");
        m.Client.Name = QStringLiteral("Клиент ООД");
        m.Client.Place = QStringLiteral("Пловдив");
        m.Client.Address = QStringLiteral("ул. Главна 1");
        m.Client.EIK = QStringLiteral("831641791");
        m.Client.Face = QStringLiteral("Мария Иванова");
        m.Receiver = m.Client.Face;
        m.VatRate = QStringLiteral("20");
        m.ApplyZeroVatRule();
        QList<TArticleObject> articles = Articles();
        m.Rows.clear();
        const int rows = 1 + Below(4);
        for (int i = 0; i < rows; ++i) {
            TDocumentRow row = TDocumentStore::NewRow();
            if (!articles.isEmpty() && Below(5) > 0) {
                // takeAt removes the drawn article from the local list, so one document never
                // holds the same article twice. When the list runs out, the remaining rows become
                // services.
                row.Article = ArticleInCurrency(articles.takeAt(Below(int(articles.size()))), m.Currency);
                // This quantity is provisional: every row, article or service, gets its final
                // quantity after the branch.
                row.Article.Quantity = 1;
                row.ShowArticle(false);
            } else {
                row.NameText = QStringLiteral("Услуга %1").arg(i + 1);
                row.ApplyText(TRowField::Price, QString::number(5 + Below(40)));
            }
            row.ApplyText(TRowField::Quantity, QString::number(1 + Below(5)));
            m.Rows << row;
        }
        Save(store, m);
        return QStringLiteral("new %1 %2").arg(HeaderTable(type), m.Number);
    }

    QString EditDocument()
    {
        // Only live documents are edited. One random row gets a new quantity of 1..9 and the
        // document is saved again. A document that does not open, or opens with no rows, is a
        // fault.
        const auto document = AnyDocument(true);
        if (!document)
            return QStringLiteral("edit: none");
        TDocumentStore store(*DB);
        TDocumentModel m;
        if (!store.OpenDocument(m, document->type, document->id) || m.Rows.isEmpty())
            throw EVelError(QStringLiteral("Edit"), QStringLiteral("document %1 did not open").arg(document->id));
        TDocumentRow &row = m.Rows[Below(int(m.Rows.size()))];
        row.ApplyText(TRowField::Quantity, QString::number(1 + Below(9)));
        Save(store, m);
        return QStringLiteral("edit %1 %2").arg(HeaderTable(document->type), m.Number);
    }

    QString ConvertDocument()
    {
        const auto document = AnyDocument(true);
        if (!document)
            return QStringLiteral("convert: none");
        // The mode is drawn from 0..4 and passed to CreateDocumentFrom, which chooses the new
        // document's type from it.
        int mode = Below(5);
        // Goods moved by the source are not moved again by the new document: such a pair would
        // leave a document whose rows rightly have no movements, which the check cannot tell.
        if (mode != kCloneDocument && DocumentMovesStock(document->type) && DocumentMovesStock(TargetType(document->type, mode)))
            mode = kCloneDocument;
        TNewDocument created;
        const TOutcome outcome = CreateDocumentFrom(*DB, document->type, document->id, mode, &created);
        if (!outcome.Ok)
            throw EVelError(QStringLiteral("Convert"), outcome.Message);
        return QStringLiteral("convert %1 -> %2 %3").arg(HeaderTable(document->type), HeaderTable(created.Type), created.Number);
    }

    QString Annul()
    {
        // Annulled documents are included, so this toggle also brings documents back. The printed
        // state is lite.Annulled as ToggleAnnul left it.
        const auto document = AnyDocument(false);
        if (!document)
            return QStringLiteral("annul: none");
        TDocumentLiteObject lite;
        lite.ID = document->id;
        lite.DocType = document->type;
        lite.Annulled = document->annulled;
        lite.Number = document->number;
        ToggleAnnul(*DB, lite);
        return QStringLiteral("annul %1 %2 -> %3").arg(HeaderTable(document->type), document->number).arg(lite.Annulled);
    }

    QString Delete()
    {
        // Any document is eligible, annulled or not.
        const auto document = AnyDocument(false);
        if (!document)
            return QStringLiteral("delete: none");
        DeleteDocument(*DB, document->id, document->type, TDocKind::Invoice);
        return QStringLiteral("delete %1 %2").arg(HeaderTable(document->type), document->number);
    }

    // Uses a random article with an even chance of delivery or write-off: quantity 1..20, price
    // 2..31, no discount, dated now, and Finished in 5 of 6 cases. The input goes through
    // TQuantityEntry::Check first, and any message from the check is a fault rather than a skip.
    QString Movement()
    {
        const QList<TArticleObject> articles = Articles();
        if (articles.isEmpty())
            return QStringLiteral("movement: none");
        const TArticleObject &article = articles[Below(int(articles.size()))];
        TQuantityInput input;
        input.Entry = Below(2) == 0;
        const QDateTime now = QDateTime::currentDateTime();
        input.Date = FormatDate(now.date());
        input.Time = now.time().toString(QStringLiteral("hh:mm"));
        input.Quantity = QString::number(1 + Below(20));
        input.Price = QString::number(2 + Below(30));
        input.Discount = QStringLiteral("0");
        input.Finished = Below(6) > 0;
        const TQuantityCheck check = TQuantityEntry::Check(input, true, 0);
        if (!check.Message.isEmpty())
            throw EVelError(QStringLiteral("Movement"), check.Message);
        TQuantityObject base;
        base.ArticleID = article.ID;
        // Direction is 1 for a delivery and 0 for a write-off.
        base.Direction = input.Entry ? 1 : 0;
        base.Price = article.Price;
        base.PriceBase = article.PriceBase;
        TQuantityObject movement = TQuantityEntry::Movement(base, input);
        TQuantityEntry::Save(*DB, movement, input, article.Name);
        return QStringLiteral("%1 %2").arg(input.Entry ? QStringLiteral("delivery") : QStringLiteral("write-off")).arg(article.ID);
    }

    // The target is held by value, and the driver reconnects with it each time it starts.
    TKillLoopTarget target;
    QRandomGenerator random;
    // The messenger is registered by address in Run, so it must live as long as the driver.
    TDriverMessenger messenger;
};

} // namespace

int main(int argc, char *argv[])
{
    // A driver whose test died must not go on writing.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    QCoreApplication app(argc, argv);
    // The seed is the first argument read as unsigned, or 1 when there is none; text that is not a
    // number gives 0.
    const quint32 seed = argc > 1 ? QString::fromLocal8Bit(argv[1]).toUInt() : 1;
    try {
        InitPathsAndLog(QCoreApplication::applicationDirPath());
        TDriver(TKillLoopTarget::Import(QProcessEnvironment::systemEnvironment()), seed).Run();
    } catch (const EVelError &e) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(e.ClassName()), qPrintable(e.Message()));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    // Run returns only by throwing, so reaching here means a fault was printed, and exit code 1
    // tells the test the driver stopped by itself.
    return 1;
}
