#pragma once

#include <QWidget>

class QCalendarWidget;
class QLineEdit;
class QToolButton;

// A date typed as "dd.mm.yyyy", with its calendar: the picture or a double click drops a month
// calendar under the field, opened on the field's date; a second click on the picture closes it.
class TDateField : public QWidget
{
    Q_OBJECT
public:
    // The field takes the name (edtDateFrom), the picture the name + "Calendar".
    TDateField(const QString &name, QWidget *parent);

    QString Text() const;
    void SetText(const QString &text);
    QLineEdit *Edit() const { return edit; }
    QCalendarWidget *Calendar() const { return calendar; }
    void ToggleCalendar();
    void CloseCalendar();

signals:
    void returnPressed();
    // A day chosen in the calendar.
    void dateChosen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *edit = nullptr;
    QToolButton *btnCalendar = nullptr;
    QCalendarWidget *calendar = nullptr;
};
