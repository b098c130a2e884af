/*
 * The clients picker dialog adds two radio buttons to the shared popup. They choose whether a text
 * is also searched for in the EIK and the phone. The choice reaches the picker through
 * ApplySearchBox, and KeepResult stores the chosen row's id.
 */
#include "documents/ClientsPopup.h"

#include "documents/PickerModel.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QTableView>

TRecordEditor TfrmClientsPopup::ClientEditor;

TfrmClientsPopup::TfrmClientsPopup(QWidget *parent)
    : TfrmPopup(std::make_unique<TClientsPicker>(), QStringLiteral("СПИСЪК С КЛИЕНТИ"), QStringLiteral("Хронология на последно избраните клиенти"),
                true, parent)
{
    setObjectName(QStringLiteral("frmClientsPopup"));
    rbEverywhere = new QRadioButton(QStringLiteral("навсякъде"), this);
    rbEverywhere->setObjectName(QStringLiteral("rbEverywhere"));
    // Checked by default, to match SearchEverywhere starting as true.
    rbEverywhere->setChecked(true);
    rbNameAddress = new QRadioButton(QStringLiteral("само в име и адрес"), this);
    rbNameAddress->setObjectName(QStringLiteral("rbNameAddress"));
    pnlExtra->addWidget(rbEverywhere);
    pnlExtra->addWidget(rbNameAddress);
    pnlExtra->addStretch(1);
    // Unlike the articles picker, this list allows several rows to be selected.
    lvList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SetColumnWidths({260, 140, 110, 120});
}

void TfrmClientsPopup::SetSearchText(const QString &text)
{
    edtSearch->setText(text);
    // The radio choice and the text are applied before the reload, so the query uses them. The
    // reload runs even when the text is empty, which lists every client.
    ApplySearchBox();
    ReloadGuarded();
}

void TfrmClientsPopup::ApplySearchBox()
{
    Picker().SearchEverywhere = rbEverywhere->isChecked();
    TfrmPopup::ApplySearchBox();
}

void TfrmClientsPopup::KeepResult(int row, bool fromHistory)
{
    clientId = (fromHistory ? Picker().History : Picker().Entries)[row].ID;
}
