/*
 * Checks how the reason for zero VAT is mapped to an e-invoice VAT category code: by the article
 * of the VAT act that the reason cites, by a company's own list of reason lines with their stored
 * codes, and through the text in which that list is stored. ZeroVatCategoryByLaw gives an optional
 * category. ZeroVatCategoryOfReason tries the company's lines, falls back to the law, and
 * otherwise returns E flagged as guessed. The list of choices is written out and read back as
 * text.
 */
#include "domain/VatCategory.h"

#include <QTest>

// The e-invoice category of a zero-VAT reason: by the article it cites, or as the user set it in
// the company's list of reasons.
class TestVatCategory : public QObject
{
    Q_OBJECT

private slots:
    void byLaw_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("code");
        QTest::newRow("not registered") << "Неначислен ДДС съгласно чл. 113, ал. 9 от ЗДДС" << "O";
        QTest::newRow("not registered, written tight") << "чл.113 ал.9 ЗДДС" << "O";
        // Article and paragraph must match exactly: чл. 113 counts only with ал. 9 and чл. 21 only
        // with ал. 2, and a shorter or longer number, such as 5 or 163, is a different article.
        QTest::newRow("another paragraph of чл. 113") << "чл. 113, ал. 4 от ЗДДС" << "";
        QTest::newRow("services abroad") << "Чл. 21, ал. 2 от ЗДДС" << "AE";
        QTest::newRow("чл. 21 without ал. 2") << "чл. 21, ал. 4 от ЗДДС" << "";
        QTest::newRow("reverse charge, чл. 82") << "чл. 82, ал. 2 от ЗДДС" << "AE";
        QTest::newRow("чл. 163а") << "чл. 163а, ал. 2 от ЗДДС" << "AE";
        QTest::newRow("чл. 163 is not чл. 163а") << "чл. 163 от ЗДДС" << "";
        QTest::newRow("intra-community supply") << "чл. 53, ал. 1 от ЗДДС" << "K";
        QTest::newRow("чл. 53 is not чл. 5") << "чл. 5 от ЗДДС" << "";
        QTest::newRow("export") << "чл. 28 от ЗДДС" << "G";
        QTest::newRow("first exempt article") << "чл. 39 от ЗДДС" << "E";
        QTest::newRow("last exempt article") << "чл. 50 от ЗДДС" << "E";
        QTest::newRow("past the exempt articles") << "чл. 51 от ЗДДС" << "";
        // When the text cites several articles, the first one the rules know decides, here чл. 53.
        QTest::newRow("the first article the rules know decides") << "чл. 7 във връзка с чл. 53 от ЗДДС" << "K";
        QTest::newRow("no article") << "освободена доставка" << "";
    }

    void byLaw()
    {
        QFETCH(QString, reason);
        const std::optional<TVatCategory> category = ZeroVatCategoryByLaw(reason);
        // A reason with no known article yields no category, compared as an empty code.
        QTEST(category ? VatCategoryCode(*category) : QString(), "code");
    }

    void companyList_data()
    {
        QTest::addColumn<QString>("documentReason");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("guessed");
        QTest::newRow("a line the user set") << "Неначислен ДДС съгласно доставка по чл. 7 от ЗДДС" << "K" << false;
        QTest::newRow("a line by the law") << "Неначислен ДДС съгласно чл. 28 от ЗДДС" << "G" << false;
        // "чл. 21, ал. 2 от ЗДДС" also holds the shorter line "ал. 2"; the longer line decides.
        QTest::newRow("the longest line") << "Неначислен ДДС съгласно чл. 21, ал. 2 от ЗДДС" << "AE" << false;
        QTest::newRow("not in the list, by the law") << "чл. 45 от ЗДДС" << "E" << false;
        // When neither a usable line nor a known article applies, the result is E with Guessed
        // set.
        QTest::newRow("a line nobody knows") << "по ал. 2" << "E" << true;
        QTest::newRow("nothing known") << "без основание" << "E" << true;
    }

    void companyList()
    {
        const QString lines = QStringLiteral("доставка по чл. 7 от ЗДДС\r\n\nчл. 28 от ЗДДС\nал. 2\nчл. 21, ал. 2 от ЗДДС\n");
        // Each stored entry is a code, a tab and a line; X is no category code and the last entry
        // has no tab, and the rows expect both to be passed over, so чл. 28 takes G from the law.
        const QString stored = QStringLiteral("K\tдоставка по чл. 7 от ЗДДС\nX\tчл. 28 от ЗДДС\nS\tал. 2\nмусор");
        QFETCH(QString, documentReason);
        const TZeroVatCategoryFound found = ZeroVatCategoryOfReason(documentReason, lines, stored);
        QTEST(VatCategoryCode(found.Category), "code");
        QTEST(found.Guessed, "guessed");
    }

    // The settings page shows every line with its category and writes them all back.
    void choicesRoundTrip()
    {
        // The whitespace-only middle line yields no choice, which leaves two; the first takes O
        // from the law and the second takes G from the stored list.
        const QList<TZeroVatCategoryChoice> shown =
            ZeroVatCategoriesOfLines(QStringLiteral("чл. 113, ал. 9 от ЗДДС\n  \nчл. 7 от ЗДДС"), QStringLiteral("G\tчл. 7 от ЗДДС"));
        QCOMPARE(shown.size(), 2);
        QCOMPARE(VatCategoryCode(shown[0].Category), QStringLiteral("O"));
        QCOMPARE(VatCategoryCode(shown[1].Category), QStringLiteral("G"));
        // Writing the choices and reading them back keeps each reason with its category; G reads
        // back as TVatCategory::Export.
        const QList<TZeroVatCategoryChoice> read = ReadZeroVatCategoryChoices(WriteZeroVatCategoryChoices(shown));
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[1].Reason, QStringLiteral("чл. 7 от ЗДДС"));
        QCOMPARE(read[1].Category, TVatCategory::Export);
    }
};

QTEST_GUILESS_MAIN(TestVatCategory)
#include "tst_VatCategory.moc"
