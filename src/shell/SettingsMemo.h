#pragma once

#include <QPlainTextEdit>

// A memo of the settings pages that holds at most a column's length: what is typed or pasted
// beyond it is cut off at once, so the stored text is the one shown.
class TSettingsMemo : public QPlainTextEdit
{
    Q_OBJECT
public:
    TSettingsMemo(QWidget *parent, const char *name, int maxLength, int lines = 2);

    QString Text() const { return toPlainText(); }
    void SetText(const QString &text) { setPlainText(text.left(maxLength)); }

signals:
    void left();

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void Cut();

    int maxLength;
};
