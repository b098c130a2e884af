/*
 * Drives a shown TfrmMain that hosts the document editor. It covers leaving a changed document in
 * every way the window offers, where a failed save keeps the editor open. It also covers switching
 * to a second company, second-start requests while a modal window runs, the start page, the status
 * bar and notices, and pages refreshed after a restore. init builds fresh globals before each
 * test: the environment, two company files, the companies list, a SQLite connection, the profile
 * and the window. cleanup tears them down in reverse order. Each test creates a TScriptedMessenger
 * that supplies scripted answers and records the questions, messages and error reports raised
 * meanwhile. Helpers type an invoice into the editor, save it and read counts or fields straight
 * from DB.
 */
#include "Controls.h"
#include "DataArchive.h"
#include "TestEnvironment.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/DatabaseStartup.h"
#include "db/SQLiteDB.h"
#include "db/Schema.h"
#include "documents/ArticleRow.h"
#include "documents/Docs.h"
#include "documents/DocsModel.h"
#include "documents/Document.h"
#include "documents/DocumentsRegistration.h"
#include "domain/DocumentTypes.h"
#include "interchange/BackupNames.h"
#include "online/OnlineServices.h"
#include "print/PrintOutput.h"
#include "print/PrintPlan.h"
#include "shell/Backup.h"
#include "shell/BackupRestore.h"
#include "shell/BackupsRegistration.h"
#include "shell/Main.h"
#include "shell/OnlineActions.h"
#include "store/HomeSummary.h"

#include <QAction>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

// Registering TAnswer lets it be a column type in the QTest data tables below.
Q_DECLARE_METATYPE(TAnswer)

// The main window hosting the document editor: leaving it, switching companies, the start page.
class TestEditorHost : public QObject
{
    Q_OBJECT

    std::unique_ptr<TTestEnvironment> env;
    // The window is reset before DB and the environment in cleanup, so it never outlives the
    // connection it uses.
    std::unique_ptr<TfrmMain> main;

    // The table name is appended straight into the SQL, and the count comes back under the alias
    // n.
    static qint64 Count(const QString &from)
    {
        TQuery q(*DB);
        q.Open(QStringLiteral("SELECT COUNT(*) AS n FROM ") + from);
        return q.FieldAsInteger(QStringLiteral("n"));
    }

    // A new invoice with everything the checks ask for, typed into the editor.
    void TypeInvoice()
    {
        // Opens a new invoice and fills every field the save checks need. EIK and price go in as
        // key clicks, so the editor receives them as typing, while the other fields are set
        // directly. selectAll makes the typed price replace what the field held.
        main->EditDocument(TDocType::Invoice);
        TfrmDocument *editor = main->DocumentEditor();
        Control<QLineEdit>(editor, "edtName")->setText(QStringLiteral("Клиент ООД"));
        Control<QLineEdit>(editor, "edtPlace")->setText(QStringLiteral("Варна"));
        Control<QLineEdit>(editor, "edtAddress")->setText(QStringLiteral("бул. Приморски 5"));
        QTest::keyClicks(Control<QLineEdit>(editor, "edtEIK"), QStringLiteral("121212121"));
        Control<QLineEdit>(editor, "edtReceiver")->setText(QStringLiteral("Георги"));
        Control<QRadioButton>(editor, "rbCash")->setChecked(true);
        TfrmArticleRow *row = editor->Rows().first();
        Control<QPlainTextEdit>(row, "memName")->setPlainText(QStringLiteral("Услуга"));
        Control<QLineEdit>(row, "edtPrice")->selectAll();
        QTest::keyClicks(Control<QLineEdit>(row, "edtPrice"), QStringLiteral("12.50"));
        QVERIFY(editor->IsDocumentModified());
    }

    // Invoice 1 stored and open in the editor, its receiver changed on the screen.
    void ChangeStoredInvoice()
    {
        // In the fresh database the saved invoice gets id 1, which StoredReceiver and the
        // second-start arguments rely on. The stored receiver stays "Георги" while the screen
        // shows "Друг".
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        Control<QLineEdit>(main->DocumentEditor(), "edtReceiver")->setText(QStringLiteral("Друг"));
        QVERIFY(main->DocumentEditor()->IsDocumentModified());
    }

