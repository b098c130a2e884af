/*
 * Tests the clients import dialog on a fixture SQLite company. It checks the import type list, how
 * the delete-all box disables the replace box, the messages for a missing file and for a file of
 * the wrong format, and the question asked before clients are deleted. It also runs the menu
 * command that opens the dialog modally from the main window. WriteClientsFile writes a one-client
 * XML file in windows-1251 that both import tests reuse. The menu test drives the modal dialog
 * from a zero-delay timer.
 */
#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/Cp1251.h"
#include "catalogs/CatalogPage.h"
#include "interchange/ClientsImport.h"
#include "shell/ClientsImport.h"
#include "shell/Main.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using TDb = TCompanyDatabase;

namespace {

QString WriteClientsFile(const QTemporaryDir &dir, const QString &name)
{
    // The file name is fixed, so a second call in the same folder overwrites the first file.
    const QString path = dir.filePath(QStringLiteral("clients.xml"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(path));
    // ToCp1251 encodes the text to match the windows-1251 named in the XML header; the one client
    // gets the given name and a fixed EIK, and the name is inserted by arg without escaping.
    file.write(ToCp1251(QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\r\n<clients>\r\n"
                                       "<client id=\"1\" name=\"%1\" eik=\"121212121\"></client>\r\n</clients>\r\n")
                            .arg(name)));
    return path;
}

} // namespace

// The clients import window's controls and messages, and its command in the main window.
class TestClientsImportWindow : public QObject
{
    Q_OBJECT

private slots:
    void controlsAndTheirStates()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TfrmClientsImport window;
        // Each comparison matches the displayed text exactly, character for character.
        QCOMPARE(window.windowTitle(), QStringLiteral("ВНАСЯНЕ НА КЛИЕНТИ ОТ XML ФАЙЛ"));
        auto *type = Control<QComboBox>(&window, "cbImportType");
        QCOMPARE(type->count(), 2);
        QCOMPARE(type->itemText(0), QStringLiteral("Универсален XML формат"));
        QCOMPARE(type->itemText(1), QStringLiteral("Excel файл в XML Spreadsheet формат "));
        // Index 0, the universal XML format, is selected when the window opens.
        QCOMPARE(type->currentIndex(), 0);
        auto *deleteAll = Control<QCheckBox>(&window, "cbDellAllClients");
        auto *replace = Control<QCheckBox>(&window, "cbOverrideClients");
        QVERIFY(!deleteAll->isChecked());
        // The replace box starts checked and enabled; ticking delete-all disables it and unticking
        // enables it again.
        QVERIFY(replace->isChecked() && replace->isEnabled());
        deleteAll->setChecked(true);
        QVERIFY(!replace->isEnabled());
        deleteAll->setChecked(false);
        QVERIFY(replace->isEnabled());
    }

    void importMessagesAndTheDeleteQuestion()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        // One existing client gives the delete-all path something to remove and the summary
        // something to count.
        TDb::Exec(QStringLiteral("INSERT INTO clients (name, eik) VALUES ('Стар', '999')"));
        QTemporaryDir dir;
        TfrmClientsImport window;
        window.show();
        // The window must be active for the focus check after the failed import to mean anything.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *file = Control<QLineEdit>(&window, "edtFile");
        auto *import = Control<QPushButton>(&window, "btnImport");

        file->setText(dir.filePath(QStringLiteral("none.xml")));
        import->setFocus();
        import->click();
        // A path to a file that does not exist is refused with a message, and focus is put back on
        // the file field.
        QCOMPARE(company.messenger.messages, QStringList{"Моля изберете съществуващ файл!"});
        QVERIFY(file->hasFocus());

        // The universal file read as a workbook is not recognised.
        file->setText(WriteClientsFile(dir, QStringLiteral("Нов")));
        // Index 1 reads the file as an XML Spreadsheet workbook, which this universal file is not,
        // so the format message comes and Imported stays false.
        Control<QComboBox>(&window, "cbImportType")->setCurrentIndex(1);
        import->click();
        QCOMPARE(company.messenger.messages.last(), QStringLiteral("Посоченият файл не отговаря на формата!"));
        QVERIFY(!window.Imported());

        // Deleting every client is asked first; "no" leaves them.
        Control<QComboBox>(&window, "cbImportType")->setCurrentIndex(0);
        Control<QCheckBox>(&window, "cbDellAllClients")->setChecked(true);
        // The first click gets no and the old client stays; the second click gets yes, the old
        // client is deleted and the new one is imported.
        company.messenger.answers = {false, true};
        import->click();
        QCOMPARE(company.messenger.questions.size(), 1);
        QCOMPARE(TDb::Column(QStringLiteral("SELECT name AS v FROM clients")), QStringList{"Стар"});
        import->click();
        QCOMPARE(company.messenger.questions.size(), 2);
        // The summary appends counts to kClientsImportDone: one added, none replaced or skipped,
        // and one deleted before the import.
        QCOMPARE(company.messenger.messages.last(),
                 kClientsImportDone + QStringLiteral("\nДобавени клиенти: 1, заменени: 0, пропуснати: 0.\n"
                                                     "Изтрити преди внасянето: 1."));
        QCOMPARE(TDb::Column(QStringLiteral("SELECT name AS v FROM clients")), QStringList{"Нов"});
        QVERIFY(window.Imported());
        // The window stays open after a successful import.
        QVERIFY(window.isVisible());
        QVERIFY(company.messenger.errorReports.isEmpty());
    }

    void theMenuCommandImportsIntoTheShownList()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        QTemporaryDir dir;
        const QString path = WriteClientsFile(dir, QStringLiteral("Внесен"));
        TfrmMain main;
        main.Action(QStringLiteral("miClientsList"))->trigger();
        auto *page = qobject_cast<TCatalogPage *>(main.CurrentPage());
        QVERIFY(page);
        // The clients list is opened and empty first, so one row after the import shows that the
        // open page was loaded again.
        QCOMPARE(page->Model()->rowCount(), 0);
        bool seen = false;
        // The zero-delay callback runs inside the event loop of the modal dialog that trigger
        // opens. It fills in the file, imports and closes the dialog, and seen proves the dialog
        // was found.
        QTimer::singleShot(0, [&] {
            auto *window = qobject_cast<TfrmClientsImport *>(QApplication::activeModalWidget());
            if (!window)
                return;
            seen = true;
            Control<QLineEdit>(window, "edtFile")->setText(path);
            Control<QPushButton>(window, "btnImport")->click();
            Control<QPushButton>(window, "btnClose")->click();
        });
        QAction *command = main.Action(QStringLiteral("miClientsImport"));
        QVERIFY(command->isEnabled());
        command->trigger();
        QVERIFY(seen);
        QCOMPARE(page->Model()->rowCount(), 1);
    }
};

QTEST_MAIN(TestClientsImportWindow)
#include "tst_ClientsImportWindow.moc"
