/*
 * The clients page of the main window, built on TCatalogPage from the setup in ClientsSetup. A
 * TClientsList holds the search and sort state. Reload copies the page's filter, radio buttons and
 * sort choice into it and shows the rows it loads. The same list gives the export query, deletes
 * rows, and the editor dialog adds or changes clients. The row menu emits createDocument for the
 * selected client.
 */
#include "catalogs/Clients.h"

#include "app/Errors.h"
#include "catalogs/Client.h"
#include "db/DB.h"
#include "db/Query.h"
#include "domain/ExportSource.h"
#include "domain/DocumentTypes.h"
#include "print/ListPrint.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QRadioButton>

namespace {

TCatalogPageSetup ClientsSetup()
{
    TCatalogPageSetup setup;
    setup.title = QStringLiteral("СПИСЪК С КЛИЕНТИ");
    setup.listName = QStringLiteral("lvClients");
    setup.columns = {QStringLiteral("Име"), QStringLiteral("Населено място"), QStringLiteral("ЕИК"),
                     QStringLiteral("М.О.Л."), QStringLiteral("Телефон")};
    // All five side by side in the main window; the М.О.Л. gives way to the scroll bar.
    setup.columnWidths = {300, 160, 110, 240, 130};
    // Index 3 is the М.О.Л. column, the fourth of the five.
    setup.scrollColumn = 3;
    // Each sort choice uses the same text for its caption and its value; the page's SortChoice is
    // passed to TClientsList as its sort index.
    for (const QString &field : TClientsList::SortFieldNames())
        setup.sortChoices.append({field, field});
    // The М.О.Л. has no sort field of its own: its header only flips the order.
    setup.headerSort = {TClientsList::kByName, TClientsList::kByPlace, TClientsList::kByEIK, -1,
                        TClientsList::kByPhone};
    setup.multiSelect = true;
    setup.askAdd = QStringLiteral("Желаете ли да добавите нов клиент?");
    return setup;
}

struct TIssueEntry
{
    const char *name;
    const char *caption;
    TDocType type;
};

// One "Издаване на" menu item per document type: its object name, its caption and the type
// emitted.
const TIssueEntry kIssueEntries[] = {
    {"miIssueInvoice", "Фактура", TDocType::Invoice},
    {"miIssueProInvoice", "Проформа фактура", TDocType::Proforma},
    {"miIssueReceipt", "Стокова разписка", TDocType::Receipt},
    {"miIssueProtocol", "Протокол", TDocType::Protocol},
};

} // namespace

TfrmClients::TfrmClients(QWidget *parent) : TCatalogPage(ClientsSetup(), parent), list(*DB)
{
    // Each export builds its query when it runs, with the list's statement and filter bound, so it
    // follows the last values Reload copied in.
    EnableExport([this] {
        TQuery query(*DB);
        query.SetSQL(list.ExportStatement());
        list.BindFilter(query);
        return TExportSource::FromQuery(TExportKind::Clients, query);
    });
    rbName = new QRadioButton(QStringLiteral("само в име и адрес"), this);
    rbName->setObjectName(QStringLiteral("rbName"));
    rbAll = new QRadioButton(QStringLiteral("навсякъде"), this);
    rbAll->setObjectName(QStringLiteral("rbAll"));
    // "навсякъде" starts checked, so searches cover the EIK and phone until the user picks the
    // other option.
    rbAll->setChecked(true);
    FilterBar()->addWidget(rbName);
    FilterBar()->addWidget(rbAll);
}

void TfrmClients::Reload()
{
    // The page's controls are copied into the list before Load, so the query follows the current
    // filter and order.
    list.SearchText = SearchText();
    list.SearchEverywhere = rbAll->isChecked();
    list.SortField = SortChoice();
    list.Descending = Descending();
    ShowRows(list.Load());
}

void TfrmClients::Print()
{
    // The rows printed are those currently shown, captioned with the chosen sort field and
    // direction.
    PrintClientsList(Model()->Items(), OrderFieldCombo()->currentText(), OrderTypeCombo()->currentText());
}

void TfrmClients::AddRecord()
{
    // The whole list is reloaded because the new client's position depends on the filter and the
    // sort. dataChanged is emitted even after Cancel.
    if (TfrmClient::Edit(this, 0))
        Reload();
    emit dataChanged();
}

void TfrmClients::EditRecord(int row)
{
    TfrmClient editor(this);
    bool opened = false;
    if (!Guarded([&] { opened = editor.Open(Model()->Row(row).id); }) || !opened)
        return;
    if (editor.exec() == QDialog::Accepted) {
        const TClientObject &client = editor.Client();
        // Only this row is updated, with the values as stored; its cells follow the column order,
        // so the list is not re-sorted.
        Model()->SetRow(row, {client.ID, {client.Name, client.Place, client.EIK, client.Face, client.Phone}});
    }
    emit dataChanged();
}

void TfrmClients::DeleteRows(const QList<int> &rows)
{
    QList<qint64> ids;
    // All ids are collected before anything is deleted, and then deleted together in one call.
    for (int row : rows)
        ids.append(Model()->Row(row).id);
    list.Delete(ids);
    for (int row : rows)
        Model()->RemoveRow(row);
}

void TfrmClients::AddMenuEntries(QMenu *menu, int row)
{
    // A click outside any row (row < 0) adds no entries.
    if (row < 0)
        return;
    QMenu *issue = menu->addMenu(QStringLiteral("Издаване на"));
    issue->setObjectName(QStringLiteral("miIssue"));
    for (const TIssueEntry &entry : kIssueEntries) {
        QAction *action = issue->addAction(QString::fromUtf8(entry.caption));
        action->setObjectName(QLatin1String(entry.name));
        const TDocType type = entry.type;
        connect(action, &QAction::triggered, this, [this, type] {
            // The selected row is read when the item is chosen, not the row the menu opened on,
            // and nothing is emitted with no selection.
            const int selected = SelectedRow();
            if (selected >= 0)
                emit createDocument(type, Model()->Row(selected).id);
        });
    }
}

QString TfrmClients::CopyText(int row) const
{
    const QStringList &cells = Model()->Row(row).cells;
    // Missing cells come out as empty. Lines are joined with CR LF, one "label: value" pair per
    // line.
    return QStringLiteral("Име: ") + cells.value(0) + QStringLiteral("\r\nНаселено място: ") + cells.value(1)
           + QStringLiteral("\r\nЕИК: ") + cells.value(2) + QStringLiteral("\r\nМ.О.Л.: ") + cells.value(3)
           + QStringLiteral("\r\nТелефон: ") + cells.value(4);
}
