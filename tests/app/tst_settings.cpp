/*
 * Tests loading and saving of the system settings, the company list, start-up file checks and
 * company switching. Each slot builds a TTestEnvironment and writes a first settings file into
 * LogDir through WriteSettings. It then calls LoadSystemSettings and reads the globals that call
 * fills: DataDir, DbDir, SysSettings, Companies and CurrentCompanyIndex. When that file names a
 * data folder, the Write* calls store keys in a settings file there, and the next load reads that
 * file laid over the first one.
 */
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/Cp1251.h"
#include "app/Errors.h"
#include "app/IniFile.h"
#include "app/JFCLogFile.h"
#include "app/Startup.h"
#include "app/SystemSettings.h"

#include <QDir>
#include <QFile>
#include <QtTest>

class TestSettings : public QObject
{
    Q_OBJECT

    static void WriteFile(const QString &path, const QByteArray &bytes)
    {
        // Creates the parent folders first, as DbDir, AppDir and the data folder may not exist
        // yet.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    static void WriteSettings(const QByteArray &mainLines, const QByteArray &companies = QByteArray())
    {
        QByteArray text = "[main]\r\n" + mainLines;
        if (!companies.isEmpty())
            text += "[companies]\r\n" + companies;
        // LogDir is where the first settings file is looked for; the companies section follows
        // main only when entries are given.
        WriteFile(LogDir + kSettingsFileName, text);
    }

private slots:
    void noFileAnywhereGivesDefaults()
    {
        TTestEnvironment env;
        LoadSystemSettings();
        // With no file, both the data and database folders fall back to the log folder.
        QCOMPARE(DataDir, LogDir);
        QCOMPARE(DbDir, LogDir);
        // Only the main company exists, with file main.vlm.
        QCOMPARE(Companies.size(), 1);
        QCOMPARE(Companies[0].FileName, QStringLiteral("main.vlm"));
        QCOMPARE(CurrentCompanyIndex, 0);
        QCOMPARE(SysSettings.currency_row_total_decimals, 2);
        QCOMPARE(SysSettings.dds_values, kDefaultDdsValues);
        QCOMPARE(SysSettings.shortcuts, DefaultShortcuts());
        QCOMPARE(SysSettings.shortcuts[25], QStringLiteral("F11"));
        QCOMPARE(SysSettings.service_directory, LogDir + QStringLiteral("backup/"));
        QCOMPARE(SysSettings.currency_fixing_eur, 1.95583);
        QVERIFY(SysSettings.show_close_msg);
        // Loading only reads; it creates no settings file.
        QVERIFY(!QFile::exists(LogDir + kSettingsFileName));
    }

    void fallbacks_data()
    {
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("expected");
        // Without a key of their own, the row total decimals take the currency decimals, here 3.
        QTest::newRow("row decimals follow currency decimals")
            << QByteArray("currency_decimals=3\r\n") << "currency_row_total_decimals" << QVariant(3);
        QTest::newRow("row decimals of their own")
            << QByteArray("currency_decimals=3\r\ncurrency_row_total_decimals=1\r\n") << "currency_row_total_decimals"
            << QVariant(1);
        QTest::newRow("malformed integer") << QByteArray("print_copies=two\r\n") << "print_copies" << QVariant(1);
        // print_copies must fit a byte, and 300 does not, so the default 1 is used, just as for
        // text that is no number.
        QTest::newRow("byte key out of range") << QByteArray("print_copies=300\r\n") << "print_copies" << QVariant(1);
        // Port 0 counts as unset: SSL picks 465, plain picks 25.
        QTest::newRow("smtp port 0 with ssl") << QByteArray("smtp_port=0\r\nsmtp_ssl=1\r\n") << "smtp_port"
                                              << QVariant(465);
        QTest::newRow("smtp port 0 without ssl") << QByteArray("smtp_port=0\r\nsmtp_ssl=0\r\n") << "smtp_port"
                                                 << QVariant(25);
        QTest::newRow("any non-zero is true") << QByteArray("show_close_msg=5\r\n") << "show_close_msg"
                                              << QVariant(true);
        QTest::newRow("three rates") << QByteArray("dds_values=20,9,0\r\n") << "dds_values"
                                     << QVariant(QStringList{"20", "9", "0"});
        // One bad item rejects the whole list, and all default rates are used.
        QTest::newRow("bad rate gives defaults") << QByteArray("dds_values=20,x,0\r\n") << "dds_values"
                                                 << QVariant(kDefaultDdsValues);
        QTest::newRow("euro rate with comma") << QByteArray("currency_fixing_eur=1,9\r\n") << "currency_fixing_eur"
                                              << QVariant(1.9);
        // Decimals are bytes too: a huge count would be allocated for every number shown.
        QTest::newRow("quantity decimals") << QByteArray("quantity_decimals=3\r\n") << "quantity_decimals"
                                           << QVariant(3);
        QTest::newRow("quantity decimals at the top") << QByteArray("quantity_decimals=255\r\n")
                                                      << "quantity_decimals" << QVariant(255);
        // Values from 0 to 255 are kept; 256, a huge count and -1 all fall back to 0.
        QTest::newRow("quantity decimals above a byte") << QByteArray("quantity_decimals=256\r\n")
                                                        << "quantity_decimals" << QVariant(0);
        QTest::newRow("quantity decimals huge") << QByteArray("quantity_decimals=2000000000\r\n")
                                                << "quantity_decimals" << QVariant(0);
        QTest::newRow("quantity decimals negative") << QByteArray("quantity_decimals=-1\r\n") << "quantity_decimals"
                                                    << QVariant(0);
        // An out-of-range row decimal count falls back to the currency decimals, 3 here. With none
        // set, -5 gives 2, as with no file at all.
        QTest::newRow("row decimals huge follow currency decimals")
            << QByteArray("currency_decimals=3\r\ncurrency_row_total_decimals=2147483647\r\n")
            << "currency_row_total_decimals" << QVariant(3);
        QTest::newRow("row decimals negative") << QByteArray("currency_row_total_decimals=-5\r\n")
                                               << "currency_row_total_decimals" << QVariant(2);
    }

    void fallbacks()
    {
        QFETCH(QByteArray, lines);
        QFETCH(QString, field);
        QFETCH(QVariant, expected);
        TTestEnvironment env;
        WriteSettings(lines);
        LoadSystemSettings();
        const TSystemSettings &s = SysSettings;
        // Maps each field name used in the table to its loaded value; a row naming an unlisted
        // field gets an invalid QVariant and fails the compare.
        const QHash<QString, QVariant> actual = {
            {"currency_row_total_decimals", s.currency_row_total_decimals},
            {"quantity_decimals", s.quantity_decimals},
            {"print_copies", s.print_copies},
            {"smtp_port", s.smtp_port},
            {"show_close_msg", s.show_close_msg},
            {"dds_values", s.dds_values},
            {"currency_fixing_eur", s.currency_fixing_eur},
        };
        QCOMPARE(actual.value(field), expected);
    }

    void shortcuts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("kept");
        // Only a list of exactly 28 items is taken. With 27 or 29 items every shortcut goes back
        // to its default, whose first is F4 and third is F6.
        QTest::newRow("27 items") << 27 << false;
        QTest::newRow("28 items") << 28 << true;
        QTest::newRow("29 items") << 29 << false;
    }

