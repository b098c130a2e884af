/*
 * The bank accounts picker dialog built on TfrmPopup. It adds a sort-field combo box, allows a
 * single selection and passes search text to TAccountsPicker before reloading. Picking a row
 * copies the matching record from the picker's lists into account, which the caller reads through
 * Account after the dialog is accepted.
 */
#include "documents/AccountsPopup.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

// One editor shared by all instances; Editor returns it.
TRecordEditor TfrmAccountsPopup::AccountEditor;

TfrmAccountsPopup::TfrmAccountsPopup(QWidget *parent)
    : TfrmPopup(std::make_unique<TAccountsPicker>(), QStringLiteral("СПИСЪК С БАНКОВИ СМЕТКИ"),
                QStringLiteral("Хронология на последно избраните банкови сметки"), false, parent)
{
    setObjectName(QStringLiteral("frmAccountsPopup"));
    pnlExtra->addWidget(new QLabel(QStringLiteral("подредба по"), this));
    cbSortField = new QComboBox(this);
    cbSortField->setObjectName(QStringLiteral("cbSortField"));
    cbSortField->addItems(Picker().SortFieldCaptions());
    pnlExtra->addWidget(cbSortField);
    pnlExtra->addStretch(1);
    lvList->setSelectionMode(QAbstractItemView::SingleSelection);
    SetColumnWidths({230, 230, 150});
    // activated fires only on the user's choice, so ListLoaded setting the index does not trigger
    // another reload.
    connect(cbSortField, &QComboBox::activated, this, [this](int index) {
        Picker().SortField = index;
        ReloadGuarded();
    });
}

void TfrmAccountsPopup::SetSearchText(const QString &text)
{
    edtSearch->setText(text);
    // The box and the picker are both set before the reload, so the query uses the new text.
    Picker().SetSearch(text);
    ReloadGuarded();
}

void TfrmAccountsPopup::ApplySearchBox()
{
    Picker().SetSearch(edtSearch->text());
}

void TfrmAccountsPopup::ListLoaded()
{
    cbSortField->setCurrentIndex(Picker().SortField);
}

void TfrmAccountsPopup::KeepResult(int row, bool fromHistory)
{
    // row indexes the list it was picked from; this works because Fill keeps the records parallel
    // to the displayed rows.
    account = (fromHistory ? Picker().HistoryAccounts : Picker().Accounts)[row];
}
