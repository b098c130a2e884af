/*
 * Opens TfrmSendMail on an invoice stored in a print test database and sends it through a test
 * SMTP server. The delivered mail is read back to check its subject, sender, reply address,
 * attachments and PDF text. Each sending test skips when SmtpTestServer finds no server. The cases
 * are a successful send that closes the window after a countdown, the e-invoice XML attached
 * beside the PDF for flagged clients, a connection failure, a cancel against a silent listener,
 * and refusals when no valid recipient or no server is set. SysSettings and CompanyProfile are
 * global, so tests that set the accountant's address clear it at their end.
 */
#include "../print/PrintDatabase.h"
#include "MailInbox.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "domain/Formats.h"
#include "print/DocumentPrints.h"
#include "shell/EInvoiceBesidePdf.h"
#include "shell/SendMail.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>

// The mail window on a stored invoice of a real company, sending through the test SMTP server.
class TestSendMail : public QObject
{
    Q_OBJECT

    // The invoice of TwoRowInvoice, its client in the catalog with this address.
    static qint64 Invoice(const QString &clientMail)
    {
        // Adds a client with the given address to the catalog, ties the TwoRowInvoice document to
        // it and returns the invoice id. An empty address leaves the client unusable as a
        // recipient.
        const qint64 client = TCompanyDatabase::Insert(QStringLiteral("INSERT INTO clients (name, eik, mail) VALUES "
                                                                    "('Иван Петров ЕООД', '123456789', '%1')")
                                                         .arg(clientMail));
        const qint64 id = TPrintDatabase::Insert(TPrintDatabase::TwoRowInvoice());
        TPrintDatabase::Exec(QStringLiteral("UPDATE invoices SET cl_id = %1 WHERE id = %2").arg(client).arg(id));
        return id;
    }

    // Points the global SMTP settings at the test server's host and the given port, which may be
    // the plain port, a closed port or a silent listener's port. Sender and reply addresses are
    // fixed so the headers can be compared.
    static void UseServer(const TSmtpTestServer &smtp, int port)
    {
        SysSettings.smtp_server = smtp.host;
        SysSettings.smtp_port = port;
        SysSettings.smtp_mail = QStringLiteral("office@example.com");
        SysSettings.smtp_reply_mail = QStringLiteral("reply@example.com");
    }

    // Lists the PDF files in the private temporary folder. The window must leave none there after
    // a send, a failure or a cancel.
    static QStringList TemporaryPdfs()
    {
        return QDir(PrivateTempDir()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
    }

    // Writes the attachment into folder, runs pdftotext with -layout on it and returns its
    // standard output. If the tool cannot start or does not finish within 30 seconds, the returned
    // text is empty or cut short and the content check fails.
    static QString PdfText(const QByteArray &pdf, const QString &folder)
    {
        const QString path = folder + QStringLiteral("received.pdf");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(pdf);
        file.close();
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        pdftotext.waitForFinished(30000);
        return QString::fromUtf8(pdftotext.readAllStandardOutput());
    }

private slots:
    // Amounts in the info line are compared with a point as the decimal separator, e.g. 144.00.
    void init() { SetDecimalSeparator(QLatin1Char('.')); }

    void theInvoiceGoesToTheClientAndTheWindowClosesByItself()
    {
        OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
        const std::optional<TSmtpTestServer> smtp = SmtpTestServer();
        if (!smtp)
            QSKIP(qPrintable(kNoSmtpTestServer));
        UseServer(*smtp, smtp->plainPort);
        const QString client = UniqueRecipient(QStringLiteral("window"));
        const qint64 id = Invoice(client);
        // With no accountant address, the accountant box starts disabled and unchecked, and its
        // label shows the missing-address text.
        CompanyProfile.mail_accounter.clear();

        TfrmSendMail window(*DB, TDocType::Invoice, id);
        window.show();
        auto *cbClient = window.findChild<QCheckBox *>(QStringLiteral("cbClient"));
        auto *cbAccounter = window.findChild<QCheckBox *>(QStringLiteral("cbAccounter"));
        QVERIFY(cbClient->isEnabled() && cbClient->isChecked());
        QVERIFY(!cbAccounter->isEnabled() && !cbAccounter->isChecked());
        QVERIFY(window.findChild<QLabel *>(QStringLiteral("lblAccounterMail"))->text().contains(
            kAccounterMailMissing.toHtmlEscaped()));
        QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblInfo"))->text(),
                 QStringLiteral("Предстои изпращане по e-mail на фактура № 0000000123 от 25.12.2024 за Иван Петров "
                                "ЕООД на обща стойност 144.00 лв."));

        // After the send, the close button shows the success text with a countdown in parentheses.
        // The test waits for it to read (4), then for the window to close by itself with Accepted.
        auto *btnClose = window.findChild<QPushButton *>(QStringLiteral("btnClose"));
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSend")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(btnClose->isVisible(), 60000);
        QVERIFY(btnClose->text().startsWith(QStringLiteral("Изпращането приключи успешно! (")));
        QVERIFY(window.findChild<QLabel *>(QStringLiteral("lblClientSent"))->isVisible());
        QVERIFY(!cbClient->isVisible());
        QTRY_COMPARE_WITH_TIMEOUT(btnClose->text(), QStringLiteral("Изпращането приключи успешно! (4)"), 3000);
        QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 8000);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QVERIFY(TemporaryPdfs().isEmpty());

