#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/SystemSettings.h"
#include "payments/PaymentDocs.h"
#include "payments/PaymentDocument.h"
#include "payments/PaymentsRegistration.h"
#include "print/PrintPlan.h"
#include "shell/Main.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// The payment documents in the main window: the commands and start pages open the editor and the
// list, the list opens its rows in the editor, the editor's close and Back bring the list back
// loaded again, and a changed payment document is not left without asking.
class TestPaymentCommands : public QObject
{
    Q_OBJECT

    static void FillNote(TfrmPaymentDocument *editor)
    {
        Control<QComboBox>(editor, "cbBanks")->setEditText(QStringLiteral("Моята банка"));
        Control<QLineEdit>(editor, "edtClientName")->setText(QStringLiteral("Иван Петров"));
        Control<QLineEdit>(editor, "edtClientIBAN")->setText(QStringLiteral("BG21STSA93000012345678"));
        Control<QLineEdit>(editor, "edtSum")->setText(QStringLiteral("10"));
        Control<QLineEdit>(editor, "edtReason")->setText(QStringLiteral("Наем"));
        Control<QLineEdit>(editor, "edtCompanyName")->setText(QStringLiteral("Фирма"));
        Control<QLineEdit>(editor, "edtCompanyPhone")->setText(QStringLiteral("0888"));
    }

private slots:
    void commandsAndStartPages_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<int>("type"); // -1: the list
        QTest::newRow("cash deposit note") << "miCashNote" << 7 << 0;
        QTest::newRow("payment order") << "miPaymentOrder" << 8 << 1;
        QTest::newRow("payment documents") << "miPaymentDocuments" << 6 << -1;
    }

    void commandsAndStartPages()
    {
        QFETCH(QString, command);
        QFETCH(int, startPage);
        QFETCH(int, type);
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        for (bool fromStart : {false, true}) {
            TfrmMain main;
            if (fromStart) {
                SysSettings.start_page = startPage;
                main.ShowStartPage({});
            } else {
                main.Action(command)->trigger();
            }
            QWidget *shown = main.pnlMain->currentWidget();
            if (type < 0) {
                QVERIFY(qobject_cast<TfrmPaymentDocs *>(shown));
                continue;
            }
            auto *editor = qobject_cast<TfrmPaymentDocument *>(shown);
            QVERIFY(editor);
            QCOMPARE(int(editor->Type()), type);
            QCOMPARE(editor->ID(), 0);
            QVERIFY(!main.PrintAction(TPrintCommand::Original)->isEnabled());
        }
    }

    void listEditorCloseAndBack()
    {
        OPEN_FIXTURE(TCompanyEnvironment, company, QStringLiteral("sqlite"));
        TfrmMain main;
        main.show();
        main.Action(QStringLiteral("miPaymentDocuments"))->trigger();
        auto *list = qobject_cast<TfrmPaymentDocs *>(main.CurrentPage());
        QVERIFY(list);
        auto *view = Control<QTableView>(list, "lvPaymentDocs");
        QCOMPARE(view->model()->rowCount(), 0);
        QVERIFY(!Control<QPushButton>(list, "btnExport")->isEnabled());

        // Enter with no row asks for a new document: a cash deposit note.
        company.messenger.answers = {true};
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Return);
        QCOMPARE(company.messenger.questions.value(0), QStringLiteral("Желаете ли да издадете нов документ?"));
        auto *editor = qobject_cast<TfrmPaymentDocument *>(main.pnlMain->currentWidget());
        QVERIFY(editor);
        QCOMPARE(editor->Type(), TPaymentType::Note);
        FillNote(editor);
        QTest::mouseClick(Control<QPushButton>(editor, "btnSave"), Qt::LeftButton);
        QVERIFY(editor->ID() > 0);
        QVERIFY(main.PrintAction(TPrintCommand::Original)->isEnabled());
        QVERIFY(!main.PrintAction(TPrintCommand::Copy)->isEnabled());

        // The editor's close brings the list back with the new row.
        QTest::mouseClick(Control<QPushButton>(editor, "btnCancel"), Qt::LeftButton);
        QCOMPARE(main.pnlMain->currentWidget(), list);
        QCOMPARE(view->model()->rowCount(), 1);
        QVERIFY(!main.PrintAction(TPrintCommand::Original)->isEnabled());
        view->selectRow(0);
        emit view->clicked(view->model()->index(0, 0));
        QVERIFY(main.PrintAction(TPrintCommand::Original)->isEnabled());

        // A row opens in the editor; a change asks before the list comes back, and Back reloads.
        emit view->doubleClicked(view->model()->index(0, 0));
        QCOMPARE(main.pnlMain->currentWidget(), editor);
        Control<QLineEdit>(editor, "edtClientName")->setText(QStringLiteral("Мария Иванова"));
        company.messenger.answers = {true};
        main.btnBack->click();
        QCOMPARE(company.messenger.questions.last(),
                 QStringLiteral("Документът е променен! Желаете ли промените да бъдат запазени?"));
        QCOMPARE(main.pnlMain->currentWidget(), list);
        QCOMPARE(view->model()->index(0, 1).data().toString(), QStringLiteral("Мария Иванова"));

        // A sales document is not opened over a changed payment document that could not be saved.
        emit view->doubleClicked(view->model()->index(0, 0));
        Control<QLineEdit>(editor, "edtReason")->clear();
        company.messenger.answers = {true};
        main.Action(QStringLiteral("miInvoice"))->trigger();
        QCOMPARE(main.pnlMain->currentWidget(), editor);
        QCOMPARE(company.messenger.messages.last(), QStringLiteral("Моля въведете основание!"));
    }
};

QTEST_MAIN(TestPaymentCommands)
#include "tst_PaymentCommands.moc"
