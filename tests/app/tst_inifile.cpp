/*
 * Exercises TIniFile against raw bytes on disk, together with the code-page and comma-list helpers
 * it relies on. Each slot writes bytes with WriteRaw under one fixed name in a temporary folder,
 * loads them into a TIniFile, then either reads values back or compares the saved bytes through
 * ReadRaw. Writes stay in the object until Save, so every byte comparison follows a Save. The
 * data-driven slots pair a *_data table with a slot of the same name.
 */
#include "app/CommaText.h"
#include "app/Cp1251.h"
#include "app/IniFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // Truncate makes each call replace what an earlier slot left under the same name.
    QString WriteRaw(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("system_options.ini"));
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }

    QByteArray ReadRaw(const QString &path)
    {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }

private slots:
    void cp1251RoundTrip()
    {
        const QString text = QStringLiteral("Фирма „Ёжко“ № 5 – ЕООД");
        const QByteArray bytes = ToCp1251(text);
        // Each character maps to exactly one byte, the typographic quotes and dash included.
        QCOMPARE(bytes.size(), text.size());
        QCOMPARE(static_cast<unsigned char>(bytes[0]), 0xD4); // Ф
        QCOMPARE(FromCp1251(bytes), text);
        // A character outside the code page becomes one question mark.
        QCOMPARE(ToCp1251(QStringLiteral("中")), QByteArray("?"));
    }

    void readsWindowsFileCaseInsensitively()
    {
        // Section names and keys match in any case, Cyrillic ones too. Of two duplicate keys the
        // first wins, so the result is 3 and not 9. Spaces around '=' and one pair of surrounding
        // quotes are stripped.
        const QByteArray file = "; written by another program\r\n"
                                "[Main]\r\n"
                                "Currency_Decimals = 3\r\n"
                                "currency_decimals=9\r\n"
                                "smtp_sign=\"" + ToCp1251(QStringLiteral("Поздрави")) + "\"\r\n"
                                "\r\n"
                                "[COMPANIES]\r\n"
                                "123456789=" + ToCp1251(QStringLiteral("Алфа ООД")) + "\r\n"
                                "no equals sign here\r\n"
                                "987654321=Beta\r\n"
                                "[" + ToCp1251(QStringLiteral("ДАННИ")) + "]\r\n"
                                + ToCp1251(QStringLiteral("Град=София")) + "\r\n";
        const TIniFile ini(WriteRaw(file));
        QVERIFY(ini.Exists());
        QCOMPARE(ini.ReadInteger(QStringLiteral("main"), QStringLiteral("CURRENCY_DECIMALS"), 2), 3);
        QCOMPARE(ini.ReadString(QStringLiteral("MAIN"), QStringLiteral("smtp_sign"), QString()),
                 QStringLiteral("Поздрави"));
        QCOMPARE(ini.ReadString(QStringLiteral("main"), QStringLiteral("missing"), QStringLiteral("def")),
                 QStringLiteral("def"));
        // Pairs come back in file order and the line without '=' is skipped, so two remain.
        const auto companies = ini.ReadSectionValues(QStringLiteral("companies"));
        QCOMPARE(companies.size(), 2);
        QCOMPARE(companies[0].first, QStringLiteral("123456789"));
        QCOMPARE(companies[0].second, QStringLiteral("Алфа ООД"));
        QCOMPARE(companies[1].second, QStringLiteral("Beta"));
        QCOMPARE(ini.ReadString(QStringLiteral("данни"), QStringLiteral("гРАД"), QString()), QStringLiteral("София"));
    }

    void writeKeepsOtherLinesByteForByte()
    {
        const QByteArray head = "; comment \xC0\xC1\r\n[main]\r\nfoo = 1 \r\nlog_file=1\r\n";
        const QByteArray tail = "\r\n[other]\r\nx=\xE0\r\n";
        const QString path = WriteRaw(head + tail);
        {
            TIniFile ini(path);
            ini.WriteString(QStringLiteral("MAIN"), QStringLiteral("LOG_FILE"), QStringLiteral("0"));
            ini.WriteString(QStringLiteral("main"), QStringLiteral("new_key"), QStringLiteral("Нов"));
            ini.WriteString(QStringLiteral("added"), QStringLiteral("k"), QStringLiteral("v"));
            QVERIFY(ini.Save());
        }
        // Every other line keeps its bytes. LOG_FILE is rewritten in the caller's case without
        // spaces. new_key goes after the section's last key but before the blank line that opens
        // tail. The new section goes at the end.
        const QByteArray expected = "; comment \xC0\xC1\r\n[main]\r\nfoo = 1 \r\nLOG_FILE=0\r\nnew_key="
                                    + ToCp1251(QStringLiteral("Нов")) + "\r\n" + tail + "[added]\r\nk=v\r\n";
        QCOMPARE(ReadRaw(path), expected);
    }

    void missingFileReadsDefaultsAndWriteCreatesIt()
    {
        // The subfolder does not exist yet, so Save must create it.
        const QString path = dir.filePath(QStringLiteral("sub/new.ini"));
        TIniFile ini(path);
        QVERIFY(!ini.Exists());
        QCOMPARE(ini.ReadInteger(QStringLiteral("main"), QStringLiteral("a"), 7), 7);
        QVERIFY(ini.ReadSectionValues(QStringLiteral("companies")).isEmpty());
        ini.WriteString(QStringLiteral("main"), QStringLiteral("a"), QStringLiteral("8"));
        QVERIFY(ini.Save());
        QCOMPARE(ReadRaw(path), QByteArray("[main]\r\na=8\r\n"));
    }

    void valuesCannotInjectLines()
    {
        const QString path = WriteRaw("[main]\r\n");
        TIniFile ini(path);
        // Each CR and each LF becomes a space, giving "a", two spaces, "[companies]", a space and
        // "b" on one line, so no companies section appears on reading.
        ini.WriteString(QStringLiteral("main"), QStringLiteral("smtp_sign"), QStringLiteral("a\r\n[companies]\nb"));
        ini.Save();
        const TIniFile back(path);
        QVERIFY(back.ReadSectionValues(QStringLiteral("companies")).isEmpty());
        QCOMPARE(back.ReadString(QStringLiteral("main"), QStringLiteral("smtp_sign"), QString()),
                 QStringLiteral("a  [companies] b"));
    }

    void eraseSection()
    {
        const QString path = WriteRaw("[companies]\r\n1=a\r\n2=b\r\n[main]\r\nx=1\r\n");
        TIniFile ini(path);
        // The name matches in any case; the header and both keys go, up to the next header.
        ini.EraseSection(QStringLiteral("Companies"));
        ini.Save();
        QCOMPARE(ReadRaw(path), QByteArray("[main]\r\nx=1\r\n"));
    }

    // The top file's B=2 comes before b=3, and its later [main] block with a is not what readers
    // see, so b is 2 and a stays 1. The listed section is replaced whole, keeping only 3=C. The
    // bottom file's 51 bytes are 8 for [main], 5, 5 and 10 for its keys, 13 for [companies] and 5
    // and 5 for its entries.
    void overlayTakesTheTopKeysAsReadersSeeThem()
    {
        const QString bottomPath = dir.filePath(QStringLiteral("bottom.ini"));
        const QString topPath = dir.filePath(QStringLiteral("top.ini"));
        for (const auto &[path, bytes] :
             {std::pair{bottomPath, QByteArray("[main]\r\na=1\r\nb=1\r\nsign=old\r\n[companies]\r\n1=A\r\n2=B\r\n")},
              std::pair{topPath, QByteArray("[MAIN]\r\nB=2\r\nb=3\r\nsign=\"\"quoted\"\"\r\nnew=4\r\n[companies]\r\n3=C\r\n"
                                            "[main]\r\na=hidden\r\n")}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        TIniFile ini(bottomPath);
        ini.Overlay(TIniFile(topPath), {QStringLiteral("Companies")});
        QCOMPARE(ini.ReadInteger(QStringLiteral("main"), QStringLiteral("a"), 0), 1);
        QCOMPARE(ini.ReadInteger(QStringLiteral("main"), QStringLiteral("b"), 0), 2);
        QCOMPARE(ini.ReadInteger(QStringLiteral("main"), QStringLiteral("new"), 0), 4);
        // One pair of quotes goes when the value is read, as from the top file itself.
        QCOMPARE(ini.ReadString(QStringLiteral("main"), QStringLiteral("sign"), QString()), QStringLiteral("\"quoted\""));
        const QList<QPair<QString, QString>> companies{{QStringLiteral("3"), QStringLiteral("C")}};
        QCOMPARE(ini.ReadSectionValues(QStringLiteral("companies")), companies);
        // Nothing is written until saved.
        QCOMPARE(ReadRaw(bottomPath).size(), 51);
    }

    void numbers_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<qint64>("integer");
        QTest::addColumn<double>("real");
        QTest::newRow("whole") << QByteArray("12") << qint64(12) << 12.0;
        // ReadInteger rejects a decimal and returns the default; ReadFloat takes either a comma or
        // a point.
        QTest::newRow("comma decimal") << QByteArray("1,95583") << qint64(-1) << 1.95583;
        QTest::newRow("point decimal") << QByteArray("1.5") << qint64(-1) << 1.5;
        QTest::newRow("text") << QByteArray("abc") << qint64(-1) << -1.0;
        QTest::newRow("empty") << QByteArray("") << qint64(-1) << -1.0;
    }

    void numbers()
    {
        QFETCH(QByteArray, value);
        QFETCH(qint64, integer);
        QFETCH(double, real);
        const TIniFile ini(WriteRaw("[main]\r\nv=" + value + "\r\n"));
        QCOMPARE(ini.ReadInteger(QStringLiteral("main"), QStringLiteral("v"), -1), integer);
        QCOMPARE(ini.ReadFloat(QStringLiteral("main"), QStringLiteral("v"), -1.0), real);
    }

    void commaText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("items");
        QTest::newRow("plain") << QStringLiteral("20,9,0") << QStringList{"20", "9", "0"};
        QTest::newRow("empty items") << QStringLiteral("F4,,F6,") << QStringList{"F4", "", "F6", ""};
        // A space outside quotes separates items just as a comma does.
        QTest::newRow("blank splits") << QStringLiteral("a b") << QStringList{"a", "b"};
        // Quotes keep spaces inside one item, and a doubled quote stands for one quote character.
        QTest::newRow("quoted") << QStringLiteral("\"a b\",\"say \"\"hi\"\"\",c")
                                << QStringList{"a b", "say \"hi\"", "c"};
        QTest::newRow("nothing") << QString() << QStringList{};
        // Parsing stops at the first NUL, so nothing after it counts, even when the NUL comes
        // first.
        QTest::newRow("a NUL ends the text") << QStringLiteral("a,b").append(QChar(0)).append(QStringLiteral("c,d"))
                                             << QStringList{"a", "b"};
        QTest::newRow("a NUL first") << QString(QChar(0)) + QStringLiteral("x") << QStringList{};
    }

    void commaText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, items);
        QCOMPARE(ParseCommaText(text), items);
        // Writing the items back to comma text and parsing again must give the same list, so the
        // writer's quoting and doubled quotes must match the parser.
        QCOMPARE(ParseCommaText(ToCommaText(items)), items);
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_inifile.moc"
