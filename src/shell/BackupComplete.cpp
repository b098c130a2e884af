/*
 * Shows the message after a successful backup: the backup window's sentence, a link to the backup
 * folder and two buttons. The link and the list button both go through TfrmBackups::OpenFolder, so
 * a replaced OpenFolder takes effect here too; OK only closes the window.
 */
#include "shell/BackupComplete.h"

#include "interchange/BackupNames.h"
#include "shell/Backups.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TfrmBackupComplete::TfrmBackupComplete(const QString &sentence, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBackupComplete"));
    setWindowTitle(QStringLiteral("Архивирането приключи успешно!"));
    // The sentence is put in through arg as plain text after the fixed opening words.
    auto *text = new QLabel(QStringLiteral("Процесът по архивиране завърши успешно. %1 в папка:").arg(sentence), this);
    text->setObjectName(QStringLiteral("lblText"));
    text->setWordWrap(true);
    auto *link = new QLabel(this);
    link->setObjectName(QStringLiteral("lblFolder"));
    // The href is the folder's file URL and the visible text its local path; both are
    // HTML-escaped, so a path containing & or < shows as written in the rich-text label.
    link->setText(QStringLiteral("<a href=\"%1\">%2</a>")
                      .arg(QUrl::fromLocalFile(BackupFolder()).toString().toHtmlEscaped(),
                           BackupFolder().toHtmlEscaped()));
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    auto *btnOK = new QPushButton(QStringLiteral("Потвърждаване"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    auto *btnList = new QPushButton(QStringLiteral("Разлистване на архивите"), this);
    btnList->setObjectName(QStringLiteral("btnList"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnList);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(text);
    layout->addWidget(link);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 160);
    // The URL carried by linkActivated is not used; the folder is opened by OpenFolder.
    connect(link, &QLabel::linkActivated, this, [] { TfrmBackups::OpenFolder(); });
    connect(btnList, &QPushButton::clicked, this, [] { TfrmBackups::OpenFolder(); });
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}
