/*
 * Tests the document model and its validator without widgets: row parsing and sums, totals and VAT
 * rounding, the zero-VAT reason, group ids, payment codes, the save checks and change detection.
 * Rows are built through Row, which goes through ApplyText, so they follow the same parsing as
 * typed text. ValidInvoice gives a model that passes every check, and each data row of checks
 * changes exactly one thing so that exactly one check fails. init resets the settings and company
 * profile, so any test that changes them leaves nothing behind for the next.
 */
#include "TestEnvironment.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentValidator.h"
#include "domain/Formats.h"

#include <QtTest>

#include <functional>

using TMutation = std::function<void(TDocumentModel &)>;
// Registers the lambda type and the field enum so QTest data columns can hold them.
Q_DECLARE_METATYPE(TMutation)
Q_DECLARE_METATYPE(TDocumentField)

namespace {

// Every value is turned into text and applied as if it were typed, e.g. 2.0 becomes "2". The sums
// therefore come from the same parsing the editor uses. Measure 70 is set so the measure check
// passes.
TDocumentRow Row(double quantity, double price, double discount, const QString &name = QStringLiteral("Стока"))
{
    TDocumentRow row;
    row.NameText = name;
    row.MeasureID = 70;
    row.ApplyText(TRowField::Quantity, QString::number(quantity));
    row.ApplyText(TRowField::Price, QString::number(price));
    row.ApplyText(TRowField::Discount, QString::number(discount));
    return row;
}

// An invoice that passes every check.
TDocumentModel ValidInvoice()
{
    // Rows 1 × 10 and 2 × 5 give a base of 20, VAT at 20 % of 4.00 and a due amount of 24.00. Bank
    // payment with an IBAN, a fixing and a rate are all set so that every check passes.
    TDocumentModel m;
    m.DocType = TDocType::Invoice;
    m.Client.Name = QStringLiteral("Клиент ЕООД");
    m.Client.Place = QStringLiteral("София");
    m.Client.Address = QStringLiteral("ул. Тестова 1");
    m.Client.EIK = QStringLiteral("121212121");
    m.Date = QStringLiteral("15.03.2026");
    m.EventDate = QStringLiteral("15.03.2026");
    m.Place = QStringLiteral("София");
    m.Creator = QStringLiteral("Иван Иванов");
    m.Receiver = QStringLiteral("Петър Петров");
    m.Bank = true;
    m.Account.IBAN = QStringLiteral("BG80BNBG96611020345678");
    m.VatRate = QStringLiteral("20");
    m.Fixing = QStringLiteral("1.95583");
    m.Rows = {Row(1, 10, 0), Row(2, 5, 0)};
    m.RecalculateTotals();
    return m;
}

} // namespace

class TestDocumentLogic : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;