    void shortcuts()
    {
        QFETCH(int, count);
        QFETCH(bool, kept);
        TTestEnvironment env;
        // Holds count empty strings, of which only the first is filled, so a kept list has an
        // empty third entry.
        QStringList items(count);
        items[0] = QStringLiteral("Shift+Ctrl+F");
        WriteSettings("shortcuts=" + items.join(QLatin1Char(',')).toLatin1() + "\r\n");
        LoadSystemSettings();
        QCOMPARE(SysSettings.shortcuts.size(), kShortcutCount);
        QCOMPARE(SysSettings.shortcuts[0], kept ? QStringLiteral("Shift+Ctrl+F") : QStringLiteral("F4"));
        QCOMPARE(SysSettings.shortcuts[2], kept ? QString() : QStringLiteral("F6"));
    }

    void companiesList_data()
    {
        QTest::addColumn<QByteArray>("companies");
        QTest::addColumn<int>("index");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("current");
        // Companies keep file order after the main one, and each file name is the EIK plus .vlm,
        // so index 2 names 111.vlm.
        QTest::newRow("file order") << QByteArray("222=B\r\n111=A\r\n") << 2
                                    << QStringList{"main.vlm", "222.vlm", "111.vlm"} << 2;
        // An index past the end, as 5 here, or below zero resets the current company to 0.
        QTest::newRow("index out of range") << QByteArray("222=B\r\n111=A\r\n") << 5
                                            << QStringList{"main.vlm", "222.vlm", "111.vlm"} << 0;
        QTest::newRow("negative index") << QByteArray("222=B\r\n") << -1 << QStringList{"main.vlm", "222.vlm"} << 0;
        QTest::newRow("line without equals skipped") << QByteArray("junk\r\n333=C\r\n") << 1
                                                     << QStringList{"main.vlm", "333.vlm"} << 1;
        // Entries whose EIK would point outside the database folder, such as "../../etc/x" or
        // "..", are dropped, leaving 444 alone.
        QTest::newRow("EIK cannot leave the folder")
            << QByteArray("../../etc/x=Bad\r\n..=Dots\r\n444=D\r\n") << 0 << QStringList{"main.vlm", "444.vlm"} << 0;
    }

