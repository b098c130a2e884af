/*
 * Checks the index built over the company data file against the plain line scan. A seeded
 * generator writes a large file with varied EIK forms, and each case writes the data file at one
 * shared temporary path. The cases then exercise FindNapCompany, LookUpNapIndex, NapIndexIsCurrent
 * and BuildNapIndex in turn. Because the index path derives from that one data path, cleanup waits
 * for background jobs and deletes the index so every case starts without one.
 */
#include "app/Cp1251.h"
#include "documents/NapCompanies.h"
#include "online/NapIndex.h"
#include "online/OnlineJobs.h"

#include <QRandomGenerator>
#include <QtTest>

#include <algorithm>

// The index of the public company data file answers as the scan does, and a file that changed
// is scanned again until its index is rebuilt.
class TestNapIndex : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    QString DataFile() const { return dir.path() + QStringLiteral("/nap_companies.txt"); }

    static void Write(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        // Truncate keeps a shorter rewrite from leaving old bytes at the end. A short write aborts
        // the run, because every later check would be testing a wrong fixture.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("fixture");
    }

    // Companies with EIKs of 9, 10 and 13 digits in random order, some twice, some with blanks or
    // quotes around the EIK, lines ending in CRLF or LF, and lines that have no EIK at all.
    static QByteArray Generated(QStringList &eiks)
    {
        // The fixed seed makes the file identical on every run, so an EIK reported by QVERIFY2 can
        // be reproduced.
        QRandomGenerator random(42);
        QByteArray out;
        for (int i = 0; i < 3000; ++i) {
            // The 7 test comes first, so i = 35 gets 13 digits, i = 10 gets 10 and i = 3 gets 9.
            const int digits = i % 7 == 0 ? 13 : i % 5 == 0 ? 10 : 9;
            // The first digit is drawn from 1 to 8. No EIK starts with zero, and no 9-digit EIK
            // starts with 9.
            QString eik = QString::number(random.bounded(1, 9));
            while (eik.size() < digits)
                eik += QString::number(random.bounded(10));
            // Every 97th line reuses an earlier EIK to make duplicates. At i = 0 the list is still
            // empty, so that line is never a reuse.
            if (i % 97 == 0 && !eiks.isEmpty())
                eik = eiks[random.bounded(int(eiks.size()))];
            eiks << eik;
            QByteArray field = eik.toLatin1();
            // Every 50th line pads the field with a blank and a quote on each side, so 123456789
            // is written as  "123456789" .
            if (i % 50 == 0)
                field = " \"" + field + "\" ";
            const QString name = QStringLiteral("Фирма %1 ЕООД").arg(QChar(u'А' + i % 32));
            // Fields are separated by carets, and the last field repeats the EIK after BG. Odd
            // lines end in CRLF and even lines in LF.
            out += field + '^' + ToCp1251(name) + "^Русе^ул. \"Шипка\"^BG" + eik.toLatin1()
                   + (i % 2 ? "\r\n" : "\n");
            // Every 400th line is followed by two lines whose first field holds no digits: one
            // empty, one text.
            if (i % 400 == 0)
                out += "^без ЕИК^^^\n" + ToCp1251(QStringLiteral("БУЛСТАТ^Фирма^^^\n"));
        }
        // The last line, i = 2999, is odd, so removing one byte drops only its LF and the file
        // ends with a carriage return.
        out.chop(1); // the last line has no line end
        return out;
    }