    // This month's sales on the home page, once they have loaded.
    double HomeSales()
    {
        // Waits up to 30 seconds for the summary. On a timeout it returns -1, which fails the ">
        // 0" and "greater than" checks of its callers.
        main->ShowHome();
        if (!QTest::qWaitFor([&] { return !main->homeSummary->IsLoading(); }, 30000))
            return -1;
        return main->homeSummary->Figures().thisMonth;
    }

    static QString StoredReceiver()
    {
        TQuery q(*DB);
        q.Open(QStringLiteral("SELECT receiver FROM invoices WHERE id = 1"));
        return q.FieldAsString(QStringLiteral("receiver"));
    }

    void LeaveBy(const QString &way)
    {
        // Each branch is one way out of the editor; an unknown name does nothing, so the
        // messenger's question list would then stay empty.
        TfrmDocument *editor = main->DocumentEditor();
        if (way == QLatin1String("close button")) {
            Control<QPushButton>(editor, "btnClose")->click();
        } else if (way == QLatin1String("new document button")) {
            Control<QPushButton>(editor, "btnNewDocument")->click();
        } else if (way == QLatin1String("F4")) {
            QTest::keyClick(main.get(), Qt::Key_F4);
        } else if (way == QLatin1String("recent menu")) {
            // The first recent entry is the invoice just saved, so this reopens the same document
            // from the menu.
            main->findChild<QMenu *>(QStringLiteral("miRecentInvoices"))->actions().first()->trigger();
        } else if (way == QLatin1String("list after home")) {
            main->ShowHome();
            ShowDocumentsList(*main, TDocType::Invoice);
        } else if (way == QLatin1String("second start")) {
            main->OpenFromSecondStart({QStringLiteral("invoice"), QStringLiteral("1")});
        } else if (way == QLatin1String("program exit")) {
            main->Action(QStringLiteral("miProgramExit"))->trigger();
        }
    }

private slots:
    void init()
    {
        // Close messages are turned off so that closing the window asks only about the document.
        env = std::make_unique<TTestEnvironment>();
        SysSettings.show_close_msg = false;
        QDir().mkpath(DbDir);
        CreateCompanyFile(DbDir + kMainCompanyFile);
        // A second company file and entry make index 1 exist for the switching tests.
        CreateCompanyFile(DbDir + QStringLiteral("222.vlm"));
        Companies.append(TMyCompany{QStringLiteral("Бета"), QStringLiteral("222"), QStringLiteral("222.vlm")});
        DB = std::make_unique<TSQLiteDB>();
        QVERIFY(DB->Connect());
        CompanyProfile.place = QStringLiteral("София");
        CompanyProfile.creator = QStringLiteral("Иван");
        main = std::make_unique<TfrmMain>();
        // The window calls this hook to reconnect the database when it switches company.
        main->reconnectCompany = ReconnectCompany;
        main->show();
    }

    void cleanup()
    {
        // Reverse order of init: window, then connection, then environment.
        main.reset();
        DB.reset();
        env.reset();
    }

    void leavingAModifiedDocument_data()
    {
        // breakSave clears the receiver so that the save fails. A failed save must keep the editor
        // current and store nothing, even though the answer was yes.
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("breakSave");
        QTest::addColumn<bool>("left");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("save") << true << false << true << qint64(1);
        QTest::newRow("don't save") << false << false << true << qint64(0);
        QTest::newRow("failed save stays") << true << true << false << qint64(0);
    }

