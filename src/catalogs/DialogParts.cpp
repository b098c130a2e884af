/*
 * Builders used by the catalog dialogs: a bold, enlarged title, the standard button box with an
 * optional help button, a lookup of that box's OK button, and the arrow buttons between two lists.
 * The object names set here are what OkButton and the dialogs find the widgets by.
 */
#include "catalogs/DialogParts.h"

#include "catalogs/CatalogHelp.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

QLabel *DialogTitle(QWidget *parent, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("lblTitle"));
    QFont font = label->font();
    font.setBold(true);
    // The label's current size is multiplied by 1.4, so 10 pt becomes 14 pt.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    label->setFont(font);
    return label;
}

QDialogButtonBox *DialogButtons(QDialog *dialog, const QString &helpPage)
{
    auto *buttons = new QDialogButtonBox(dialog);
    // OK is not connected to anything here; the caller finds it with OkButton and connects it
    // itself.
    QPushButton *ok = buttons->addButton(QStringLiteral("Потвърждаване"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    // With an empty page there is no help button at all.
    if (!helpPage.isEmpty()) {
        QPushButton *help = buttons->addButton(QStringLiteral("Помощ"), QDialogButtonBox::HelpRole);
        help->setObjectName(QStringLiteral("btnHelp"));
        // helpPage is captured by value, so the button still works after the caller's string is
        // gone.
        QObject::connect(help, &QPushButton::clicked, dialog, [helpPage] { OpenCatalogHelp(helpPage); });
    }
    return buttons;
}

QPushButton *OkButton(QDialogButtonBox *buttons)
{
    // The button is found by the name DialogButtons gave it, so this returns null for a box built
    // any other way.
    return buttons->findChild<QPushButton *>(QStringLiteral("btnOK"));
}

QPushButton *ArrowButton(QWidget *parent, const char *name, bool right)
{
    auto *button = new QPushButton(right ? QStringLiteral("→") : QStringLiteral("←"), parent);
    button->setObjectName(QLatin1String(name));
    button->setToolTip(right ? QStringLiteral("Добавяне") : QStringLiteral("Премахване"));
    button->setFixedWidth(48);
    return button;
}
