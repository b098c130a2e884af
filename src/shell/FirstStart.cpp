/*
 * Builds the first-start window: a wrapped greeting, name and EIK fields, and Save and Skip
 * buttons. The only outcome is accept or reject; the caller reads edtName and edtEIK afterwards.
 */
#include "shell/FirstStart.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfrmFirstStart::TfrmFirstStart(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFirstStart"));
    setWindowTitle(QStringLiteral("ВЕЛМОРАНТИС - първо стартиране"));
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(QStringLiteral("Добре дошли! Въведете името и ЕИК на Вашата фирма. "
                                            "Можете да ги въведете и по-късно от настройките."),
                             this);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *form = new QFormLayout;
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    // The width of the profile's name on the server: the name becomes the seller's name.
    edtName->setMaxLength(150);
    edtEIK = new QLineEdit(this);
    edtEIK->setObjectName(QStringLiteral("edtEIK"));
    // The EIK field takes at most 13 characters, and the validator allows 0 to 13 digits only. An
    // empty EIK is therefore accepted, and letters or blanks cannot be typed.
    edtEIK->setMaxLength(13);
    edtEIK->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,13}")), edtEIK));
    form->addRow(QStringLiteral("Име на фирмата:"), edtName);
    form->addRow(QStringLiteral("ЕИК:"), edtEIK);
    layout->addLayout(form);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *save = buttons->addButton(QStringLiteral("Запис"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("btnSave"));
    QPushButton *skip = buttons->addButton(QStringLiteral("Пропускане"), QDialogButtonBox::RejectRole);
    skip->setObjectName(QStringLiteral("btnSkip"));
    // Save accepts the window; Skip, like Escape or closing the window, rejects it.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The width is fixed at 460, and the height follows the layout's hint so that the wrapped
    // greeting fits.
    resize(460, sizeHint().height());
}