    void leavingAModifiedDocument()
    {
        QFETCH(bool, save);
        QFETCH(bool, breakSave);
        QFETCH(bool, left);
        QFETCH(qint64, stored);
        TScriptedMessenger messenger;
        messenger.answers = {save};
        // answers scripts the yes/no reply to the save question before it is asked.
        TypeInvoice();
        if (breakSave)
            Control<QLineEdit>(main->DocumentEditor(), "edtReceiver")->clear();
        // LeaveEditors returns whether the editor was left.
        QCOMPARE(main->LeaveEditors(), left);
        QCOMPARE(messenger.questions.value(0),
                 QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?"));
        QCOMPARE(Count(QStringLiteral("invoices")), stored);
        // After a failed save the editor stays current and keeps what was typed.
        QCOMPARE(main->pnlMain->currentWidget() == main->DocumentEditor(), !left);
        if (!left)
            QCOMPARE(Control<QLineEdit>(main->DocumentEditor(), "edtName")->text(), QStringLiteral("Клиент ООД"));
    }

    void everyWayOutAsks_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<TAnswer>("answer");
        QTest::addColumn<bool>("breakSave");
        QTest::addColumn<bool>("left");
        QTest::addColumn<QString>("stored");
        // Every way out gets four rows. Yes stores "Друг". No leaves and keeps "Георги". Cancel
        // stays. Yes with a failed save also stays and keeps "Георги".
        const QStringList ways = {"close button", "new document button", "F4",          "recent menu",
                                  "list after home", "second start",       "program exit"};
        for (const QString &way : ways) {
            const QByteArray name = way.toUtf8();
            QTest::addRow("%s, yes", name.constData()) << way << TAnswer::Yes << false << true << "Друг";
            QTest::addRow("%s, no", name.constData()) << way << TAnswer::No << false << true << "Георги";
            QTest::addRow("%s, cancel", name.constData()) << way << TAnswer::Cancel << false << false << "Георги";
            QTest::addRow("%s, failed save", name.constData()) << way << TAnswer::Yes << true << false << "Георги";
        }
    }

