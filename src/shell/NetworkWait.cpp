/*
 * Waiting window for a network job, sharing a cancel flag with it. Start opens it over the active
 * window without blocking. Cancel, reached from the button, Escape or the close button, sets the
 * flag and shows that the transfer is being stopped. SetText is ignored after that, so the
 * stopping text stays. Finish hides the window and deletes it later, which clears any QPointer
 * that callers hold to it.
 */
#include "shell/NetworkWait.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNetworkWait::TfrmNetworkWait(const QString &text, TJobCancel cancel, QWidget *parent)
    : QDialog(parent), cancel(std::move(cancel))
{
    setObjectName(QStringLiteral("frmNetworkWait"));
    setWindowTitle(QStringLiteral("Връзка със сървъра"));
    // Blocks input only to the parent window and not to the whole application.
    setWindowModality(Qt::WindowModal);
    lblText = new QLabel(text, this);
    lblText->setObjectName(QStringLiteral("lblText"));
    lblText->setWordWrap(true);
    pbWait = new QProgressBar(this);
    pbWait->setObjectName(QStringLiteral("pbWait"));
    // The services do not say how long they take: the bar only shows that the work goes on.
    pbWait->setRange(0, 0);
    btnCancel = new QPushButton(QStringLiteral("Отказ"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    connect(btnCancel, &QPushButton::clicked, this, &TfrmNetworkWait::Cancel);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblText);
    layout->addWidget(pbWait);
    layout->addLayout(buttons);
    // The width is fixed at 420 and the height is what the layout needs.
    resize(420, sizeHint().height());
}

TfrmNetworkWait *TfrmNetworkWait::Start(const QString &text, TJobCancel cancel)
{
    auto *window = new TfrmNetworkWait(text, std::move(cancel), QApplication::activeWindow());
    // open() returns at once, unlike exec(), so the caller can start the job right after.
    window->open();
    return window;
}

void TfrmNetworkWait::SetText(const QString &text)
{
    // Once cancelled, progress texts from the job no longer replace the stopping message.
    if (!cancel->load())
        lblText->setText(text);
}

void TfrmNetworkWait::Finish()
{
    hide();
    // Deferred deletion lets Finish be called from a slot without destroying the window inside its
    // own call.
    deleteLater();
}

void TfrmNetworkWait::reject()
{
    // Escape and the window's close button cancel, as "Отказ" does.
    Cancel();
}

void TfrmNetworkWait::Cancel()
{
    *cancel = true;
    // Disabled so the flag is not set again; the window stays until the job's outcome calls
    // Finish.
    btnCancel->setEnabled(false);
    lblText->setText(QStringLiteral("Прекъсване на връзката ..."));
}
