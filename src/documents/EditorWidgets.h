#pragma once

#include <QList>
#include <QString>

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

inline const QString kCalendarHint = QStringLiteral("Календар");
