#pragma once

#include <QList>
#include <QString>

class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

// Small builders shared by the parts of the document editor.

template <typename T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QLineEdit *NamedEdit(QWidget *parent, const char *name, int maxLength);
// A clickable picture; an empty glyph gives the calendar's.
QToolButton *Picture(QWidget *parent, const char *name, const QString &glyph, const QString &hint);
// Widgets side by side, as one cell of a grid.
QWidget *Boxed(QWidget *parent, const QList<QWidget *> &widgets);
void SetVisible(const QList<QWidget *> &widgets, bool visible);

// What the number key filter did with a key pressed in a number field.
enum class TNumberKey {
    Pass,     // not a typed character, or one the field takes as it is
    Dropped,  // a character a number cannot hold
    Inserted, // "." or "," typed as the decimal separator
};
// The number key filter of the number fields; a minus is taken once when allowMinus is set.
TNumberKey FilterNumberKey(QLineEdit *field, const QKeyEvent *key, bool allowMinus);

// A country field as typed: its text made a code (upper case, two letters) with the caret kept,
// the country's name beside it (Bulgaria while empty).
void ShowCountryField(QLineEdit *code, QLabel *name);

inline const QString kCalendarHint = QStringLiteral("Календар");
