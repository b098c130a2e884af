/*
 * Checks that message, question and error-report requests reach the installed TMessenger on the
 * GUI thread even when made from a worker. It also checks that the widget boxes show text
 * literally and that the splash hides for a start-up message. TThreadRecorder stands in for the
 * messenger and notes each calling thread. RunOnWorker keeps this thread's event loop turning, so
 * calls handed over from a worker get served.
 */
#include "TestEnvironment.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "app/SysMessageBoxes.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Notes on which thread each box was asked for.
class TThreadRecorder : public TMessenger
{
public:
    // Registration follows the recorder's lifetime, so it is the messenger only while it exists.
    TThreadRecorder() { SetMessenger(this); }
    ~TThreadRecorder() override { SetMessenger(nullptr); }

    void ShowMessage(const QString &, const QString &) override { threads.append(QThread::currentThread()); }
    bool AskConfirm(const QString &, const QString &) override
    {
        threads.append(QThread::currentThread());
        return true;
    }
    void ShowErrorReport(const QString &) override { threads.append(QThread::currentThread()); }

    QList<QThread *> threads;
};

// Runs work on a thread of its own while this thread goes on serving its events.
bool RunOnWorker(const std::function<void()> &work)
{
    std::unique_ptr<QThread> worker(QThread::create(work));
    worker->start();
    QElapsedTimer timer;
    timer.start();
    // Waiting on the worker directly would block the events that a handed-over call needs; pumping
    // in 20 ms slices for up to 20 seconds lets those calls run here.
    while (!worker->isFinished() && timer.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // True only if the worker has ended, allowing one more second after the loop stops.
    return worker->wait(1000);
}

} // namespace

class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void workerCallsRunOnTheGuiThread_data()
    {
        QTest::addColumn<QString>("call");
        QTest::newRow("message") << "message";
        QTest::newRow("question") << "question";
        QTest::newRow("error report") << "error report";
        QTest::newRow("error handler") << "error handler";
    }

    void workerCallsRunOnTheGuiThread()
    {
        QFETCH(QString, call);
        TTestEnvironment env;
        TThreadRecorder recorder;
        bool answer = false;
        QVERIFY(RunOnWorker([&] {
            if (call == QLatin1String("message"))
                ShowSysMessage(QStringLiteral("Изпратено."));
            else if (call == QLatin1String("question"))
                answer = AskSysConfirm(kConfirmOperation);
            else if (call == QLatin1String("error report"))
                ShowErrorReport(QStringLiteral("Грешка"));
            else
                HandleError(QStringLiteral("EFileError"), QStringLiteral("disk full"));
        }));
        // The worker is gone by now: its pointer is compared, never printed.
        QCOMPARE(recorder.threads.size(), 1);
        // This thread serves the events, so a request served anywhere else fails here.
        QVERIFY2(recorder.threads.first() == QThread::currentThread(), "asked for on the worker thread");
        // Only the question returns a value, which is the recorder's yes.
        QCOMPARE(answer, call == QLatin1String("question"));
        if (call == QLatin1String("error handler"))
            QVERIFY(env.LogLines().last().endsWith(QStringLiteral("EFileError disk full")));
    }

    // The real box, built while a worker waits for the answer given on the GUI thread.
    void workerQuestionGetsTheBoxAnswer_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("answer");
        QTest::newRow("yes") << "btnYes" << true;
        QTest::newRow("no") << "btnNo" << false;
    }

    void workerQuestionGetsTheBoxAnswer()
    {
        QFETCH(QString, button);
        QFETCH(bool, answer);
        TWidgetMessenger messenger;
        SetMessenger(&messenger);
        QThread *boxThread = nullptr;
        QTimer answering;
        // Every 20 ms the timer finds the modal box, notes its thread and clicks the button with
        // the row's object name.
        connect(&answering, &QTimer::timeout, this, [&] {
            QWidget *box = QApplication::activeModalWidget();
            if (!box)
                return;
            boxThread = box->thread();
            if (auto *b = box->findChild<QPushButton *>(button))
                b->click();
        });
        answering.start(20);
        // Starts opposite to the expected answer, so the compare passes only if the worker
        // assigned it.
        bool answered = !answer;
        const bool finished = RunOnWorker([&] { answered = AskSysConfirm(kConfirmOperation); });
        // Unset before the checks, because a failing QVERIFY returns at once and would leave this
        // stack object installed.
        SetMessenger(nullptr);
        QVERIFY(finished);
        QVERIFY2(boxThread == QThread::currentThread(), "the box was built on the worker thread");
        QCOMPARE(answered, answer);
    }

    void boxesShowTextAsTyped_data()
    {
        QTest::addColumn<int>("box");
        QTest::newRow("message") << 0;
        QTest::newRow("question") << 1;
        QTest::newRow("error report") << 2;
    }

    void boxesShowTextAsTyped()
    {
        QFETCH(int, box);
        // A client's name that looks like markup must not be taken for it.
        const QString text = QStringLiteral("<b>Фирма</b> & <i>Син</i> ООД");
        // Confirms that automatic detection would take the sample for markup, so the plain-text
        // check below means something.
        QVERIFY(Qt::mightBeRichText(text));
        std::unique_ptr<TSysBox> dialog;
        if (box == 0)
            dialog = std::make_unique<TfrmSysMessage>(text, QString());
        else if (box == 1)
            dialog = std::make_unique<TfrmSysConfirm>(text, QString());
        else
            dialog = std::make_unique<TfrmBugTracking>(text);
        QCOMPARE(dialog->lblMessage->textFormat(), Qt::PlainText);
        // endsWith is used because a box may put other text before the message.
        QVERIFY(dialog->lblMessage->text().endsWith(text));
    }

    // The splash stays on top: the first message of a start would be hidden under it.
    void splashMakesWayForAStartMessage()
    {
        TTestEnvironment env;
        TWidgetMessenger messenger;
        SetMessenger(&messenger);
        auto *splash = new TfrmSplash;
        QVERIFY(splash->isVisible());
        int boxes = 0;
        bool splashShownUnderBox = true;
        QTimer closing;
        connect(&closing, &QTimer::timeout, this, [&] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                ++boxes;
                // Records whether the splash was still visible while the box was up.
                splashShownUnderBox = splash->isVisible();
                box->close();
            }
        });
        closing.start(20);
        // No database file: the start stops with its message.
        QVERIFY(!CheckDatabaseFile());
        // The timer is stopped and the messenger unset before the checks, so a failure leaves
        // neither behind.
        closing.stop();
        SetMessenger(nullptr);
        QCOMPARE(boxes, 1);
        QVERIFY(!splashShownUnderBox);
        // Once hidden it goes at once, without its second on screen.
        QPointer<TfrmSplash> left(splash);
        splash->Finish();
        // Finish makes the splash delete itself; the guarded pointer turns null within 500 ms.
        QTRY_VERIFY_WITH_TIMEOUT(!left, 500);
    }
};

QTEST_MAIN(TestMessages)
#include "tst_messages.moc"
