/*
 * Edits one name of the catalog that a TNamedCatalog describes, reading and storing it through
 * TNamedCatalogStore. Open must run before exec, since it sets the row id, the title and the field
 * text. Confirm checks and saves, accepts, and leaves the stored row's id for Id(). RunNew and
 * RunEdit wrap that sequence for callers.
 */
#include "catalogs/NameDialog.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "catalogs/DialogParts.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfrmNameDialog::TfrmNameDialog(TDB &db, const TNamedCatalog &catalog, QWidget *parent)
    : QDialog(parent), store(db, catalog), catalog(catalog)
{
    setObjectName(QLatin1String(catalog.dialogName));
    setWindowTitle(catalog.titleNew);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DialogTitle(this, catalog.titleNew));
    // An empty headerText means no header label is added.
    if (!catalog.headerText.isEmpty()) {
        auto *header = new QLabel(catalog.headerText, this);
        header->setObjectName(QStringLiteral("lblHeader"));
        header->setWordWrap(true);
        layout->addWidget(header);
    }
    edtName = new QLineEdit(this);
    edtName->setObjectName(QStringLiteral("edtName"));
    // Typing stops at kCatalogNameLength characters.
    edtName->setMaxLength(kCatalogNameLength);
    auto *form = new QFormLayout;
    form->addRow(catalog.fieldCaption, edtName);
    layout->addLayout(form);
    layout->addStretch(1);
    QDialogButtonBox *buttons = DialogButtons(this);
    layout->addWidget(buttons);
    connect(OkButton(buttons), &QPushButton::clicked, this, &TfrmNameDialog::Confirm);
    resize(520, sizeHint().height());
}

bool TfrmNameDialog::Open(qint64 rowId)
{
    id = rowId;
    const QString title = id > 0 ? catalog.titleEdit : catalog.titleNew;
    setWindowTitle(title);
    // The heading made by DialogTitle is found by its object name and follows the new or edit
    // mode.
    findChild<QLabel *>(QStringLiteral("lblTitle"))->setText(title);
    if (id > 0)
        return Guarded([this] { edtName->setText(store.ReadName(id)); });
    edtName->clear();
    return true;
}

QString TfrmNameDialog::Name() const
{
    return edtName->text();
}

void TfrmNameDialog::Confirm()
{
    const QString message = store.Check(edtName->text());
    // A blank or whitespace-only name leaves the dialog open with focus back in the field.
    if (!message.isEmpty()) {
        ShowSysMessage(message);
        edtName->setFocus();
        return;
    }
    // For id 0, Save returns the new row's id, so after accept Id() names the stored row. When
    // Save throws, the dialog stays open.
    if (Guarded([this] { id = store.Save(id, edtName->text()); }))
        accept();
}

qint64 TfrmNameDialog::RunNew(TfrmNameDialog &dialog)
{
    // Open(0) always returns true, so its result is not checked.
    dialog.Open(0);
    return dialog.exec() == QDialog::Accepted ? dialog.Id() : 0;
}

bool TfrmNameDialog::RunEdit(TfrmNameDialog &dialog, qint64 rowId)
{
    return dialog.Open(rowId) && dialog.exec() == QDialog::Accepted;
}