    void everyWayOutAsks()
    {
        QFETCH(QString, way);
        QFETCH(TAnswer, answer);
        QFETCH(bool, breakSave);
        QFETCH(bool, left);
        QFETCH(QString, stored);
        TScriptedMessenger messenger;
        // The window must be active for the F4 key click to reach it.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        ChangeStoredInvoice();
        TfrmDocument *editor = main->DocumentEditor();
        if (breakSave)
            Control<QLineEdit>(editor, "edtName")->clear();
        // choices scripts the three-way yes/no/cancel answer used by these ways out.
        messenger.choices = {answer};

        LeaveBy(way);

        // Every way out asks exactly once.
        QCOMPARE(messenger.questions,
                 QStringList{QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?")});
        QCOMPARE(StoredReceiver(), stored);
        // After the exit command, close() must succeed exactly when the document was left.
        if (way == QLatin1String("program exit")) {
            // Once the program quits, closing the window asks nothing more.
            SysSettings.show_close_msg = true;
            QCOMPARE(main->close(), left);
            return;
        }
        if (left) {
            // Whatever came instead shows nothing of the changes any more.
            QVERIFY(main->pnlMain->currentWidget() != editor || !editor->IsDocumentModified());
        } else {
            // Staying means the same stored invoice with the changed text still on the screen,
            // still marked modified.
            QCOMPARE(main->pnlMain->currentWidget(), editor);
            QCOMPARE(editor->Model().DocumentID, qint64(1));
            QCOMPARE(Control<QLineEdit>(editor, "edtReceiver")->text(), QStringLiteral("Друг"));
            QVERIFY(editor->IsDocumentModified());
        }
    }

    // Stores invoices 1 and 2, then opens a new proforma and keeps a pointer to its first row.
    void secondStartWaitsForModalWindows()
    {
        TScriptedMessenger messenger;
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        main->EditDocument(TDocType::Invoice);
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        main->EditDocument(TDocType::Proforma);
        TfrmArticleRow *row = main->DocumentEditor()->Rows().first();

        QDialog dialog(main.get());
        bool rowKept = false;
        int typeShown = -1;
        // The timer fires inside dialog.exec(), so both second-start requests arrive while a modal
        // window runs. Even after 300 ms the proforma and its row must still be there.
        QTimer::singleShot(0, &dialog, [&] {
            main->OpenFromSecondStart({QStringLiteral("invoice"), QStringLiteral("1")});
            main->OpenFromSecondStart({QStringLiteral("invoice"), QStringLiteral("2")});
            QTest::qWait(300);
            rowKept = main->DocumentEditor()->Rows().contains(row);
            typeShown = int(main->DocumentEditor()->Model().DocType);
            dialog.accept();
        });
        dialog.exec();
        // The code that opened the dialog still had its rows.
        QVERIFY(rowKept);
        QCOMPARE(typeShown, int(TDocType::Proforma));
        // Once the dialog closes, the later request wins; QTRY polls until invoice 2 is open.
        QTRY_COMPARE(main->DocumentEditor()->Model().DocumentID, qint64(2));
        QCOMPARE(main->DocumentEditor()->Model().DocType, TDocType::Invoice);
        QCOMPARE(main->pnlMain->currentWidget(), main->DocumentEditor());
    }

    void statusBarShowsTheCompanyNameAsTyped()
    {
        // Markup in the name must show as typed: the label is plain text with one leading space.
        Companies[0].Name = QStringLiteral("<b>Алфа</b> & Бета");
        main->UpdateTitles();
        QCOMPARE(main->lblActiveCompany->text(), QStringLiteral(" <b>Алфа</b> & Бета"));
        QCOMPARE(main->lblActiveCompany->textFormat(), Qt::PlainText);
    }

    void savedDocumentEnablesPrintsAndRecentMenu()
    {
        TScriptedMessenger messenger;
        TypeInvoice();
        // Print stays off while the invoice is unsaved, and the home page turns it off again.
        QVERIFY(!main->PrintAction(TPrintCommand::Original)->isEnabled());
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        QVERIFY(main->PrintAction(TPrintCommand::Original)->isEnabled());
        QVERIFY(main->PrintAction(TPrintCommand::PdfOriginal)->isEnabled());
        const QList<QAction *> recent = main->findChild<QMenu *>(QStringLiteral("miRecentInvoices"))->actions();
        QCOMPARE(recent.size(), 1);
        // The recent menu gains exactly one entry, ending with the zero-padded number of the new
        // invoice.
        QVERIFY(recent[0]->text().endsWith(QStringLiteral(" > Фактура № 0000000001")));
        main->ShowHome();
        QVERIFY(!main->PrintAction(TPrintCommand::Original)->isEnabled());
    }

    void companySwitchLeavesTheEditorFirst()
    {
        TScriptedMessenger messenger;
        // The yes answer saves the typed invoice before the switch goes on.
        messenger.answers = {true};
        TypeInvoice();
        QVERIFY(main->SwitchToCompany(1));
        QCOMPARE(CurrentCompanyIndex, 1);
        QCOMPARE(main->windowTitle(), QStringLiteral("Бета - ВЕЛМОРАНТИС"));
        QVERIFY(!main->DocumentEditor());
        // The typed invoice went to the first company, and the second one has none.
        QCOMPARE(Count(QStringLiteral("invoices")), qint64(0));
        // Reconnecting to the first company shows where the saved invoice went.
        DB->ReconnectTo(Companies[0]);
        QCOMPARE(Count(QStringLiteral("invoices")), qint64(1));
    }

    // The home page and the open list show the company's data as it is after a switch and after
    // a restore, without "Начало" being pressed.
    void pagesShowTheDataAfterASwitchAndARestore()
    {
        // The first invoice's sales are recorded, the archive is made holding that one invoice,
        // and a second invoice is saved after it.
        TScriptedMessenger messenger;
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        const double oneInvoice = HomeSales();
        QVERIFY(oneInvoice > 0);

        // A restore brings back the one invoice of the archive, on the list shown and at home.
        const QString archive = MakeDataArchive();
        QVERIFY(!archive.isEmpty());
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        QVERIFY(HomeSales() > oneInvoice);
        QVERIFY(ShowDocumentsList(*main, TDocType::Invoice));
        auto *list = qobject_cast<TfrmDocs *>(main->CurrentPage());
        QCOMPARE(list->Model()->rowCount(), 2);
        // The timer fires once RestoreArchive's modal window runs, and presses its restore button;
        // when no such window is active it does nothing. The yes answer covers the confirmation
        // question.
        QTimer::singleShot(0, [] {
            auto *window = qobject_cast<TfrmBackupRestore *>(QApplication::activeModalWidget());
            if (window)
                Control<QPushButton>(window, "btnRestore")->click();
        });
        messenger.answers = {true};
        QVERIFY(RestoreArchive(*main, archive));
        // The same list page stays current, now showing the single archived invoice, and the home
        // figures drop back to that invoice's sales.
        QCOMPARE(main->CurrentPage(), list);
        QCOMPARE(list->Model()->rowCount(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!main->homeSummary->IsLoading(), 30000);
        QCOMPARE(main->homeSummary->Figures().thisMonth, oneInvoice);

        // The other company has sold nothing: its home page says so at once.
        QVERIFY(main->SwitchToCompany(1));
        QCOMPARE(main->pnlMain->currentWidget(), main->pnlHome);
        QTRY_VERIFY_WITH_TIMEOUT(!main->homeSummary->IsLoading(), 30000);
        QCOMPARE(main->homeSummary->Figures().thisMonth, 0.0);
        QVERIFY(messenger.errorReports.isEmpty());
    }

    // A save and a PDF say so in the status bar; the PDF's line leads to its folder, and the
    // next PDF dialog starts there, never in the program's own data folder.
    void saveAndPdfAreToldInTheStatusBar()
    {
        TScriptedMessenger messenger;
        // With no PDF written yet, the suggestion is the documents folder when it exists, or else
        // the home folder.
        const QString first = SuggestedPdfPath(QStringLiteral("a.pdf"));
        QVERIFY2(!first.startsWith(DataDir) && !first.startsWith(LogDir), qPrintable(first));
        QCOMPARE(QFileInfo(first).absolutePath(),
                 QFileInfo(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).isDir()
                     ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                     : QDir::homePath());

        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        QCOMPARE(main->lblStatusNotice->text(), QStringLiteral("Фактура № 0000000001 е записана."));

        // A print output that writes PDFs into a chosen folder and neither previews nor prints. It
        // is set only around the PDF command, then cleared with nullptr.
        struct TFolderOutput : TPrintOutput
        {
            QString folder;
            void PreviewOrPrint(const TReport &, const QString &) override {}
            QString AskPdfPath(const QString &suggestedName) override { return folder + suggestedName; }
            void PrinterSetup() override {}
        } output;
        QTemporaryDir chosen;
        // The folder name contains a space, so the notice must carry it HTML-escaped and its file
        // URL encoded.
        output.folder = chosen.path() + QStringLiteral("/pdf folder/");
        QVERIFY(QDir().mkpath(output.folder));
        SetPrintOutput(&output);
        main->PrintAction(TPrintCommand::PdfOriginal)->trigger();
        SetPrintOutput(nullptr);
        const QStringList written = QDir(output.folder).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        QCOMPARE(written.size(), 1);
        const QString text = main->lblStatusNotice->text();
        // The notice starts with "PDF: " and the escaped full path, and it links to the folder's
        // URL.
        QVERIFY2(text.startsWith(QStringLiteral("PDF: ") + (output.folder + written.first()).toHtmlEscaped()),
                 qPrintable(text));
        QVERIFY2(text.contains(QUrl::fromLocalFile(chosen.path() + QStringLiteral("/pdf folder")).toString().toHtmlEscaped()),
                 qPrintable(text));
        // The next suggestion uses the folder of the PDF just written.
        QCOMPARE(SuggestedPdfPath(QStringLiteral("b.pdf")), output.folder + QStringLiteral("b.pdf"));

        // A folder under the program's data is never offered again.
        RememberPdfFolder(DataDir + QStringLiteral("x.pdf"));
        // After a path under DataDir is remembered, the suggestion goes back to the first default
        // folder, not to the PDF folder used before.
        QCOMPARE(SuggestedPdfPath(QStringLiteral("c.pdf")), QFileInfo(first).absolutePath() + QStringLiteral("/c.pdf"));
    }

    void failedSaveCancelsTheSwitch()
    {
        TScriptedMessenger messenger;
        messenger.answers = {true};
        TypeInvoice();
        // The cleared receiver makes the save fail, so the switch is refused and the editor stays.
        Control<QLineEdit>(main->DocumentEditor(), "edtReceiver")->clear();
        QVERIFY(!main->SwitchToCompany(1));
        QCOMPARE(CurrentCompanyIndex, 0);
        QCOMPARE(main->pnlMain->currentWidget(), main->DocumentEditor());
    }

    void startPage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<bool>("editor");
        QTest::addColumn<qint64>("id");
        // Arguments take priority over the setting. A bad id falls back to start page 0, which
        // opens no editor. Start page 1 opens an unsaved invoice with id 0. Page 12 is unknown and
        // opens no editor.
        QTest::newRow("stored invoice") << QStringList{"invoice", "1"} << 0 << true << qint64(1);
        QTest::newRow("bad id shows start page") << QStringList{"invoice", "x"} << 0 << false << qint64(0);
        QTest::newRow("start page new invoice") << QStringList{} << 1 << true << qint64(0);
        QTest::newRow("unknown start page") << QStringList{} << 12 << false << qint64(0);
    }

    void startPage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, startPage);
        QFETCH(bool, editor);
        QFETCH(qint64, id);
        TScriptedMessenger messenger;
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        // Going home first means the editor is only current if ShowStartPage put it there.
        main->ShowHome();
        SysSettings.start_page = startPage;
        main->ShowStartPage(arguments);
        QCOMPARE(main->pnlMain->currentWidget() == main->DocumentEditor(), editor);
        if (editor)
            QCOMPARE(main->DocumentEditor()->Model().DocumentID, id);
    }

