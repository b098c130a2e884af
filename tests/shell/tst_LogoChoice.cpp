/*
 * Tests the logo helpers on files in a temporary folder. CheckLogoPicture returns an empty string
 * for an acceptable picture and a message otherwise. LogoFileName builds the stored name from the
 * picture's real format and the company's EIK. StoreLogo copies the chosen picture into the data
 * folder under that name, removes the previous logo and passes the stored name back through its
 * last argument. Picture writes real images in a chosen format under any relative name, and Files
 * lists a folder's plain files so the tests can see exactly what is there.
 */
#include "shell/LogoChoice.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

// The logo's limits and where its file goes: always our own name inside the data folder.
class TestLogoChoice : public QObject
{
    Q_OBJECT

    QTemporaryDir dir;

    // The trailing slash lets relative names be appended directly.
    QString Root() const { return dir.path() + QLatin1Char('/'); }

    // A picture of that size in the given format, written under a name of the user's.
    QString Picture(const QString &relative, int width, int height, const char *format)
    {
        const QString path = Root() + relative;
        // Creating the file's folder first lets names with subfolders, even ones holding "..", be
        // written.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(Qt::darkBlue);
        if (!image.save(path, format))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    static QStringList Files(const QString &folder)
    {
        // The list is sorted by name, so comparisons against lists of several names depend on that
        // order.
        return QDir(folder).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    }

private slots:
    void limits_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("taken");
        // Width 210 and height 70 are inclusive limits: 210 x 70 is taken, one pixel more in
        // either direction is refused, and 300 x 50 fails on width alone.
        QTest::newRow("300 x 50") << 300 << 50 << false;
        QTest::newRow("210 x 70") << 210 << 70 << true;
        QTest::newRow("211 x 70") << 211 << 70 << false;
        QTest::newRow("210 x 71") << 210 << 71 << false;
        QTest::newRow("small") << 40 << 20 << true;
    }

