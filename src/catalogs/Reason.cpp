/*
 * Dialog for one standard text, with a name box, a description box and a choice of auto-fill. Open
 * fills the fields from a text and sets the title by the text's type and by whether it has an id.
 * Confirm builds an edited copy and validates it with TReasonStore::Check, focusing the field at
 * fault. It then saves the copy through the store and keeps it with its id only when saving
 * succeeded. Open must run before exec, because the title and the field values come from it.
 */
#include "catalogs/Reason.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "catalogs/DialogParts.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReason::TfrmReason(TDB &db, QWidget *parent) : QDialog(parent), store(db)
{
    setObjectName(QStringLiteral("frmReason"));
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    // The limit is only enforced here by typing; Check does not test the name's length.
    edtName->setMaxLength(kTextNameLength);
    memDescription = new QPlainTextEdit(this);
    memDescription->setObjectName(QStringLiteral("memDescription"));
    // Tab moves the focus on instead of typing a tab into the description.
    memDescription->setTabChangesFocus(true);
    cbFillDocument = new QComboBox(this);
    cbFillDocument->setObjectName(QStringLiteral("cbFillDocument"));
    cbFillDocument->addItems(AutoFillChoices());

    auto *layout = new QVBoxLayout(this);
    // The title is left empty here; Open finds this label by the object name lblTitle and fills
    // it.
    layout->addWidget(DialogTitle(this, QString()));
    layout->addWidget(new QLabel(QStringLiteral("Заглавие:"), this));
    layout->addWidget(edtName);
    layout->addWidget(new QLabel(QStringLiteral("Пълно описание (ползва се при печат на документи):"), this));
    layout->addWidget(memDescription, 1);
    layout->addWidget(cbFillDocument);
    QDialogButtonBox *buttons = DialogButtons(this);
    layout->addWidget(buttons);
    // OK goes to Confirm, which calls accept itself only after the check and the save have passed.
    connect(OkButton(buttons), &QPushButton::clicked, this, &TfrmReason::Confirm);
    resize(600, 400);
}

void TfrmReason::Open(const TTextObject &value)
{
    text = value;
    const bool reason = text.TextType == kReasonType;
    // An id above 0 gives the edit titles, otherwise the add titles; any type other than
    // kReasonType gets the wording for a note.
    const QString title = text.ID > 0
                              ? (reason ? QStringLiteral("Редакция на основание") : QStringLiteral("Редакция на пояснение"))
                              : (reason ? QStringLiteral("Добавяне на основание") : QStringLiteral("Добавяне на пояснение"));
    setWindowTitle(title);
    findChild<QLabel *>(QStringLiteral("lblTitle"))->setText(title);
    edtName->setText(text.Name);
    memDescription->setPlainText(text.Description);
    // An out-of-range choice, such as -1 or 7 with five choices, shows choice 0.
    cbFillDocument->setCurrentIndex(text.Checked >= 0 && text.Checked < cbFillDocument->count() ? text.Checked : 0);
}

void TfrmReason::Confirm()
{
    // Working on a copy leaves text as it was opened when the check or the save fails.
    TTextObject edited = text;
    edited.Name = edtName->text();
    edited.Description = memDescription->toPlainText();
    edited.Checked = cbFillDocument->currentIndex();
    if (const auto failure = TReasonStore::Check(edited)) {
        ShowSysMessage(failure->Message);
        if (failure->Focus == TTextCheck::TField::Name)
            edtName->setFocus();
        else
            memDescription->setFocus();
        return;
    }
    // Only when Guarded's result is true does the copy, now holding its stored id, replace text
    // and close the dialog.
    if (Guarded([&] { edited.ID = store.Save(edited); })) {
        text = edited;
        accept();
    }
}
