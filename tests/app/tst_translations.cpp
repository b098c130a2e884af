#include "app/Translations.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QFileSystemModel>
#include <QSignalSpy>
#include <QTemporaryDir>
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

    // The file dialogs' type column names a folder in Bulgarian, also where Qt's catalogue has no
    // text for it.
    void fileDialogNamesAFolder()
    {
        static const bool installed = InstallQtTranslations();
        QVERIFY(installed);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("архив")));
        QFileSystemModel model;
        QSignalSpy loaded(&model, &QFileSystemModel::directoryLoaded);
        const QModelIndex root = model.setRootPath(dir.path());
        QVERIFY(loaded.wait(5000) || model.rowCount(root) > 0);
        QTRY_COMPARE(model.rowCount(root), 1);
        QTRY_COMPARE(model.index(0, 2, root).data().toString(), QStringLiteral("Папка"));
    }

    // What Qt writes out by itself follows the default locale: a calendar made after it names its
    // months in Bulgarian, and a date with a month name reads Bulgarian.
    void datesSpeakBulgarian()
    {
        UseBulgarianLocale();
        QCOMPARE(QLocale().toString(QDate(2026, 12, 14), QStringLiteral("d MMMM yyyy")),
                 QStringLiteral("14 декември 2026"));
        QCalendarWidget calendar;
        QCOMPARE(calendar.locale().monthName(12, QLocale::ShortFormat), QStringLiteral("дек"));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