    void companiesList()
    {
        QFETCH(QByteArray, companies);
        QFETCH(int, index);
        QFETCH(QStringList, files);
        QFETCH(int, current);
        TTestEnvironment env;
        // The main company takes its EIK from main_company_eik. Its per-company keys carry that
        // EIK and an underscore as a prefix and are read through the code page, as the 999 place
        // shows. 222's backup date is read the same way.
        WriteSettings("current_company_index=" + QByteArray::number(index) + "\r\nmain_company_eik=999\r\n"
                          + "999_default_place=" + ToCp1251(QStringLiteral("София")) + "\r\n"
                          + "222_last_autobackup_date=46000\r\n",
                      companies);
        LoadSystemSettings();
        QStringList actual;
        for (const TMyCompany &c : Companies)
            actual.append(c.FileName);
        QCOMPARE(actual, files);
        QCOMPARE(CurrentCompanyIndex, current);
        // CurrentCompany returns the address of the element at the current index.
        QCOMPARE(CurrentCompany(), &Companies[current]);
        QCOMPARE(Companies[0].EIK, QStringLiteral("999"));
        QCOMPARE(Companies[0].DefaultPlace, QStringLiteral("София"));
        if (files.contains(QStringLiteral("222.vlm")))
            QCOMPARE(Companies[1].LastAutoBackupDate, qint64(46000));
    }

    void writesGoToDataDirAndAreReadAgain()
    {
        TTestEnvironment env;
        const QString other = env.Root() + QStringLiteral("data/");
        // data_path moves both DataDir and DbDir when no separate db_path is given.
        WriteSettings("data_path=" + other.toUtf8() + "\r\nused_numbers=1\r\n");
        LoadSystemSettings();
        QCOMPARE(DataDir, other);
        QCOMPARE(DbDir, other);
        // With DataDir changed, these writes create a settings file in it, and the reload reads
        // them back from there.
        WriteSettingInteger(kMainSection, QStringLiteral("used_numbers"), 3);
        WriteSettingBool(kMainSection, QStringLiteral("show_hints"), false);
        WriteSettingFloat(kMainSection, QStringLiteral("currency_fixing_eur"), 1.95583);
        QVERIFY(QFile::exists(other + kSettingsFileName));
        LoadSystemSettings();
        QCOMPARE(SysSettings.used_numbers, 3);
        QVERIFY(!SysSettings.show_hints);
        QCOMPARE(SysSettings.currency_fixing_eur, 1.95583);
        const QStringList log = env.LogLines();
        // The last log line of the load names the database folder.
        QVERIFY(log.last().endsWith(QStringLiteral(" > DB директория: ") + other));
    }

