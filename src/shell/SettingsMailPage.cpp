/*
 * Edits the outgoing mail server settings. Fill loads SysSettings and reads the password from the
 * secret store, keeping that value in storedPassword. Write checks the two addresses and the CA
 * file, and then keeps the password; only after that does it update SysSettings and the settings
 * file, so a failed step leaves them untouched. Typing a server name with "gmail" turns on SSL and
 * sets port 465. Focusing either address field copies the account into an empty sender address.
 */
#include "shell/SettingsMailPage.h"

#include "app/SystemSettings.h"
#include "db/SecretStore.h"
#include "domain/UtilsEmail.h"

#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

// QPlainTextEdit has no maximum length, so the textChanged handler below enforces this limit.
constexpr int kSignLimit = 255;

// Makes a named line edit whose maximum length is limit characters.
QLineEdit *NewEdit(QWidget *parent, const char *name, int limit)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setMaxLength(limit);
    return edit;
}

} // namespace

TSettingsMailPage::TSettingsMailPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgMail"));

    edtSMTPServer = NewEdit(this, "edtSMTPServer", 60);
    edtPort = new QSpinBox(this);
    edtPort->setObjectName(QStringLiteral("edtPort"));
    // The port numbers a TCP port can take; Fill clamps any stored value outside 1 to 65535 to
    // this range.
    edtPort->setRange(1, 65535);
    cbSSL = new QCheckBox(QStringLiteral("Използване на сигурна (SSL) връзка"), this);
    cbSSL->setObjectName(QStringLiteral("cbSSL"));
    edtSMTPAccount = NewEdit(this, "edtSMTPAccount", 65);
    edtSMTPPassword = NewEdit(this, "edtSMTPPassword", 30);
    edtSMTPPassword->setEchoMode(QLineEdit::Password);
    edtSMTPMail = NewEdit(this, "edtSMTPMail", 65);
    edtSMTPReplyMail = NewEdit(this, "edtSMTPReplyMail", 65);
    memSign = new QPlainTextEdit(this);
    memSign->setObjectName(QStringLiteral("memSign"));
    edtSMTPCAFile = NewEdit(this, "edtSMTPCAFile", 255);
    edtSMTPCAFile->setPlaceholderText(QStringLiteral("сертификатите на системата"));
    edtSMTPCAFile->setToolTip(QStringLiteral("Само за сървър със собствен сертифициращ орган: файлът с неговия "
                                             "сертификат (PEM)."));
    auto *btnSMTPCAFile = new QPushButton(QStringLiteral("..."), this);
    btnSMTPCAFile->setObjectName(QStringLiteral("btnSMTPCAFile"));
    auto *caRow = new QHBoxLayout;
    caRow->addWidget(edtSMTPCAFile, 1);
    caRow->addWidget(btnSMTPCAFile);

    auto *layout = new QFormLayout(this);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    layout->addRow(QStringLiteral("Изходящ (SMTP) сървър:"), edtSMTPServer);
    layout->addRow(QStringLiteral("Изходящ (SMTP) порт:"), edtPort);
    layout->addRow(QString(), cbSSL);
    layout->addRow(QStringLiteral("Потребителско SMTP име:"), edtSMTPAccount);
    layout->addRow(QStringLiteral("E-mail парола за достъп:"), edtSMTPPassword);
    layout->addRow(QStringLiteral("E-mail адрес (изпращач):"), edtSMTPMail);
    layout->addRow(QStringLiteral("E-mail адрес (за отговор):"), edtSMTPReplyMail);
    layout->addRow(QStringLiteral("Сертифициращ орган (CA файл):"), caRow);
    // The long label stands above its box, so that it does not narrow every field.
    layout->addRow(new QLabel(QStringLiteral("Произволен текст допълващ съдържанието на изпратеното писмо:"), this));
    layout->addRow(memSign);

    // textEdited fires only on user typing, not on setText, so Fill never triggers the gmail
    // defaults over the stored port and SSL.
    connect(edtSMTPServer, &QLineEdit::textEdited, this, &TSettingsMailPage::ServerEdited);
    connect(btnSMTPCAFile, &QPushButton::clicked, this, &TSettingsMailPage::ChooseCAFile);
    // Text longer than the limit, such as a 300-character paste, is cut to its first 255
    // characters; setPlainText emits textChanged again, but the text is then within the limit, so
    // the handler stops.
    connect(memSign, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = memSign->toPlainText();
        if (text.size() > kSignLimit)
            memSign->setPlainText(text.left(kSignLimit));
    });
    // The page watches focus on both address fields; see eventFilter.
    edtSMTPMail->installEventFilter(this);
    edtSMTPReplyMail->installEventFilter(this);
}

QString TSettingsMailPage::Explanation() const
{
    return QStringLiteral("Настройки на пощенския сървър, през който програмата изпраща документи по e-mail. "
                          "Паролата се пази в хранилището за пароли, не във файла с настройки.");
}