private slots:
    void indexAgreesWithTheScan()
    {
        QStringList eiks;
        Write(DataFile(), Generated(eiks));
        eiks.removeDuplicates();
        // 999999999 can never be generated: 9-digit EIKs start with 1 to 8, and other lengths
        // differ. It therefore checks that an absent EIK gives the same empty result both ways.
        eiks << QStringLiteral("999999999");
        // These results are taken before any index exists, so every later comparison is index
        // against scan.
        QHash<QString, std::optional<TNapCompany>> scanned;
        for (const QString &eik : eiks)
            scanned.insert(eik, FindNapCompany(DataFile(), eik));
        QVERIFY(!NapIndexIsCurrent(DataFile()));
        QVERIFY(!LookUpNapIndex(DataFile(), eiks[0]).answered);

        QList<int> progress;
        QVERIFY(BuildNapIndex(DataFile(), [&](int percent) { progress << percent; }));
        QVERIFY(NapIndexIsCurrent(DataFile()));
        QCOMPARE(progress.last(), 100);
        QVERIFY(std::is_sorted(progress.begin(), progress.end()));
        for (const QString &eik : eiks) {
            QVERIFY2(LookUpNapIndex(DataFile(), eik).answered, qPrintable(eik));
            // Duplicated EIKs and the absent one must agree with the scan too: same presence, and
            // the same name and VAT number.
            const std::optional<TNapCompany> indexed = FindNapCompany(DataFile(), eik);
            const std::optional<TNapCompany> &scan = scanned[eik];
            QCOMPARE(indexed.has_value(), scan.has_value());
            if (scan) {
                QCOMPARE(indexed->Name, scan->Name);
                QCOMPARE(indexed->VATNumber, scan->VATNumber);
            }
        }
        // Texts that are not an EIK of digits are still found by the scan.
        QVERIFY(!LookUpNapIndex(DataFile(), QStringLiteral("БУЛСТАТ")).answered);
        QVERIFY(FindNapCompany(DataFile(), QStringLiteral("БУЛСТАТ")));
    }

    // The index answers the EIK exactly: an EIK inside a longer one of an earlier line is not it.
    void exactEik()
    {
        Write(DataFile(), ToCp1251(QStringLiteral("1234567890123^Клон^^^\n123456789^Фирма^^^\n")));
        // Before indexing, the scan returns the 13-digit line for 123456789, because that line
        // begins with those digits.
        QCOMPARE(FindNapCompany(DataFile(), QStringLiteral("123456789"))->Name, QStringLiteral("Клон"));
        QVERIFY(BuildNapIndex(DataFile()));
        QCOMPARE(FindNapCompany(DataFile(), QStringLiteral("123456789"))->Name, QStringLiteral("Фирма"));
        QCOMPARE(FindNapCompany(DataFile(), QStringLiteral("1234567890123"))->Name, QStringLiteral("Клон"));
        // A prefix of both EIKs must not match once the index exists.
        QVERIFY(!FindNapCompany(DataFile(), QStringLiteral("12345678")));
    }

    void changedFileIsScannedThenIndexedAgain_data()
    {
        QTest::addColumn<bool>("sameSize");
        QTest::newRow("a line added") << false;
        QTest::newRow("same size, later time") << true;
    }

    void changedFileIsScannedThenIndexedAgain()
    {
        QFETCH(bool, sameSize);
        // In the same-size row, the rewrite swaps a five-letter name for four letters plus "!",
        // both five bytes in single-byte Windows-1251. The file length is therefore unchanged.
        Write(DataFile(), ToCp1251(QStringLiteral("111111111^Стара^^^\n222222222^Друга^^^\n")));
        QVERIFY(BuildNapIndex(DataFile()));
        QStringList missing;
        NapIndexMissing = [&](const QString &path) { missing << path; };
        if (sameSize) {
            Write(DataFile(), ToCp1251(QStringLiteral("111111111^Нова!^^^\n222222222^Друга^^^\n")));
            QFile file(DataFile());
            QVERIFY(file.open(QIODevice::ReadWrite));
            // The modification time is moved a minute ahead, so the change is visible even when
            // size and write second match.
            QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        } else {
            Write(DataFile(), ToCp1251(QStringLiteral("111111111^Нова!^^^\n222222222^Друга^^^\n333333333^Трета^^^\n")));
        }
        QVERIFY(!NapIndexIsCurrent(DataFile()));
        QCOMPARE(FindNapCompany(DataFile(), QStringLiteral("111111111"))->Name, QStringLiteral("Нова!"));
        QCOMPARE(missing, QStringList{DataFile()});

        // EnsureNapIndex rebuilds in the background. The hook is cleared only after the rebuild
        // finishes and no job runs, because it captures this function's local list.
        TOnlineJobs::Instance().EnsureNapIndex(DataFile());
        QTRY_VERIFY(NapIndexIsCurrent(DataFile()));
        QTRY_COMPARE(TOnlineJobs::Instance().Running(), 0);
        NapIndexMissing = nullptr;
        QVERIFY(LookUpNapIndex(DataFile(), QStringLiteral("111111111")).answered);
        QCOMPARE(FindNapCompany(DataFile(), QStringLiteral("111111111"))->Name, QStringLiteral("Нова!"));
        // The third line exists only in the "a line added" row.
        QCOMPARE(FindNapCompany(DataFile(), QStringLiteral("333333333")).has_value(), !sameSize);
    }

    // A damaged index is not used: the scan answers.
    void damagedIndex()
    {
        Write(DataFile(), ToCp1251(QStringLiteral("111111111^Стара^^^\n")));
        QVERIFY(BuildNapIndex(DataFile()));
        QFile index(NapIndexPath(DataFile()));
        QVERIFY(index.open(QIODevice::ReadWrite));
        // Removing the last three bytes must make the index count as not current, and the answer
        // must still come from the scan.
        QVERIFY(index.resize(index.size() - 3));
        index.close();
        QVERIFY(!NapIndexIsCurrent(DataFile()));
        QCOMPARE(FindNapCompany(DataFile(), QStringLiteral("111111111"))->Name, QStringLiteral("Стара"));
    }

    void cleanup()
    {
        // Waiting first keeps a background build from recreating the index after it is removed.
        QTRY_COMPARE(TOnlineJobs::Instance().Running(), 0);
        QFile::remove(NapIndexPath(DataFile()));
    }
};

QTEST_GUILESS_MAIN(TestNapIndex)
#include "tst_NapIndex.moc"
