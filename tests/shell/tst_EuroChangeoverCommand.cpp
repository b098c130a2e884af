/*
 * Checks the main window's euro changeover command against real fixture companies. Its text and
 * enabled state follow the company's currency, and answers scripted in the messenger decide
 * whether the changeover runs. Once it runs, the options currency, AmountCurrency and the article
 * prices are in euro, and the command is turned off. The last test shows that an articles page
 * already open in the main window is loaded again in place.
 */
#include "CompanyEnvironment.h"

#include "catalogs/Articles.h"
#include "db/CompanyProfile.h"
#include "domain/Currency.h"
#include "domain/Formats.h"
#include "shell/Main.h"

#include <QAction>
#include <QtTest>

// "Преминаване към евро" in the main window: offered to a leva company only, asks before it
// changes anything and says what it did.
class TestEuroChangeoverCommand : public QObject
{
    Q_OBJECT

    static QAction *Command(const TfrmMain &main) { return main.Action(QStringLiteral("miEuroChangeover")); }

    static QString Currency()
    {
        return TCompanyDatabase::Value(QStringLiteral("SELECT currency AS v FROM options"));
    }

private slots:
    // Each row opens a company in that currency; only BGN enables the command.
    void offeredToALevaCompanyOnly_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("leva company") << "BGN" << true;
        QTest::newRow("euro company") << "EUR" << false;
    }

    void offeredToALevaCompanyOnly()
    {
        QFETCH(QString, currency);
        QFETCH(bool, enabled);
        TCompanyEnvironment company;
        // The currency is set before Open so that the opened company carries it.
        company.currency = currency;
        QVERIFY2(company.Open(QStringLiteral("sqlite")), qPrintable(company.error));
        TfrmMain main;
        QCOMPARE(Command(main)->text(), QStringLiteral("Преминаване към евро"));
        QCOMPARE(Command(main)->isEnabled(), enabled);
    }

    void asksThenChangesOverAndIsNoLongerOffered()
    {
        TCompanyEnvironment company;
        QVERIFY2(company.Open(QStringLiteral("sqlite")), qPrintable(company.error));
        const qint64 article = company.AddArticle(QStringLiteral("Лампа"), 19.5583);
        TfrmMain main;
        QVERIFY(Command(main)->isEnabled());

        // "Не" and a dismissed box change nothing.
        company.messenger.choices = {TAnswer::No, TAnswer::Cancel};
        // Each trigger asks one question and takes the next choice in order: No first, then
        // Cancel.
        Command(main)->trigger();
        Command(main)->trigger();
        QCOMPARE(company.messenger.questions.size(), 2);
        // The question must mention a backup copy, checked only by that substring.
        QVERIFY2(company.messenger.questions.first().contains(QStringLiteral("резервно копие")),
                 qPrintable(company.messenger.questions.first()));
        QVERIFY(company.messenger.messages.isEmpty());
        QCOMPARE(Currency(), QStringLiteral("BGN"));
        QVERIFY(Command(main)->isEnabled());

        company.messenger.choices = {TAnswer::Yes};
        Command(main)->trigger();
        QCOMPARE(company.messenger.messages.size(), 1);
        QVERIFY2(company.messenger.messages.first().startsWith(QStringLiteral("Фирмата премина към евро.")),
                 qPrintable(company.messenger.messages.first()));
        QVERIFY(company.messenger.errorReports.isEmpty());
        QCOMPARE(Currency(), QStringLiteral("EUR"));
        QCOMPARE(AmountCurrency(), TCurrency::EUR);
        // 19.5583 comes back as exactly 10.0, the old price divided by 1.95583.
        QCOMPARE(company.Float(QStringLiteral("SELECT price_base AS v FROM articles WHERE id = %1").arg(article)), 10.0);
        // Once the company is in euro the command is off, as the data rows above require.
        QVERIFY(!Command(main)->isEnabled());
    }

    // The list open in the main window shows the prices in euro at once.
    void theOpenPageLoadsAgain()
    {
        TCompanyEnvironment company;
        QVERIFY2(company.Open(QStringLiteral("sqlite")), qPrintable(company.error));
        const qint64 article = company.AddArticle(QStringLiteral("Лампа"), 19.5583);
        // Both price columns hold 19.5583, so cell 4 reads 19.56 before the changeover and 10.00
        // after it.
        TCompanyDatabase::Exec(QStringLiteral("UPDATE articles SET price = 19.5583 WHERE id = %1").arg(article));
        // A point as decimal separator keeps the expected texts independent of the locale.
        SetDecimalSeparator(QLatin1Char('.'));
        TfrmMain main;
        main.show();
        QVERIFY(TfrmArticles::ShowArticlesList(main, 0));
        auto *page = qobject_cast<TfrmArticles *>(main.CurrentPage());
        QVERIFY(page);
        // The row count is polled because the page's rows may arrive after it is shown.
        QTRY_COMPARE(page->Model()->rowCount(), 1);
        QCOMPARE(page->Model()->Row(0).cells.value(4), QStringLiteral("19.56"));
        company.messenger.choices = {TAnswer::Yes};
        Command(main)->trigger();
        // The same page object stays current and shows the new price without being opened again.
        QCOMPARE(main.CurrentPage(), page);
        QCOMPARE(page->Model()->Row(0).cells.value(4), QStringLiteral("10.00"));
    }
};

QTEST_MAIN(TestEuroChangeoverCommand)
#include "tst_EuroChangeoverCommand.moc"
