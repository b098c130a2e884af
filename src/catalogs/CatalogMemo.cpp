/*
 * Builds the length-capped memo and trims any longer text back to the cap as soon as it changes.
 */
#include "catalogs/CatalogMemo.h"

TCatalogMemo::TCatalogMemo(QWidget *parent, const char *name, int maxLength, int lines)
    : QPlainTextEdit(parent), maxLength(maxLength)
{
    setObjectName(QLatin1String(name));
    setTabChangesFocus(true);
    setFixedHeight(fontMetrics().lineSpacing() * lines + 12);
    connect(this, &QPlainTextEdit::textChanged, this, &TCatalogMemo::Cut);
}

void TCatalogMemo::Cut()
{
    const QString text = toPlainText();
    if (text.size() <= maxLength)
        return;
    // The blocker keeps setPlainText from raising textChanged again, so Cut does not run on its
    // own change.
    const QSignalBlocker block(this);
    setPlainText(text.left(maxLength));
    moveCursor(QTextCursor::End);
}
