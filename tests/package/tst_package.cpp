/*
 * Builds the Debian package from the build tree with cpack, unpacks it with dpkg -x into a
 * temporary root, and checks both its files and the behaviour of the unpacked program.
 * initTestCase must run first, because it sets deb, root and program, which every other slot
 * reads. Run starts the external tools and the program itself and collects the exit code and
 * output in a TRun. UserEnvironment gives each run of the program a private home and no display.
 * The command and option lists come from CliCommands and CommandOptions, so the help and manual
 * checks follow the program's own command table.
 */
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"

#include <QDirIterator>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QtTest>

namespace {

struct TRun
{
    // -1 stays when the run timed out, failed to start or crashed. The tests require 0, so such a
    // run fails.
    int code = -1;
    QString out;
    QString err;
};

// Feeds input on standard input and waits up to 300000 ms (five minutes) for the program to exit.
TRun Run(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment = {},
         const QByteArray &input = QByteArray())
{
    QProcess p;
    // A default environment is empty, so callers that pass none keep the inherited environment
    // rather than an empty one.
    if (!environment.isEmpty())
        p.setProcessEnvironment(environment);
    p.start(program, arguments);
    p.write(input);
    // Standard input is closed even when input is empty, so a program reading "-" sees end of file
    // and doesn't wait.
    p.closeWriteChannel();
    TRun run;
    // On a timeout, a failed start or a crash, out stays empty and err names the program and Qt's
    // error text.
    if (!p.waitForFinished(300000) || p.exitStatus() != QProcess::NormalExit) {
        run.err = program + QStringLiteral(": ") + p.errorString();
        return run;
    }
    run.code = p.exitCode();
    // Both streams are decoded as UTF-8, which the Cyrillic checks below rely on.
    run.out = QString::fromUtf8(p.readAllStandardOutput());
    run.err = QString::fromUtf8(p.readAllStandardError());
    return run;
}

// The package's places; anything else in it is a file that was not meant to ship.
const QStringList kPlaces = {
    QStringLiteral("usr/bin/velmorantis"),
    QStringLiteral("usr/share/applications/velmorantis.desktop"),
    QStringLiteral("usr/share/icons/hicolor/"),
    QStringLiteral("usr/share/velmorantis/help/"),
    QStringLiteral("usr/share/man/man1/velmorantis.1.gz"),
    QStringLiteral("usr/share/doc/velmorantis/"),
};

// The name of a Debian relation without its version: "libc6 (>= 2.34)" -> "libc6".
QStringList PackageNames(const QString &field)
{
    QStringList names;
    // Alternatives after '|' count as names too. Each relation is cut at its first blank and then
    // at ':'. For example, " foo:any (>= 1)" gives "foo".
    for (const QString &relation : field.split(QRegularExpression(QStringLiteral("[,|]")), Qt::SkipEmptyParts))
        names.append(relation.trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char(':'), 0, 0));
    return names;
}

} // namespace

// The Debian package as a user gets it: made by cpack from this build, unpacked into a scratch
// root, its program run from there with homes of its own.
class TestPackage : public QObject
{
    Q_OBJECT

    QTemporaryDir work;
    // The path of the built .deb, set in initTestCase.
    QString deb;
    // Ends in '/', so root plus a relative path needs no separator, and mid(root.size()) gives a
    // path relative to the package.
    QString root;
    QString program;

