/*
 * The program's own message, question and error boxes. TSysBox builds what they share: a fixed
 * size, a title, a plain-text centred label, and a button row that starts with a stretch. Each
 * subclass adds its buttons and then a closing stretch, so the buttons sit centred.
 * TWidgetMessenger hides any splash, then runs a box modally on its own stack and turns the exec
 * result into the answer.
 */
#include "app/SysMessageBoxes.h"

#include "app/Splash.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

// Static hook shared by every error box: while it is empty, no send button is offered.
std::function<void(const QString &)> TfrmBugTracking::SendErrorReport;

TSysBox::TSysBox(const QSize &size, const QSize &labelSize, const QString &text, const QString &caption,
                 QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    // An empty caption falls back to the application's display name.
    setWindowTitle(caption.isEmpty() ? QApplication::applicationDisplayName() : caption);
    setWindowIcon(QIcon(QStringLiteral(":/APP_ICON")));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    setFont(f);
    setFixedSize(size);

    lblMessage = new QLabel(text, this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    // Names and database texts are shown as typed, never taken for markup.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setAlignment(Qt::AlignCenter);
    lblMessage->setWordWrap(true);
    lblMessage->setMinimumSize(labelSize);
    lblMessage->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblMessage, 1);
    buttons = new QHBoxLayout;
    buttons->addStretch();
    layout->addLayout(buttons);

    // Runs after setFixedSize, so rect() already has the final size when centring on the primary
    // screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

TfrmSysMessage::TfrmSysMessage(const QString &text, const QString &caption, QWidget *parent)
    : TSysBox(QSize(479, 166), QSize(433, 77), text, caption, parent)
{
    btnOK = new QPushButton(QStringLiteral("   ОК"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(btnOK);
    buttons->addStretch();
}

TfrmSysConfirm::TfrmSysConfirm(const QString &text, const QString &caption, QWidget *parent, bool withCancel)
    : TSysBox(QSize(481, 149), QSize(433, 57), text, caption, parent)
{
    // A question must not vanish behind other windows, so it stays on top.
    setWindowFlag(Qt::WindowStaysOnTopHint);
    btnYes = new QPushButton(QStringLiteral("   Да"), this);
    btnYes->setObjectName(QStringLiteral("btnYes"));
    btnYes->setDefault(true);
    btnNo = new QPushButton(QStringLiteral("Не"), this);
    btnNo->setObjectName(QStringLiteral("btnNo"));
    connect(btnYes, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    if (withCancel) {
        // With Cancel, No ends the box with kAnswerNo, apart from Accepted and from the Rejected
        // that Cancel, Escape and closing give. Without Cancel, No rejects, just like Escape.
        connect(btnNo, &QPushButton::clicked, this, [this] { done(kAnswerNo); });
        btnCancel = new QPushButton(QStringLiteral("Отказ"), this);
        btnCancel->setObjectName(QStringLiteral("btnCancel"));
        connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
        buttons->addWidget(btnCancel);
    } else {
        connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
    }
    buttons->addStretch();
    // Yes has focus and is the default, so Enter answers yes.
    btnYes->setFocus();
}

TfrmBugTracking::TfrmBugTracking(const QString &text, QWidget *parent)
    : TSysBox(QSize(479, 175), QSize(433, 72), QStringLiteral("Възникна следната грешка: ") + text, QString(),
              parent)
{
    btnOK = new QPushButton(QStringLiteral("   ОК"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(btnOK);
    if (SendErrorReport) {
        btnSend = new QPushButton(QStringLiteral("Изпращане на грешката за анализ"), this);
        btnSend->setObjectName(QStringLiteral("btnSend"));
        // The hook gets the error text without the prefix shown in the label, and the box closes
        // as accepted.
        connect(btnSend, &QPushButton::clicked, this, [this, text] {
            SendErrorReport(text);
            accept();
        });
        buttons->addWidget(btnSend);
    }
    buttons->addStretch();
}

void TWidgetMessenger::ShowMessage(const QString &text, const QString &caption)
{
    TfrmSplash::HideShown();
    // No parent: the box centres on the primary screen and is destroyed when exec returns.
    TfrmSysMessage box(text, caption);
    box.exec();
}

bool TWidgetMessenger::AskConfirm(const QString &text, const QString &caption)
{
    TfrmSplash::HideShown();
    TfrmSysConfirm box(text, caption);
    return box.exec() == QDialog::Accepted;
}

TAnswer TWidgetMessenger::AskYesNoCancel(const QString &text, const QString &caption)
{
    TfrmSplash::HideShown();
    TfrmSysConfirm box(text, caption, nullptr, true);
    // Accepted means Yes, kAnswerNo means No, and every other result, Rejected included, means
    // Cancel.
    const int result = box.exec();
    if (result == QDialog::Accepted)
        return TAnswer::Yes;
    return result == TfrmSysConfirm::kAnswerNo ? TAnswer::No : TAnswer::Cancel;
}

void TWidgetMessenger::ShowErrorReport(const QString &text)
{
    TfrmSplash::HideShown();
    TfrmBugTracking box(text);
    box.exec();
}
