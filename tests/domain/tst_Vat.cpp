#include "domain/Formats.h"
#include "domain/Vat.h"

#include <QTest>

class TestVat : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetDecimalSeparator(u'.'); }
    void vatAmount_data();
    void vatAmount();
};

void TestVat::vatAmount_data()
{
    QTest::addColumn<double>("base");
    QTest::addColumn<int>("rate");
    QTest::addColumn<QString>("vat");
    // Exact half cents, which the binary product (0.045, 0.945) would round down.
    QTest::newRow("0.50 at 9 %") << 0.50 << 9 << "0.05";
    QTest::newRow("10.50 at 9 %") << 10.50 << 9 << "0.95";
    QTest::newRow("0.05 at 10 %") << 0.05 << 10 << "0.01";
    QTest::newRow("credit note -0.50 at 9 %") << -0.50 << 9 << "-0.05";
    QTest::newRow("credit note -10.50 at 9 %") << -10.50 << 9 << "-0.95";
    QTest::newRow("credit note -0.05 at 10 %") << -0.05 << 10 << "-0.01";
    // Below and above a half cent, and the common rate.
    QTest::newRow("0.02 at 20 %") << 0.02 << 20 << "0.00";
    QTest::newRow("0.03 at 20 %") << 0.03 << 20 << "0.01";
    QTest::newRow("1234.56 at 20 %") << 1234.56 << 20 << "246.91";
    QTest::newRow("-1234.56 at 20 %") << -1234.56 << 20 << "-246.91";
    QTest::newRow("large base at 20 %") << 12345678.90 << 20 << "2469135.78";
    QTest::newRow("rate 0") << 10.50 << 0 << "0.00";
    // A base with more than cents is first taken to the cent, as it is shown.
    QTest::newRow("base to the cent first") << 10.499999 << 9 << "0.95";
}

void TestVat::vatAmount()
{
    QFETCH(double, base);
    QFETCH(int, rate);
    QFETCH(QString, vat);
    const double amount = VatAmount(base, rate);
    QCOMPARE(FormatFixed2(amount), vat);
    // Whole cents: what is stored reads back as the figure shown.
    QCOMPARE(amount, vat.toDouble());
}

QTEST_MAIN(TestVat)
#include "tst_Vat.moc"