    // The first write into the data folder creates its file with one key; the next start must
    // still find everything the first file holds.
    void dataFolderFileLiesOverTheFirst()
    {
        TTestEnvironment env;
        const QString other = env.Root() + QStringLiteral("data/");
        // db_path sets DbDir on its own, apart from the data folder.
        const QString dbDir = env.Root() + QStringLiteral("companies/");
        WriteSettings("data_path=" + other.toUtf8() + "\r\ndb_path=" + dbDir.toUtf8()
                          + "\r\nused_numbers=1\r\nprint_copies=2\r\nmain_company_eik=999\r\n"
                          + "999_mysql_database=firma\r\n999_default_place=" + ToCp1251(QStringLiteral("Русе")) + "\r\n",
                      "222=Beta\r\n");
        LoadSystemSettings();
        // These first writes create the data-folder file holding just the written keys; everything
        // else stays only in the first file.
        WriteSettingInteger(kMainSection, QStringLiteral("used_numbers"), 3);
        WriteSettingText(kMainSection, QStringLiteral("999_default_place"), QStringLiteral("Варна"));
        QVERIFY(QFile::exists(other + kSettingsFileName));

        LoadSystemSettings();
        QCOMPARE(DataDir, other);
        QCOMPARE(DbDir, dbDir);
        // Written values win on reload. Keys present only in the first file, such as print_copies,
        // the main EIK and the company list, are still seen.
        QCOMPARE(SysSettings.used_numbers, 3);
        QCOMPARE(SysSettings.print_copies, 2);
        QCOMPARE(SysSettings.main_company_eik, QStringLiteral("999"));
        QCOMPARE(Companies.size(), 2);
        QCOMPARE(Companies[1].Name, QStringLiteral("Beta"));
        QCOMPARE(Companies[0].DefaultPlace, QStringLiteral("Варна"));
        // ReadSettingsFile gives the same layered view, so a key never written to the data folder
        // still reads from the first file.
        QCOMPARE(ReadSettingsFile().ReadString(kMainSection, QStringLiteral("999_mysql_database"), QString()),
                 QStringLiteral("firma"));
    }

    void companiesWrittenInDataFolderReplaceTheFirstList_data()
    {
        QTest::addColumn<QStringList>("written");
        QTest::addColumn<QStringList>("names");
        // A list written in the data folder replaces the first file's list whole, so Beta and
        // Gamma are gone rather than merged. Erasing alone leaves only the main company.
        QTest::newRow("list rewritten") << QStringList{"444=Delta"} << QStringList{"Main", "Delta"};
        QTest::newRow("list emptied") << QStringList() << QStringList{"Main"};
    }

