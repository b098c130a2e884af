#include "shell/Main.h"

#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(QIcon(QStringLiteral(":/APP_ICON")));
    resize(1016, 701);

    auto *home = new QWidget(this);
    home->setObjectName(QStringLiteral("pnlHome"));
    auto *layout = new QVBoxLayout(home);
    auto *header = new QLabel(QStringLiteral("Работа с документи"), home);
    header->setObjectName(QStringLiteral("lblHomeHeader"));
    QFont headerFont = header->font();
    headerFont.setPixelSize(22);
    headerFont.setBold(true);
    header->setFont(headerFont);
    layout->addWidget(header);
    lblNotice = new QLabel(home);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setWordWrap(true);
    lblNotice->hide();
    layout->addWidget(lblNotice);
    layout->addStretch();
    setCentralWidget(home);

    lblActiveCompany = new QLabel(this);
    lblActiveCompany->setObjectName(QStringLiteral("lblActiveCompany"));
    statusBar()->addPermanentWidget(lblActiveCompany);

    UpdateTitles();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TfrmMain::UpdateTitles()
{
    const TMyCompany *company = CurrentCompany();
    const QString title = CompanyTitle(company);
    QApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    lblActiveCompany->setText(company ? QStringLiteral(" ") + company->Name : QString());
}

void TfrmMain::SetHomeNotice(const QString &text)
{
    lblNotice->setText(text);
    lblNotice->setVisible(!text.isEmpty());
}

void TfrmMain::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (SysSettings.show_close_msg
        && !AskSysConfirm(QStringLiteral("   Ако сте сигурни, че искате да излезете от програмата: натиснете "
                                         "\"Да\".   Ако искате да продължите: натиснете \"Не\""))) {
        event->ignore();
        return;
    }
    Log.Write(QStringLiteral("ЗАТВАРЯНЕ на ВЕЛМОРАНТИС"));
    event->accept();
}
