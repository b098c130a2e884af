/*
 * Tests the store page, its tree model, its search and the quantity dialog, mostly against a
 * freshly opened company database. The static helpers write groups and goods directly through SQL
 * on the database's auxiliary query, wait for the page's background loader to signal that it has
 * finished, and look up an article node by name. Each database test opens its own company through
 * OPEN_COMPANY_DATABASE and uses that environment's messenger to script yes/no answers and to read
 * back messages and questions. The search test builds a small tree in memory with no database at
 * all.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "db/Transaction.h"
#include "domain/Formats.h"
#include "store/Quantity.h"
#include "store/Store.h"
#include "store/StoreMovementsModel.h"
#include "store/StoreSearch.h"
#include "store/StoreTreeModel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using TDb = TCompanyDatabase;

// The store page on a real company: the goods loaded in the background, the search, the rules
// for the movements of documents, and the quantity entry's window.
class TestStoreWindow : public QObject
{
    Q_OBJECT

    // `groups` groups with `perGroup` goods each, one service per group and goods of a group
    // that does not exist; in one transaction.
    static void Generate(int groups, int perGroup)
    {
        // All groups and goods are committed together at the end; the loader tests insert
        // thousands of rows this way.
        TTransaction transaction(*DB);
        TQuery &q = DB->AuxQuery;
        for (int g = 1; g <= groups; ++g) {
            // The SQL is set again on every pass because Article reuses the same auxiliary query
            // and replaces its statement.
            q.SetSQL(QStringLiteral("INSERT INTO groups (group_name) VALUES (:name)"));
            // The number is padded to three digits, so g = 1 gives "Група 001"; the tree later
            // shows it as " Група 001 ".
            q.SetParam(QStringLiteral("name"), QStringLiteral("Група %1").arg(g, 3, 10, QLatin1Char('0')));
            q.Execute();
            // Read before the Article calls, which run new inserts on the same query and change
            // its last insert id.
            const qint64 group = q.LastInsertId();
            // The bound is inclusive, so each group gets perGroup + 1 rows and the last one is a
            // service. With perGroup = 300, "Стока 12-00300" is the service, and the loader test
            // still expects only 300 rows under that group.
            for (int a = 0; a <= perGroup; ++a)
                Article(group, QStringLiteral("Стока %1-%2").arg(g).arg(a, 5, 10, QLatin1Char('0')), a == perGroup);
        }
        // Group 999999 has no row in groups; the loader test expects ArticleCount to be exactly
        // groups × perGroup, so these three goods must not be counted.
        for (int a = 0; a < 3; ++a)
            Article(999999, QStringLiteral("Без група %1").arg(a), false);
        transaction.Commit();
    }

    // Inserts one article with base price 2 and sale price 3, which longNamesAreCut reads back as
    // "2.00 лв. » 3.00 лв.".
    static void Article(qint64 group, const QString &name, bool service)
    {
        TQuery &q = DB->AuxQuery;
        q.SetSQL(QStringLiteral("INSERT INTO articles (code, name, measure_id, group_id, service, price_base, "
                                "current_quantity, price, price_agg) VALUES (:code, :name, 70, :group_id, :service, "
                                "2, 0, 3, 0)"));
        // The code is the last five characters, so "Стока 1-00001" gets code "00001" and a search
        // for "00001" matches both its name and its code.
        q.SetParam(QStringLiteral("code"), name.right(5));
        q.SetParam(QStringLiteral("name"), name);
        q.SetParam(QStringLiteral("group_id"), group);
        q.SetParam(QStringLiteral("service"), service ? 1 : 0);
        q.Execute();
    }

    // Returns false only when a running load does not report loadFinished within 60 seconds.
    static bool WaitLoaded(TfrmStore &page)
    {
        if (!page.IsLoading())
            return true;
        // The spy is created only when a load is still running, because a page that has already
        // finished will never emit the signal again.
        QSignalSpy finished(&page, &TfrmStore::loadFinished);
        return finished.wait(60000);
    }

    static QModelIndex FindArticle(const TStoreTreeModel &model, const QString &name)
    {
        // Walks every node in order; group nodes give no article and are skipped. If nothing
        // matches, the result is an invalid index.
        for (int node = 0; node < model.NodeCount(); ++node) {
            const TArticleObject *article = model.Article(model.NodeAt(node));
            if (article && article->Name == name)
                return model.NodeAt(node);
        }
        return {};
    }

    // A tree of groups "A" (Ябълка, Круша), "B" (Слива) and "C" (Ябълков сок) without a database.
    static void SmallTree(TStoreTreeModel &model)
    {
        // The group ids 0, 1 and 2 are also the group ids the articles below refer to.
        QList<TGroupObject> groups;
        for (int id = 0; id < 3; ++id) {
            TGroupObject group;
            group.ID = id;
            group.Name = QString(QChar(u'A' + id));
            groups.append(group);
        }
        model.SetGroups(groups);
        QList<TArticleObject> articles;
        // Article ids start at 1 and follow the list order, so "Ябълка" is 1 and "Ябълков сок" is
        // 4.
        int id = 1;
        for (const auto &[group, name, code] : QList<std::tuple<int, QString, QString>>{
                 {0, "Ябълка", "Y1"}, {0, "Круша", "K1"}, {1, "Слива", "S1"}, {2, "Ябълков сок", "J7"}}) {
            TArticleObject article;
            article.ID = id++;
            article.Group.ID = group;
            article.Name = name;
            article.Code = code;
            articles.append(article);
        }
        model.AddArticles(articles);
    }

private slots:
    // With a dot as separator, prices are expected as "10.00" and "2.00".
    void initTestCase() { SetDecimalSeparator(QLatin1Char('.')); }
    // Qt runs every test function once for each row added here.
    void initTestCase_data() { AddBackendRows(); }

    // With 12 groups, row 0 is the general group and rows 1 to 12 are the generated ones; that
    // gives 13 top-level rows and 12 × 300 = 3600 goods once loading is done.
    void loaderFillsTheTree()
    {
        OPEN_COMPANY_DATABASE(d);
        Generate(12, 300);
        TfrmStore page(*DB);
        // The groups are there at once, before the goods come.
        QCOMPARE(page.Tree()->rowCount(), 13);
        QVERIFY(WaitLoaded(page));
        const TStoreTreeModel &tree = *page.Tree();
        QCOMPARE(tree.ArticleCount(), 12 * 300);
        QCOMPARE(tree.data(tree.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral(" Обща (служебна) група "));
        QCOMPARE(tree.data(tree.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral(" Група 001 "));
        const QModelIndex last = tree.index(12, 0);
        QCOMPARE(tree.Group(last)->Count, 300);
        QCOMPARE(tree.rowCount(last), 300);
        QCOMPARE(tree.Article(tree.index(0, 0, last))->Name, QStringLiteral("Стока 12-00000"));
        QCOMPARE(tree.Article(tree.index(299, 0, last))->Name, QStringLiteral("Стока 12-00299"));
        // The loading indicator must be hidden once the goods are in.
        QVERIFY(!Control<QWidget>(&page, "pbLoading")->isVisibleTo(&page));
    }

    // The first page is destroyed while it is still loading; its destructor must wait for the
    // loader rather than leave it running.
    void cancelledLoaderAddsNothing()
    {
        OPEN_COMPANY_DATABASE(d);
        Generate(4, 2500);
        {
            // Closed while the goods are still coming: the page waits for the loader and goes.
            TfrmStore page(*DB);
            QVERIFY(page.IsLoading());
        }
        TfrmStore page(*DB);
        // Reloaded while batches of the first loader are still queued for the page (no events
        // were processed meanwhile): they must not land in the new tree.
        QThread::msleep(1000);
        page.ReloadTree();
        QVERIFY(WaitLoaded(page));
        // Flushes any batches still queued from the earlier loader. The counts below stay at 4 ×
        // 2500 = 10000 and 2500 for the last group only if those batches are dropped rather than
        // added a second time.
        QCoreApplication::processEvents();
        QCOMPARE(page.Tree()->ArticleCount(), 4 * 2500);
        QCOMPARE(page.Tree()->Group(page.Tree()->index(4, 0))->Count, 2500);
    }

    void searchWrapsAndEnds()
    {
        TStoreTreeModel model;
        SmallTree(model);
        TStoreSearch search(model);
        // Turns the search's node number into the article name, and a result of -1 into an empty
        // string.
        const auto name = [&](int node) { return node < 0 ? QString() : model.Article(model.NodeAt(node))->Name; };

        // Matching ignores case: "ябъл" finds "Ябълка" first, then "Ябълков сок" in group C.
        QCOMPARE(name(search.First(QStringLiteral("ябъл"))), QStringLiteral("Ябълка"));
        QVERIFY(search.HasNext(QStringLiteral("ябъл")));
        QCOMPARE(name(search.Forward(QStringLiteral("ябъл"))), QStringLiteral("Ябълков сок"));
        // HasNext does not wrap around, so it is false at the last match even though Forward goes
        // back to the first one.
        QVERIFY(!search.HasNext(QStringLiteral("ябъл")));
        QCOMPARE(name(search.Forward(QStringLiteral("ябъл"))), QStringLiteral("Ябълка")); // wrapped
        QCOMPARE(name(search.Backward(QStringLiteral("ябъл"))), QStringLiteral("Ябълков сок")); // wrapped back
        QCOMPARE(name(search.Backward(QStringLiteral("ябъл"))), QStringLiteral("Ябълка"));
        // By code, and a single match found again and again.
        QCOMPARE(name(search.First(QStringLiteral("s1"))), QStringLiteral("Слива"));
        QCOMPARE(name(search.Forward(QStringLiteral("s1"))), QStringLiteral("Слива"));
        QCOMPARE(name(search.Backward(QStringLiteral("s1"))), QStringLiteral("Слива"));
        // Nothing matches: every walk ends, without a node, the last find kept.
        const int last = search.Last();
        QCOMPARE(search.Forward(QStringLiteral("череша")), -1);
        QCOMPARE(search.Backward(QStringLiteral("череша")), -1);
        QCOMPARE(search.Last(), last);
        QCOMPARE(search.First(QStringLiteral("череша")), -1);
        QCOMPARE(search.First(QString()), -1);
        // Group names never match.
        QCOMPARE(search.First(QStringLiteral("B")), -1);
    }

    // Generate(2, 3) gives "Стока 1-00000" to "Стока 1-00002" in each group, plus a service
    // numbered 00003; "00001" matches one good in each group.
    void searchOfThePage()
    {
        OPEN_COMPANY_DATABASE(d);
        Generate(2, 3);
        TfrmStore page(*DB);
        QVERIFY(WaitLoaded(page));
        auto *filter = Control<QLineEdit>(&page, "edtFilter");
        auto *button = Control<QPushButton>(&page, "btnSearch");
        filter->setText(QStringLiteral("00001"));
        page.SearchTyped();
        QCOMPARE(page.Tree()->Article(page.SelectedNode())->Name, QStringLiteral("Стока 1-00001"));
        // The search button is enabled only while another match lies ahead, so it turns off at the
        // second and final match.
        QVERIFY(button->isEnabled());
        page.SearchForward();
        QCOMPARE(page.Tree()->Article(page.SelectedNode())->Name, QStringLiteral("Стока 2-00001"));
        QVERIFY(!button->isEnabled());
        QCOMPARE(Control<QLabel>(&page, "lblArticle")->text(), QStringLiteral("Стока 2-00001"));
        // A text with no match leaves both the selection and the disabled button as they were.
        filter->setText(QStringLiteral("няма такава"));
        page.SearchForward();
        QCOMPARE(page.Tree()->Article(page.SelectedNode())->Name, QStringLiteral("Стока 2-00001"));
        QVERIFY(!button->isEnabled());
    }

    void longNamesAreCut()
    {
        OPEN_COMPANY_DATABASE(d);
        // The name is padded with 'х' to exactly 60 characters.
        const QString name = QString(QStringLiteral("Дълго име на стока с шестдесет знака ")).leftJustified(60, u'х');
        // Group id 0 places the article under the general group at row 0, so it is that row's
        // first child.
        Article(0, name, false);
        TfrmStore page(*DB);
        QVERIFY(WaitLoaded(page));
        const QModelIndex index = page.Tree()->index(0, 0, page.Tree()->index(0, 0));
        // The tree cuts names to 38 characters plus "..."; the article label cuts them at 54 and
        // keeps the full name in its tooltip.
        QCOMPARE(page.Tree()->data(index, Qt::DisplayRole).toString(), name.left(38) + QStringLiteral("..."));
        page.SelectNode(index);
        QCOMPARE(Control<QLabel>(&page, "lblArticle")->text(), name.left(54) + QStringLiteral("..."));
        QCOMPARE(Control<QLabel>(&page, "lblArticle")->toolTip(), name);
        QCOMPARE(Control<QLabel>(&page, "lblPrices")->text(), QStringLiteral("2.00 лв. » 3.00 лв."));
    }

    void stockOfTheSelectedArticle()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"));
        // Reading the dates, rows are listed newest first, so row 0 is the 2026-03-04 movement and
        // row 3 is the delivery of 10.
        d.AddManualMovement(article, 10, 2, QStringLiteral("2026-03-01 09:00:00"));
        d.AddManualMovement(article, 5, 2, QStringLiteral("2026-03-02 09:00:00"));
        d.AddManualMovement(article, -3, 4, QStringLiteral("2026-03-03 09:00:00"));
        d.AddManualMovement(article, -2, 4, QStringLiteral("2026-03-04 09:00:00"), 2);
        TfrmStore page(*DB);
        QVERIFY(WaitLoaded(page));
        page.SelectNode(FindArticle(*page.Tree(), QStringLiteral("Лампа")));
        QCOMPARE(page.Movements()->rowCount(), 4);
        // The expected 12 is 10 + 5 − 3, so the fourth movement, added with the extra argument, is
        // not counted in the stock. After row 3 is deleted, the stock becomes 5 − 3 = 2.
        QCOMPARE(page.Stock(), 12.0);
        auto *stock = Control<QLabel>(&page, "lblStock");
        QCOMPARE(stock->text(), QStringLiteral("12 бр."));
        // A positive stock is shown in green.
        QCOMPARE(stock->palette().color(QPalette::WindowText), QColor(10, 100, 0));
        const QModelIndex first = page.Movements()->index(0, 0);
        QCOMPARE(page.Movements()->data(first, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        QVERIFY(page.Movements()->data(first, Qt::FontRole).value<QFont>().bold());

        // Deleting the delivery of 10, after yes.
        d.messenger.answers = {true};
        // The scripted yes answers the confirmation question; the stored current_quantity is then
        // checked against the same stock of 2.
        page.DeleteMovement(3);
        QCOMPARE(page.Stock(), 2.0);
        QCOMPARE(d.Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article)), 2.0);
        // With only outgoing movements left, the stock falls below zero and the label must turn
        // red after the reload.
        d.Exec(QStringLiteral("DELETE FROM store WHERE quantity > 0"));
        page.ReloadMovements();
        QCOMPARE(stock->palette().color(QPalette::WindowText), QColor(200, 0, 0));
    }

    void documentMovementsFollowTheirDocument()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"));
        d.AddManualMovement(article, 10, 2, QStringLiteral("2026-03-01 09:00:00"));
        // A receipt row is created here; receipt + 50 refers to a document that does not exist.
        const qint64 receipt = d.Insert(QStringLiteral("INSERT INTO receipts (doc_number) VALUES ('7')"));
        for (const auto &[doc, day] : QList<QPair<qint64, QString>>{{receipt, "2026-03-02 09:00:00"},
                                                                   {receipt + 50, "2026-03-03 09:00:00"}})
            d.Exec(QStringLiteral("INSERT INTO store (article_id, operation, quantity, added, doc_id, doc_type, "
                                  "doc_number, price_base, price, gain, discount, unpaid) VALUES "
                                  "(%1, 0, -4, '%2', %3, 2, 7, 0, 5, 0, 0, 0)")
                       .arg(article)
                       .arg(day)
                       .arg(doc));
        // The stored quantity is 10 − 4 − 4 = 2. In the newest-first order, row 0 is the missing
        // receipt, row 1 the real one and row 2 the manual delivery.
        d.Exec(QStringLiteral("UPDATE articles SET current_quantity = 2 WHERE id = %1").arg(article));
        TfrmStore page(*DB);
        QVERIFY(WaitLoaded(page));
        page.SelectNode(FindArticle(*page.Tree(), QStringLiteral("Лампа")));
        QCOMPARE(page.Stock(), 2.0);

        // Deleting either is refused.
        page.DeleteMovement(1);
        // A movement that belongs to a document is refused with a message before any question is
        // asked, and nothing is deleted.
        QCOMPARE(d.messenger.messages.last(), kDocumentMovementDelete);
        QCOMPARE(d.messenger.questions.size(), 0);
        QCOMPARE(d.Count(QStringLiteral("store")), 3);

        QSignalSpy opened(&page, &TfrmStore::openDocument);
        // Editing a document's movement emits openDocument with the document type and id instead
        // of editing the row.
        page.EditMovement(1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].value<TDocType>(), TDocType::Receipt);
        QCOMPARE(opened[0][1].toLongLong(), receipt);

        // The newest one's receipt is gone: told, removed, quantity recomputed.
        page.EditMovement(0);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(d.messenger.messages.last(), kVanishedDocument);
        QCOMPARE(page.Movements()->rowCount(), 2);
        QCOMPARE(page.Stock(), 6.0);
        QCOMPARE(d.Count(QStringLiteral("store")), 2);
        QCOMPARE(d.Float(QStringLiteral("SELECT current_quantity AS v FROM articles WHERE id = %1").arg(article)), 6.0);
    }

    void groupWithGoodsIsNotDeleted()
    {
        OPEN_COMPANY_DATABASE(d);
        // The next insert is expected to get id full + 1, which the service below relies on.
        const qint64 full = d.Insert(QStringLiteral("INSERT INTO groups (group_name) VALUES ('Пълна')"));
        d.Insert(QStringLiteral("INSERT INTO groups (group_name) VALUES ('Услуги')"));
        Article(full, QStringLiteral("Лампа"), false);
        Article(full + 1, QStringLiteral("Монтаж"), true);
        TfrmStore page(*DB);
        QVERIFY(WaitLoaded(page));
        // Row 0 is the general group, so row 1 is "Пълна", which holds a good.
        page.SelectNode(page.Tree()->index(1, 0));
        page.DeleteGroup();
        QCOMPARE(d.messenger.messages.last(), QStringLiteral("В тази група има добавени стоки и не може да бъде изтрита!"));
        // The group of services has no goods and goes after yes.
        page.SelectNode(page.Tree()->index(2, 0));
        d.messenger.answers = {true};
        // The remaining group holds only a service and can be deleted. Afterwards the groups table
        // has one row left, while the tree shows two, the general group plus "Пълна".
        page.DeleteGroup();
        QCOMPARE(d.Count(QStringLiteral("groups")), 1);
        QCOMPARE(page.Tree()->rowCount(), 2);
    }

    void quantityWindow()
    {
        OPEN_COMPANY_DATABASE(d);
        const qint64 article = d.AddArticle(QStringLiteral("Лампа"), 6);
        TfrmQuantity dialog(*DB);
        dialog.Movement.ArticleID = article;
        // Direction 0 opens the dialog for writing quantity out: it shows the sale price, hides
        // the supplier and shows the paid box. Prepare's argument is taken as the stock, 5.
        dialog.Movement.Direction = 0;
        dialog.Movement.Price = 10;
        dialog.Movement.PriceBase = 6;
        dialog.ArticleText = QStringLiteral("Лампа");
        dialog.Prepare(5);
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Изписване на количество"));
        QCOMPARE(Control<QLabel>(&dialog, "lblPrice")->text(), QStringLiteral("Ед. цена:"));
        QCOMPARE(Control<QLineEdit>(&dialog, "edtPrice")->text(), QStringLiteral("10.00"));
        QVERIFY(!Control<QWidget>(&dialog, "cbSuppliers")->isVisibleTo(&dialog));
        QVERIFY(Control<QWidget>(&dialog, "cbPaid")->isVisibleTo(&dialog));

        auto *quantity = Control<QLineEdit>(&dialog, "edtQuantity");
        quantity->setText(QStringLiteral("abc"));
        QVERIFY(!dialog.SaveMovement());
        QCOMPARE(d.messenger.messages.last(), QStringLiteral("Моля въведете валидно количество!"));

        // Above the stock of 5: "no" keeps the dialog, "yes" writes.
        quantity->setText(QStringLiteral("8"));
        d.messenger.answers = {false, true};
        // The first scripted answer is no, so the first save returns false and writes nothing; the
        // second answer is yes.
        QVERIFY(!dialog.SaveMovement());
        QCOMPARE(d.messenger.questions.last(), kStockQuestion);
        QCOMPARE(d.Count(QStringLiteral("store")), 0);
        QVERIFY(dialog.SaveMovement());
        QCOMPARE(d.Count(QStringLiteral("store")), 1);
        // The gain is quantity × (price − base price) = 8 × (10 − 6) = 32.
        QCOMPARE(d.Float(QStringLiteral("SELECT gain AS v FROM store")), 32.0);
        // Each save above the stock asks its own question, so two are recorded.
        QCOMPARE(d.messenger.questions.size(), 2);

        // A new delivery shows the delivery price and the supplier.
        TfrmQuantity delivery(*DB);
        delivery.Movement.ArticleID = article;
        delivery.Movement.Price = 10;
        delivery.Movement.PriceBase = 6;
        // With Direction left at its default and a stock of 0, the dialog becomes a delivery: it
        // shows the base price 6.00 and the supplier box, and hides the total.
        delivery.Prepare(0);
        QCOMPARE(delivery.windowTitle(), QStringLiteral("Вписване на количество"));
        QCOMPARE(Control<QLineEdit>(&delivery, "edtPrice")->text(), QStringLiteral("6.00"));
        QVERIFY(Control<QWidget>(&delivery, "cbSuppliers")->isVisibleTo(&delivery));
        QVERIFY(!Control<QWidget>(&delivery, "edtTotal")->isVisibleTo(&delivery));
    }
};

// The Q_OBJECT class is declared in this .cpp file, so its moc output has to be included below.
QTEST_MAIN(TestStoreWindow)
#include "tst_StoreWindow.moc"
