/*
 * Shows a read-only system report that SystemInfoReport builds from DB. One button saves it as a
 * file; another sends it to support through TSupportMail, with the program log attached. Fill
 * rebuilds the report every time, and Write has nothing to store. The send button stays disabled
 * from a started send until TSupportMail emits finished.
 */
#include "shell/SettingsSystemInfoPage.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/DB.h"
#include "shell/SupportMail.h"
#include "shell/SystemInfoReport.h"

#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TSettingsSystemInfoPage::TSettingsSystemInfoPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgSystemInfo"));

    memSysInfo = new QPlainTextEdit(this);
    memSysInfo->setObjectName(QStringLiteral("memSysInfo"));
    memSysInfo->setReadOnly(true);
    memSysInfo->setLineWrapMode(QPlainTextEdit::NoWrap);
    auto *save = new QPushButton(QStringLiteral("Запис като файл ..."), this);
    save->setObjectName(QStringLiteral("btnSaveToFile"));
    btnSendSysInfo = new QPushButton(QStringLiteral("Изпращане на файлове за анализ"), this);
    btnSendSysInfo->setObjectName(QStringLiteral("btnSendSysInfo"));
    btnSendSysInfo->setToolTip(QStringLiteral("Изпраща тези сведения и дневника на програмата на e-mail адреса на "
                                              "поддръжката."));
    supportMail = new TSupportMail(this);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(save);
    buttons->addWidget(btnSendSysInfo);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memSysInfo, 1);
    layout->addLayout(buttons);

    connect(save, &QPushButton::clicked, this, &TSettingsSystemInfoPage::SaveToFile);
    connect(btnSendSysInfo, &QPushButton::clicked, this, &TSettingsSystemInfoPage::SendToSupport);
    // The button is the receiver context, so the connection ends if the button is destroyed first.
    connect(supportMail, &TSupportMail::finished, btnSendSysInfo, [this] { btnSendSysInfo->setEnabled(true); });
}

QString TSettingsSystemInfoPage::Explanation() const
{
    return QStringLiteral("Сведения за компютъра и програмата, които помагат на поддръжката при проблем.");
}

void TSettingsSystemInfoPage::Fill()
{
    memSysInfo->setPlainText(SystemInfoReport(DB.get()).join(QLatin1Char('\n')));
}

std::optional<TSettingsFailure> TSettingsSystemInfoPage::Write()
{
    return std::nullopt;
}

void TSettingsSystemInfoPage::SaveToFile()
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Съхраняване на файл"),
                                                      DataDir + QStringLiteral("SysInfo.txt"),
                                                      QStringLiteral("Всички файлове (*)"));
    if (path.isEmpty())
        return;
    // Saves the text as shown, split back into the lines SaveSystemInfo takes; a failed write
    // names the path and asks for another folder.
    if (!SaveSystemInfo(path, memSysInfo->toPlainText().split(QLatin1Char('\n'))))
        ShowSysMessage(QStringLiteral("Файлът \"%1\" не можа да бъде записан. Изберете друга папка, в която "
                                      "имате право на запис.")
                           .arg(path));
}

void TSettingsSystemInfoPage::SendToSupport()
{
    TFileMail mail;
    // With no company the subject ends in an empty EIK instead of reading from an empty list.
    const QString mainEik = Companies.isEmpty() ? QString() : Companies.first().EIK;
    mail.subject = QStringLiteral("Анализ на системна информация - ") + mainEik;
    mail.body = memSysInfo->toPlainText();
    // The log is attached only when it has a file name and that file exists.
    if (!Log.FileName().isEmpty() && QFile::exists(Log.FileName()))
        mail.files << Log.FileName();
    // Only when Send returns true is the button disabled, until finished re-enables it.
    if (supportMail->Send(mail, QStringLiteral("Информацията е изпратена успешно!")))
        btnSendSysInfo->setEnabled(false);
}
