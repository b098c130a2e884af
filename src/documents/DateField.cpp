/*
 * A date line edit with a calendar button and a popup month calendar. The calendar opens from the
 * button or a double click in the edit, starts at the typed date, writes the clicked date back as
 * text and emits dateChosen.
 */
#include "documents/DateField.h"

#include "domain/Dates.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLineEdit>
#include <QToolButton>

TDateField::TDateField(const QString &name, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    edit = new QLineEdit(this);
    edit->setObjectName(name);
    // Ten characters fit DD.MM.YYYY. The width is measured on one extra character plus 12 px so
    // the text is not clipped.
    edit->setMaxLength(10);
    edit->setToolTip(QStringLiteral("Формат на дата: ДД.ММ.ГГГГ пр. 23.02.2010"));
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    edit->installEventFilter(this);
    layout->addWidget(edit);
    btnCalendar = new QToolButton(this);
    btnCalendar->setObjectName(name + QStringLiteral("Calendar"));
    btnCalendar->setIcon(QIcon(QStringLiteral(":/CALENDAR")));
    btnCalendar->setToolTip(QStringLiteral("Календар"));
    layout->addWidget(btnCalendar);

    calendar = new QCalendarWidget(this);
    calendar->setObjectName(name + QStringLiteral("Month"));
    // Makes the calendar a top-level popup that opens over other widgets instead of sitting in the
    // layout.
    calendar->setWindowFlags(Qt::Popup);
    calendar->hide();
    // Only a click on a day writes the date and closes the calendar. Moving through months leaves
    // the text unchanged.
    connect(calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        edit->setText(FormatDate(date));
        calendar->hide();
        emit dateChosen();
    });
    connect(btnCalendar, &QToolButton::clicked, this, [this] { ToggleCalendar(); });
    connect(edit, &QLineEdit::returnPressed, this, &TDateField::returnPressed);
}

QString TDateField::Text() const
{
    return edit->text().trimmed();
}

void TDateField::SetText(const QString &text)
{
    edit->setText(text);
}

void TDateField::ToggleCalendar()
{
    if (calendar->isVisible()) {
        calendar->hide();
        return;
    }
    const QDate date = ParseDate(edit->text());
    // Empty or unparsable text opens the calendar at today's date.
    calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    // Placed just below the edit, in global screen coordinates because the calendar is a separate
    // window.
    calendar->move(edit->mapToGlobal(QPoint(0, edit->height())));
    calendar->show();
}

void TDateField::CloseCalendar()
{
    calendar->hide();
}

bool TDateField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edit && event->type() == QEvent::MouseButtonDblClick)
        ToggleCalendar();
    // Passes the event on, so the edit still handles the double click itself.
    return QWidget::eventFilter(watched, event);
}