    void listThenEditorThenBack()
    {
        TScriptedMessenger messenger;
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        QVERIFY(ShowDocumentsList(*main, TDocType::Invoice));
        auto *page = qobject_cast<TfrmDocs *>(main->CurrentPage());
        QVERIFY(page);
        QCOMPARE(main->pnlMain->currentWidget(), page);
        QCOMPARE(page->Model()->rowCount(), 1);
        // Selecting a saved invoice in the list turns printing on.
        page->SelectRow(0);
        QVERIFY(main->PrintAction(TPrintCommand::Original)->isEnabled());

        // The signal is emitted as the list would emit it, opening invoice 1 with Back enabled.
        emit page->openDocument(TDocType::Invoice, 1);
        QCOMPARE(main->pnlMain->currentWidget(), main->DocumentEditor());
        QVERIFY(main->btnBack->isEnabled());
        Control<QLineEdit>(main->DocumentEditor(), "edtReceiver")->setText(QStringLiteral("Друг"));
        messenger.answers = {true};
        // Going back asks about the change, the yes answer saves it, and the list is current
        // again.
        main->GoBack();
        QCOMPARE(main->pnlMain->currentWidget(), page);
        TQuery q(*DB);
        q.Open(QStringLiteral("SELECT receiver FROM invoices WHERE id = 1"));
        QCOMPARE(q.FieldAsString(QStringLiteral("receiver")), QStringLiteral("Друг"));
    }

