/*
 * Drives the settings window's shortcuts, support, system-information, e-mail, security and terms
 * pages through their named controls, against a freshly created company file and an open database.
 * It then checks what reaches the running settings, the secret store and the settings file. Each
 * test opens a new window through OpenOn, edits controls found by object name, and commits with
 * WriteVisited or with a page's own Write. Reloaded reruns the startup load and then restores the
 * running state, so a check sees exactly what a restart would. init and cleanup build and tear
 * down the environment, scripted messenger and database around every test; questions are answered
 * from the messenger's scripted answers, and every message shown is recorded there for comparison.
 */
#include "Controls.h"
#include "MailInbox.h"
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/IniFile.h"
#include "app/JFCLogFile.h"
#include "app/SystemSettings.h"
#include "app/Version.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"
#include "db/SecretStore.h"
#include "online/ServiceRequest.h"
#include "interchange/AutoBackup.h"
#include "interchange/MailServer.h"
#include "interchange/SendAutoBackupThread.h"
#include "shell/Settings.h"
#include "shell/SettingsMailPage.h"
#include "shell/SettingsPage.h"
#include "shell/SettingsShortcutsPage.h"
#include "shell/SystemInfoReport.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Settings pages of shortcuts, support, system information, e-mail, data protection and terms,
// on a real company file, read back from the settings file the next start reads.
class TestSettingsSystem : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;
    // Records the messages, questions and error reports the code under test shows, and supplies
    // the answers queued in answers. It is rebuilt in every init, so records from an earlier test
    // never carry over.
    std::unique_ptr<TScriptedMessenger> messenger;
    // Replaced by every OpenOn, which destroys the previous window and its pages. A page pointer
    // from an older window must not be used after the next OpenOn, which is why tests reassign
    // page after reopening.
    std::unique_ptr<TfrmSettings> window;

    // Used both as the row selected in lstShortcuts and as the index into the shortcut string
    // list, so the two orders must coincide for the conflict tests to hold.
    static constexpr int kArticlesList = 9;
    // Row and index of the help entry. Pressing F1 on another entry warns about this entry, and
    // confirming clears it, so the conflict tests rely on its default being F1.
    static constexpr int kHelp = 27;

    // Builds a fresh window, shows the requested page and returns it cast to T without a runtime
    // check. The caller must pass a T that matches the page's real type.
    template <typename T = TSettingsPage>
    T *OpenOn(int page)
    {
        window = std::make_unique<TfrmSettings>();
        window->ShowPage(page);
        return static_cast<T *>(window->Page(page));
    }

    // Returns the settings file as Latin-1 text, or an empty string when the file has not been
    // written yet, so absence checks also pass on a missing file. Latin-1 maps every byte to one
    // character, so searches for ASCII key names and digits work whatever the values hold.
    static QString IniText()
    {
        QFile file(SettingsFileToWrite());
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
    }

    // What the next start reads.
    static TSystemSettings Reloaded()
    {
        // LoadSystemSettings may replace the global settings, the companies list and the logging
        // switch. Each is saved first and put back afterwards, so later assertions still see the
        // running state and only the returned copy reflects the file.
        const TSystemSettings running = SysSettings;
        const QList<TMyCompany> companies = Companies;
        const bool logging = Log.Enabled();
        LoadSystemSettings();
        const TSystemSettings read = SysSettings;
        SysSettings = running;
        Companies = companies;
        Log.SetEnabled(logging);
        return read;
    }

    // Sends a single key press, with no release, straight to the widget, bypassing focus and the
    // event loop, so the recorder sees the key at once. A modifier key is passed together with its
    // own modifier flag, as a real keyboard reports it.
    static void Press(QWidget *field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(field, &press);
    }

    // Gives "Помощ"'s F1 to "Списък с артикули" on the shortcuts page.
    void GiveHelpKeyToArticles(bool confirm)
    {
        auto *page = OpenOn<TSettingsShortcutsPage>(TfrmSettings::kShortcuts);
        Control<QListWidget>(page, "lstShortcuts")->setCurrentRow(kArticlesList);
        // F1 is recorded as text in the field, and because the help entry already uses it, the
        // in-use warning appears before anything is applied.
        Press(Control<QLineEdit>(page, "edtShortcut"), Qt::Key_F1);
        QCOMPARE(Control<QLineEdit>(page, "edtShortcut")->text(), QStringLiteral("F1"));
        QCOMPARE(Control<QLabel>(page, "lblWarning")->text(),
                 QStringLiteral("Внимание, този запис вече се използва за операция \"Помощ\"!"));
        // The answer is queued before the click because Apply asks the overwrite question during
        // the click. confirm decides whether F1 moves to the articles list and help loses it.
        messenger->answers = {confirm};
        Control<QPushButton>(page, "btnApply")->click();
        // Exactly one question must be asked, whichever answer is given.
        QCOMPARE(messenger->questions,
                 QStringList{QStringLiteral("Сигурни ли сте, че желаете да презапишете клавишната комбинация?")});
    }