    void limits()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, taken);
        const QString path = Picture(QStringLiteral("size.bmp"), width, height, "BMP");
        const QString message = CheckLogoPicture(path);
        if (taken) {
            QCOMPARE(message, QString());
        } else {
            // Every oversize case gets this same fixed message naming both limits.
            QCOMPARE(message, QStringLiteral("Избраното изображение за лого е с по-голям размер от максимално "
                                             "допустимата ширина (210px) и височина (70px). Моля, преоразмерете "
                                             "изображението или изберете друг файлов формат."));
        }
    }

    void notAPictureIsRefused()
    {
        const QString path = Root() + QStringLiteral("logo.jpg");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a picture at all");
        file.close();
        // A text file under a .jpg name and a path that does not exist both give the not-an-image
        // message.
        QVERIFY(CheckLogoPicture(path).contains(QStringLiteral("не е изображение")));
        QVERIFY(CheckLogoPicture(Root() + QStringLiteral("missing.png")).contains(QStringLiteral("не е изображение")));
    }

    // The name follows the picture's contents, never the name the user gave it.
    void nameIsOurs_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("eik");
        QTest::addColumn<QString>("name");
        QTest::newRow("jpeg") << QStringLiteral("Фирмено лого.jpg") << QByteArray("JPEG") << QStringLiteral("121212123")
                              << QStringLiteral("logo_121212123.jpg");
        // A BMP saved as x.jpg is named with .bmp.
        QTest::newRow("bitmap named jpg") << QStringLiteral("x.jpg") << QByteArray("BMP") << QStringLiteral("121212123")
                                          << QStringLiteral("logo_121212123.bmp");
        QTest::newRow("png") << QStringLiteral("a.png") << QByteArray("PNG") << QStringLiteral("BG12")
                             << QStringLiteral("logo_BG12.png");
        // An EIK holding a path part is dropped, which leaves logo plus the extension, the same as
        // no EIK.
        QTest::newRow("EIK with a path") << QStringLiteral("b.png") << QByteArray("PNG") << QStringLiteral("../12")
                                         << QStringLiteral("logo.png");
        QTest::newRow("no EIK") << QStringLiteral("c.bmp") << QByteArray("BMP") << QString() << QStringLiteral("logo.bmp");
    }

    void nameIsOurs()
    {
        QFETCH(QString, userName);
        QFETCH(QByteArray, format);
        QFETCH(QString, eik);
        QFETCH(QString, name);
        // A 20 x 10 picture is within the limits, so only the name is tested.
        QCOMPARE(LogoFileName(Picture(userName, 20, 10, format.constData()), eik), name);
    }

    void storeCopiesUnderOurNameAndRemovesThePrevious()
    {
        const QString data = Root() + QStringLiteral("case/data/");
        QDir().mkpath(data);
        QDir().mkpath(Root() + QStringLiteral("case/user/sub"));
        // A logo of the older kind, under the user's own name.
        Picture(QStringLiteral("case/data/старо лого.bmp"), 30, 10, "BMP");
        // The chosen path climbs with "../" and has spaces in a folder name, yet the copy must
        // land only in the data folder.
        const QString chosen = Picture(QStringLiteral("case/user/sub/../my logo ../x.jpg"), 50, 20, "JPEG");
        QVERIFY(chosen.contains(QStringLiteral("../")));

        QString stored;
        // The old name is passed as the previous logo, and afterwards only the new file is in
        // data, so the old one was removed.
        QVERIFY(StoreLogo(chosen, QStringLiteral("старо лого.bmp"), data, QStringLiteral("121212123"), stored));
        QCOMPARE(stored, QStringLiteral("logo_121212123.jpg"));
        QCOMPARE(Files(data), QStringList{stored});
        QCOMPARE(QImage(data + stored).size(), QSize(50, 20));
        // Nothing lands beside the data folder, and the user's file stays where it was.
        QCOMPARE(Files(Root() + QStringLiteral("case/")), QStringList());
        QVERIFY(QFile::exists(chosen));

        // A new picture of another format replaces it.
        const QString second = Picture(QStringLiteral("case/user/second.png"), 60, 30, "PNG");
        // stored is both the previous name and the output here: the .jpg goes and the .png takes
        // its place.
        QVERIFY(StoreLogo(second, stored, data, QStringLiteral("121212123"), stored));
        QCOMPARE(Files(data), QStringList{QStringLiteral("logo_121212123.png")});

        // The stored logo chosen again is not copied.
        const QDateTime written = QFileInfo(data + stored).lastModified();
        QVERIFY(StoreLogo(data + stored, stored, data, QStringLiteral("121212123"), stored));
        QCOMPARE(stored, QStringLiteral("logo_121212123.png"));
        // An unchanged modification time shows that the file was not written again.
        QCOMPARE(QFileInfo(data + stored).lastModified(), written);

        // No logo removes the file and empties the name.
        QVERIFY(StoreLogo(QString(), stored, data, QStringLiteral("121212123"), stored));
        // An empty picture path gives true, an empty stored name and an empty folder.
        QCOMPARE(stored, QString());
        QCOMPARE(Files(data), QStringList());
    }

    void otherCompaniesLogosStay()
    {
        const QString data = Root() + QStringLiteral("shared/");
        const QString first = Picture(QStringLiteral("u/first.png"), 20, 10, "PNG");
        const QString second = Picture(QStringLiteral("u/second.png"), 20, 10, "PNG");
        QString a, b;
        QVERIFY(StoreLogo(first, QString(), data, QStringLiteral("111111111"), a));
        QVERIFY(StoreLogo(second, QString(), data, QStringLiteral("222222222"), b));
        // Each EIK gives its own name, and storing the second with no previous name leaves the
        // first company's file in place.
        QCOMPARE(Files(data), (QStringList{a, b}));
    }

    // A name read from the options row reaches no file outside the data folder.
    void previousNameOutsideTheFolderIsNotRemoved()
    {
        const QString data = Root() + QStringLiteral("d/");
        QDir().mkpath(data);
        const QString outside = Picture(QStringLiteral("outside.png"), 20, 10, "PNG");
        QString stored;
        // The previous name points outside data; the file there stays, and stored is emptied
        // because no picture was chosen.
        QVERIFY(StoreLogo(QString(), QStringLiteral("../outside.png"), data, QStringLiteral("1"), stored));
        QVERIFY(QFile::exists(outside));
        QCOMPARE(stored, QString());
    }

    void missingPictureKeepsThePrevious()
    {
        const QString data = Root() + QStringLiteral("keep/");
        Picture(QStringLiteral("keep/logo_1.bmp"), 20, 10, "BMP");
        QString stored = QStringLiteral("unchanged");
        // A chosen file that does not exist makes StoreLogo return false, and the stored name and
        // the existing logo stay as they were.
        QVERIFY(!StoreLogo(Root() + QStringLiteral("gone.png"), QStringLiteral("logo_1.bmp"), data,
                           QStringLiteral("1"), stored));
        QCOMPARE(stored, QStringLiteral("unchanged"));
        QCOMPARE(Files(data), QStringList{QStringLiteral("logo_1.bmp")});
    }
};

// Only images and files are used and no window is created, so the GUI-less test main is enough.
QTEST_GUILESS_MAIN(TestLogoChoice)
#include "tst_LogoChoice.moc"
