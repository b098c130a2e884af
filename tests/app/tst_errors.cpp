/*
 * Tests the error path. HandleError maps known error texts to fixed user messages and shows any
 * other text with the program and database versions appended, and Guarded turns exceptions into
 * such reports. The message boxes are also checked to answer keys and buttons as expected.
 * TTestEnvironment provides the log and the company setup, and TScriptedMessenger collects reports
 * in errorReports. TWidgetMessenger shows real modal boxes, which a zero timer operates once their
 * event loop runs.
 */
#include "TestEnvironment.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/SysMessageBoxes.h"
#include "app/Version.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

class TestErrors : public QObject
{
    Q_OBJECT

private slots:
    void reportText_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown"); // empty: nothing is shown
        QTest::newRow("opened exclusively")
            << "The database has been opened exclusively by another user"
            << "Базата с данни е отворена. Моля затворете я и стартирайте програмата отново!";
        // The message holds both "Cannot access" and "file already in use". The file-in-use text
        // is shown, so that rule is checked before the cannot-access rule; the text names the
        // company's database file.
        QTest::newRow("first matching rule wins")
            << "Cannot access: file already in use"
            << "Файлът main.vlm е отворен в момента от друга програма. Моля затворете го и стартирайте програмата "
               "отново!";
        QTest::newRow("endpoints") << "There are no more endpoints available from the endpoint mapper"
                                   << "Няма повече налични крайни точки. Моля влезте в меню \"Start\" > \"Control "
                                      "Panel\" > \"Administrative Tools\"  > \"Services\" и се уверете, че услугата "
                                      "\"Remote Procedure Call (RPC)\" е стартирана. За повече детайли се обърнете "
                                      "към системния си администратор.";
        QTest::newRow("cannot access") << "Cannot access file x"
                                       << "Достъпът до този файл е ограничен. Моля проверете неговото състояние и "
                                          "опитайте отново.";
        const QString full = QStringLiteral("Няма свободно място на диска, на който е базата с данни. Промяната не е "
                                            "записана и базата е останала както преди нея. Освободете място на диска "
                                            "и опитайте отново.");
        const QString readOnly = QStringLiteral("Базата с данни main.vlm може само да се чете: файлът или дискът, на "
                                                "който е, не позволява запис. Промяната не е записана и базата е "
                                                "останала както преди нея. Разрешете записа във файла (или "
                                                "преместете базата на диск, на който може да се пише) и опитайте "
                                                "отново.");
        // The three disk-full forms give the same text: SQLite on a fetch, SQLite on a commit, and
        // the server with error code 28.
        QTest::newRow("sqlite: disk full") << "database or disk is full Unable to fetch row" << full;
        QTest::newRow("commit on a full disk")
            << "Транзакцията не беше записана: database or disk is full Unable to commit transaction" << full;
        QTest::newRow("server: disk full") << "Error writing file './vlm/store.MAI' (Errcode: 28 \"No space left on device\")"
                                           << full;
        // Both read-only forms share one text.
        QTest::newRow("sqlite: read-only") << "attempt to write a readonly database Unable to fetch row" << readOnly;
        QTest::newRow("read-only file system") << "unable to open database file: Read-only file system" << readOnly;
        // An empty expected text means a refused connection is logged but no report is shown.
        QTest::newRow("socket error") << "Socket Error # 10061 Connection refused." << QString();
        // The report names the program's and the database's versions.
        const QString versions = QStringLiteral(" (1.0, %1)").arg(DB_VERSION_TEXT);
        // Matching is case sensitive: a lowercase "cannot access" matches no rule and is shown as
        // given, with the versions appended.
        QTest::newRow("case sensitive") << "cannot access" << QStringLiteral("cannot access") + versions;
        QTest::newRow("anything else") << "Нещо се обърка" << QStringLiteral("Нещо се обърка") + versions;
    }

    void reportText()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        TTestEnvironment env;
        TScriptedMessenger messenger;
        // Logging is switched off first to check that HandleError turns it back on before writing
        // its line.
        Log.SetEnabled(false);
        HandleError(QStringLiteral("EOleException"), message);
        QCOMPARE(messenger.errorReports, shown.isEmpty() ? QStringList() : QStringList{shown});
        QVERIFY(Log.Enabled());
        // Whatever is shown, the log line ends with the class name and the raw message.
        QVERIFY(env.LogLines().last().endsWith(QStringLiteral(" > EOleException ") + message));
    }

    void fileInUseWithoutCompanyShowsEmptyName()
    {
        TTestEnvironment env;
        TScriptedMessenger messenger;
        // With no company, the file name is empty, leaving two spaces where it would stand.
        Companies.clear();
        HandleError(QStringLiteral("E"), QStringLiteral("file already in use"));
        QCOMPARE(messenger.errorReports.value(0),
                 QStringLiteral("Файлът  е отворен в момента от друга програма. Моля затворете го и стартирайте "
                                "програмата отново!"));
    }

    void guardedHandsErrorsToTheHandler()
    {
        TTestEnvironment env;
        TScriptedMessenger messenger;
        bool after = false;
        // The throw ends the function before `after` is set; Guarded then returns false and
        // reports the message with the versions.
        const bool ok = Guarded([&] {
            throw EDatabaseError(QStringLiteral("no such table: clients"));
            after = true;
        });
        QVERIFY(!ok);
        QVERIFY(!after);
        QCOMPARE(messenger.errorReports, QStringList{QStringLiteral("no such table: clients (1.0, %1)").arg(DB_VERSION_TEXT)});
        // The log records the exception's class name, EDatabaseError, before the message.
        QVERIFY(env.LogLines().last().endsWith(QStringLiteral("EDatabaseError no such table: clients")));
        // When nothing is thrown, Guarded returns true.
        QVERIFY(Guarded([] {}));
    }

    void confirmBoxAnswers_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("answer");
        QTest::newRow("Enter answers yes") << int(Qt::Key_Return) << true;
        QTest::newRow("Escape answers no") << int(Qt::Key_Escape) << false;
    }

    void confirmBoxAnswers()
    {
        QFETCH(int, key);
        QFETCH(bool, answer);
        TWidgetMessenger messenger;
        // A zero timer fires inside the modal box's own event loop, which AskConfirm enters, so
        // the box can be found as the active modal widget and answered.
        QTimer::singleShot(0, [key] {
            auto *box = qobject_cast<TfrmSysConfirm *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->btnYes->text(), QStringLiteral("   Да"));
            // The key goes to the focused widget if there is one, otherwise to the box.
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key(key));
        });
        QCOMPARE(messenger.AskConfirm(QStringLiteral("Сигурни ли сте?"), QString()), answer);
    }

    void yesNoCancelBoxAnswers_data()
    {
        QTest::addColumn<QString>("press"); // a button's name, or a key
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter answers yes") << "Enter" << int(TAnswer::Yes);
        QTest::newRow("No button") << "btnNo" << int(TAnswer::No);
        QTest::newRow("Cancel button") << "btnCancel" << int(TAnswer::Cancel);
        QTest::newRow("Escape cancels") << "Escape" << int(TAnswer::Cancel);
        QTest::newRow("closing the box cancels") << "close" << int(TAnswer::Cancel);
    }

    void yesNoCancelBoxAnswers()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        TWidgetMessenger messenger;
        QTimer::singleShot(0, [press] {
            auto *box = qobject_cast<TfrmSysConfirm *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->btnCancel->text(), QStringLiteral("Отказ"));
            QWidget *focus = box->focusWidget() ? box->focusWidget() : box;
            if (press == QLatin1String("Enter"))
                QTest::keyClick(focus, Qt::Key_Return);
            else if (press == QLatin1String("Escape"))
                QTest::keyClick(focus, Qt::Key_Escape);
            else if (press == QLatin1String("close"))
                box->close();
            else
                box->findChild<QPushButton *>(press)->click();
        });
        QCOMPARE(int(messenger.AskYesNoCancel(QStringLiteral("Документът е променен!"), QString())), answer);
    }

    void errorReportBoxText()
    {
        QTimer::singleShot(0, [] {
            auto *box = qobject_cast<TfrmBugTracking *>(QApplication::activeModalWidget());
            QVERIFY(box);
            QCOMPARE(box->lblMessage->text(), QStringLiteral("Възникна следната грешка: текст"));
            // The report box shown by this messenger has no send button, so btnSend is null.
            QVERIFY(!box->btnSend);
            // Clicking OK closes the box, so ShowErrorReport returns and the test can end.
            box->btnOK->click();
        });
        // A temporary messenger is enough because ShowErrorReport blocks until the box is closed.
        TWidgetMessenger().ShowErrorReport(QStringLiteral("текст"));
    }
};

QTEST_MAIN(TestErrors)
#include "tst_errors.moc"
