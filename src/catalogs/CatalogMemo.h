#pragma once

#include <QPlainTextEdit>

// A memo of the catalog editors that holds at most its column's length: what is typed or pasted
// beyond it is cut off at once, so the stored text is the one shown.
class TCatalogMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    TCatalogMemo(QWidget *parent, const char *name, int maxLength, int lines);

    QString Text() const { return toPlainText(); }
    void SetText(const QString &text) { setPlainText(text.left(maxLength)); }

private:
    void Cut();

    int maxLength;
};
