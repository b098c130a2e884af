/*
 * Builds and tunes the small widgets that the parts of the document editor assemble: named line
 * edits, flat picture buttons and horizontal boxes of widgets. It also holds the key filter of the
 * number fields and shows a country code beside its country's name. None of these functions keeps
 * state; each works only on the widgets it is given.
 */
#include "documents/EditorWidgets.h"

#include "domain/Countries.h"
#include "domain/Formats.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

QLineEdit *NamedEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *edit = Named(new QLineEdit(parent), name);
    edit->setMaxLength(maxLength);
    return edit;
}

QToolButton *Picture(QWidget *parent, const char *name, const QString &glyph, const QString &hint)
{
    auto *button = Named(new QToolButton(parent), name);
    button->setText(glyph);
    // An empty glyph would leave the button blank, so the calendar picture from the resources is
    // shown instead.
    if (glyph.isEmpty())
        button->setIcon(QIcon(QStringLiteral(":/CALENDAR")));
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    // NoFocus lets a click on the picture leave the focus in the field being edited.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget *Boxed(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : widgets) {
        // Reparenting into the box lets the box own the widgets, so they are deleted with it.
        w->setParent(box);
        // Line edits and combo boxes get stretch 1 and share the spare width, while labels and
        // buttons keep their natural size.
        layout->addWidget(w, qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) ? 1 : 0);
    }
    return box;
}

void SetVisible(const QList<QWidget *> &widgets, bool visible)
{
    for (QWidget *w : widgets)
        w->setVisible(visible);
}

TNumberKey FilterNumberKey(QLineEdit *field, const QKeyEvent *key, bool allowMinus)
{
    const QString text = key->text();
    // Only a single printable character typed without Ctrl is filtered.
    if (text.size() != 1 || !text.at(0).isPrint() || (key->modifiers() & Qt::ControlModifier))
        return TNumberKey::Pass; // navigation, Backspace and the clipboard keys
    const QChar typed = text.at(0);
    if (typed == u'-')
        return allowMinus && !field->text().contains(u'-') ? TNumberKey::Pass : TNumberKey::Dropped;
    const QChar accepted = DecimalKeyFilter(typed, field->text());
    if (accepted.isNull())
        return TNumberKey::Dropped;
    // When DecimalKeyFilter answers with a different character, that character is written into the
    // field here, and Inserted tells the caller the key has already been handled.
    if (accepted != typed) {
        field->insert(QString(accepted));
        return TNumberKey::Inserted;
    }
    return TNumberKey::Pass;
}

void ShowCountryField(QLineEdit *code, QLabel *name)
{
    const QString normalized = NormalizedCountryCode(code->text());
    if (normalized != code->text()) {
        // The blocker stops setText from emitting textChanged, so a handler on that signal is not
        // run again by the normalization.
        const QSignalBlocker block(code);
        const int caret = code->cursorPosition();
        code->setText(normalized);
        // The caret is clamped to the new length; a caret at 3 in a text that normalizes to 2
        // characters lands at 2.
        code->setCursorPosition(qMin(caret, int(normalized.size())));
    }
    name->setText(CountryName(normalized.isEmpty() ? kHomeCountry : normalized));
}