    // A note to an invoice from the list's menu: prepared in the editor, not stored yet.
    void noteFromTheList()
    {
        TScriptedMessenger messenger;
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        const QString number = main->DocumentEditor()->Model().Number;
        QVERIFY(ShowDocumentsList(*main, TDocType::Invoice));
        auto *page = qobject_cast<TfrmDocs *>(main->CurrentPage());
        QVERIFY(page);
        page->SelectRow(0);
        // The test owns the menu and deletes it when the scope ends.
        const std::unique_ptr<QMenu> menu(page->BuildContextMenu());
        QAction *credit = menu->findChild<QAction *>(QStringLiteral("miNote1"));
        QVERIFY(credit);
        QVERIFY(menu->findChild<QAction *>(QStringLiteral("miNote2")));
        // miNote1 prepares a credit note that points at the invoice's number. It is new and
        // unsaved, so the invoice count stays 1.
        credit->trigger();
        QCOMPARE(main->pnlMain->currentWidget(), main->DocumentEditor());
        const TDocumentModel &note = main->DocumentEditor()->Model();
        QVERIFY(note.IsNew());
        QCOMPARE(note.Kind, TDocKind::CreditNote);
        QCOMPARE(note.NoteNumber, number);
        QVERIFY(main->btnBack->isEnabled());
        QCOMPARE(Count(QStringLiteral("invoices")), 1);
    }

