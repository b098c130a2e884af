/*
 * Tests the payment document rules without any window. These are the checks that run before a
 * save, with the message and the field to focus for each, and the order in which they run. They
 * also cover the amount in words for each currency code and the weekday label shown beside a date.
 * Every check case starts from a document that passes, breaks exactly one field, and expects that
 * field's failure. Decimal separator '.' is set once, so amounts with a comma fail the sum check.
 */
#include "domain/Formats.h"
#include "domain/UtilsDigits.h"
#include "payments/PaymentCodes.h"
#include "payments/PaymentDocumentValidator.h"

#include <QtTest>

namespace {

// Sets only the fields the checks require; the test asserts that this passes for both types before
// breaking one field.
TPaymentDocumentObject ValidDocument(TPaymentType type)
{
    TPaymentDocumentObject d;
    d.DocumentType = TypeCode(type);
    d.Bank = QStringLiteral("Банка ДСК ЕАД");
    d.ClientName = QStringLiteral("Иван Петров ЕООД");
    d.ClientIBAN = QStringLiteral("BG21STSA93000012345678");
    // Builds "12.50" with the '.' separator that initTestCase sets.
    d.DocumentSum = QStringLiteral("12") + QChar(u'.') + QStringLiteral("50");
    d.Reason = QStringLiteral("Фактура 12");
    d.CompanyName = QStringLiteral("Примерна Търговия ЕООД");
    d.CompanyIBAN = QStringLiteral("BG23UBBS80021012345679");
    d.CompanyPhone = QStringLiteral("02 987 6543");
    return d;
}

} // namespace

