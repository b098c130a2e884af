/*
 * The splash registers itself in the static current pointer and centres on the primary screen. Its
 * constructor shows it, paints it and runs pending events at once, so it appears before start-up
 * work blocks the event loop. Finish keeps it for whatever remains of one second since
 * construction, then closes and deletes it.
 */
#include "app/Splash.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QTimer>

TfrmSplash *TfrmSplash::current = nullptr;

TfrmSplash::TfrmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    current = this;
    setFixedSize(500, 249);
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
    show();
    repaint();
    QApplication::processEvents();
    shown.start();
}

TfrmSplash::~TfrmSplash()
{
    // Only cleared when it still points here, so a newer splash is not forgotten.
    if (current == this)
        current = nullptr;
}

void TfrmSplash::HideShown()
{
    if (current)
        current->hide();
}

void TfrmSplash::Finish()
{
    const qint64 left = qMax<qint64>(0, 1000 - shown.elapsed());
    // Above the main window that has just been shown, even without a window manager.
    raise();
    // A splash already hidden (for example by HideShown) goes at once; Finish called 300 ms after
    // showing waits 700 ms.
    QTimer::singleShot(isVisible() ? left : 0, this, [this] {
        close();
        deleteLater();
    });
}

void TfrmSplash::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The SVG resource is loaded and scaled to the whole 500×249 area on every paint.
    QSvgRenderer picture(QStringLiteral(":/SPLASH_BACKGROUND"));
    picture.render(&painter, rect());
}
