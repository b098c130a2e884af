/*
 * A one-field dialog that edits the author filter of a report. The line edit starts with the
 * author the caller passes. A tool button's menu, built from the names LoadCreators reads from the
 * database, either fills the field with a chosen name or clears it. After the caller runs the
 * dialog, Author returns the field's text trimmed.
 */
#include "store/ReportFilter.h"

#include "documents/DocumentCommands.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmReportFilter::TfrmReportFilter(TDB &db, const QString &author, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportFilter"));
    setWindowTitle(QStringLiteral("Допълнителен филтър"));
    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Съставил:"), this));
    edtCreatorName = new QLineEdit(author, this);
    edtCreatorName->setObjectName(QStringLiteral("edtCreatorName"));
    edtCreatorName->setMinimumWidth(261);
    row->addWidget(edtCreatorName, 1);
    btnCreators = new QToolButton(this);
    btnCreators->setObjectName(QStringLiteral("btnCreators"));
    btnCreators->setText(QStringLiteral("…"));
    btnCreators->setToolTip(QStringLiteral("Избор от списъка със съставители"));
    btnCreators->setPopupMode(QToolButton::InstantPopup);
    const QStringList creators = LoadCreators(db);
    // With no creators in the database the button is hidden, but it is still added to the row
    // below.
    if (creators.isEmpty()) {
        btnCreators->hide();
    } else {
        auto *menu = new QMenu(btnCreators);
        for (const QString &name : creators)
            menu->addAction(name, this, [this, name] { edtCreatorName->setText(name); });
        menu->addSeparator();
        menu->addAction(QStringLiteral("Изчистване"), edtCreatorName, &QLineEdit::clear);
        btnCreators->setMenu(menu);
    }
    row->addWidget(btnCreators);
    layout->addLayout(row);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("Потвърждаване"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QString TfrmReportFilter::Author() const
{
    // Trimming means a field holding only spaces comes back as an empty author.
    return edtCreatorName->text().trimmed();
}
