/*
 * Page listing the standard texts, built on the catalog frame with the setup from PageSetup. An
 * add button and the context menu both offer the two text types. Adding or editing opens
 * TfrmReason; on OK the page reloads, selects the stored row and emits dataChanged. order and
 * descending outlive reloads and are changed only by header clicks.
 */
#include "catalogs/Reasons.h"

#include "app/Errors.h"
#include "catalogs/Reason.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>

namespace {

TCatalogPageSetup PageSetup()
{
    TCatalogPageSetup setup;
    setup.title = QStringLiteral("ОСНОВАНИЯ И ПОЯСНЕНИЯ");
    setup.listName = QStringLiteral("lvReasons");
    setup.nameColumn = 1;
    setup.columns = {QStringLiteral("Тип"), QStringLiteral("Кратко заглавие/описание"),
                     QStringLiteral("Пълно описание (показва се при печат на документи)")};
    // The widths apply to the three columns in the order listed above.
    setup.columnWidths = {240, 240, 400};
    setup.searchBar = false;
    setup.printButton = false;
    setup.askAdd = QStringLiteral("Желаете ли да добавите ново пояснение?");
    return setup;
}

} // namespace

TfrmReasons::TfrmReasons(TDB &db, QWidget *parent) : TCatalogPage(PageSetup(), parent), db(db), store(db)
{
    setObjectName(QStringLiteral("frmReasons"));
    btnAdd = new QPushButton(QStringLiteral(" Добавяне"), this);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    auto *menu = new QMenu(btnAdd);
    menu->setObjectName(QStringLiteral("pmAdd"));
    FillTypeMenu(menu);
    btnAdd->setMenu(menu);
    FilterBar()->addWidget(btnAdd);
    FilterBar()->addStretch(1);
}

void TfrmReasons::FillTypeMenu(QMenu *menu)
{
    // Each type gets its own action, and its errors go through Guarded.
    for (int type : {kReasonType, kNoteType}) {
        connect(menu->addAction(TextTypeName(type)), &QAction::triggered, this,
                [this, type] { Guarded([&] { AddText(type); }); });
    }
}

void TfrmReasons::Reload()
{
    ShowRows(store.Rows(order, descending));
}

void TfrmReasons::ReloadAt(qint64 id)
{
    Reload();
    // The row whose id matches is selected; with no match, nothing is selected.
    const QList<TCatalogRow> &rows = Model()->Rows();
    for (int row = 0; row < rows.size(); ++row) {
        if (rows[row].id == id)
            SelectRow(row);
    }
}

void TfrmReasons::AddText(int type)
{
    TTextObject text;
    text.TextType = type;
    TfrmReason dialog(db, this);
    dialog.Open(text);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // After OK, the dialog's text holds the stored id, including that of a new text.
    ReloadAt(dialog.Text().ID);
    emit dataChanged();
}

void TfrmReasons::EditRecord(int row)
{
    TfrmReason dialog(db, this);
    // The dialog opens on the row as read from the database by the row's id.
    dialog.Open(store.Read(Model()->Row(row).id));
    if (dialog.exec() != QDialog::Accepted)
        return;
    ReloadAt(dialog.Text().ID);
    emit dataChanged();
}

void TfrmReasons::DeleteRows(const QList<int> &rows)
{
    // Each text is deleted in the database and its row dropped from the model directly, without a
    // reload.
    for (int row : rows) {
        store.Delete(Model()->Row(row).id);
        Model()->RemoveRow(row);
    }
}

// The row clicked makes no difference: the menu always offers the same two types.
void TfrmReasons::AddMenuEntries(QMenu *menu, int)
{
    QMenu *types = menu->addMenu(QStringLiteral("Добавяне на"));
    types->setObjectName(QStringLiteral("miAddType"));
    FillTypeMenu(types);
}

void TfrmReasons::HeaderClicked(int column)
{
    // Header positions map onto TTextOrder: 0 type, 1 name, 2 description. Clicking the sorted
    // column flips the direction, while another column keeps it. For example, name ascending
    // becomes name descending, and a click on type then gives type descending.
    if (column == int(order))
        descending = !descending;
    else
        order = TTextOrder(column);
    Reload();
}
