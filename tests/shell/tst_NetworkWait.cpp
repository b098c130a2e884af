#include "CompanyEnvironment.h"
#include "Controls.h"

#include "app/SystemSettings.h"
#include "db/SecretStore.h"
#include "online/OnlineCommands.h"
#include "online/OnlineServices.h"
#include "shell/NetworkWait.h"
#include "shell/OnlineActions.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

// The window the online commands show while they wait on the server, against a server on
// 127.0.0.1 that takes the connection and says nothing.
class TestNetworkWait : public QObject
{
    Q_OBJECT

    static TfrmNetworkWait *ShownWait()
    {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *wait = qobject_cast<TfrmNetworkWait *>(widget); wait && wait->isVisible())
                return wait;
        }
        return nullptr;
    }

private slots:
    void initTestCase() { qputenv("VELMORANTIS_NO_KEYRING", "1"); }

    // "Отказ" ends the wait at once, the window goes and the user reads that it was cancelled;
    // the offices stay as they were.
    void cancelEndsTheWaitAndSaysSo()
    {
        TCompanyEnvironment company;
        QVERIFY2(company.Open(QStringLiteral("sqlite")), qPrintable(company.error));
        TCompanyDatabase::Exec(QStringLiteral("INSERT INTO offices (id, bank_id, name) VALUES (70, 1, 'старо')"));
        QVERIFY(StoreSecret(kOfficesPasswordSecret, QStringLiteral("twelve-chars")));
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        WriteSettingText(kMainSection, kServiceUrlKey, QStringLiteral("http://127.0.0.1:%1/x").arg(silent.serverPort()));

        RunBankOfficesUpdate();
        QPointer<TfrmNetworkWait> wait = ShownWait();
        QVERIFY(wait);
        QVERIFY(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 20000));
        QVERIFY(company.messenger.messages.isEmpty());
        QTest::mouseClick(Control<QPushButton>(wait.data(), "btnCancel"), Qt::LeftButton);
        // Well before the transfer's own minute without data would end it.
        QVERIFY(QTest::qWaitFor([&] { return !company.messenger.messages.isEmpty(); }, 20000));
        QCOMPARE(company.messenger.messages, QStringList{kOfficesCancelledText});
        QTRY_VERIFY(!wait);
        QCOMPARE(TCompanyDatabase::Column(QStringLiteral("SELECT name AS v FROM offices")), QStringList{"старо"});
    }
};

QTEST_MAIN(TestNetworkWait)
#include "tst_NetworkWait.moc"
