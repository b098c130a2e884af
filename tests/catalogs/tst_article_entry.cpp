/*
 * Checks the article editor's typing rules without a database. Each data function lists typed text
 * with the result it must give, and the matching test function feeds that text to NormaliseEntry,
 * GainText or ConvertPriceText. TBarcodeEntry keeps its accepted codes between calls to Enter, so
 * its tests run their scans in order on one object.
 */
#include "app/SystemSettings.h"
#include "catalogs/ArticleEntry.h"

#include <QtTest>

// The typing rules of the article editor: number fields, the profit, the currency conversions
// and the barcodes of a scanner.
class TestArticleEntry : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // init runs before each test function. Resetting the separator to a point and the settings
        // to their defaults keeps the expected texts, all written with a point, free of whatever
        // an earlier test changed.
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
    }

    void normaliseEntry_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("money");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("message");

        QTest::newRow("price as typed") << "12.5" << true << "12.5" << false;
        QTest::newRow("comma becomes the separator") << "12,5" << true << "12.5" << false;
        // The surplus digit is cut, not rounded: 12.345 gives 12.34, not 12.35, and the cut is
        // reported.
        QTest::newRow("third decimal cut") << "12.345" << true << "12.34" << true;
        QTest::newRow("several surplus decimals cut at once") << "12.34567" << true << "12.34" << true;
        // Text that does not read as a number is replaced with zero in money form, with two
        // decimals.
        QTest::newRow("not a number falls back to zero") << "12a" << true << "0.00" << true;
        QTest::newRow("lone minus kept") << "-" << true << "-" << false;
        QTest::newRow("empty stays empty") << "" << true << "" << false;
        // A quantity takes no decimals: 3.5 loses its 5 but keeps the separator, so the field
        // shows 3. with a message.
        QTest::newRow("quantity without decimals") << "3.5" << false << "3." << true;
        QTest::newRow("quantity not a number") << "x" << false << "0" << true;
    }

    void normaliseEntry()
    {
        QFETCH(QString, typed);
        QFETCH(bool, money);
        QFETCH(QString, text);
        QFETCH(bool, message);
        const TPasteCheck check = NormaliseEntry(typed, money);
        QCOMPARE(check.Text, text);
        // Only whether a message exists is checked, not its wording.
        QCOMPARE(!check.Message.isEmpty(), message);
    }

    void gainText_data()
    {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("priceBase");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("gain");
        // 12.50 less 8 is 4.50; the currency only picks the sign written after the amount.
        QTest::newRow("leva") << "12.50" << "8" << "BGN" << "Печалба: 4.50 лв.";
        QTest::newRow("euro") << "12.50" << "8" << "EUR" << "Печалба: 4.50 €";
        // A loss stays negative: 7 less 8.25 gives -1.25.
        QTest::newRow("a loss") << "7" << "8.25" << "BGN" << "Печалба: -1.25 лв.";
        // A price that does not read gives a gain of zero rather than an error.
        QTest::newRow("a price that does not read") << "-" << "8" << "BGN" << "Печалба: 0.00 лв.";
        QTest::newRow("an empty delivery price") << "5" << "" << "EUR" << "Печалба: 0.00 €";
    }

    void gainText()
    {
        QFETCH(QString, price);
        QFETCH(QString, priceBase);
        QFETCH(QString, currency);
        QFETCH(QString, gain);
        QCOMPARE(GainText(price, priceBase, CurrencyFromCode(currency)), gain);
    }

    // At the fixed rate, to the cent, halves away from zero on the exact binary value.
    void conversion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("toEuro");
        QTest::addColumn<QString>("converted");

        QTest::newRow("leva to euro") << "100" << true << "51.13";
        // 100 / 1.95583 = 51.129..., which rounds to 51.13; on the way back 51.13 x 1.95583 =
        // 100.0016..., which lands on 100.00.
        QTest::newRow("euro to leva") << "51.13" << false << "100.00";
        // 0.01 / 1.95583 is about 0.0051, just over half a cent, so it rounds up to 0.01.
        QTest::newRow("a stotinka is a cent") << "0.01" << true << "0.01";
        // 0.009 / 1.95583 is about 0.0046, under half a cent, so it rounds down.
        QTest::newRow("under half a cent") << "0.009" << true << "0.00";
        // 500 x 1.95583 is 977.915 in decimal, but its double lies just below: 977.91, where
        // rounding x * 100 in floating point would give 977.92.
        QTest::newRow("half-cent tie below in binary") << "500" << false << "977.91";
        QTest::newRow("negative") << "-500" << false << "-977.91";
        // Unreadable text gives no result at all, an empty optional, rather than a zero.
        QTest::newRow("not a number") << "12a" << true << "";
        QTest::newRow("empty") << "" << false << "";
    }

    void conversion()
    {
        QFETCH(QString, text);
        QFETCH(bool, toEuro);
        QFETCH(QString, converted);
        const std::optional<QString> result = toEuro ? ConvertPriceText(text, TCurrency::BGN, TCurrency::EUR)
                                                     : ConvertPriceText(text, TCurrency::EUR, TCurrency::BGN);
        QCOMPARE(result.value_or(QString()), converted);
        // An empty expected text stands for no result, so these two checks pin both the value and
        // its absence.
        QCOMPARE(result.has_value(), !converted.isEmpty());
    }

    // A scanner ends each code with Enter. Enter with nothing new keeps the codes; a code that
    // does not fit beside the others is refused whole, never cut.
    void barcodeScans()
    {
        TBarcodeEntry entry;
        // With nothing accepted yet, the whole typed text is the first code.
        QCOMPARE(entry.Enter(QStringLiteral("3800123")).Text, QStringLiteral("3800123"));
        // The field holds the accepted codes with the new scan run on behind them; Enter splits
        // the scan off and joins it with a comma.
        QCOMPARE(entry.Enter(QStringLiteral("38001233800456")).Text, QStringLiteral("3800123,3800456"));
        QCOMPARE(entry.Accepted, QStringLiteral("3800123,3800456"));
        // A field equal to the accepted codes adds nothing and changes nothing.
        const TBarcodeOutcome again = entry.Enter(QStringLiteral("3800123,3800456"));
        QCOMPARE(again.Step, TBarcodeStep::NothingNew);
        QCOMPARE(again.Text, QStringLiteral("3800123,3800456"));
        QCOMPARE(entry.Accepted, QStringLiteral("3800123,3800456"));

        // A stored article's codes are the accepted text; a new scan goes after them.
        entry.Accepted = QStringLiteral("111");
        QCOMPARE(entry.Enter(QStringLiteral("111222")).Text, QStringLiteral("111,222"));
    }

    void barcodesHeldWhole()
    {
        const QStringList ean = {"3800123456789", "3800123456796", "3800123456802", "3800123456819",
                                 "3800123456826", "3800123456833"};
        TBarcodeEntry entry;
        for (int i = 0; i < 5; ++i) {
            // Each scan is typed straight after the accepted text, as a scanner appends to the
            // field.
            const TBarcodeOutcome outcome = entry.Enter(entry.Accepted + ean[i]);
            QCOMPARE(outcome.Step, TBarcodeStep::Added);
        }
        QCOMPARE(entry.Accepted, ean.mid(0, 5).join(QLatin1Char(',')));
        // Five 13-digit codes and four commas make 69 characters. The sixth code and its comma
        // would bring the total to 83, over the 70 that the message names.
        const TBarcodeOutcome sixth = entry.Enter(entry.Accepted + ean[5]);
        QCOMPARE(sixth.Step, TBarcodeStep::TooLong);
        QCOMPARE(sixth.Text, ean.mid(0, 5).join(QLatin1Char(',')));
        // The refused code leaves the accepted text as it was.
        QCOMPARE(entry.Accepted, sixth.Text);
        QVERIFY2(sixth.Message.contains(ean[5]) && sixth.Message.contains(QStringLiteral("70")),
                 qPrintable(sixth.Message));
    }
};

QTEST_MAIN(TestArticleEntry)
#include "tst_article_entry.moc"