    // Drops the display variables and forces the offscreen platform. It points HOME, XDG_DATA_HOME
    // and XDG_CONFIG_HOME into home, so the program's data and settings stay in that directory.
    QProcessEnvironment UserEnvironment(const QString &home) const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
            environment.remove(QLatin1String(name));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("HOME"), home);
        // pdfOfATemporaryCompanyPerUser expects the program's data directory under this path.
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/.local/share"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
        environment.insert(QStringLiteral("VELMORANTIS_NO_KEYRING"), QStringLiteral("1"));
        return environment;
    }

    QString Control(const QString &field) const
    {
        // dpkg-deb -f prints a single control field. The result is empty when the field is absent
        // or the tool fails.
        return Run(QStringLiteral("dpkg-deb"), {QStringLiteral("-f"), deb, field}).out.trimmed();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(work.isValid());
        const QString out = work.path() + QStringLiteral("/out");
        // -B sends the package into a fresh work/out. The CPack configuration is the one in the
        // build directory that was fixed at compile time.
        const TRun pack = Run(QStringLiteral("cpack"), {QStringLiteral("-G"), QStringLiteral("DEB"), QStringLiteral("-B"),
                                                        out, QStringLiteral("--config"),
                                                        QStringLiteral(VELMORANTIS_BUILD_DIR "/CPackConfig.cmake")});
        QVERIFY2(pack.code == 0, qPrintable(pack.out + pack.err));
        const QStringList debs = QDir(out).entryList({QStringLiteral("velmorantis_*.deb")}, QDir::Files);
        // out starts empty, so a count other than one means cpack made no package or several.
        QCOMPARE(debs.size(), 1);
        deb = out + QLatin1Char('/') + debs.first();
        root = work.path() + QStringLiteral("/root/");
        // dpkg -x extracts the files without installing them or running maintainer scripts.
        const TRun unpack = Run(QStringLiteral("dpkg"), {QStringLiteral("-x"), deb, root});
        QVERIFY2(unpack.code == 0, qPrintable(unpack.err));
        program = root + QStringLiteral("usr/bin/velmorantis");
    }

    void shipsOnlyItsOwnPlaces()
    {
        // Hidden files are listed too, so a stray dotfile is caught. Directories are walked but
        // not checked themselves.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        QStringList strays;
        while (it.hasNext()) {
            const QString path = it.next().mid(root.size());
            // A file passes when its path starts with an entry of kPlaces. The entries ending in
            // '/' therefore admit a whole directory.
            if (std::none_of(kPlaces.cbegin(), kPlaces.cend(), [&](const QString &p) { return path.startsWith(p); }))
                strays.append(path);
        }
        QVERIFY2(strays.isEmpty(), qPrintable(strays.join(QLatin1Char(' '))));
        QVERIFY(QFileInfo(program).isExecutable());
        // Besides the prefix check, the two files Debian expects in the doc directory must exist.
        for (const QString &doc : {QStringLiteral("copyright"), QStringLiteral("changelog.gz")})
            QVERIFY2(QFileInfo::exists(root + QStringLiteral("usr/share/doc/velmorantis/") + doc), qPrintable(doc));
    }

    // The copyright file in Debian's machine-readable format puts every file under GPL 3 or later
    // and points to the system's copy of the licence, which is the LICENSE of the source tree.
    void copyrightIsGpl3OrLater()
    {
        QFile file(root + QStringLiteral("usr/share/doc/velmorantis/copyright"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // Blank lines split the file into a header, the "Files: *" stanza and a standalone licence
        // stanza, so there must be exactly three paragraphs.
        const QStringList paragraphs = QString::fromUtf8(file.readAll()).split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
        QCOMPARE(paragraphs.size(), 3);
        QVERIFY(paragraphs[0].startsWith(
            QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
        QVERIFY(paragraphs[1].startsWith(QStringLiteral("Files: *\n")));
        // The licence line is compared as a whole line, so a different licence name on that line
        // fails.
        QVERIFY2(paragraphs[1].split(QLatin1Char('\n')).contains(QStringLiteral("License: GPL-3+")), qPrintable(paragraphs[1]));
        QVERIFY(paragraphs[2].startsWith(QStringLiteral("License: GPL-3+\n")));
        // The line break followed by a blank is how a field continues onto the next line in this
        // format.
        QVERIFY(paragraphs[2].contains(QStringLiteral("either version 3 of the License, or\n (at your option) any later version.")));
        QVERIFY(paragraphs[2].contains(QStringLiteral("\"/usr/share/common-licenses/GPL-3\"")));

        QFile common(QStringLiteral("/usr/share/common-licenses/GPL-3"));
        QFile licence(QStringLiteral(VELMORANTIS_SOURCE_DIR "/LICENSE"));
        QVERIFY(common.open(QIODevice::ReadOnly));
        QVERIFY(licence.open(QIODevice::ReadOnly));
        // Compared byte for byte: any difference from the system copy fails.
        QVERIFY(licence.readAll() == common.readAll());
    }

    void helpPagesAreInstalled()
    {
        // Every file in the source help directory must ship unchanged, not only index.html.
        const QDir source(QStringLiteral(VELMORANTIS_SOURCE_DIR "/resources/help"));
        const QStringList pages = source.entryList(QDir::Files);
        QVERIFY(pages.contains(QStringLiteral("index.html")));
        for (const QString &page : pages) {
            QFile installed(root + QStringLiteral("usr/share/velmorantis/help/") + page);
            QFile original(source.filePath(page));
            QVERIFY2(installed.open(QIODevice::ReadOnly), qPrintable(page));
            QVERIFY(original.open(QIODevice::ReadOnly));
            QVERIFY2(installed.readAll() == original.readAll(), qPrintable(page));
        }
    }

    void icons_data()
    {
        QTest::addColumn<int>("size"); // 0: the SVG
        // The PNG sizes expected under hicolor, plus row 0 for the SVG.
        for (int size : {0, 16, 22, 24, 32, 48, 64, 128, 256})
            QTest::addRow("%d", size) << size;
    }

    void icons()
    {
        QFETCH(int, size);
        const QString theme = root + QStringLiteral("usr/share/icons/hicolor/");
        if (size == 0) {
            QFile svg(theme + QStringLiteral("scalable/apps/velmorantis.svg"));
            QVERIFY(svg.open(QIODevice::ReadOnly));
            // This only checks that the file looks like SVG. It is not a full parse.
            QVERIFY(svg.readAll().contains("<svg"));
            return;
        }
        const QImage image(theme + QStringLiteral("%1x%1/apps/velmorantis.png").arg(size));
        // A missing or unreadable PNG yields a null QImage of size 0x0, so this check also catches
        // a missing file.
        QCOMPARE(image.size(), QSize(size, size));
        // Drawn, not blank: the middle of the icon is opaque.
        QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
    }

    void dependencies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("wanted");
        // Found by dpkg-shlibdeps in the program.
        for (const char *name : {"libc6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6sql6", "libqt6svg6",
                                 "libqt6charts6", "libqt6printsupport6", "libqt6network6", "libcurl4", "libzip4"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // Loaded at run time.
        for (const char *name : {"libqt6sql6-sqlite", "libqt6sql6-mysql", "qt6-translations-l10n", "fonts-liberation",
                                 "fonts-liberation2", "fonts-dejavu-core", "fonts-dejavu-extra"})
            QTest::newRow(name) << QString::fromLatin1(name) << true;
        // What builds and tests the program, never what runs it.
        for (const char *name : {"libqt6test6", "qt6-base-dev", "cmake", "mariadb-server", "poppler-utils",
                                 "default-jre-headless", "libreoffice-calc-nogui", "xvfb", "python3"})
            QTest::newRow(name) << QString::fromLatin1(name) << false;
    }

    void dependencies()
    {
        QFETCH(QString, name);
        QFETCH(bool, wanted);
        // Read again for every row, through dpkg-deb.
        const QString field = Control(QStringLiteral("Depends"));
        const QStringList names = PackageNames(field);
        // Names are compared exactly, so a package turns up in names even when it is only an
        // alternative.
        QVERIFY2(names.contains(name) == wanted, qPrintable(field));
        // Checked on every row: no dependency may be a -dev package.
        QVERIFY2(std::none_of(names.cbegin(), names.cend(), [](const QString &n) { return n.endsWith(QLatin1String("-dev")); }),
                 qPrintable(field));
    }

    void commandLineHelp_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("expected");
        QTest::newRow("program") << QStringList{QStringLiteral("--help")} << QStringLiteral("Употреба: velmorantis");
        // One row per command, each starting with the usage line that names the command. A new
        // command gets a row with no change here.
        for (const TCliCommand &command : CliCommands())
            QTest::newRow(qPrintable(command.name)) << QStringList{command.name, QStringLiteral("--help")}
                                                    << QStringLiteral("Употреба: velmorantis ") + command.name;
    }

    void commandLineHelp()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, expected);
        // A fresh home for each row, so no row sees settings another row left behind.
        QTemporaryDir home;
        const TRun run = Run(program, arguments, UserEnvironment(home.path()));
        QVERIFY2(run.code == 0, qPrintable(run.err));
        QVERIFY2(run.out.startsWith(expected), qPrintable(run.out));
        // Help must exit with 0 and go entirely to standard output. Any text on standard error
        // fails the row.
        QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    }

    // Two users of one machine: each one's company, documents and PDFs are in their own home.
    void pdfOfATemporaryCompanyPerUser()
    {
        QTemporaryDir first;
        QTemporaryDir second;
        struct TUser
        {
            QString home;
            QString company;
            QString eik;
        };
        const QList<TUser> users = {{first.path(), QStringLiteral("Първа ЕООД"), QStringLiteral("121212121")},
                                    {second.path(), QStringLiteral("Втора ООД"), QStringLiteral("831641791")}};
        for (const TUser &user : users) {
            const QProcessEnvironment environment = UserEnvironment(user.home);
            // init prints the path of the data it made, which must lie under this user's XDG data
            // directory.
            const TRun init = Run(program, {QStringLiteral("init"), QStringLiteral("--name"), user.company,
                                            QStringLiteral("--eik"), user.eik},
                                  environment);
            QVERIFY2(init.code == 0, qPrintable(init.err));
            QVERIFY2(init.out.trimmed().startsWith(user.home + QStringLiteral("/.local/share/velmorantis/")),
                     qPrintable(init.out));

            const QByteArray json =
                R"({"place": "София", "creator": "Иван Петров", "client": {"name": "Клиент ООД", "place": "Пловдив",
                    "address": "ул. Главна 1", "eik": "175074752", "mol": "Мария Иванова"},
                    "rows": [{"name": "Услуга", "quantity": 2, "price": 12.50}]})";
            // "-" makes issue read the document from standard input, which Run fills with json.
            const TRun issue = Run(program, {QStringLiteral("issue"), QStringLiteral("invoice"), QStringLiteral("-")},
                                   environment, json);
            QVERIFY2(issue.code == 0, qPrintable(issue.err));
            // The second blank-separated word of issue's output is taken as the document id.
            const QString id = issue.out.trimmed().section(QLatin1Char(' '), 1, 1);

            const QString pdf = user.home + QStringLiteral("/фактура.pdf");
            const TRun print =
                Run(program, {QStringLiteral("pdf"), QStringLiteral("invoice"), id, pdf}, environment);
            QVERIFY2(print.code == 0, qPrintable(print.err));
            // pdftotext is from poppler-utils, which dependencies lists only as a test tool. Its
            // exit code isn't checked: a missing company name in the text fails the row.
            const TRun text =
                Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
            QVERIFY2(text.out.contains(user.company), qPrintable(text.out));
            QVERIFY2(text.out.contains(QStringLiteral("Клиент ООД")), qPrintable(text.out));
        }
        // Each home holds one invoice: the second user's did not go into the first one's data.
        for (const TUser &user : users) {
            const TRun list = Run(program, {QStringLiteral("list"), QStringLiteral("invoice"), QStringLiteral("--format"),
                                            QStringLiteral("json")},
                                  UserEnvironment(user.home));
            QVERIFY2(list.code == 0, qPrintable(list.err));
            // Accepts the count with or without a blank after the colon.
            QVERIFY2(list.out.contains(QStringLiteral("\"count\": 1")) || list.out.contains(QStringLiteral("\"count\":1")),
                     qPrintable(list.out));
        }
    }

    // The package's entry and the one scripts/install-desktop-entry makes for a source tree.
    void desktopEntry_data()
    {
        QTest::addColumn<bool>("installed");
        QTest::newRow("package") << true;
        QTest::newRow("source tree") << false;
    }

    void desktopEntry()
    {
        QFETCH(bool, installed);
        QTemporaryDir data;
        QString entry = root + QStringLiteral("usr/share/applications/velmorantis.desktop");
        QString expectedProgram = QStringLiteral("velmorantis");
        if (!installed) {
            // Only XDG_DATA_HOME is redirected, so the script writes the entry and the icon under
            // the temporary directory.
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
            const TRun make =
                Run(QStringLiteral(VELMORANTIS_SOURCE_DIR "/scripts/install-desktop-entry"), {}, environment);
            QVERIFY2(make.code == 0, qPrintable(make.err));
            entry = data.path() + QStringLiteral("/applications/velmorantis.desktop");
            // The source-tree entry names the build directory's program by its absolute path.
            expectedProgram = QStringLiteral(VELMORANTIS_SOURCE_DIR "/build/velmorantis");
            QVERIFY(QFileInfo::exists(data.path() + QStringLiteral("/icons/hicolor/scalable/apps/velmorantis.svg")));
        }
        const TRun validate = Run(QStringLiteral("desktop-file-validate"), {entry});
        // Any output, not only a failing exit code, fails the row.
        QVERIFY2(validate.code == 0 && validate.out.isEmpty(), qPrintable(validate.out + validate.err));

        QSettings desktop(entry, QSettings::IniFormat);
        desktop.beginGroup(QStringLiteral("Desktop Entry"));
        QString exec = desktop.value(QStringLiteral("Exec")).toString();
        // When Exec opens with a quote, only the text up to the next quote is kept, and then its
        // first blank-separated word must equal the expected program.
        if (exec.startsWith(QLatin1Char('"')))
            exec = exec.mid(1, exec.indexOf(QLatin1Char('"'), 1) - 1);
        QCOMPARE(exec.section(QLatin1Char(' '), 0, 0), expectedProgram);
        QCOMPARE(desktop.value(QStringLiteral("TryExec")).toString(), expectedProgram);
        QCOMPARE(desktop.value(QStringLiteral("Icon")).toString(), QStringLiteral("velmorantis"));
        QCOMPARE(desktop.value(QStringLiteral("Name")).toString(), QStringLiteral("ВЕЛМОРАНТИС"));
        // A bare name is found on the PATH, where the package puts the program.
        if (installed)
            QVERIFY(QFileInfo(root + QStringLiteral("usr/bin/") + exec).isExecutable());
    }

    // The manual page reads without groff's warnings and names every command and option.
    void manualPage()
    {
        const QString page = root + QStringLiteral("usr/share/man/man1/velmorantis.1.gz");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // A fixed locale and a width of 200 columns make the rendering independent of the
        // terminal, and they keep lines like "program command" from wrapping before the contains
        // checks.
        environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("200"));
        // The first pass only needs exit code 0 and empty standard error with warnings on. The
        // second pass renders plain text for the name checks.
        const TRun check = Run(QStringLiteral("man"),
                               {QStringLiteral("--warnings"), QStringLiteral("-E"), QStringLiteral("UTF-8"),
                                QStringLiteral("-l"), QStringLiteral("-Tutf8"), QStringLiteral("-Z"), page},
                               environment);
        QVERIFY2(check.code == 0 && check.err.isEmpty(), qPrintable(check.err));
        const TRun text = Run(QStringLiteral("man"), {QStringLiteral("-l"), page}, environment);
        QVERIFY2(text.code == 0, qPrintable(text.err));
        QStringList missing;
        for (const TCliCommand &command : CliCommands()) {
            if (!text.out.contains(QStringLiteral("velmorantis ") + command.name))
                missing.append(command.name);
            for (const TCliOption &option : CommandOptions(command)) {
                // Each option is only looked for as "--name" anywhere in the page. An option
                // shared by several commands is thus found through any one of its mentions.
                if (!text.out.contains(QStringLiteral("--") + option.name))
                    missing.append(command.name + QStringLiteral(" --") + option.name);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    }

    void lintianFindsNoErrors()
    {
        // With --fail-on error, lintian's exit status turns nonzero only for error tags. Warnings
        // and informational tags pass.
        const TRun lintian = Run(QStringLiteral("lintian"), {QStringLiteral("--fail-on"), QStringLiteral("error"), deb});
        QVERIFY2(lintian.code == 0, qPrintable(lintian.out + lintian.err));
    }
};

QTEST_GUILESS_MAIN(TestPackage)
#include "tst_package.moc"