    void secondStartOpensItsDocument()
    {
        TScriptedMessenger messenger;
        TypeInvoice();
        QVERIFY(main->DocumentEditor()->SaveDocument(false));
        main->ShowHome();
        // A second start naming invoice 1 opens it, while one with no arguments leaves the home
        // page as it is.
        main->OpenFromSecondStart({QStringLiteral("invoice"), QStringLiteral("1")});
        QCOMPARE(main->pnlMain->currentWidget(), main->DocumentEditor());
        QCOMPARE(main->DocumentEditor()->Model().DocumentID, qint64(1));
        main->ShowHome();
        main->OpenFromSecondStart({});
        QCOMPARE(main->pnlMain->currentWidget(), main->pnlHome);
    }

    void closingAsksForAChangedDocument_data()
    {
        QTest::addColumn<bool>("breakSave");
        QTest::addColumn<bool>("closed");
        QTest::newRow("saved, then closed") << false << true;
        QTest::newRow("failed save keeps the window") << true << false;
    }

    // Closing the window asks about the changed invoice: the yes answer closes after a good save,
    // and a failed save keeps the window open with nothing stored.
    void closingAsksForAChangedDocument()
    {
        QFETCH(bool, breakSave);
        QFETCH(bool, closed);
        TScriptedMessenger messenger;
        messenger.answers = {true};
        TypeInvoice();
        if (breakSave)
            Control<QLineEdit>(main->DocumentEditor(), "edtReceiver")->clear();
        QCOMPARE(main->close(), closed);
        QCOMPARE(messenger.questions.value(0),
                 QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?"));
        QCOMPARE(Count(QStringLiteral("invoices")), closed ? qint64(1) : qint64(0));
    }

    void profileNoticeFollowsTheCompany()
    {
        // The notice shows while the profile is incomplete, and it hides once name, place, address
        // and face are filled and the notices refreshed.
        TScriptedMessenger messenger;
        QVERIFY(main->findChild<QLabel *>(QStringLiteral("lblSystemNotice"))->isVisibleTo(main.get()));
        CompanyProfile.name = QStringLiteral("Алфа");
        CompanyProfile.company_place = QStringLiteral("София");
        CompanyProfile.address = QStringLiteral("бул. Витоша 1");
        CompanyProfile.face = QStringLiteral("Мария");
        main->RefreshNotices();
        QVERIFY(!main->findChild<QLabel *>(QStringLiteral("lblSystemNotice"))->isVisibleTo(main.get()));
    }

    // A newer version shows its notice once the profile is complete; its link says where to get
    // the version instead of replacing the program.
    void versionNoticeAfterTheProfile()
    {
        // While the profile is incomplete, its notice is shown even though a version is offered.
        TScriptedMessenger messenger;
        auto *notice = main->findChild<QLabel *>(QStringLiteral("lblSystemNotice"));
        TVersionNotice::Instance().SetOffered(QStringLiteral("9.1"));
        QVERIFY(notice->text().contains(QStringLiteral("Фирменият ви профил не е попълнен.")));
        CompanyProfile.name = QStringLiteral("Алфа");
        CompanyProfile.company_place = QStringLiteral("София");
        CompanyProfile.address = QStringLiteral("бул. Витоша 1");
        CompanyProfile.face = QStringLiteral("Мария");
        main->RefreshNotices();
        QVERIFY(notice->isVisibleTo(main.get()));
        QVERIFY(notice->text().contains(QStringLiteral("Налична е нова версия на софтуера.")));
        // The version link only shows a message with NewVersionText for the offered version.
        emit notice->linkActivated(QStringLiteral("version"));
        QCOMPARE(messenger.messages, QStringList{NewVersionText(QStringLiteral("9.1"))});
        // Clearing the offer hides the notice without a refresh call.
        TVersionNotice::Instance().SetOffered(QString());
        QVERIFY(!notice->isVisibleTo(main.get()));
    }
};

QTEST_MAIN(TestEditorHost)
#include "tst_editorhost.moc"