// The rules of a payment document apart from any window: the checks before a save, in their
// order, the amount in words of each currency and the weekday labels.
class TestPaymentRules : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetDecimalSeparator(QLatin1Char('.')); }

    // Each case becomes two rows, one per type. A null message for a type means that type has no
    // such check, so the broken field must not stop it. These are the order's company IBAN and
    // dates, which a note lacks.
    void eachCheckFailsAloneWithItsMessageAndFocus_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("focus");
        const int note = 0;
        const int order = 1;
        struct TCase
        {
            const char *field;
            const char *value;
            const char *noteMessage;
            const char *orderMessage;
            TPaymentField focus;
        };
        // "long" stands for 101 copies of one letter. This is enough to trip the bank name length
        // check.
        const TCase cases[] = {
            {"bank", "", "Моля изберете банка!", "Моля изберете банка!", TPaymentField::Bank},
            {"bank", "long", "Въвели сте много дълго име на банка!", "Въвели сте много дълго име на банка!",
             TPaymentField::Bank},
            {"clientName", "", "Моля въведете име на получател!", "Моля въведете име на получател!",
             TPaymentField::ClientName},
            {"clientIban", "", "Моля въведете IBAN на получател!", "Моля въведете IBAN на получател!",
             TPaymentField::ClientIBAN},
            {"clientIban", "BG22STSA93000012345678", "Моля въведете валиден IBAN на получател!",
             "Моля въведете валиден IBAN на получател!", TPaymentField::ClientIBAN},
            {"sum", "", "Моля въведете сума!", "Моля въведете сума!", TPaymentField::Sum},
            {"sum", "12,5", "Моля въведете сума!", "Моля въведете сума!", TPaymentField::Sum},
            {"reason", "", "Моля въведете основание!", "Моля въведете основание!", TPaymentField::Reason},
            {"companyName", "", "Моля въведете вносител!", "Моля въведете наредител!", TPaymentField::CompanyName},
            {"companyIban", "", nullptr, "Моля въведете IBAN на наредител!", TPaymentField::CompanyIBAN},
            {"companyIban", "BG23UBBS80021012345670", nullptr, "Моля въведете валиден IBAN на наредител!",
             TPaymentField::CompanyIBAN},
            {"companyPhone", "", "Моля въведете телефон на вносител!", "Моля въведете телефон на наредител!",
             TPaymentField::CompanyPhone},
            {"dateFrom", "31.02.2025", nullptr, "Не сте въвели коректна дата!", TPaymentField::DateFrom},
            {"dateStart", "утре", nullptr, "Не сте въвели коректна дата!", TPaymentField::DateStart},
        };
        for (const TCase &c : cases) {
            for (int type : {note, order}) {
                const char *message = type == note ? c.noteMessage : c.orderMessage;
                // The row name joins the type, field and value, e.g. "order dateFrom
                // '31.02.2025'".
                QTest::addRow("%s %s '%s'", type == note ? "note" : "order", c.field, c.value)
                    << type << QString::fromLatin1(c.field) << QString::fromUtf8(c.value)
                    << (message ? QString::fromUtf8(message) : QString()) << int(c.focus);
            }
        }
    }

    void eachCheckFailsAloneWithItsMessageAndFocus()
    {
        QFETCH(int, type);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, message);
        QFETCH(int, focus);
        // The document must pass before the change, so any failure after it comes from the one
        // field set.
        TPaymentDocumentObject d = ValidDocument(PaymentTypeFromCode(type));
        QVERIFY(!ValidatePaymentDocument(d).has_value());
        // Maps each row's field name to a pointer into d, so one assignment can break any of the
        // listed fields.
        const QHash<QString, QString *> fields = {
            {QStringLiteral("bank"), &d.Bank},           {QStringLiteral("clientName"), &d.ClientName},
            {QStringLiteral("clientIban"), &d.ClientIBAN}, {QStringLiteral("sum"), &d.DocumentSum},
            {QStringLiteral("reason"), &d.Reason},       {QStringLiteral("companyName"), &d.CompanyName},
            {QStringLiteral("companyIban"), &d.CompanyIBAN}, {QStringLiteral("companyPhone"), &d.CompanyPhone},
            {QStringLiteral("dateFrom"), &d.DateFrom},   {QStringLiteral("dateStart"), &d.DateStart}};
        *fields.value(field) = value == QLatin1String("long") ? QString(101, QChar(u'Б')) : value;
        const auto failure = ValidatePaymentDocument(d);
        if (message.isEmpty()) {
            // A note has no such check: its hidden order fields do not stop it.
            QVERIFY(!failure.has_value());
            return;
        }
        // Message and focus must both match the case; the focus is compared as the enum's integer.
        QVERIFY(failure.has_value());
        QCOMPARE(failure->Message, message);
        QCOMPARE(int(failure->Focus), focus);
    }

    // Checks run in their order: the first failure is the one told.
    void theFirstFailureWins()
    {
        // Three fields are broken at once; the payee name is checked before the reason and the
        // payer phone.
        TPaymentDocumentObject d = ValidDocument(TPaymentType::Order);
        d.Reason.clear();
        d.CompanyPhone.clear();
        d.ClientName.clear();
        QCOMPARE(ValidatePaymentDocument(d)->Focus, TPaymentField::ClientName);
        d.ClientName = QStringLiteral("Получател");
        // With the payee name filled in, the reason is reported before the phone, which is still
        // empty.
        QCOMPARE(ValidatePaymentDocument(d)->Focus, TPaymentField::Reason);
    }

    void amountInWordsOfEachCurrency_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<int>("currency");
        QTest::addColumn<QString>("words");
        QTest::newRow("leva") << 1.5 << 0 << QStringLiteral("един лв. и 50 ст.");
        // 1.05 gives "5 ц.", so the minor unit is not padded to two digits.
        QTest::newRow("euro is neuter") << 1.05 << 1 << QStringLiteral("едно евро и 5 ц.");
        QTest::newRow("euro two") << 2.0 << 1 << QStringLiteral("две евро и 0 ц.");
        // 21001 euro: the thousands agree with "хиляди" and the single euro at the end with the
        // neuter form.
        QTest::newRow("euro thousands") << 21001.0 << 1 << QStringLiteral("двадесет и една хиляди и едно евро и 0 ц.");
        QTest::newRow("dollar is masculine") << 1.0 << 2 << QStringLiteral("един USD и 0 cents");
        QTest::newRow("pound") << 2.1 << 3 << QStringLiteral("два GBP и 10 pence");
        QTest::newRow("rouble is feminine") << 1.0 << 4 << QStringLiteral("една RUB и 0 kopecks");
        // Code 9 has no currency of its own, so the amount reads as leva.
        QTest::newRow("unknown code reads as leva") << 2.0 << 9 << QStringLiteral("два лв. и 0 ст.");
    }

    void amountInWordsOfEachCurrency()
    {
        QFETCH(double, amount);
        QFETCH(int, currency);
        QFETCH(QString, words);
        QCOMPARE(PaymentAmountInWords(amount, currency), words);
    }

    void weekdayLabels_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("label");
        QTest::newRow("sunday") << QStringLiteral("05.01.2025") << QStringLiteral("(неделя)");
        // A day and month written with one digit are still accepted.
        QTest::newRow("wednesday, one-digit day") << QStringLiteral("1.1.2025") << QStringLiteral("(сряда)");
        // An impossible date gives an empty label, as an empty string does.
        QTest::newRow("not a date") << QStringLiteral("30.02.2025") << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void weekdayLabels()
    {
        QFETCH(QString, date);
        QFETCH(QString, label);
        QCOMPARE(WeekdayLabel(date), label);
    }
};

QTEST_GUILESS_MAIN(TestPaymentRules)
#include "tst_PaymentRules.moc"
