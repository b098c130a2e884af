/*
 * Drives the export dialog TfrmMultiExport on a company fixture opened on sqlite. It checks the
 * formats in the combo box, the file name proposed for each kind and format, and the after-export
 * option the dialog starts with. It also checks how a typed extension overrides the chosen format,
 * the overwrite question and the success message. init replaces the dialog's static OpenUrl and
 * SaveFileName hooks with lambdas, so no launcher or file dialog appears: opened URLs collect in
 * opened, and the save dialog returns whatever chosen holds. Each test sets chosen before Export
 * clicks the button and waits on the accepted signal.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/SystemSettings.h"
#include "shell/MultiExport.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QUrl>
#include <QtTest>

// The enums are declared as metatypes so they can serve as data columns and QFETCH values in the
// data-driven tests.
Q_DECLARE_METATYPE(TExportKind)
Q_DECLARE_METATYPE(TExportFormat)
Q_DECLARE_METATYPE(TDocType)

// The export window on a real company: the formats it offers, the names it proposes, the open
// option, the overwrite question and the message at the end.
class TestMultiExportWindow : public QObject
{
    Q_OBJECT

    QList<QUrl> opened;
    // This is the path the replaced save dialog returns. init clears it, so a test that never sets
    // it gets an empty name.
    QString chosen;

    // Builds a profit export with two identical rows of three text cells: a dated text and two
    // decimal strings.
    static TExportSource Profit()
    {
        TExportSource source;
        source.kind = TExportKind::Profits;
        TExportRow row;
        row.cells = {QStringLiteral("05.03.2024 вторник"), QStringLiteral("120.00"), QStringLiteral("20.00")};
        source.rows = {row, row};
        return source;
    }

    // Collects the item texts of the combo box in order, so a test can compare the whole offered
    // list at once.
    static QStringList Items(const QComboBox *combo)
    {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i)
            items << combo->itemText(i);
        return items;
    }

    // Selects a format by its item data, the enum's int value. If the format is not offered,
    // findData returns -1 and the combo is left with no selection.
    static void Choose(TfrmMultiExport &window, TExportFormat format)
    {
        auto *combo = Control<QComboBox>(&window, "cbFormat");
        combo->setCurrentIndex(combo->findData(int(format)));
    }

    // Clicks "Извличане" and waits until the file is written or the window stays.
    static bool Export(TfrmMultiExport &window)
    {
        // The spy is created before the click, so an accepted signal emitted during the click
        // itself is still counted.
        QSignalSpy accepted(&window, &QDialog::accepted);
        // While IsWorking reports a running write, up to 60 seconds are allowed for acceptance;
        // otherwise one second. A dialog that stays open, as after a refused overwrite, therefore
        // returns false quickly.
        Control<QPushButton>(&window, "btnExport")->click();
        // A short write may already have ended, its report still queued.
        return !accepted.isEmpty() || accepted.wait(window.IsWorking() ? 60000 : 1000);
    }

    // Returns an empty array when the file cannot be opened, which makes the start-bytes checks
    // fail instead of crash.
    static QByteArray FileBytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void init()
    {
        opened.clear();
        chosen.clear();
        // The hooks capture this, so they record into the current test object. Because init runs
        // before every test, each test starts with no opened URLs and no chosen path.
        TfrmMultiExport::OpenUrl = [this](const QUrl &url) {
            opened << url;
            return true;
        };
        TfrmMultiExport::SaveFileName = [this](QWidget *, const QString &, const QString &, int) { return chosen; };
    }

    // Every row uses the same time, 2024-03-05 14:07:09. Sheet formats append the stamp
    // 2024.03.05_14.07.09 to the kind's dotted name. The DAIS text file gets a fixed name, and the
    // documents archive uses the document type with the date 05.03.2024 only.
    void theProposedNameFollowsKindAndFormat_data()
    {
        QTest::addColumn<TExportKind>("kind");
        QTest::addColumn<TDocType>("type");
        QTest::addColumn<TExportFormat>("format");
        QTest::addColumn<QString>("name");
        QTest::newRow("accounts xls") << TExportKind::Accounts << TDocType::Invoice << TExportFormat::Xls
                                      << QStringLiteral("Accounts.2024.03.05_14.07.09.xls");
        QTest::newRow("accounts xml") << TExportKind::Accounts << TDocType::Invoice << TExportFormat::Xml
                                      << QStringLiteral("Accounts.2024.03.05_14.07.09.xml");
        QTest::newRow("extended quantities") << TExportKind::StoreQuantitiesExtended << TDocType::Invoice
                                             << TExportFormat::Xlsx
                                             << QStringLiteral("Store.quantities.extended.2024.03.05_14.07.09.xlsx");
        QTest::newRow("payment documents") << TExportKind::PaymentDocuments << TDocType::Invoice << TExportFormat::Xlsx
                                           << QStringLiteral("Payment.documents.2024.03.05_14.07.09.xlsx");
        QTest::newRow("dais") << TExportKind::Documents << TDocType::Invoice << TExportFormat::Dais
                              << QStringLiteral("export.txt");
        QTest::newRow("archive") << TExportKind::Documents << TDocType::Proforma << TExportFormat::DocumentsZip
                                 << QStringLiteral("proinvoices-05.03.2024.zip");
    }
    void theProposedNameFollowsKindAndFormat()
    {
        QFETCH(TExportKind, kind);
        QFETCH(TDocType, type);
        QFETCH(TExportFormat, format);
        QFETCH(QString, name);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // The archive row needs export_documents_zip switched on when the window is built, and it
        // is switched back off at the end.
        SysSettings.export_documents_zip = true;
        // A proposed name is the export folder plus the file name, so the expected value is built
        // from the same setting.
        SysSettings.export_folder = company.env.Root() + QStringLiteral("exports/");
        TExportSource source;
        source.kind = kind;
        source.docType = type;
        TfrmMultiExport window(source);
        Choose(window, format);
        QCOMPARE(window.Format(), format);
        QCOMPARE(window.ProposedFileName(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9))), SysSettings.export_folder + name);
        SysSettings.export_documents_zip = false;
    }

    void theFormatsOfferedAndTheOpenOption()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const QStringList sheets = {QStringLiteral("Microsoft Excel (файл XLS)"), QStringLiteral("Microsoft Excel (файл XLSX)"),
                                    QStringLiteral("Универсален XML формат")};
        // A choice the window does not know falls back to the file.
        WriteSettingInteger(kMainSection, QStringLiteral("export_open"), 7);
        {
            // Accounts offer only the three spreadsheet formats and start on XLSX.
            TExportSource source;
            source.kind = TExportKind::Accounts;
            TfrmMultiExport window(source);
            QCOMPARE(window.windowTitle(), QStringLiteral("ИЗВЛИЧАНЕ НА СПРАВКАТА ВЪВ ФАЙЛ"));
            QCOMPARE(Items(Control<QComboBox>(&window, "cbFormat")), sheets);
            QCOMPARE(window.Format(), TExportFormat::Xlsx);
            QVERIFY(Control<QRadioButton>(&window, "rbOpenFile")->isChecked());
        }
        // A source with default fields gets the three sheets plus the DAIS text file, and with
        // export_documents_zip off it still starts on XLSX.
        TExportSource documents;
        SysSettings.export_documents_zip = false;
        {
            TfrmMultiExport window(documents);
            QCOMPARE(Items(Control<QComboBox>(&window, "cbFormat")), sheets + QStringList{QStringLiteral("Текстов файл за ДАЙС")});
            QCOMPARE(window.Format(), TExportFormat::Xlsx);
        }
        // The setting is read when the window is built: switching it off right after construction
        // leaves the window defaulting to DocumentsZip.
        SysSettings.export_documents_zip = true;
        TfrmMultiExport window(documents);
        SysSettings.export_documents_zip = false;
        QCOMPARE(window.Format(), TExportFormat::DocumentsZip);
        // With the archive chosen, opening a single file is disabled and the folder option is
        // checked. Choosing XLS enables the file option again.
        auto *file = Control<QRadioButton>(&window, "rbOpenFile");
        QVERIFY(!file->isEnabled());
        QVERIFY(Control<QRadioButton>(&window, "rbOpenFolder")->isChecked());
        Choose(window, TExportFormat::Xls);
        QVERIFY(file->isEnabled());
    }

    // Each row tests one after-export option. "file" opens the written file, "folder" opens its
    // folder, and "nothing" opens neither and shows the success message instead.
    void afterTheExportTheWindowOpensWhatWasChosen_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<bool>("openFile");
        QTest::addColumn<bool>("openFolder");
        QTest::newRow("file") << QStringLiteral("rbOpenFile") << true << false;
        QTest::newRow("folder") << QStringLiteral("rbOpenFolder") << false << true;
        QTest::newRow("nothing") << QStringLiteral("rbOpenNothing") << false << false;
    }
    void afterTheExportTheWindowOpensWhatWasChosen()
    {
        QFETCH(QString, option);
        QFETCH(bool, openFile);
        QFETCH(bool, openFolder);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const QString folder = company.env.Root() + QStringLiteral("chosen");
        QVERIFY(QDir().mkpath(folder));
        // The replaced save dialog returns this path, so the export writes there.
        chosen = folder + QStringLiteral("/profit.xlsx");
        TfrmMultiExport window(Profit());
        window.findChild<QRadioButton *>(option)->setChecked(true);
        window.show();
        QVERIFY(Export(window));
        QVERIFY(QFile::exists(chosen));
        // A successful export stores the chosen file's folder, with a trailing slash, as the next
        // export folder.
        QCOMPARE(SysSettings.export_folder, folder + QLatin1Char('/'));
        QList<QUrl> expected;
        if (openFile)
            expected << QUrl::fromLocalFile(chosen);
        if (openFolder)
            expected << QUrl::fromLocalFile(folder);
        QCOMPARE(opened, expected);
        const bool message = company.messenger.messages.contains(QStringLiteral("Извличането приключи успешно!"));
        // The success message is expected only when nothing was opened.
        QCOMPARE(message, !openFile && !openFolder);

        // The next export window offers the same choice, read from the settings file.
        QVERIFY(ReadSettingsFile().ValueExists(kMainSection, QStringLiteral("export_open")));
        TfrmMultiExport next(Profit());
        QVERIFY(next.findChild<QRadioButton *>(option)->isChecked());
    }

    // Each row gives the format picked in the combo, the name typed in the save dialog, the single
    // file expected in the folder, its first bytes, and the format the combo shows afterwards. A
    // known extension, in any letter case, decides the format that is written. A name without one
    // gets the chosen format's extension appended, e.g. profit.2024 with XLSX becomes
    // profit.2024.xlsx.
    void theFileIsWrittenAsItsNameSays_data()
    {
        QTest::addColumn<TExportFormat>("chosen");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<TExportFormat>("shown");
        // These are the prefixes the written file is expected to start with; only the prefix is
        // compared.
        const QByteArray xls("\xD0\xCF\x11\xE0");
        const QByteArray xlsx("PK\x03\x04");
        const QByteArray xml("<?xml");
        QTest::newRow("XLSX chosen, .xls typed") << TExportFormat::Xlsx << "profit.xls" << "profit.xls" << xls
                                                 << TExportFormat::Xls;
        QTest::newRow("XLS chosen, .xlsx typed") << TExportFormat::Xls << "profit.xlsx" << "profit.xlsx" << xlsx
                                                 << TExportFormat::Xlsx;
        QTest::newRow("XML chosen, .XLS typed") << TExportFormat::Xml << "PROFIT.XLS" << "PROFIT.XLS" << xls
                                                << TExportFormat::Xls;
        QTest::newRow("XLSX chosen, .xml typed") << TExportFormat::Xlsx << "profit.xml" << "profit.xml" << xml
                                                 << TExportFormat::Xml;
        QTest::newRow("no extension: the chosen one's") << TExportFormat::Xls << "profit" << "profit.xls" << xls
                                                        << TExportFormat::Xls;
        QTest::newRow("another extension: the chosen one's added") << TExportFormat::Xlsx << "profit.2024" << "profit.2024.xlsx"
                                                                   << xlsx << TExportFormat::Xlsx;
    }
    void theFileIsWrittenAsItsNameSays()
    {
        QFETCH(TExportFormat, chosen);
        QFETCH(QString, typed);
        QFETCH(QString, written);
        QFETCH(QByteArray, start);
        QFETCH(TExportFormat, shown);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        const QString folder = company.env.Root() + QStringLiteral("typed/");
        QVERIFY(QDir().mkpath(folder));
        // this-> is needed because the fetched column chosen shadows the member of the same name.
        this->chosen = folder + typed;
        TfrmMultiExport window(Profit());
        Choose(window, chosen);
        // With "nothing" selected, OpenUrl is never called, and the folder must hold just the one
        // written file.
        Control<QRadioButton>(&window, "rbOpenNothing")->setChecked(true);
        window.show();
        QVERIFY(Export(window));
        QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
        // On failure the message shows the file's first eight bytes in hex.
        QVERIFY2(FileBytes(folder + written).startsWith(start), FileBytes(folder + written).left(8).toHex().constData());
        QCOMPARE(window.Format(), shown);
    }

    void anExistingFileIsReplacedOnlyAfterYes()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        chosen = company.env.Root() + QStringLiteral("profit.xls");
        QFile old(chosen);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        TfrmMultiExport window(Profit());
        Choose(window, TExportFormat::Xls);
        window.show();
        // The scripted messenger answers No to the overwrite question, so the dialog stays open,
        // Export returns false and the old content is left as it was.
        company.messenger.answers = {false};
        QVERIFY(!Export(window));
        QCOMPARE(company.messenger.questions,
                 QStringList{QStringLiteral("Този файл съществува. Желаете ли да бъде презаписан?")});
        QCOMPARE(FileBytes(chosen), QByteArray("old"));

        // The same window is reused: answering Yes lets the export replace the file with one in
        // XLS form.
        company.messenger.answers = {true};
        QVERIFY(Export(window));
        QVERIFY(FileBytes(chosen).startsWith("\xD0\xCF\x11\xE0"));
    }
};

QTEST_MAIN(TestMultiExportWindow)
#include "tst_MultiExportWindow.moc"