private slots:
    void init()
    {
        env = std::make_unique<TTestEnvironment>();
        // The separator is fixed to '.' so the expected texts do not depend on the locale.
        SetDecimalSeparator(u'.');
        SysSettings = TSystemSettings();
        CompanyProfile = TCompanyProfile();
    }

    void cleanup() { env.reset(); }

    // Quantity 0 is counted as one unit: 10 less 10 % gives 9.00. The sum rounds half away from
    // zero, so 1.125 becomes 1.13 and -1.125 becomes -1.13.
    void rowValue_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("discount");
        QTest::addColumn<QString>("sum");
        QTest::newRow("discounted") << 2.0 << 10.0 << 10.0 << "18.00";
        QTest::newRow("quantity 0 is the unit price") << 0.0 << 10.0 << 10.0 << "9.00";
        QTest::newRow("rounded as shown") << 1.0 << 1.25 << 10.0 << "1.13";
        QTest::newRow("half away from zero") << -1.0 << 1.25 << 10.0 << "-1.13";
    }

    void rowValue()
    {
        QFETCH(double, quantity);
        QFETCH(double, price);
        QFETCH(double, discount);
        QFETCH(QString, sum);
        QCOMPARE(Row(quantity, price, discount).SumText(), sum);
    }

    void totals_data()
    {
        // VAT is taken on the rounded base and rounded half away from zero. 0.50 at 9 % is 0.045,
        // which becomes 0.05, and -0.045 becomes -0.05. 10.50 at 9 % is 0.945, which becomes 0.95.
        // 0.05 at 20 % is exactly 0.01.
        QTest::addColumn<QList<TDocumentRow>>("rows");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("vat");
        QTest::addColumn<QString>("due");
        QTest::newRow("base is the sum of the rounded rows")
            << QList<TDocumentRow>{Row(1, 1.25, 10), Row(1, 1.25, 10)} << "20" << "2.26" << "0.45" << "2.71";
        QTest::newRow("vat on a small base") << QList<TDocumentRow>{Row(1, 0.05, 0)} << "20" << "0.05" << "0.01"
                                             << "0.06";
        QTest::newRow("vat on a half cent rounds up") << QList<TDocumentRow>{Row(1, 0.5, 0)} << "9" << "0.50" << "0.05"
                                                     << "0.55";
        QTest::newRow("vat of 10.50 at 9 %") << QList<TDocumentRow>{Row(1, 10.5, 0)} << "9" << "10.50" << "0.95"
                                             << "11.45";
        QTest::newRow("credit note on a half cent") << QList<TDocumentRow>{Row(-1, 0.5, 0)} << "9" << "-0.50"
                                                    << "-0.05" << "-0.55";
        QTest::newRow("rate 0") << QList<TDocumentRow>{Row(3, 2.5, 0)} << "0" << "7.50" << "0.00" << "7.50";
        QTest::newRow("credit note") << QList<TDocumentRow>{Row(-1, 1.25, 0)} << "20" << "-1.25" << "-0.25"
                                     << "-1.50";
        // Typing "-" into a quantity of 4 keeps 4 as the held quantity. The base is 4.00 and 9 %
        // VAT is 0.36.
        QTest::newRow("rows with a minus quantity keep the previous number")
            << QList<TDocumentRow>{[] {
                   TDocumentRow r = Row(4, 1, 0);
                   r.ApplyText(TRowField::Quantity, QStringLiteral("-"));
                   return r;
               }()}
            << "9" << "4.00" << "0.36" << "4.36";
    }

    void totals()
    {
        QFETCH(QList<TDocumentRow>, rows);
        QFETCH(QString, rate);
        QFETCH(QString, base);
        QFETCH(QString, vat);
        QFETCH(QString, due);
        TDocumentModel m;
        m.Rows = rows;
        m.VatRate = rate;
        m.RecalculateTotals();
        QCOMPARE(FormatFixed2(m.TaxBase), base);
        QCOMPARE(FormatFixed2(m.Vat), vat);
        QCOMPARE(FormatFixed2(m.AmountDue), due);
    }

    // For the euro total, a "-" quantity counts as 1, so 3 × 0.5 + 1 × 2 = 3.5. The tax base keeps
    // the held quantity 5, so 3 × 1 + 5 × 1 = 8.00.
    void euroTotalCountsMinusAsOne()
    {
        TDocumentModel m;
        m.Rows = {Row(3, 1, 0), Row(5, 1, 0)};
        m.Rows[0].Article.PriceRetail = 0.5;
        m.Rows[1].Article.PriceRetail = 2;
        m.Rows[1].ApplyText(TRowField::Quantity, QStringLiteral("-"));
        m.VatRate = QStringLiteral("20");
        m.RecalculateTotals();
        QCOMPARE(m.EuroTotal, 3.5);
        QCOMPARE(FormatFixed2(m.TaxBase), QStringLiteral("8.00"));
    }

    // UpdateVatAndTotal(false) keeps a VAT typed by hand: 20 + 3.99 = 23.99. RecalculateTotals
    // computes it again from the rows, giving 24.00.
    void manualVatSurvivesUntilRecompute()
    {
        TDocumentModel m = ValidInvoice();
        QCOMPARE(FormatFixed2(m.Vat), QStringLiteral("4.00"));
        m.Vat = 3.99;
        m.UpdateVatAndTotal(false);
        QCOMPARE(FormatFixed2(m.AmountDue), QStringLiteral("23.99"));
        m.RecalculateTotals();
        QCOMPARE(FormatFixed2(m.AmountDue), QStringLiteral("24.00"));
    }

    // The due amount of 24.00 in words, leva and stotinki, with the zero stotinki written out.
    void amountInWordsFollowsTheDue()
    {
        TDocumentModel m = ValidInvoice();
        QCOMPARE(m.AmountDueInWords(), QStringLiteral("двадесет и четири лв. и 0 ст."));
    }

    // Only the first line of the company's reasons is used, after the fixed prefix. A blank first
    // line gives no reason at all. The prefix is 24 characters, so a 130-character line is cut to
    // 93 characters plus "...", exactly 120.
    void zeroVatReason_data()
    {
        QTest::addColumn<QString>("nullValues");
        QTest::addColumn<QString>("reason");
        QTest::newRow("no reasons") << "" << "Неначислен ДДС съгласно чл.113 ал.9 от ЗДДС";
        QTest::newRow("first line") << "чл.86 ал.3\nчл.21" << "Неначислен ДДС съгласно чл.86 ал.3";
        QTest::newRow("blank first line") << "  \nчл.21" << "";
        QTest::newRow("long line is cut") << QString(130, u'а') << "Неначислен ДДС съгласно " + QString(93, u'а') + "...";
    }

    void zeroVatReason()
    {
        QFETCH(QString, nullValues);
        QFETCH(QString, reason);
        CompanyProfile.null_values = nullValues;
        TDocumentModel m;
        m.VatRate = QStringLiteral("0");
        m.ApplyZeroVatRule();
        QCOMPARE(m.NullValue, reason);
        QVERIFY(m.NullValue.size() <= 120);
        // Any rate other than 0 clears the reason.
        m.VatRate = QStringLiteral("20");
        m.ApplyZeroVatRule();
        QVERIFY(m.NullValue.isEmpty());
    }

    void groupIds()
    {
        TDocumentModel m;
        // The third row has no name and the fourth has group 0, so both are skipped. Duplicates
        // are kept in row order, which gives ",3,5,3,". One row with no group set gives an empty
        // string, not ",,".
        m.Rows = {Row(1, 1, 0), Row(1, 1, 0), Row(1, 1, 0, QString()), Row(1, 1, 0), Row(1, 1, 0)};
        const qint64 groups[] = {3, 5, 7, 0, 3};
        for (int i = 0; i < 5; ++i)
            m.Rows[i].Article.Group.ID = groups[i];
        QCOMPARE(m.GroupIds(), QStringLiteral(",3,5,3,"));
        m.Rows = {Row(1, 1, 0)};
        QCOMPARE(m.GroupIds(), QString());
    }

    void paymentCodes()
    {
        TDocumentModel m;
        const TPaymentMethod codes[] = {TPaymentMethod::Cash, TPaymentMethod::PaymentOrder, TPaymentMethod::Pos,
                                        TPaymentMethod::EPay};
        // Each payment code reads back as it was set, and the bank codes also set BankPayment to
        // the matching bp value.
        for (TPaymentMethod code : codes) {
            m.SetPaymentCode(code);
            QCOMPARE(m.PaymentCode(), code);
        }
        m.SetPaymentCode(TPaymentMethod::EPay);
        QCOMPARE(m.BankPayment, int(bpEPay));
        m.SetPaymentCode(TPaymentMethod::Pos);
        QCOMPARE(m.BankPayment, int(bpPOS));
    }

    // Quantity decimals are 2 for every case. A third decimal is dropped with a hint about the
    // setting. Text that is not a number shows as 0.00 with a message. Blanks between digits are
    // removed. A lone "-" is shown as typed while the fresh row's quantity 1 is kept.
    void rowTyping_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<double>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("comma becomes the separator") << int(TRowField::Quantity) << "1,5" << "1.5" << 1.5 << "";
        QTest::newRow("third decimal dropped")
            << int(TRowField::Quantity) << "1.555" << "1.55" << 1.55
            << "Можете да увеличите броя използвани цифри след десетичния разделител от меню \"Настройки\" > "
               "\"Програмен интерфейс\".";
        QTest::newRow("minus keeps the number") << int(TRowField::Quantity) << "-" << "-" << 1.0 << "";
        QTest::newRow("garbage becomes the fallback")
            << int(TRowField::Price) << "abc" << "0.00" << 0.0 << "Опитвате се да поставите невалидна стойност!";
        QTest::newRow("blanks removed") << int(TRowField::Price) << "1 234.5" << "1234.5" << 1234.5 << "";
        QTest::newRow("discount") << int(TRowField::Discount) << "12.5" << "12.5" << 12.5 << "";
    }

    void rowTyping()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(double, number);
        QFETCH(QString, message);
        SysSettings.quantity_decimals = 2;
        TScriptedMessenger messenger;
        TDocumentRow row;
        const auto f = TRowField(field);
        QCOMPARE(row.ApplyText(f, typed), shown);
        QCOMPARE(row.Text(f), shown);
        // Picks the model field that the row field writes to, so the parsed number can be
        // compared.
        const double held = f == TRowField::Quantity ? row.Article.Quantity
                            : f == TRowField::Price  ? row.Article.Price
                                                     : row.Article.Discount;
        QCOMPARE(held, number);
        QCOMPARE(messenger.messages, message.isEmpty() ? QStringList() : QStringList{message});
    }

    // Leaving a field tidies its text: a trailing separator goes, and an empty price becomes 0.00.
    // An empty quantity becomes 1.
    void leavingAField()
    {
        TDocumentRow row;
        row.ApplyText(TRowField::Price, QStringLiteral("12."));
        QCOMPARE(row.LeaveText(TRowField::Price), QStringLiteral("12"));
        row.ApplyText(TRowField::Price, QString());
        QCOMPARE(row.LeaveText(TRowField::Price), QStringLiteral("0.00"));
        row.ApplyText(TRowField::Quantity, QString());
        QCOMPARE(row.LeaveText(TRowField::Quantity), QStringLiteral("1"));
    }

    // The numbers in the row names follow the order of the header checks. Row is the 0-based index
    // of the failing row, or -1 for a header field, while the message counts rows from 1, so
    // Rows[1] reads as row 2.
    void checks_data()
    {
        QTest::addColumn<TMutation>("mutate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<TDocumentField>("focus");
        QTest::addColumn<int>("row");
        const QString badDate = QStringLiteral("Моля въведете коректна дата!");
        QTest::newRow("1 eik") << TMutation([](TDocumentModel &m) { m.Client.EIK = QStringLiteral("121212122"); })
                               << "Моля въведете валиден ЕИК (ЕГН) или заместете с 000000000. Ако не желаете да ползвате "
                                  "тази проверка, отворете меню \"Настройки\" > \"Общи настройки\" > \"Програмен "
                                  "интерфейс\" и изключете опцията \"Проверка при въвеждане на ЕИК/ЕГН\"."
                               << TDocumentField::EIK << -1;
        QTest::newRow("2 name") << TMutation([](TDocumentModel &m) { m.Client.Name.clear(); })
                                << "Моля въведете или изберете клиент!" << TDocumentField::ClientName << -1;
        QTest::newRow("3 place") << TMutation([](TDocumentModel &m) { m.Client.Place.clear(); })
                                 << "Моля въведете населено място!" << TDocumentField::ClientPlace << -1;
        QTest::newRow("4 address") << TMutation([](TDocumentModel &m) { m.Client.Address.clear(); })
                                   << "Моля въведете адрес!" << TDocumentField::ClientAddress << -1;
        QTest::newRow("5 date") << TMutation([](TDocumentModel &m) { m.Date = QStringLiteral("31.02.2026"); })
                                << badDate << TDocumentField::Date << -1;
        QTest::newRow("6 event date") << TMutation([](TDocumentModel &m) { m.EventDate.clear(); }) << badDate
                                      << TDocumentField::EventDate << -1;
        QTest::newRow("7 place of the deal") << TMutation([](TDocumentModel &m) { m.Place.clear(); })
                                             << "Моля въведете място на сделката!" << TDocumentField::Place << -1;
        // Switching to a debit note without a number makes the note-number check fail first. The
        // next case supplies the number so that the date check is reached.
        QTest::newRow("8 note number") << TMutation([](TDocumentModel &m) { m.Kind = TDocKind::DebitNote; })
                                       << "Посочете номера на документа, към който издавате известието!"
                                       << TDocumentField::NoteNumber << -1;
        QTest::newRow("9 note date") << TMutation([](TDocumentModel &m) {
            m.NoteNumber = QStringLiteral("0000000007");
            m.NoteDate = QStringLiteral("7.7");
        }) << badDate << TDocumentField::NoteDate
                                     << -1;
        QTest::newRow("10 quantity") << TMutation([](TDocumentModel &m) { m.Rows[1].QuantityText = QStringLiteral("-"); })
                                     << "Моля въведете количество!" << TDocumentField::RowQuantity << 1;
        QTest::newRow("10 measure") << TMutation([](TDocumentModel &m) { m.Rows[1].MeasureID = -1; })
                                    << "Моля изберете мерна единица!" << TDocumentField::RowMeasure << 1;
        QTest::newRow("10 price") << TMutation([](TDocumentModel &m) { m.Rows[0].PriceText.clear(); })
                                  << "Моля въведете цена!" << TDocumentField::RowPrice << 0;
        QTest::newRow("10 blank row added") << TMutation([](TDocumentModel &m) {
            TDocumentRow blank;
            blank.QuantityText.clear();
            m.Rows.append(blank);
        }) << "Моля въведете количество!"
                                            << TDocumentField::RowQuantity << 2;
        // One cent at rate 0 gives a due amount of +0.01, which a credit note refuses. The debit
        // case uses -0.01.
        QTest::newRow("11 credit note above 0") << TMutation([](TDocumentModel &m) {
            m.Kind = TDocKind::CreditNote;
            m.NoteNumber = QStringLiteral("1");
            m.NoteDate = QStringLiteral("01.03.2026");
            m.Rows = {Row(1, 0.01, 0)};
            m.VatRate = QStringLiteral("0");
            m.RecalculateTotals();
        }) << "Сумата за плащане на кредитното известие трябва да бъде отрицателна!"
                                                << TDocumentField::None << -1;
        QTest::newRow("12 debit note below 0") << TMutation([](TDocumentModel &m) {
            m.Kind = TDocKind::DebitNote;
            m.NoteNumber = QStringLiteral("1");
            m.NoteDate = QStringLiteral("01.03.2026");
            m.Rows = {Row(-1, 0.01, 0)};
            m.VatRate = QStringLiteral("0");
            m.RecalculateTotals();
        }) << "Сумата за плащане на дебитното известие трябва да бъде положителна!"
                                               << TDocumentField::None << -1;
        QTest::newRow("13 iban") << TMutation([](TDocumentModel &m) { m.Account.IBAN = QStringLiteral("BG80BNBG9661"); })
                                 << "Моля въведете валиден IBAN!" << TDocumentField::IBAN << -1;
        QTest::newRow("14 creator") << TMutation([](TDocumentModel &m) { m.Creator.clear(); })
                                    << "Моля въведете съставител!" << TDocumentField::Creator << -1;
        QTest::newRow("15 receiver") << TMutation([](TDocumentModel &m) { m.Receiver.clear(); })
                                     << "Моля въведете получател – лицето, което приема документа (полето "
                                        "\"Получател:\" над \"Съставител:\")!"
                                     << TDocumentField::Receiver << -1;
        // A fixing that does not parse fails before anything is stored.
        QTest::newRow("fixing is read before it is stored")
            << TMutation([](TDocumentModel &m) { m.Fixing = QStringLiteral("1,9x"); })
            << "Моля въведете коректен фиксинг за 1 EUR!" << TDocumentField::Fixing << -1;
        QTest::newRow("rate not among the offered rates")
            << TMutation([](TDocumentModel &m) { m.VatRate.clear(); })
            << "Моля изберете ставка на ДДС!" << TDocumentField::VatRate << -1;
        QTest::newRow("bank name longer than the bank list's")
            << TMutation([](TDocumentModel &m) { m.Account.Bank = QString(101, u'б'); })
            << "Полето „Банка“ може да съдържа най-много 100 знака, а сега съдържа 101. Моля, съкратете текста."
            << TDocumentField::Bank << -1;
        QTest::newRow("zero VAT reason, a box without an input limit")
            << TMutation([](TDocumentModel &m) { m.NullValue = QString(121, u'н'); })
            << "Полето „Основание за нулева ставка или неначисляване на ДДС“ може да съдържа най-много 120 знака, "
               "а сега съдържа 121. Моля, съкратете текста."
            << TDocumentField::ZeroVatReason << -1;
        QTest::newRow("VAT number of a client of the catalog")
            << TMutation([](TDocumentModel &m) { m.Client.VATNumber = QString(21, u'1'); })
            << "Полето „ИН по ДДС“ може да съдържа най-много 20 знака, а сега съдържа 21. Моля, съкратете текста."
            << TDocumentField::VATNumber << -1;
        QTest::newRow("row name longer than the row's field takes")
            << TMutation([](TDocumentModel &m) { m.Rows[1].NameText = QString(251, u'и'); })
            << "Името на ред 2 може да съдържа най-много 250 знака, а сега съдържа 251. Моля, съкратете текста."
            << TDocumentField::RowName << 1;
        // Copies the first row until the count is one more than kMaxDocumentRows.
        QTest::newRow("more rows than the editor offers") << TMutation([](TDocumentModel &m) {
            while (m.Rows.size() <= kMaxDocumentRows)
                m.Rows.append(m.Rows.first());
        }) << "Документът може да съдържа най-много 35 реда."
                                                          << TDocumentField::None << -1;
    }

    void checks()
    {
        QFETCH(TMutation, mutate);
        QFETCH(QString, message);
        QFETCH(TDocumentField, focus);
        QFETCH(int, row);
        TDocumentModel m = ValidInvoice();
        // The unchanged invoice must pass, so the single mutation is the only cause of the failure
        // that follows.
        QVERIFY(!TDocumentValidator::Validate(m));
        mutate(m);
        const auto failure = TDocumentValidator::Validate(m);
        QVERIFY(failure);
        QCOMPARE(failure->Message, message);
        QCOMPARE(failure->Focus, focus);
        QCOMPARE(failure->Row, row);
    }

    void checksThatPass_data()
    {
        QTest::addColumn<TMutation>("mutate");
        // A creator of one blank counts as filled.
        QTest::newRow("blanks are not empty") << TMutation([](TDocumentModel &m) { m.Creator = QStringLiteral(" "); });
        // A name of exactly 250 characters and exactly kMaxDocumentRows rows both sit at the limit
        // and pass.
        QTest::newRow("row name as long as the field takes and rows as many as offered")
            << TMutation([](TDocumentModel &m) {
                   m.Rows[0].NameText = QString(250, u'и');
                   while (m.Rows.size() < kMaxDocumentRows)
                       m.Rows.append(m.Rows.first());
               });
        QTest::newRow("egn instead of eik") << TMutation([](TDocumentModel &m) { m.Client.EIK = QStringLiteral("7501020018"); });
        QTest::newRow("eik check switched off") << TMutation([](TDocumentModel &m) {
            // Changes the global settings; init resets them before the next test.
            SysSettings.check_client_eik = false;
            m.Client.EIK.clear();
        });
        QTest::newRow("cash needs no iban") << TMutation([](TDocumentModel &m) {
            m.Bank = false;
            m.Account.IBAN.clear();
        });
        // A receipt needs no event date and no IBAN, even though bank payment stays set.
        QTest::newRow("receipt has no event date or iban") << TMutation([](TDocumentModel &m) {
            m.DocType = TDocType::Receipt;
            m.EventDate.clear();
            m.Account.IBAN.clear();
        });
        // A due amount of 0.00 passes for both kinds of note, so only a positive credit note or a
        // negative debit note is refused.
        QTest::newRow("credit note of 0.00") << TMutation([](TDocumentModel &m) {
            m.Kind = TDocKind::CreditNote;
            m.NoteNumber = QStringLiteral("1");
            m.NoteDate = QStringLiteral("01.03.2026");
            m.Rows = {Row(1, 0, 0)};
            m.RecalculateTotals();
        });
        QTest::newRow("debit note of 0.00") << TMutation([](TDocumentModel &m) {
            m.Kind = TDocKind::DebitNote;
            m.NoteNumber = QStringLiteral("1");
            m.NoteDate = QStringLiteral("01.03.2026");
            m.Rows = {Row(1, 0, 0)};
            m.RecalculateTotals();
        });
    }

    void checksThatPass()
    {
        QFETCH(TMutation, mutate);
        TDocumentModel m = ValidInvoice();
        mutate(m);
        const auto failure = TDocumentValidator::Validate(m);
        QVERIFY2(!failure, failure ? qPrintable(failure->Message) : "");
    }

    // Which changes count depends on the type. Kind does not count on a receipt, and payment does
    // not count on a protocol. The account id, the client e-mail, the euro and purchase prices and
    // a lone "-" quantity never count on the types tested.
    void modified_data()
    {
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<TMutation>("mutate");
        QTest::addColumn<bool>("modified");
        QTest::newRow("client name") << TDocType::Invoice << TMutation([](TDocumentModel &m) { m.Client.Name += u'x'; }) << true;
        QTest::newRow("receiver") << TDocType::Receipt << TMutation([](TDocumentModel &m) { m.Receiver += u'x'; }) << true;
        QTest::newRow("vat rate") << TDocType::Receipt << TMutation([](TDocumentModel &m) { m.VatRate = QStringLiteral("9"); })
                                  << true;
        QTest::newRow("manual vat") << TDocType::Protocol << TMutation([](TDocumentModel &m) { m.Vat = 3.99; })
                                    << true;
        QTest::newRow("row price") << TDocType::Invoice << TMutation([](TDocumentModel &m) {
            m.Rows[1].ApplyText(TRowField::Price, QStringLiteral("5.01"));
        }) << true;
        QTest::newRow("row measure") << TDocType::Invoice << TMutation([](TDocumentModel &m) { m.Rows[0].MeasureID = 290; })
                                     << true;
        QTest::newRow("row added") << TDocType::Invoice << TMutation([](TDocumentModel &m) { m.Rows.append(TDocumentRow()); })
                                   << true;
        QTest::newRow("invoice kind") << TDocType::Invoice << TMutation([](TDocumentModel &m) { m.Kind = TDocKind::CreditNote; }) << true;
        QTest::newRow("kind of a receipt") << TDocType::Receipt << TMutation([](TDocumentModel &m) { m.Kind = TDocKind::CreditNote; })
                                           << false;
        QTest::newRow("payment of a proforma") << TDocType::Proforma << TMutation([](TDocumentModel &m) { m.Bank = false; })
                                               << true;
        QTest::newRow("payment of a protocol") << TDocType::Protocol << TMutation([](TDocumentModel &m) { m.Bank = false; })
                                               << false;
        QTest::newRow("account id") << TDocType::Invoice << TMutation([](TDocumentModel &m) { m.Account.ID = 9; }) << false;
        QTest::newRow("client e-mail") << TDocType::Invoice << TMutation([](TDocumentModel &m) { m.Client.Mail = "a@b.bg"; })
                                       << false;
        QTest::newRow("euro and purchase price") << TDocType::Invoice << TMutation([](TDocumentModel &m) {
            m.Rows[0].Article.PriceRetail = 7;
            m.Rows[0].Article.PriceBase = 3;
        }) << false;
        QTest::newRow("minus quantity alone") << TDocType::Invoice << TMutation([](TDocumentModel &m) {
            m.Rows[0].ApplyText(TRowField::Quantity, QStringLiteral("-"));
        }) << false;
    }

    void modified()
    {
        QFETCH(TDocType, type);
        QFETCH(TMutation, mutate);
        QFETCH(bool, modified);
        TDocumentModel m = ValidInvoice();
        m.DocType = type;
        // The snapshot is taken after the type is set, so the type itself is not a change.
        m.TakeSnapshot();
        QVERIFY(!m.IsDocumentModified());
        mutate(m);
        QCOMPARE(m.IsDocumentModified(), modified);
    }
};

// QTEST_GUILESS_MAIN runs with a QCoreApplication only, since these tests use no widgets.
QTEST_GUILESS_MAIN(TestDocumentLogic)
#include "tst_DocumentLogic.moc"
