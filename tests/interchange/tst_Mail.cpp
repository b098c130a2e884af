#include "MailInbox.h"
#include "TestEnvironment.h"

#include "domain/Formats.h"
#include "interchange/DocumentMail.h"
#include "interchange/MailMessage.h"
#include "interchange/SendMailThread.h"
#include "interchange/SmtpSender.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#define SMTP_SERVER(name)                                                                         \
    const std::optional<TSmtpTestServer> found_##name = SmtpTestServer();                         \
    if (!found_##name)                                                                            \
        QSKIP(qPrintable(kNoSmtpTestServer));                                                     \
    const TSmtpTestServer &name = *found_##name

// Messages built by the program and sent over a real SMTP exchange, read back with Python's email
// package; the failures the user is told about; the worker of a document mail.
class TestMail : public QObject
{
    Q_OBJECT

    enum class TChannel { Plain, StartTls, Implicit };

    static TMailServer Server(const TSmtpTestServer &test, TChannel channel)
    {
        TMailServer server;
        server.host = test.host;
        server.senderAddress = QStringLiteral("office@example.com");
        server.replyAddress = QStringLiteral("reply@example.com");
        if (channel == TChannel::Plain) {
            server.port = test.plainPort;
            return server;
        }
        server.port = channel == TChannel::Implicit ? test.smtpsPort : test.starttlsPort;
        server.implicitTls = channel == TChannel::Implicit;
        server.account = test.user;
        server.password = test.password;
        server.caFile = test.caFile;
        return server;
    }

    static QByteArray PdfLikeBytes()
    {
        QByteArray data("%PDF-1.4\n");
        for (int i = 0; i < 3000; ++i)
            data.append(char(i % 256));
        return data;
    }

    static TMailMessage Letter(const QString &recipient)
    {
        TMailMessage m;
        m.from = {QStringLiteral("Фирма „Пример“ ООД"), QStringLiteral("office@example.com")};
        m.replyTo = {QString(), QStringLiteral("reply@example.com")};
        m.to = {QStringLiteral("Иван Петров"), recipient};
        // Longer than one encoded word holds.
        m.subject = QStringLiteral("фактура № 0000000012 от Примерна Търговия и Услуги Експорт-Импорт ЕООД");
        m.body = QStringLiteral("Здравейте,\r\n\r\n.Ред с точка в началото\r\nСума: 12.50 € „в кавички“\r\n");
        m.attachments = {{QStringLiteral("invoice_12_original.pdf"), QStringLiteral("application/pdf"), PdfLikeBytes()}};
        return m;
    }

    TTestEnvironment *env = nullptr;

private slots:
    void init()
    {
        env = new TTestEnvironment;
        SetDecimalSeparator(QLatin1Char('.'));
    }
    void cleanup()
    {
        delete env;
        env = nullptr;
    }

    void aLetterArrivesWhole_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<bool>("encrypted");
        QTest::newRow("plain") << int(TChannel::Plain) << false;
        QTest::newRow("STARTTLS with login") << int(TChannel::StartTls) << true;
        QTest::newRow("implicit TLS with login") << int(TChannel::Implicit) << true;
    }

    void aLetterArrivesWhole()
    {
        QFETCH(int, channel);
        QFETCH(bool, encrypted);
        SMTP_SERVER(test);
        const TMailServer server = Server(test, TChannel(channel));
        const QString recipient = UniqueRecipient(QStringLiteral("whole"));
        const TMailMessage letter = Letter(recipient);
        QString error;
        TSmtpSender sender(server);
        QVERIFY2(sender.Send(recipient, BuildMailMessage(letter), error), qPrintable(error));

        const QList<TReceivedMail> mails = ReceivedMail(test, recipient);
        QCOMPARE(mails.size(), 1);
        const TReceivedMail &mail = mails.first();
        QCOMPARE(mail.envelope.value(QStringLiteral("encrypted")).toBool(), encrypted);
        QCOMPARE(mail.envelope.value(QStringLiteral("login")).toString(),
                 TChannel(channel) == TChannel::Plain ? QString() : test.user);
        QCOMPARE(mail.envelope.value(QStringLiteral("mail_from")).toString(), server.senderAddress);
        QCOMPARE(mail.subject, letter.subject);
        QVERIFY2(mail.from.contains(letter.from.name) && mail.from.contains(QStringLiteral("<office@example.com>")),
                 qPrintable(mail.from));
        QVERIFY2(mail.to.contains(QStringLiteral("Иван Петров")), qPrintable(mail.to));
        QCOMPARE(mail.replyTo, QStringLiteral("reply@example.com"));
        QCOMPARE(mail.bodyCharset, QStringLiteral("windows-1251"));
        QCOMPARE(mail.bodyLines, (QStringList{QStringLiteral("Здравейте,"), QString(),
                                              QStringLiteral(".Ред с точка в началото"),
                                              QStringLiteral("Сума: 12.50 € „в кавички“")}));
        QCOMPARE(mail.attachments.size(), 1);
        QCOMPARE(mail.attachments.first().fileName, QStringLiteral("invoice_12_original.pdf"));
        QCOMPARE(mail.attachments.first().contentType, QStringLiteral("application/pdf"));
        QCOMPARE(mail.attachments.first().data, PdfLikeBytes());
        for (const QByteArray &line : mail.raw.split('\n'))
            QVERIFY2(line.size() <= 999, "a line longer than SMTP allows");
    }

    void textsOutsideTheCodePage()
    {
        SMTP_SERVER(test);
        const QString recipient = UniqueRecipient(QStringLiteral("utf8"));
        TMailMessage letter = Letter(recipient);
        letter.body = QStringLiteral("Готово ✓ 😀\r\nΑθήνα");
        letter.subject = QStringLiteral("Файл „отчет_2025.txt“ 😀");
        letter.attachments = {{QStringLiteral("отчет 2025.txt"), QStringLiteral("text/plain"), QByteArray("abc")}};
        QString error;
        TSmtpSender sender(Server(test, TChannel::Plain));
        QVERIFY2(sender.Send(recipient, BuildMailMessage(letter), error), qPrintable(error));
        const QList<TReceivedMail> mails = ReceivedMail(test, recipient);
        QCOMPARE(mails.size(), 1);
        QCOMPARE(mails.first().bodyCharset, QStringLiteral("utf-8"));
        QCOMPARE(mails.first().bodyLines, (QStringList{QStringLiteral("Готово ✓ 😀"), QStringLiteral("Αθήνα")}));
        QCOMPARE(mails.first().subject, letter.subject);
        QCOMPARE(mails.first().attachments.first().fileName, QStringLiteral("отчет 2025.txt"));
    }

    void aHeaderCannotBeSmuggledIn_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("clientName");
        QTest::newRow("ASCII subject") << QStringLiteral("Invoice\r\nBcc: victim@example.com") << QStringLiteral("Client");
        QTest::newRow("Cyrillic subject") << QStringLiteral("Фактура\nBcc: victim@example.com")
                                          << QStringLiteral("Клиент");
        QTest::newRow("client name") << QStringLiteral("Фактура")
                                     << QStringLiteral("Client\r\nX-Injected: yes\r\nBcc: victim@example.com");
        QTest::newRow("an empty line ends the headers early") << QStringLiteral("A\r\n\r\nBcc: victim@example.com")
                                                              << QStringLiteral("B\n\nX-Injected: yes");
    }

    void aHeaderCannotBeSmuggledIn()
    {
        QFETCH(QString, subject);
        QFETCH(QString, clientName);
        SMTP_SERVER(test);
        const QString recipient = UniqueRecipient(QStringLiteral("inject"));
        TMailMessage letter = Letter(recipient);
        letter.subject = subject;
        letter.to.name = clientName;
        letter.from.name = clientName;
        QString error;
        TSmtpSender sender(Server(test, TChannel::Plain));
        QVERIFY2(sender.Send(recipient, BuildMailMessage(letter), error), qPrintable(error));
        const QList<TReceivedMail> mails = ReceivedMail(test, recipient);
        QCOMPARE(mails.size(), 1);
        const TReceivedMail &mail = mails.first();
        QCOMPARE(mail.envelope.value(QStringLiteral("rcpt_tos")).toArray().size(), 1);
        for (const QString &name : mail.headerNames)
            QVERIFY2(name.compare(QLatin1String("Bcc"), Qt::CaseInsensitive) != 0
                         && name.compare(QLatin1String("X-Injected"), Qt::CaseInsensitive) != 0,
                     qPrintable(name));
        QCOMPARE(mail.headerNames.count(QStringLiteral("Subject")), 1);
        // The text stays, as part of the value it was typed into.
        QString values = mail.subject + mail.to;
        values.remove(QRegularExpression(QStringLiteral("\\s")));
        QVERIFY2(values.contains(QStringLiteral("Bcc:victim@example.com")), qPrintable(values));
        QCOMPARE(mail.attachments.size(), 1);
    }

    void failuresSayWhatHappened_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("refused login") << QStringLiteral("login") << QStringLiteral("отказа достъп");
        QTest::newRow("closed port") << QStringLiteral("closed") << QStringLiteral("Няма връзка със сървъра");
        QTest::newRow("unknown certificate authority") << QStringLiteral("ca") << QStringLiteral("сертификат");
        QTest::newRow("unknown host") << QStringLiteral("host") << QStringLiteral("не е намерен");
    }

    void failuresSayWhatHappened()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        SMTP_SERVER(test);
        TMailServer server = Server(test, TChannel::StartTls);
        if (kind == QLatin1String("login"))
            server.password += QLatin1Char('x');
        else if (kind == QLatin1String("closed"))
            server.port = ClosedPort();
        else if (kind == QLatin1String("ca"))
            server.caFile.clear();
        else
            server.host = QStringLiteral("no-such-host.invalid");
        const QString recipient = UniqueRecipient(QStringLiteral("fail"));
        QString error;
        TSmtpSender sender(server);
        QVERIFY(!sender.Send(recipient, BuildMailMessage(Letter(recipient)), error));
        QVERIFY2(error.contains(expected), qPrintable(error));
        QVERIFY2(!error.contains(test.password), "the password is in the message");
        // libcurl's English stays in the log; the user reads Bulgarian only, besides names.
        QString words = error;
        words.remove(server.host);
        for (const char *name : {"STARTTLS", "SMTP", "SSL", "e-mail"})
            words.remove(QLatin1String(name));
        QVERIFY2(!words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{3,}"))), qPrintable(error));
        QVERIFY2(!env->LogLines().filter(QStringLiteral("libcurl")).isEmpty(), qPrintable(env->LogLines().join('\n')));
        QVERIFY(ReceivedMail(test, recipient, 1, 300).isEmpty());
    }

    void withoutSslTheLetterWaitsForStartTls_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<bool>("login");
        QTest::addColumn<bool>("sent");
        QTest::newRow("a named server, with a login") << QStringLiteral("mail.example.com") << true << false;
        QTest::newRow("a named server, without a login") << QStringLiteral("mail.example.com") << false << false;
        QTest::newRow("this machine by name") << QStringLiteral("localhost") << false << true;
        QTest::newRow("this machine by address") << QStringLiteral("127.0.0.1") << false << true;
    }

    // The test server without STARTTLS, reached under the names a user could type.
    void withoutSslTheLetterWaitsForStartTls()
    {
        QFETCH(QString, host);
        QFETCH(bool, login);
        QFETCH(bool, sent);
        SMTP_SERVER(test);
        TMailServer server = Server(test, TChannel::Plain);
        server.host = host;
        if (login) {
            server.account = test.user;
            server.password = test.password;
        }
        const QString recipient = UniqueRecipient(QStringLiteral("starttls"));
        QString error;
        TSmtpSender sender(server);
        if (host == QLatin1String("mail.example.com"))
            sender.resolve = {QStringLiteral("%1:%2:%3").arg(host).arg(test.plainPort).arg(test.host)};
        QCOMPARE(sender.Send(recipient, BuildMailMessage(Letter(recipient)), error), sent);
        QCOMPARE(ReceivedMail(test, recipient, 1, sent ? 10000 : 300).size(), sent ? 1 : 0);
        if (sent)
            return;
        QVERIFY2(error.contains(QStringLiteral("не предлага шифрована връзка (STARTTLS)"))
                     && error.contains(QStringLiteral("„Използване на сигурна (SSL) връзка“")),
                 qPrintable(error));
    }

    void theWorkerSendsToEachAndRemovesThePdf_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("received");
        QTest::newRow("both recipients") << QStringLiteral("ok") << 2;
        QTest::newRow("closed port") << QStringLiteral("closed") << 0;
        QTest::newRow("stopped before the second") << QStringLiteral("stop") << 1;
        QTest::newRow("no PDF") << QStringLiteral("nopdf") << 0;
    }

    void theWorkerSendsToEachAndRemovesThePdf()
    {
        QFETCH(QString, kind);
        QFETCH(int, received);
        SMTP_SERVER(test);
        QTemporaryDir folder;
        const QString pdf = folder.filePath(QStringLiteral("invoice_7_original.pdf"));
        TDocumentMailJob job;
        job.server = Server(test, TChannel::Plain);
        if (kind == QLatin1String("closed"))
            job.server.port = ClosedPort();
        job.senderName = QStringLiteral("Фирма ООД");
        job.subject = QStringLiteral("фактура № 0000000007 от Фирма ООД");
        job.body = QStringLiteral("Здравейте,\r\n");
        const QString client = UniqueRecipient(QStringLiteral("client"));
        const QString accountant = UniqueRecipient(QStringLiteral("accountant"));
        job.recipients = {{TMailRecipientRole::Client, {QStringLiteral("Клиент"), client}},
                          {TMailRecipientRole::Accountant, {QStringLiteral("Счетоводство"), accountant}}};
        const bool withPdf = kind != QLatin1String("nopdf");
        job.makePdf = [pdf, withPdf] {
            if (!withPdf)
                return QString();
            QFile file(pdf);
            file.open(QIODevice::WriteOnly);
            file.write(PdfLikeBytes());
            return pdf;
        };
        TSendMailThread worker(job);
        QSignalSpy sent(&worker, &TSendMailThread::recipientSent);
        QSignalSpy succeeded(&worker, &TSendMailThread::succeeded);
        QSignalSpy failed(&worker, &TSendMailThread::failed);
        QSignalSpy pdfFailed(&worker, &TSendMailThread::pdfFailed);
        if (kind == QLatin1String("stop"))
            worker.Stop();
        worker.start();
        QVERIFY(worker.wait(60000));

        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(sent.size(), received);
        QCOMPARE(succeeded.size(), kind == QLatin1String("ok") ? 1 : 0);
        QCOMPARE(failed.size(), kind == QLatin1String("closed") ? 1 : 0);
        QCOMPARE(pdfFailed.size(), kind == QLatin1String("nopdf") ? 1 : 0);
        const int wait = received > 0 ? 10000 : 300;
        const QList<TReceivedMail> toClient = ReceivedMail(test, client, 1, wait);
        QCOMPARE(toClient.size(), received > 0 ? 1 : 0);
        QCOMPARE(ReceivedMail(test, accountant, 1, wait).size(), received > 1 ? 1 : 0);
        if (received > 0) {
            QCOMPARE(toClient.first().attachments.first().data, PdfLikeBytes());
            QCOMPARE(toClient.first().replyTo, QStringLiteral("Фирма ООД <reply@example.com>"));
        }
        if (kind == QLatin1String("closed"))
            QVERIFY(env->LogLines().filter(QStringLiteral("Грешка при изпращане на e-mail: Няма връзка")).size() == 1);
        if (kind == QLatin1String("ok"))
            QCOMPARE(env->LogLines().filter(QStringLiteral("Изпращане на фактура № 0000000007")).size(), 2);
    }

    void theLetterOfADocument_data()
    {
        QTest::addColumn<QString>("sign");
        QTest::addColumn<QStringList>("middle");
        const QString credit = QStringLiteral("Документът е изготвен със счетоводния софтуер „ВЕЛМОРАНТИС“.");
        QTest::newRow("no signature") << QString() << QStringList{credit};
        QTest::newRow("signature of two lines")
            << QStringLiteral("Отдел продажби\nтел. 0888") << QStringList{QStringLiteral("Отдел продажби"),
                                                                          QStringLiteral("тел. 0888"), QString(), credit};
    }

    void theLetterOfADocument()
    {
        QFETCH(QString, sign);
        QFETCH(QStringList, middle);
        TMailedDocument document;
        document.header.DocType = TDocType::Invoice;
        document.header.Number = QStringLiteral("0000000012");
        document.header.Date = QStringLiteral("04.03.2025");
        document.header.Currency = TCurrency::BGN;
        document.total = 144;
        const QString subject = DocumentMailSubject(document, QStringLiteral("Фирма ООД"));
        QCOMPARE(subject, QStringLiteral("фактура № 0000000012 от Фирма ООД"));
        const QString body = DocumentMailBody(document, subject,
                                              {sign, QStringLiteral("Мария"), QStringLiteral("Фирма ООД"),
                                               QStringLiteral("office@example.com"), QStringLiteral("02 123")});
        QVERIFY(body.endsWith(QStringLiteral("телефон: 02 123\r\n\r\n\r\n")));
        QVERIFY(!body.contains(QRegularExpression(QStringLiteral("[^\\r]\\n|\\r[^\\n]"))));
        QStringList expected = {QStringLiteral("Здравейте,"), QString(),
                                QStringLiteral("Като прикрепен файл към това писмо Ви изпращаме фактура № 0000000012 "
                                               "от Фирма ООД. Документът е на обща стойност 144.00 лв. Ако имате "
                                               "проблем с отварянето на файла, моля свържете се с нас."),
                                QString()};
        expected << middle
                 << QStringList{QString(), QStringLiteral("С най-добри пожелания,"), QStringLiteral("Мария - Фирма ООД"),
                                QStringLiteral("e-mail адрес: office@example.com"), QStringLiteral("телефон: 02 123"),
                                QString(), QString(), QString()};
        QCOMPARE(body.split(QLatin1String("\r\n")), expected);
    }

    void recipientLines_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::newRow("missing") << QStringLiteral("  ") << kClientMailMissing << false;
        QTest::newRow("invalid") << QStringLiteral("ivan@") << kClientMailInvalid << false;
        QTest::newRow("valid, trimmed") << QStringLiteral(" ivan@example.com ") << QStringLiteral("ivan@example.com")
                                        << true;
    }

    void recipientLines()
    {
        QFETCH(QString, address);
        QFETCH(QString, text);
        QFETCH(bool, valid);
        const TRecipientLine line = EvaluateRecipient(address, kClientMailMissing, kClientMailInvalid);
        QCOMPARE(line.text, text);
        QCOMPARE(line.valid, valid);
    }
};

QTEST_GUILESS_MAIN(TestMail)
#include "tst_Mail.moc"