private slots:
    void init()
    {
        // Set before the environment and database are built, so every later use of the secret
        // store in the test runs with VELMORANTIS_NO_KEYRING present.
        qputenv("VELMORANTIS_NO_KEYRING", "1");
        env = std::make_unique<TTestEnvironment>();
        messenger = std::make_unique<TScriptedMessenger>();
        // The database directory must exist before the company file is written into it and before
        // Connect opens it.
        QDir().mkpath(DbDir);
        CreateCompanyFile(DbDir + kMainCompanyFile);
        DB = std::make_unique<TSQLiteDB>();
        // Every test assumes an open database. A failure here ends init, and QtTest then skips the
        // test function.
        QVERIFY(DB->Connect());
    }

    void cleanup()
    {
        // Teardown runs in reverse of construction. The window goes first, so no page outlives the
        // database or messenger it may still use, and the environment goes last.
        window.reset();
        DB.reset();
        messenger.reset();
        env.reset();
    }

    // The service address and the archive password of the support page: a plain-text address
    // elsewhere than this computer is refused with nothing written; the password goes to the
    // secret store, never into the settings file, and an empty field keeps it.
    void supportPageServiceSettings()
    {
        auto *page = OpenOn(TfrmSettings::kSupport);
        auto *url = Control<QLineEdit>(page, "edtServiceUrl");
        auto *password = Control<QLineEdit>(page, "edtOfficesPassword");
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        url->setText(QStringLiteral("http://updates.example.bg"));
        password->setText(QStringLiteral("secret-12345"));
        QVERIFY(!window->WriteVisited());
        QCOMPARE(messenger->messages.size(), 1);
        QVERIFY(messenger->messages[0].contains(QStringLiteral("https://")));
        QVERIFY(!ReadSecret(kOfficesPasswordSecret));

        // Spaces around the address are trimmed before it is written, as the stored value shows.
        url->setText(QStringLiteral(" https://updates.example.bg/velmorantis "));
        QVERIFY(window->WriteVisited());
        QCOMPARE(ReadSettingsFile().ReadString(kMainSection, kServiceUrlKey, QString()),
                 QStringLiteral("https://updates.example.bg/velmorantis"));
        QCOMPARE(ReadSecret(kOfficesPasswordSecret), std::optional<QString>(QStringLiteral("secret-12345")));
        QVERIFY(!IniText().contains(QStringLiteral("secret-12345")));

        // Unlike the mail page's password, this field comes back empty on reopen. Writing it empty
        // therefore keeps the stored secret, while clearing the address leaves no configured
        // service address.
        page = OpenOn(TfrmSettings::kSupport);
        QVERIFY(Control<QLineEdit>(page, "edtOfficesPassword")->text().isEmpty());
        Control<QLineEdit>(page, "edtServiceUrl")->clear();
        QVERIFY(window->WriteVisited());
        QCOMPARE(ReadSecret(kOfficesPasswordSecret), std::optional<QString>(QStringLiteral("secret-12345")));
        QVERIFY(!ConfiguredServiceUrl());
    }

    void shortcutConflict_data()
    {
        // The conflict runs twice, once with the overwrite question answered yes and once with it
        // answered no.
        QTest::addColumn<bool>("confirm");
        QTest::newRow("confirmed") << true;
        QTest::newRow("refused") << false;
    }

    void shortcutConflict()
    {
        QFETCH(bool, confirm);
        GiveHelpKeyToArticles(confirm);
        // Same window and page that GiveHelpKeyToArticles opened; the window was not replaced in
        // between.
        auto *page = static_cast<TSettingsShortcutsPage *>(window->Page(TfrmSettings::kShortcuts));

        // On confirm, F1 moves from help to the articles list: expected[9] becomes F1 and
        // expected[27] becomes empty. On refusal the list stays at the defaults.
        QStringList expected = DefaultShortcuts();
        if (confirm) {
            expected[kArticlesList] = QStringLiteral("F1");
            expected[kHelp].clear();
        }
        QCOMPARE(page->Shortcuts(), expected);
        // After a confirmed change Apply is disabled and the current-key label shows F1. After a
        // refusal Apply stays enabled.
        QCOMPARE(Control<QPushButton>(page, "btnApply")->isEnabled(), !confirm);
        if (confirm)
            QCOMPARE(Control<QLabel>(page, "lblShortcut")->text(), QStringLiteral("можете да получите чрез: F1"));
        // Nothing reaches the running program before "Потвърждаване".
        QCOMPARE(SysSettings.shortcuts, DefaultShortcuts());

        int applied = 0;
        // The callback asserts that the globals are already updated when it is called. Counting
        // the calls requires exactly one notification per write.
        window->shortcutsChanged = [&] {
            ++applied;
            QCOMPARE(SysSettings.shortcuts, expected);
        };
        QVERIFY(window->WriteVisited());
        QCOMPARE(applied, 1);
        QCOMPARE(SysSettings.shortcuts, expected);
        // The written list must survive a reload, including help's empty entry in the confirmed
        // case.
        QCOMPARE(Reloaded().shortcuts, expected);
    }

    void cancelLeavesTheShortcuts()
    {
        GiveHelpKeyToArticles(true);
        // Rejecting the window after a confirmed conflict drops the pending change. Neither the
        // globals nor the settings file get any shortcuts.
        window->reject();
        QCOMPARE(SysSettings.shortcuts, DefaultShortcuts());
        QVERIFY(!IniText().contains(QLatin1String("shortcuts")));
    }

    void removeAndRestoreDefaults()
    {
        // A non-default key on entry 22, set before the page opens, makes the list differ from the
        // defaults, which is what enables the defaults button.
        SysSettings.shortcuts[22] = QStringLiteral("Ctrl+D");
        auto *page = OpenOn<TSettingsShortcutsPage>(TfrmSettings::kShortcuts);
        auto *defaults = Control<QPushButton>(page, "btnDefaults");
        auto *remove = Control<QPushButton>(page, "btnRemove");
        QVERIFY(defaults->isEnabled());

        // Selecting help fills the function label and shows the remove button, because help has a
        // key to remove.
        Control<QListWidget>(page, "lstShortcuts")->setCurrentRow(kHelp);
        QCOMPARE(Control<QLabel>(page, "lblFunction")->text(), QStringLiteral("Бърз достъп по функцията \"Помощ\""));
        QVERIFY(!remove->isHidden());
        // Removing empties help's entry and the label shows none. The remove button then hides,
        // since nothing is left to remove.
        remove->click();
        QCOMPARE(Control<QLabel>(page, "lblShortcut")->text(), QStringLiteral("можете да получите чрез: - няма -"));
        QVERIFY(remove->isHidden());
        QCOMPARE(page->Shortcuts().at(kHelp), QString());

        // Restoring defaults also undoes entry 22. The defaults button disables because nothing
        // differs any more, and remove reappears because help gets its key back.
        defaults->click();
        QCOMPARE(page->Shortcuts(), DefaultShortcuts());
        QVERIFY(!defaults->isEnabled());
        QVERIFY(!remove->isHidden());
    }

    void recorderIgnoresModifiersAlone()
    {
        auto *page = OpenOn<TSettingsShortcutsPage>(TfrmSettings::kShortcuts);
        auto *field = Control<QLineEdit>(page, "edtShortcut");
        auto *apply = Control<QPushButton>(page, "btnApply");
        // A combination is written with Shift before Ctrl. It enables Apply with no warning
        // because no entry uses it.
        Press(field, Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(field->text(), QStringLiteral("Shift+Ctrl+D"));
        QVERIFY(apply->isEnabled());
        QVERIFY(Control<QLabel>(page, "lblWarning")->text().isEmpty());
        // A modifier pressed alone clears the field and disables Apply; it is never recorded as a
        // shortcut by itself.
        Press(field, Qt::Key_Control, Qt::ControlModifier);
        QCOMPARE(field->text(), QString());
        QVERIFY(!apply->isEnabled());
        QVERIFY(Control<QLabel>(page, "lblWarning")->text().isEmpty());
    }

    void mailWritten()
    {
        auto *page = OpenOn(TfrmSettings::kMail);
        Control<QLineEdit>(page, "edtSMTPServer")->setText(QStringLiteral("mail.example.bg"));
        Control<QSpinBox>(page, "edtPort")->setValue(587);
        Control<QCheckBox>(page, "cbSSL")->setChecked(true);
        Control<QLineEdit>(page, "edtSMTPAccount")->setText(QStringLiteral("office"));
        Control<QLineEdit>(page, "edtSMTPPassword")->setText(QStringLiteral("Тайна-42"));
        // The spaces around the sender are trimmed on write, as both the reload and the running
        // settings show.
        Control<QLineEdit>(page, "edtSMTPMail")->setText(QStringLiteral("  office@example.bg "));
        Control<QLineEdit>(page, "edtSMTPReplyMail")->setText(QStringLiteral("reply@example.bg"));
        Control<QPlainTextEdit>(page, "memSign")->setPlainText(QStringLiteral("Поздрави, Тест ООД"));
        QVERIFY(window->WriteVisited());

        const TSystemSettings read = Reloaded();
        QCOMPARE(read.smtp_server, QStringLiteral("mail.example.bg"));
        QCOMPARE(read.smtp_port, 587);
        QCOMPARE(read.smtp_ssl, true);
        QCOMPARE(read.smtp_account, QStringLiteral("office"));
        QCOMPARE(read.smtp_mail, QStringLiteral("office@example.bg"));
        QCOMPARE(read.smtp_reply_mail, QStringLiteral("reply@example.bg"));
        QCOMPARE(read.smtp_sign, QStringLiteral("Поздрави, Тест ООД"));
        QCOMPARE(SysSettings.smtp_mail, QStringLiteral("office@example.bg"));
        // The password goes to the secret store under kSmtpPasswordKey. Neither the key name
        // smtp_password nor any part of the value, such as 42, may appear in the settings file.
        QCOMPARE(ReadSecret(kSmtpPasswordKey), std::optional<QString>(QStringLiteral("Тайна-42")));
        QVERIFY(!IniText().contains(QLatin1String("smtp_password")));
        QVERIFY(!IniText().contains(QLatin1String("42")));

        // The next window shows the stored password; emptying it removes it from the store.
        auto *again = OpenOn(TfrmSettings::kMail);
        // Unlike the support page's password, this field is filled from the store when the page
        // opens.
        QCOMPARE(Control<QLineEdit>(again, "edtSMTPPassword")->text(), QStringLiteral("Тайна-42"));
        Control<QLineEdit>(again, "edtSMTPPassword")->clear();
        // Writing an empty password deletes the secret, so ReadSecret gives nullopt rather than an
        // empty string.
        QVERIFY(window->WriteVisited());
        QCOMPARE(ReadSecret(kSmtpPasswordKey), std::nullopt);
    }

    void mailCheckFails_data()
    {
        // Each row gives a sender, a reply address and the object name of the field the failure
        // must point at. When both addresses are invalid, the sender is reported.
        QTest::addColumn<QString>("mail");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("field");
        QTest::newRow("sender") << "office@" << "reply@example.bg" << "edtSMTPMail";
        QTest::newRow("reply") << "office@example.bg" << "reply example.bg" << "edtSMTPReplyMail";
        QTest::newRow("both: the sender first") << "office" << "reply" << "edtSMTPMail";
    }

    void mailCheckFails()
    {
        QFETCH(QString, mail);
        QFETCH(QString, reply);
        QFETCH(QString, field);
        // Page 5 visited before it is written; page 12 is written after it and fails.
        window = std::make_unique<TfrmSettings>();
        window->ShowPage(TfrmSettings::kInterface);
        window->ShowPage(TfrmSettings::kMail);
        TSettingsPage *page = window->Page(TfrmSettings::kMail);
        Control<QLineEdit>(page, "edtSMTPServer")->setText(QStringLiteral("mail.example.bg"));
        Control<QLineEdit>(page, "edtSMTPPassword")->setText(QStringLiteral("secret"));
        Control<QLineEdit>(page, "edtSMTPMail")->setText(mail);
        Control<QLineEdit>(page, "edtSMTPReplyMail")->setText(reply);

        // The page's own Write only returns the failure; it shows nothing, since the messenger
        // holds a single message after both calls.
        const std::optional<TSettingsFailure> failure = page->Write();
        QVERIFY(failure);
        QCOMPARE(failure->Message, QStringLiteral("Моля въведете валиден e-mail адрес!"));
        QCOMPARE(failure->Field->objectName(), field);

        // After moving to another page, the failed WriteVisited must return the window to the mail
        // page.
        window->ShowPage(TfrmSettings::kInterface);
        QVERIFY(!window->WriteVisited());
        QCOMPARE(window->CurrentPage(), int(TfrmSettings::kMail));
        QCOMPARE(messenger->messages, QStringList{QStringLiteral("Моля въведете валиден e-mail адрес!")});
        // A failure keeps nothing: no smtp_ keys in the file, no server in the running settings
        // and no password in the store, while the typed text stays in the field.
        QVERIFY(!IniText().contains(QLatin1String("smtp_")));
        QCOMPARE(SysSettings.smtp_server, QString());
        QCOMPARE(ReadSecret(kSmtpPasswordKey), std::nullopt);
        QCOMPARE(Control<QLineEdit>(page, "edtSMTPMail")->text(), mail);
    }

    void gmailServer_data()
    {
        // A server name containing gmail, even inside a longer name, switches SSL on and sets the
        // port to 465. Another name keeps SSL off and port 25.
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("ssl");
        QTest::addColumn<int>("port");
        QTest::newRow("gmail") << "smtp.gmail.com" << true << 465;
        QTest::newRow("gmail inside") << "mygmailrelay.bg" << true << 465;
        QTest::newRow("other") << "mail.abv.bg" << false << 25;
    }

    void gmailServer()
    {
        QFETCH(QString, server);
        QFETCH(bool, ssl);
        QFETCH(int, port);
        auto *page = OpenOn(TfrmSettings::kMail);
        // keyClicks types one character at a time, so SSL and the port change while the name is
        // edited, before any write.
        QTest::keyClicks(Control<QLineEdit>(page, "edtSMTPServer"), server);
        QCOMPARE(Control<QCheckBox>(page, "cbSSL")->isChecked(), ssl);
        QCOMPARE(Control<QSpinBox>(page, "edtPort")->value(), port);
    }

    void senderTakesTheAccount()
    {
        auto *page = OpenOn(TfrmSettings::kMail);
        auto *sender = Control<QLineEdit>(page, "edtSMTPMail");
        // An account that is an address is copied into an empty sender when focus enters the reply
        // field.
        Control<QLineEdit>(page, "edtSMTPAccount")->setText(QStringLiteral("office@example.bg"));
        QFocusEvent focus(QEvent::FocusIn);
        QCoreApplication::sendEvent(Control<QLineEdit>(page, "edtSMTPReplyMail"), &focus);
        QCOMPARE(sender->text(), QStringLiteral("office@example.bg"));
        // A sender already typed stays.
        sender->setText(QStringLiteral("other@example.bg"));
        // Focus on a sender that already holds text leaves that text in place; the account does
        // not replace it.
        QCoreApplication::sendEvent(sender, &focus);
        QCOMPARE(sender->text(), QStringLiteral("other@example.bg"));
    }

    void securityWritten()
    {
        // A backup folder with a non-ASCII name under the environment root. It is created first
        // because a missing folder fails the write.
        const QString backups = env->Root() + QStringLiteral("архиви");
        QVERIFY(QDir().mkpath(backups));
        auto *page = OpenOn(TfrmSettings::kSecurity);
        // Starting state that the later steps change: logging is on, and the folder field and test
        // button are disabled.
        QVERIFY(Control<QCheckBox>(page, "cbLogFile")->isChecked());
        QVERIFY(!Control<QLineEdit>(page, "edtServiceDirectory")->isEnabled());
        QVERIFY(!Control<QPushButton>(page, "btnAutoBackupTest")->isEnabled());
        QVERIFY(!Control<QCheckBox>(page, "cbDBRepair")->isEnabled());
        // Without a support address the log is not sent, and the command says where to set one.
        Control<QPushButton>(page, "btnSendLog")->click();
        QCOMPARE(messenger->messages, QStringList{kNoSupportAddress});
        messenger->messages.clear();

        // Logging off, a valid service address and auto backup on are the changes this write must
        // carry.
        Control<QCheckBox>(page, "cbLogFile")->setChecked(false);
        Control<QLineEdit>(page, "edtServiceMail")->setText(QStringLiteral("backup@example.bg"));
        // A valid address enables the test archive.
        QVERIFY(Control<QPushButton>(page, "btnAutoBackupTest")->isEnabled());
        Control<QCheckBox>(page, "cbCreateDBAutoBackup")->setChecked(true);
        QVERIFY(Control<QLineEdit>(page, "edtServiceDirectory")->isEnabled());
        // Given without a trailing slash; the stored value gains one.
        Control<QLineEdit>(page, "edtServiceDirectory")->setText(backups);
        QVERIFY(window->WriteVisited());

        // The log stops at once.
        QVERIFY(!Log.Enabled());
        // Counting log lines before and after a write shows the switched-off log drops writes at
        // once, not only after the next start.
        const int lines = int(env->LogLines().size());
        Log.Write(QStringLiteral("след изключване"));
        QCOMPARE(int(env->LogLines().size()), lines);

        const TSystemSettings read = Reloaded();
        QCOMPARE(read.log_file, false);
        QCOMPARE(read.service_mail, QStringLiteral("backup@example.bg"));
        QCOMPARE(read.create_db_auto_backup, true);
        // Both the file and the running settings hold the folder with a slash appended.
        QCOMPARE(read.service_directory, backups + QLatin1Char('/'));
        QCOMPARE(SysSettings.service_directory, backups + QLatin1Char('/'));
    }

    // The test of the automatic backup mails an archive of its own and leaves today's kept
    // automatic archive, which has the same name, as it was.
    void autoBackupTestKeepsTodaysArchive()
    {
        // Needs a reachable test mail server; without one the test is skipped rather than failed.
        const std::optional<TSmtpTestServer> smtp = SmtpTestServer();
        if (!smtp)
            QSKIP(qPrintable(kNoSmtpTestServer));
        // The mail settings are set directly in the running globals instead of through the mail
        // page, using the plain port.
        SysSettings.smtp_server = smtp->host;
        SysSettings.smtp_port = smtp->plainPort;
        SysSettings.smtp_mail = QStringLiteral("office@example.com");
        SysSettings.create_db_auto_backup = true;
        // The job for today gives the path the automatic backup uses. A file with known content is
        // placed there, so any overwrite would show up in the comparison below.
        const TAutoBackupJob job = TAutoBackup::JobFor(*DB, QDate::currentDate());
        QVERIFY(QDir().mkpath(QFileInfo(job.archivePath).absolutePath()));
        const QByteArray kept("today's kept automatic archive");
        {
            QFile file(job.archivePath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kept);
        }
        auto *page = OpenOn(TfrmSettings::kSecurity);
        const QString recipient = UniqueRecipient(QStringLiteral("autobackup"));
        Control<QLineEdit>(page, "edtServiceMail")->setText(recipient);
        Control<QPushButton>(page, "btnAutoBackupTest")->click();
        // The outcome arrives later than the click, so the test waits up to 60 seconds for the
        // first message.
        QTRY_VERIFY_WITH_TIMEOUT(!messenger->messages.isEmpty(), 60000);
        QCOMPARE(messenger->messages,
                 QStringList{QStringLiteral("Моля проверете в пощата си дали архивът е получен благополучно!")});
        QFile file(job.archivePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), kept);
        // Exactly one mail reaches the unique recipient. It has one attachment, named like the
        // automatic archive and starting with PK, the zip signature.
        const QList<TReceivedMail> mails = ReceivedMail(*smtp, recipient);
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.first().attachments.size(), 1);
        QCOMPARE(mails.first().attachments.first().fileName, QFileInfo(job.archivePath).fileName());
        QVERIFY(mails.first().attachments.first().data.startsWith("PK"));
    }

    void securityUnchangedKeysStayUnwritten()
    {
        // A write with nothing changed puts only create_db_auto_backup into the file, as 0.
        // Untouched keys stay out of the file and logging stays on.
        OpenOn(TfrmSettings::kSecurity);
        QVERIFY(window->WriteVisited());
        const QString ini = IniText();
        QVERIFY(ini.contains(QLatin1String("create_db_auto_backup=0")));
        QVERIFY(!ini.contains(QLatin1String("log_file")));
        QVERIFY(!ini.contains(QLatin1String("service_mail")));
        QVERIFY(!ini.contains(QLatin1String("service_directory")));
        QVERIFY(Log.Enabled());
    }

    void securityMissingBackupFolder_data()
    {
        QTest::addColumn<QString>("folder");
        // One row is a folder that does not exist under the root. The other is an empty name,
        // which is passed unchanged instead of being joined to the root.
        QTest::newRow("missing") << "няма-такава";
        QTest::newRow("empty") << "";
    }

    void securityMissingBackupFolder()
    {
        QFETCH(QString, folder);
        auto *page = OpenOn(TfrmSettings::kSecurity);
        Control<QCheckBox>(page, "cbLogFile")->setChecked(false);
        Control<QCheckBox>(page, "cbCreateDBAutoBackup")->setChecked(true);
        Control<QLineEdit>(page, "edtServiceDirectory")->setText(folder.isEmpty() ? folder : env->Root() + folder);

        // Write reports the folder field. The following WriteVisited fails too, with one message
        // in total, and the earlier changes on the page (logging off, auto backup on) are not
        // applied.
        const std::optional<TSettingsFailure> failure = page->Write();
        QVERIFY(failure);
        QCOMPARE(failure->Message,
                 QStringLiteral("Моля въведете директория където ще се съраняват вашите автоматични архиви!"));
        QCOMPARE(failure->Field, Control<QLineEdit>(page, "edtServiceDirectory"));
        QVERIFY(!window->WriteVisited());
        QCOMPARE(messenger->messages.size(), 1);
        QVERIFY(Log.Enabled());
        QCOMPARE(SysSettings.create_db_auto_backup, false);
        // After a failed write the file may not exist at all, so an empty text also passes.
        QVERIFY(IniText().isEmpty() || !IniText().contains(QLatin1String("create_db_auto_backup")));
    }

    void repairMessage_data()
    {
        QTest::addColumn<int>("companies");
        QTest::addColumn<QString>("message");
        QTest::newRow("one company") << 1 << "Базата с данни беше поправена успешно!";
        QTest::newRow("two companies") << 2 << "Базите с данни бяха поправени успешно!";
    }

    void repairMessage()
    {
        QFETCH(int, companies);
        QFETCH(QString, message);
        // A second company needs both a file on disk and an entry in the companies list, so the
        // repair covers two databases and the plural message is expected.
        if (companies == 2) {
            CreateCompanyFile(DbDir + QStringLiteral("222.vlm"));
            Companies.append(TMyCompany{QStringLiteral("Бета"), QStringLiteral("222"), QStringLiteral("222.vlm")});
        }
        auto *page = OpenOn(TfrmSettings::kSecurity);
        // The repair must show exactly the one success message, report no errors, and leave the
        // database open afterwards.
        Control<QPushButton>(page, "btnRepear")->click();
        QCOMPARE(messenger->messages, QStringList{message});
        QVERIFY(messenger->errorReports.isEmpty());
        QVERIFY(DB->IsOpen());
    }

    void systemInformation()
    {
        auto *page = OpenOn(TfrmSettings::kSystemInfo);
        // The report is checked line by line, so each expected text must match a whole line
        // exactly.
        const QStringList lines = Control<QPlainTextEdit>(page, "memSysInfo")->toPlainText().split(QLatin1Char('\n'));
        const QFileInfo file(DbDir + kMainCompanyFile);
        QVERIFY(lines.contains(QStringLiteral("Версия на Qt: ") + QString::fromLatin1(qVersion())));
        QVERIFY(lines.contains(QStringLiteral("Работна версия (DB): %1 (%2)").arg(ProgramVersion(), DB_VERSION_TEXT)));
        QVERIFY(lines.contains(QStringLiteral("База данни: SQLite")));
        QVERIFY(lines.contains(
            QStringLiteral("Файл на фирмата: %1 (%2 байта)").arg(file.absoluteFilePath()).arg(file.size())));
        // The company file must be non-empty, so the byte count in the report is a real size.
        QVERIFY(file.size() > 0);
        QVERIFY(lines.contains(QStringLiteral("Приложна директория: ") + DataDir));
        QVERIFY(lines.contains(QStringLiteral("Директория на дневника: ") + LogDir));
        QVERIFY(lines.contains(QStringLiteral("Съдържание на директория: ") + DataDir));
        // The directory listing puts the company file name on a line of its own.
        QVERIFY(lines.contains(kMainCompanyFile));
        QVERIFY(!lines.filter(QStringLiteral("Операционна система: ")).isEmpty());
        // With a support address but no mail server nothing is sent, and the command says so.
        SysSettings.support_mail = QStringLiteral("support@example.com");
        Control<QPushButton>(page, "btnSendSysInfo")->click();
        // The expected text comes from MailServerMissingText for an empty server, so the check
        // follows that wording.
        QCOMPARE(messenger->messages, QStringList{MailServerMissingText(TMailServer())});
        messenger->messages.clear();

        // The save dialog proposes DataDir's SysInfo.txt; the file gets the lines as UTF-8.
        QString proposed;
        // The save dialog is modal and blocks inside the click. A zero-delay timer therefore runs
        // inside the dialog's event loop to inspect the dialog and accept it.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), QStringLiteral("Съхраняване на файл"));
            // The proposed path is the dialog's directory joined with its first selected file.
            proposed = dialog->directory().absoluteFilePath(dialog->selectedFiles().value(0));
            static_cast<QDialog *>(dialog)->accept();
        });
        Control<QPushButton>(page, "btnSaveToFile")->click();
        // Compared as absolute paths, so separators and relative parts cannot cause a false
        // mismatch.
        QCOMPARE(QFileInfo(proposed).absoluteFilePath(), QFileInfo(DataDir + QStringLiteral("SysInfo.txt")).absoluteFilePath());
        QFile saved(DataDir + QStringLiteral("SysInfo.txt"));
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // The saved text is the report's lines joined by newlines, with one final newline.
        QCOMPARE(QString::fromUtf8(saved.readAll()), lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
    }

    void uptimeText_data()
    {
        // Output starts at the largest non-zero unit, and every smaller unit appears even when
        // zero. For example, 3600 s gives 1 h 0 min 0 s, and 2*86400+5*60+7 = 172807 s gives 2
        // days 0 h 5 min 7 s.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("seconds") << qint64(7) << "7 сек.";
        QTest::newRow("minutes") << qint64(65) << "1 мин. 5 сек.";
        QTest::newRow("an hour") << qint64(3600) << "1 ч. 0 мин. 0 сек.";
        QTest::newRow("days") << qint64(2 * 86400 + 5 * 60 + 7) << "2 дни 0 ч. 5 мин. 7 сек.";
    }

    void uptimeText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(UptimeText(seconds), text);
    }

    // The terms page: the notice, what the licence allows in a few Bulgarian lines, and the whole
    // licence as the system keeps its common licences.
    void termsShowTheLicence()
    {
        auto *page = OpenOn(TfrmSettings::kTerms);
        auto *box = Control<QPlainTextEdit>(page, "memTerms");
        // The licence box must not be editable.
        QVERIFY(box->isReadOnly());
        // The full licence is compared with the system's common copy, so the test needs that file
        // present.
        QFile common(QStringLiteral("/usr/share/common-licenses/GPL-3"));
        QVERIFY(common.open(QIODevice::ReadOnly));
        QCOMPARE(box->toPlainText(), QString::fromUtf8(common.readAll()));
        QVERIFY(Control<QLabel>(page, "lblNotice")->text().contains(QStringLiteral("версия 3 на лиценза или (по ваш избор) всяка по-късна версия")));
        QVERIFY(Control<QLabel>(page, "lblSummary")->text().contains(QStringLiteral("без каквато и да е гаранция")));
    }

    // The service address and the archive password stay folded away while both are empty; either
    // one kept unfolds them the next time the page opens. Each says what it is for.
    void supportServiceFieldsFoldedWhileEmpty_data()
    {
        // Each row's values are written from one window, and the panel's state is then checked on
        // a page from a new window.
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("unfolded");
        QTest::newRow("both empty") << QString() << QString() << false;
        QTest::newRow("an address") << QStringLiteral("https://updates.example.bg") << QString() << true;
        QTest::newRow("a password") << QString() << QStringLiteral("secret-12345") << true;
    }

    void supportServiceFieldsFoldedWhileEmpty()
    {
        QFETCH(QString, url);
        QFETCH(QString, password);
        QFETCH(bool, unfolded);
        auto *page = OpenOn(TfrmSettings::kSupport);
        // isVisible is true only for widgets inside a shown window; without show, the panel would
        // read hidden in every row.
        window->show();
        auto *panel = Control<QWidget>(page, "pnlService");
        QVERIFY(!panel->isVisible());
        QVERIFY(!Control<QLabel>(page, "lblServiceUrlHint")->text().isEmpty());
        QVERIFY(!Control<QLabel>(page, "lblOfficesPasswordHint")->text().isEmpty());
        // The panel starts folded, and the toggle unfolds it before the fields are filled.
        Control<QToolButton>(page, "btnService")->click();
        QVERIFY(panel->isVisible());
        Control<QLineEdit>(page, "edtServiceUrl")->setText(url);
        Control<QLineEdit>(page, "edtOfficesPassword")->setText(password);
        QVERIFY(window->WriteVisited());

        page = OpenOn(TfrmSettings::kSupport);
        // Shown again, for the same reason, so the new page's panel visibility can be read.
        window->show();
        QCOMPARE(Control<QWidget>(page, "pnlService")->isVisible(), unfolded);
        QCOMPARE(Control<QToolButton>(page, "btnService")->isChecked(), unfolded);
    }

    void supportShowsTheVersion()
    {
        auto *page = OpenOn(TfrmSettings::kSupport);
        QVERIFY(Control<QLabel>(page, "lblVersion")->text().contains(ProgramVersion()));
        // With no edits, the support page's own Write returns no failure.
        QVERIFY(page->Write() == std::nullopt);
    }
};

// Builds the application object needed for the widgets and modal dialogs, and runs each test slot
// with init before it and cleanup after it.
QTEST_MAIN(TestSettingsSystem)
#include "tst_settings_system.moc"
