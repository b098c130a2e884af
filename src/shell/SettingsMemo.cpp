#include "shell/SettingsMemo.h"

#include <QFontMetrics>

TSettingsMemo::TSettingsMemo(QWidget *parent, const char *name, int maxLength, int lines)
    : QPlainTextEdit(parent), maxLength(maxLength)
{
    setObjectName(QLatin1String(name));
    setTabChangesFocus(true);
    setFixedHeight(fontMetrics().lineSpacing() * lines + 12);
    connect(this, &QPlainTextEdit::textChanged, this, &TSettingsMemo::Cut);
}

void TSettingsMemo::Cut()
{
    const QString text = toPlainText();
    if (text.size() <= maxLength)
        return;
    const QSignalBlocker block(this);
    setPlainText(text.left(maxLength));
    moveCursor(QTextCursor::End);
}

void TSettingsMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    emit left();
}