void TSettingsMailPage::Fill()
{
    edtSMTPServer->setText(SysSettings.smtp_server);
    edtPort->setValue(SysSettings.smtp_port);
    cbSSL->setChecked(SysSettings.smtp_ssl);
    edtSMTPAccount->setText(SysSettings.smtp_account);
    // A missing secret reads as an empty password. storedPassword lets Write touch the store only
    // when the field differs from it.
    storedPassword = ReadSecret(kSmtpPasswordKey).value_or(QString());
    edtSMTPPassword->setText(storedPassword);
    edtSMTPMail->setText(SysSettings.smtp_mail);
    edtSMTPReplyMail->setText(SysSettings.smtp_reply_mail);
    memSign->setPlainText(SysSettings.smtp_sign);
    edtSMTPCAFile->setText(SysSettings.smtp_ca_file);
}

std::optional<TSettingsFailure> TSettingsMailPage::Write()
{
    const QString mail = edtSMTPMail->text().trimmed();
    const QString replyMail = edtSMTPReplyMail->text().trimmed();
    // Empty addresses pass. The first non-empty invalid address fails with its own field, so the
    // focus lands on it.
    for (const auto &[address, field] : {std::pair{mail, edtSMTPMail}, std::pair{replyMail, edtSMTPReplyMail}}) {
        if (!address.isEmpty() && !CheckEmailAddress(address))
            return TSettingsFailure{QStringLiteral("Моля въведете валиден e-mail адрес!"), field};
    }

    // The password first: when it cannot be kept, nothing of the page is written.
    const QString caFile = edtSMTPCAFile->text().trimmed();
    // An empty field passes; otherwise the path must name an existing file, so a folder or a
    // missing path fails.
    if (!caFile.isEmpty() && !QFileInfo(caFile).isFile())
        return TSettingsFailure{QStringLiteral("Файлът на сертифициращия орган не съществува. Изберете съществуващ "
                                               "файл или оставете полето празно."),
                                edtSMTPCAFile};

    const QString password = edtSMTPPassword->text();
    // An unchanged password leaves the store alone. Clearing the field deletes the secret rather
    // than storing an empty one.
    if (password != storedPassword) {
        if (password.isEmpty())
            DeleteSecret(kSmtpPasswordKey);
        else if (!StoreSecret(kSmtpPasswordKey, password))
            return TSettingsFailure{QStringLiteral("E-mail паролата не можа да бъде запазена. Проверете правата "
                                                   "за запис в папката с данни на програмата и опитайте отново."),
                                    edtSMTPPassword};
        // Brought up to date so that the next Write compares against what the store now holds.
        storedPassword = password;
    }

    SysSettings.smtp_server = edtSMTPServer->text();
    SysSettings.smtp_port = edtPort->value();
    SysSettings.smtp_ssl = cbSSL->isChecked();
    SysSettings.smtp_account = edtSMTPAccount->text();
    SysSettings.smtp_mail = mail;
    SysSettings.smtp_reply_mail = replyMail;
    SysSettings.smtp_sign = memSign->toPlainText();
    SysSettings.smtp_ca_file = caFile;
    // All values are written as text: the port as a number, and SSL as "1" or "0".
    WriteSettingTexts(kMainSection,
                      {QStringLiteral("smtp_server"), QStringLiteral("smtp_port"), QStringLiteral("smtp_ssl"),
                       QStringLiteral("smtp_account"), QStringLiteral("smtp_mail"), QStringLiteral("smtp_reply_mail"),
                       QStringLiteral("smtp_sign"), QStringLiteral("smtp_ca_file")},
                      {SysSettings.smtp_server, QString::number(SysSettings.smtp_port),
                       SysSettings.smtp_ssl ? QStringLiteral("1") : QStringLiteral("0"), SysSettings.smtp_account,
                       SysSettings.smtp_mail, SysSettings.smtp_reply_mail, SysSettings.smtp_sign, caFile});
    return std::nullopt;
}

void TSettingsMailPage::ServerEdited(const QString &server)
{
    if (server.contains(QLatin1String("gmail"), Qt::CaseInsensitive)) {
        cbSSL->setChecked(true);
        edtPort->setValue(465);
    }
}

void TSettingsMailPage::ChooseCAFile()
{
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Сертифициращ орган"),
                                                        edtSMTPCAFile->text(),
                                                        QStringLiteral("Сертификати (*.pem *.crt);;Всички файлове (*)"));
    // A cancelled dialog returns an empty string, and the field keeps its text.
    if (!chosen.isEmpty())
        edtSMTPCAFile->setText(chosen);
}

bool TSettingsMailPage::eventFilter(QObject *watched, QEvent *event)
{
    // The copy happens on focus entering either field, and only while the sender is blank or
    // spaces. The event is then passed on, never consumed.
    if (event->type() == QEvent::FocusIn && (watched == edtSMTPMail || watched == edtSMTPReplyMail)
        && edtSMTPMail->text().trimmed().isEmpty())
        edtSMTPMail->setText(edtSMTPAccount->text());
    return TSettingsPage::eventFilter(watched, event);
}
