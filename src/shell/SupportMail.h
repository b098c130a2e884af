#pragma once

#include "interchange/FileMail.h"

#include <QObject>

class TBackupTask;

inline const QString kNoCompanyAddress =
    QStringLiteral("Не е въведен e-mail адрес на фирмата. Въведете го в настройките, на страница "
                   "\"Информация за контакт\", и опитайте отново.");

// Letters for analysis (the log, the system information): to the support address of the
// settings, or the log to the company's own address, through the configured server, on a thread
// of their own under the hourglass. Without an address or a server nothing is sent and the user
// is told which is missing.
class TSupportMail : public QObject
{
    Q_OBJECT
public:
    explicit TSupportMail(QObject *parent = nullptr);
    ~TSupportMail() override;

    // False, after telling the user which is missing, without a support address or a server.
    bool CanSend() const;
    // Fills in the sender and the recipient; false when nothing was started.
    bool Send(TFileMail mail, const QString &successText);
    bool SendToCompany(TFileMail mail, const QString &successText);
    bool IsRunning() const;
    void Wait();

signals:
    void finished();

private:
    bool SendTo(const QString &address, const QString &missingText, TFileMail mail, const QString &success);

    TBackupTask *task = nullptr;
    QString successText;
};