    void companiesWrittenInDataFolderReplaceTheFirstList()
    {
        QFETCH(QStringList, written);
        QFETCH(QStringList, names);
        TTestEnvironment env;
        const QString other = env.Root() + QStringLiteral("data/");
        WriteSettings("data_path=" + other.toUtf8() + "\r\nmain_company_name=Main\r\n", "222=Beta\r\n333=Gamma\r\n");
        LoadSystemSettings();
        // As the companies window saves its list.
        EraseSettingsSection(kCompaniesSection);
        for (const QString &line : written)
            WriteSettingText(kCompaniesSection, line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
        LoadSystemSettings();
        QStringList actual;
        for (const TMyCompany &c : Companies)
            actual.append(c.Name);
        QCOMPARE(actual, names);
    }

    void logFileSettingStopsLoggingAfterFolderLines()
    {
        TTestEnvironment env;
        WriteSettings("log_file=0\r\n");
        LoadSystemSettings();
        Log.Write(QStringLiteral("after"));
        const QStringList lines = env.LogLines();
        // The load still writes its two folder lines, the second naming the database folder.
        // Logging stops only after that, so "after" is dropped.
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].contains(QStringLiteral("DB директория")));
        QVERIFY(!Log.Enabled());
    }

    void startDocument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("stem");
        QTest::addColumn<qint64>("id");
        // The stem must be one the code knows, in lower case, and the id must be plain ASCII
        // digits with no sign. Extra arguments are ignored, and a single argument gives nothing.
        QTest::newRow("invoice 15") << QStringList{"invoice", "15"} << "invoice" << qint64(15);
        QTest::newRow("protocol with more") << QStringList{"protocol", "7", "x"} << "protocol" << qint64(7);
        QTest::newRow("one parameter") << QStringList{"invoice"} << QString() << qint64(0);
        QTest::newRow("not numeric") << QStringList{"invoice", "15a"} << QString() << qint64(0);
        QTest::newRow("negative") << QStringList{"invoice", "-3"} << QString() << qint64(0);
        QTest::newRow("unknown stem") << QStringList{"payment", "3"} << QString() << qint64(0);
        QTest::newRow("stem is case sensitive") << QStringList{"Invoice", "3"} << QString() << qint64(0);
        QTest::newRow("non-ASCII digits") << QStringList{"invoice", QStringLiteral("١٢")} << QString() << qint64(0);
    }

    void startDocument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, stem);
        QFETCH(qint64, id);
        const auto doc = StartDocumentFromArguments(arguments);
        QCOMPARE(doc.has_value(), !stem.isEmpty());
        if (doc) {
            QCOMPARE(doc->stem, stem);
            QCOMPARE(doc->id, id);
        }
    }

    void oldFilesMoveOutOfProgramFolder()
    {
        TTestEnvironment env;
        QDir().mkpath(AppDir);
        WriteFile(AppDir + QStringLiteral("main.vlm"), "old installation");
        WriteFile(AppDir + kSettingsFileName, "[main]\r\n");
        WriteFile(DbDir + QStringLiteral("main.vlm"), "newer but overwritten");
        // The program folder's database file overwrites the one already in DbDir, and the settings
        // file goes to DataDir. The result lists the moved names in that order.
        const QStringList moved = MigrateDataFiles(AppDir, DbDir, DataDir);
        QCOMPARE(moved, (QStringList{"main.vlm", kSettingsFileName}));
        QVERIFY(!QFile::exists(AppDir + QStringLiteral("main.vlm")));
        QFile f(DbDir + QStringLiteral("main.vlm"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("old installation"));
        QVERIFY(QFile::exists(DataDir + kSettingsFileName));
    }

    void sameFolderOrReadOnlyProgramFolderKeepsFiles()
    {
        TTestEnvironment env;
        WriteFile(DbDir + QStringLiteral("main.vlm"), "data");
        // DbDir spelt differently is still the same folder.
        QVERIFY(MigrateDataFiles(DbDir + QStringLiteral("./"), DbDir, DataDir).isEmpty());
        QVERIFY(QFile::exists(DbDir + QStringLiteral("main.vlm")));

        // A root process can write into a read-only folder, so the read-only case cannot be set
        // up.
        if (geteuid() == 0)
            QSKIP("root writes into read-only folders");
        QDir().mkpath(AppDir);
        WriteFile(AppDir + QStringLiteral("x.vlm"), "ro");
        // With the program folder read-only, nothing is moved and the file never reaches DbDir.
        QFile::setPermissions(AppDir, QFile::ReadOwner | QFile::ExeOwner);
        QVERIFY(MigrateDataFiles(AppDir, DbDir, DataDir).isEmpty());
        // Write permission is given back so the temporary folder can be removed afterwards.
        QFile::setPermissions(AppDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!QFile::exists(DbDir + QStringLiteral("x.vlm")));
    }

    void missingDatabaseFile()
    {
        TTestEnvironment env;
        TScriptedMessenger messenger;
        QVERIFY(!CheckDatabaseFile());
        QCOMPARE(messenger.messages.size(), 1);
        QCOMPARE(messenger.messages[0],
                 QStringLiteral("Базата с данни (файлът %1main.vlm) липсва! За да продължите работа трябва да я "
                                "възстановите от архив!")
                     .arg(DbDir));
        // The message shown names the full path, while the log line names only the file.
        QVERIFY(env.LogLines().last().endsWith(QStringLiteral("Базата с данни (файлът main.vlm) липсва!")));
        WriteFile(DbDir + QStringLiteral("main.vlm"), "x");
        QVERIFY(CheckDatabaseFile());
        // Once the file exists the check passes and shows no further message.
        QCOMPARE(messenger.messages.size(), 1);
    }

    void firstStartIsTheInstallation()
    {
        TTestEnvironment env;
        LoadSystemSettings();
        QVERIFY(IsFirstStart());
        // The name is stored trimmed, and the settings written make the next start no longer the
        // first.
        InstallMainCompany(QStringLiteral(" Алфа ООД "), QStringLiteral("121212123"));
        QVERIFY(!IsFirstStart());
        LoadSystemSettings();
        QCOMPARE(Companies[0].Name, QStringLiteral("Алфа ООД"));
        QCOMPARE(Companies[0].EIK, QStringLiteral("121212123"));
    }

    void switchCompany()
    {
        TTestEnvironment env;
        TScriptedMessenger messenger;
        WriteSettings(QByteArray(), "222=Beta\r\n333=Gamma\r\n");
        LoadSystemSettings();
        WriteFile(DbDir + QStringLiteral("main.vlm"), "x");
        WriteFile(DbDir + QStringLiteral("222.vlm"), "x");
        QStringList calls;
        TCompanySwitchHooks hooks;
        hooks.leaveWindows = [&] { calls << QStringLiteral("leave"); };
        hooks.setTitles = [&](const QString &title) { calls << title; };
        hooks.reconnect = [&](const TMyCompany &c) { calls << QStringLiteral("connect ") + c.FileName; };

        // Switching to the current company, or to one whose database file is missing, returns
        // false with no hook called. Only the missing file shows a message, since the first
        // message recorded is about 333.vlm.
        QVERIFY(!SwitchCompany(0, hooks));
        QVERIFY(!SwitchCompany(2, hooks));
        QCOMPARE(messenger.messages.value(0),
                 QStringLiteral("Файлът на базата \"333.vlm\" липсва в работната директория \"%1\"!").arg(DbDir));
        QCOMPARE(CurrentCompanyIndex, 0);
        QVERIFY(calls.isEmpty());

        QVERIFY(SwitchCompany(1, hooks));
        // A switch calls the hooks in this order: leave the open windows, retitle with the company
        // name followed by a dash and the program title, then reconnect to the new file.
        QCOMPARE(calls, (QStringList{"leave", "Beta - ВЕЛМОРАНТИС", "connect 222.vlm"}));
        QVERIFY(env.LogLines().last().endsWith(QStringLiteral("Смяна на базата: ") + DbDir + QStringLiteral("222.vlm")));
        LoadSystemSettings();
        // The new index is saved, so a reload starts on it.
        QCOMPARE(CurrentCompanyIndex, 1);
    }

    void failedReconnectGoesBack()
    {
        TTestEnvironment env;
        TScriptedMessenger messenger;
        WriteSettings(QByteArray(), "222=Beta\r\n");
        LoadSystemSettings();
        WriteFile(DbDir + QStringLiteral("222.vlm"), "x");
        QStringList connected;
        TCompanySwitchHooks hooks;
        hooks.reconnect = [&](const TMyCompany &c) {
            connected << c.FileName;
            if (c.FileName == QLatin1String("222.vlm"))
                throw EDatabaseError(QStringLiteral("file is not a database"));
        };
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, SwitchCompany(1, hooks));
        // After the failed reconnect, SwitchCompany reconnects to the previous file, main.vlm, and
        // then lets the exception through.
        QCOMPARE(connected, (QStringList{"222.vlm", "main.vlm"}));
        QCOMPARE(CurrentCompanyIndex, 0);
        LoadSystemSettings();
        // The old index is kept both in memory and on disk.
        QCOMPARE(CurrentCompanyIndex, 0);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