        // Mail is fetched by the unique recipient, so messages from other tests on the same server
        // are not counted.
        const QList<TReceivedMail> mails = ReceivedMail(*smtp, client);
        QCOMPARE(mails.size(), 1);
        const TReceivedMail &mail = mails.first();
        QCOMPARE(mail.subject, QStringLiteral("фактура № 0000000123 от Примерна Търговия ЕООД"));
        QVERIFY2(mail.from.startsWith(QStringLiteral("Примерна Търговия ЕООД <office@example.com>")), qPrintable(mail.from));
        QCOMPARE(mail.replyTo, QStringLiteral("Примерна Търговия ЕООД <reply@example.com>"));
        QCOMPARE(mail.bodyLines.first(), QStringLiteral("Здравейте,"));
        QCOMPARE(mail.attachments.size(), 1);
        QCOMPARE(mail.attachments.first().fileName, QStringLiteral("invoice_123_original.pdf"));
        // The attachment name carries the document type, the number 123 and the original copy. The
        // PDF text must hold the full number 0000000123 and a row description.
        const QString text = PdfText(mail.attachments.first().data, db.env.Root());
        QVERIFY2(text.contains(QStringLiteral("0000000123")) && text.contains(QStringLiteral("Консултантски услуги")),
                 qPrintable(text));
    }

    // A client who asked for e-invoices gets the XML beside the PDF, in the mail and in the
    // folder the PDF is saved to; another client of the same company gets the PDF alone.
    void theEInvoiceGoesWithThePdfWhenTheClientAskedForIt()
    {
        OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
        const std::optional<TSmtpTestServer> smtp = SmtpTestServer();
        if (!smtp)
            QSKIP(qPrintable(kNoSmtpTestServer));
        UseServer(*smtp, smtp->plainPort);
        CompanyProfile.mail_accounter.clear();
        // Both switches stay on for the whole loop, so within it only the client's einvoice flag
        // differs.
        CompanyProfile.einvoice_xml = true;
        RegisterEInvoiceBesidePdf();
        for (const bool asked : {true, false}) {
            const QString client = UniqueRecipient(asked ? QStringLiteral("einvoice") : QStringLiteral("pdfonly"));
            const qint64 id = Invoice(client);
            // Finds the new client by its unique address and sets the e-invoice flag together with
            // the place and address.
            TPrintDatabase::Exec(QStringLiteral("UPDATE clients SET einvoice = %1, place = 'Пловдив', address = 'ул. Главна 1' "
                                                "WHERE mail = '%2'").arg(asked ? 1 : 0).arg(client));

            const QString pdf = db.env.Root() + QStringLiteral("фактура-%1.pdf").arg(id);
            const QString xml = db.env.Root() + QStringLiteral("фактура-%1.xml").arg(id);
            // Reports a PDF exported to pdf. For a flagged client an XML with the same base name
            // must appear beside it; for the other client none appears.
            DocumentPdfExported(*DB, TDocType::Invoice, id, pdf);
            QCOMPARE(QFile::exists(xml), asked);

            TfrmSendMail window(*DB, TDocType::Invoice, id);
            window.show();
            QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSend")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!window.isVisible(), 60000);
            const QList<TReceivedMail> mails = ReceivedMail(*smtp, client);
            QCOMPARE(mails.size(), 1);
            // When present, the XML is the last attachment and must match the file saved beside
            // the PDF byte for byte.
            QCOMPARE(mails.first().attachments.size(), asked ? 2 : 1);
            if (asked) {
                const auto &attachment = mails.first().attachments.last();
                QCOMPARE(attachment.fileName, QStringLiteral("invoice_123_original.xml"));
                QVERIFY(attachment.data.contains("<cbc:ID>0000000123</cbc:ID>"));
                QFile file(xml);
                QVERIFY(file.open(QIODevice::ReadOnly));
                QCOMPARE(attachment.data, file.readAll());
            }
        }
    }

    void aFailureBringsTheButtonsBackAndLeavesNoPdf()
    {
        OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
        const std::optional<TSmtpTestServer> smtp = SmtpTestServer();
        if (!smtp)
            QSKIP(qPrintable(kNoSmtpTestServer));
        // ClosedPort gives a port with no listener, so the connection fails and the detail reports
        // no connection.
        UseServer(*smtp, ClosedPort());
        CompanyProfile.mail_accounter = UniqueRecipient(QStringLiteral("accountant"));
        // The client has no address, so only the accountant can be chosen.
        const qint64 id = Invoice(QString());

        TfrmSendMail window(*DB, TDocType::Invoice, id);
        window.show();
        auto *cbClient = window.findChild<QCheckBox *>(QStringLiteral("cbClient"));
        auto *cbAccounter = window.findChild<QCheckBox *>(QStringLiteral("cbAccounter"));
        QVERIFY(!cbClient->isEnabled());
        QVERIFY(cbAccounter->isEnabled() && cbAccounter->isChecked());
        auto *btnSend = window.findChild<QPushButton *>(QStringLiteral("btnSend"));
        QTest::mouseClick(btnSend, Qt::LeftButton);
        auto *lblError = window.findChild<QLabel *>(QStringLiteral("lblError"));
        QTRY_VERIFY_WITH_TIMEOUT(lblError->isVisible(), 60000);
        QCOMPARE(lblError->text(), QStringLiteral("Проверете e-mail настройките, които използвате!"));
        QVERIFY(window.findChild<QLabel *>(QStringLiteral("lblErrorDetail"))->text().contains(QStringLiteral("Няма връзка")));
        QVERIFY(btnSend->isVisible() && cbAccounter->isEnabled());
        // Sending may still be winding down after the error appears, so the test waits for Sending
        // to turn false before checking that the temporary PDF is gone.
        QTRY_VERIFY(!window.Sending());
        QVERIFY(TemporaryPdfs().isEmpty());
        // Exactly one log line must record the failure.
        QCOMPARE(db.env.LogLines().filter(QStringLiteral("Грешка при изпращане на e-mail: Няма връзка")).size(), 1);
        CompanyProfile.mail_accounter.clear();
    }

    // "Прекъсване" while the server takes the connection and never answers: the window says
    // plainly that nothing went and to whom, offers to send again, and leaves no PDF behind.
    void aCancelEndsTheWaitAndSaysSo()
    {
        OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
        const std::optional<TSmtpTestServer> smtp = SmtpTestServer();
        if (!smtp)
            QSKIP(qPrintable(kNoSmtpTestServer));
        // A listener that accepts but never replies keeps the send waiting until it is cancelled.
        // The host is then overridden to the loopback address the listener is bound to.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        UseServer(*smtp, silent.serverPort());
        SysSettings.smtp_server = QStringLiteral("127.0.0.1");
        CompanyProfile.mail_accounter = UniqueRecipient(QStringLiteral("accountant"));
        const qint64 id = Invoice(UniqueRecipient(QStringLiteral("client")));

        TfrmSendMail window(*DB, TDocType::Invoice, id);
        window.show();
        auto *btnSend = window.findChild<QPushButton *>(QStringLiteral("btnSend"));
        auto *btnStopSend = window.findChild<QPushButton *>(QStringLiteral("btnStopSend"));
        QVERIFY(!btnStopSend->isVisible());
        QTest::mouseClick(btnSend, Qt::LeftButton);
        QVERIFY(btnStopSend->isVisible());
        QVERIFY(window.findChild<QWidget *>(QStringLiteral("pbWait"))->isVisible());
        // The stop click is made only once a connection is pending, so the cancel lands while
        // waiting on the server rather than before connecting.
        QVERIFY(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 60000));
        QTest::mouseClick(btnStopSend, Qt::LeftButton);
        // Well before the server's silence of a minute would end the transfer.
        QVERIFY(QTest::qWaitFor([&] { return !window.Sending(); }, 20000));
        auto *detail = window.findChild<QLabel *>(QStringLiteral("lblErrorDetail"));
        QTRY_VERIFY(detail->isVisible());
        // The detail names both recipients that were not reached. The general error label stays
        // hidden because the stop came from the user.
        QCOMPARE(detail->text(),
                 QStringLiteral("Изпращането е прекъснато. Писмото до клиента и до счетоводството не е изпратено."));
        QVERIFY(!window.findChild<QLabel *>(QStringLiteral("lblError"))->isVisible());
        QVERIFY(btnSend->isVisible() && !btnStopSend->isVisible());
        QVERIFY(window.isVisible());
        QVERIFY(TemporaryPdfs().isEmpty());
        QCOMPARE(db.env.LogLines().filter(QStringLiteral("прекъснато от потребителя")).size(), 1);
        CompanyProfile.mail_accounter.clear();
    }

    // Each row must end with one message and no send. Either the client address and the accountant
    // address are both invalid, or the client address is valid but no SMTP server is set.
    void withoutRecipientOrServerNothingStarts_data()
    {
        QTest::addColumn<QString>("clientMail");
        QTest::addColumn<bool>("server");
        QTest::addColumn<QString>("message");
        QTest::newRow("both addresses invalid") << QStringLiteral("ivan@") << true
                                                << QStringLiteral("Моля изберете до кого желаете да изпратите документа!");
        QTest::newRow("no server") << QStringLiteral("ivan@example.com") << false
                                   << MailServerMissingText(TMailServer());
    }

    void withoutRecipientOrServerNothingStarts()
    {
        QFETCH(QString, clientMail);
        QFETCH(bool, server);
        QFETCH(QString, message);
        OPEN_PRINT_DATABASE(db, QStringLiteral("sqlite"));
        // Only the row with a server sets smtp_server. The other row expects the missing-server
        // text built from a default TMailServer.
        if (server)
            SysSettings.smtp_server = QStringLiteral("127.0.0.1");
        SysSettings.smtp_mail = QStringLiteral("office@example.com");
        // An accountant address with nothing after the @ leaves the accountant box disabled, so
        // each row depends on the client address alone.
        CompanyProfile.mail_accounter = QStringLiteral("счетоводство@");
        TfrmSendMail window(*DB, TDocType::Invoice, Invoice(clientMail));
        window.show();
        QVERIFY(!window.findChild<QCheckBox *>(QStringLiteral("cbAccounter"))->isEnabled());
        QTest::mouseClick(window.findChild<QPushButton *>(QStringLiteral("btnSend")), Qt::LeftButton);
        QCOMPARE(db.messenger.messages, QStringList{message});
        QVERIFY(!window.Sending());
        QVERIFY(window.findChild<QPushButton *>(QStringLiteral("btnSend"))->isVisible());
        CompanyProfile.mail_accounter.clear();
    }
};

QTEST_MAIN(TestSendMail)
#include "tst_SendMail.moc"
