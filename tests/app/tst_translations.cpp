#include "app/Translations.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QtTest>

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void standardButtonsSpeakBulgarian_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("cancel") << int(QDialogButtonBox::Cancel) << QStringLiteral("Отказ");
        QTest::newRow("close") << int(QDialogButtonBox::Close) << QStringLiteral("Затваряне");
    }

    void standardButtonsSpeakBulgarian()
    {
        QFETCH(int, button);
        QFETCH(QString, text);
        static const bool installed = InstallQtTranslations();
        QVERIFY(installed);
        const auto which = QDialogButtonBox::StandardButton(button);
        QDialogButtonBox box(which);
        QCOMPARE(box.button(which)->text().remove(QLatin1Char('&')), text);
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
