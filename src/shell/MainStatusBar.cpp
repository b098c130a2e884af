/*
 * Builds the main window's status bar and tray icon and keeps its indicator panels current.
 * BuildStatusBar creates a stretching rich-text notice label and permanent panels for the date,
 * NUM, CAPS, INS and the active company; StatusNotice fills the notice and its folder link. The
 * indicator panels keep their greyed look in a dynamic "grey" property that key releases flip.
 * SetUpTray creates the tray icon only when the settings ask for one, and changeEvent relies on it
 * being null otherwise. The company panel is watched by this window's event filter, which opens
 * the companies menu.
 */
#include "shell/Main.h"

#include "app/SystemSettings.h"
#include "domain/Dates.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QUrl>

// The status bar's panels and the tray icon of the main window.

void TfrmMain::BuildStatusBar()
{
    lblStatusNotice = new QLabel(this);
    lblStatusNotice->setObjectName(QStringLiteral("lblStatusNotice"));
    lblStatusNotice->setTextFormat(Qt::RichText);
    lblStatusNotice->setTextInteractionFlags(Qt::TextBrowserInteraction);
    // The links come from StatusNotice and hold folder URLs, which the desktop opens in its file
    // manager.
    connect(lblStatusNotice, &QLabel::linkActivated, this, [](const QString &link) {
        QDesktopServices::openUrl(QUrl(link));
    });
    // A stretch of 1 lets the notice take the free width; the permanent panels stay on the right.
    statusBar()->addWidget(lblStatusNotice, 1);

    // Makes a framed permanent panel named for lookup by object name.
    auto panel = [this](const QString &name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setFrameShape(QFrame::StyledPanel);
        statusBar()->addPermanentWidget(label);
        return label;
    };
    lblDate = panel(QStringLiteral("lblDate"), TodayText() + QStringLiteral(" г."));
    lblNum = panel(QStringLiteral("lblNum"), QStringLiteral(" NUM"));
    lblCaps = panel(QStringLiteral("lblCaps"), QStringLiteral(" CAPS"));
    lblIns = panel(QStringLiteral("lblIns"), QStringLiteral(" INS"));
    lblActiveCompany = panel(QStringLiteral("lblActiveCompany"), QString());
    // A company name is the user's text, never markup.
    lblActiveCompany->setTextFormat(Qt::PlainText);
    // A click on the active company offers the other companies.
    lblActiveCompany->setCursor(Qt::PointingHandCursor);
    // Mouse releases on this label reach eventFilter below.
    lblActiveCompany->installEventFilter(this);
    RefreshIndicators();
}

void TfrmMain::StatusNotice(const QString &text, const QString &file)
{
    QString html = text.toHtmlEscaped();
    if (!file.isEmpty()) {
        const QUrl folder = QUrl::fromLocalFile(QFileInfo(file).absolutePath());
        // The URL is escaped too, so quotes or ampersands in the path cannot break the href
        // attribute.
        html += QStringLiteral("&nbsp;&nbsp;<a href=\"%1\">Отвори папката</a>").arg(folder.toString().toHtmlEscaped());
    }
    lblStatusNotice->setText(html);
}

// Either tray setting is enough, but nothing is created when the desktop has no tray. tray then
// stays null, which changeEvent checks.
void TfrmMain::SetUpTray()
{
    if (!(SysSettings.show_tray_icon || SysSettings.show_both_icons) || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    tray = new QSystemTrayIcon(windowIcon(), this);
    tray->setToolTip(QStringLiteral("Велморантис"));
    auto *menu = new QMenu(this);
    QAction *about = menu->addAction(QStringLiteral("За програмата"));
    about->setEnabled(false);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Изход от програмата")), &QAction::triggered, this, &TfrmMain::ProgramExit);
    tray->setContextMenu(menu);
    connect(tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Only a plain click toggles the window; the context menu is shown by the system on its
        // own.
        if (reason != QSystemTrayIcon::Trigger)
            return;
        // A visible, unminimised window goes to the tray; otherwise it is brought back.
        if (isVisible() && !isMinimized())
            hide();
        else
            BringToFront();
    });
    // Clicking the balloon turns the hint off both in memory and in the settings file, so it stays
    // off after a restart.
    connect(tray, &QSystemTrayIcon::messageClicked, this, [] {
        SysSettings.show_tray_hint = false;
        WriteSettingBool(kMainSection, QStringLiteral("show_tray_hint"), false);
    });
    tray->show();
}

// Reacts only to minimising while a tray icon exists.
void TfrmMain::changeEvent(QEvent *event)
{
    // The base class handles the event first, so isMinimized() already reflects the new state.
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !tray || !isMinimized())
        return;
    // The balloon stays for 10000 ms, that is 10 seconds.
    if (SysSettings.show_tray_hint)
        tray->showMessage(QStringLiteral("ВЕЛМОРАНТИС е все още включено!"),
                          QStringLiteral("Програмата е активна и в готовност за работа. Посочете иконата с мишката за "
                                         "да я възстановите. Кликнете върху това съобщение за да не ви пречи "
                                         "занапред."),
                          QSystemTrayIcon::Information, 10000);
    // Minimising goes to the tray only when the window has no taskbar button of its own.
    if (SysSettings.show_tray_icon && !SysSettings.show_both_icons)
        hide();
}

// Only the date is refreshed here; the key panels change in ToggleIndicator.
void TfrmMain::RefreshIndicators()
{
    lblDate->setText(TodayText() + QStringLiteral(" г."));
}

// Returning true consumes the release, so the label does nothing else with it.
bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblActiveCompany && event->type() == QEvent::MouseButtonRelease) {
        // The menu is rebuilt before each popup, so it lists the companies as they are now.
        BuildCompaniesMenu();
        miCompanies->popup(QCursor::pos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// A panel never toggled has no "grey" property, which reads as false. Its first toggle therefore
// greys it, and the next one clears the style sheet.
void TfrmMain::ToggleIndicator(QLabel *panel)
{
    const bool grey = panel->property("grey").toBool();
    panel->setProperty("grey", !grey);
    panel->setStyleSheet(grey ? QString() : QStringLiteral("color: grey;"));
}

// Each release of these keys flips its panel, and the event always goes on to the base class.
void TfrmMain::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_CapsLock:
        ToggleIndicator(lblCaps);
        break;
    case Qt::Key_NumLock:
        ToggleIndicator(lblNum);
        break;
    case Qt::Key_Insert:
        ToggleIndicator(lblIns);
        break;
    default:
        break;
    }
    QMainWindow::keyReleaseEvent(event);
}
