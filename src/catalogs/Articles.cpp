/*
 * Builds the articles catalog page. A group combo and a supplier combo sit in the filter bar, and
 * their ids feed the filter fields of TArticlesList. Reload copies the search text and sort into
 * the list, refills both combos, reads the surviving choices back and shows the loaded rows.
 * Adding reloads the whole list, while editing replaces one row in place. A QPointer remembers the
 * page the main window shows, so ReloadShown finds it only while that page still exists.
 */
#include "catalogs/Articles.h"

#include "app/CommandHost.h"
#include "catalogs/Article.h"
#include "catalogs/CatalogsRegistration.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/Query.h"
#include "domain/ExportSource.h"
#include "domain/Catalogs.h"
#include "print/ListPrint.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>

namespace {

// The page the main window shows, while it is there.
QPointer<TfrmArticles> shownPage;

// There are six columns with six widths. Columns 4 and 5 are the two price columns, and headerSort
// gives each column, in order, the sort its header click selects.
TCatalogPageSetup ArticlesSetup()
{
    TCatalogPageSetup setup;
    setup.title = QStringLiteral("СПИСЪК СЪС СТОКИ И УСЛУГИ");
    setup.listName = QStringLiteral("lvArticles");
    setup.columns = TArticlesList::Columns(CompanyProfile.dds_percent);
    setup.columnWidths = {350, 100, 160, 150, 100, 110};
    setup.scrollColumn = 0;
    setup.numberColumns = {4, 5};
    setup.sortChoices = {{QStringLiteral("код"), QStringLiteral("Код (кат. №)")},
                         {QStringLiteral("име"), QStringLiteral("Наименование")},
                         {QStringLiteral("група"), QStringLiteral("Търговска група")},
                         {QStringLiteral("доставчик"), QStringLiteral("Доставчик")},
                         {QStringLiteral("цена"), QStringLiteral("Цена")}};
    // The price with VAT sorts as the price does.
    setup.headerSort = {int(TArticleSort::Name),     int(TArticleSort::Code),  int(TArticleSort::Group),
                        int(TArticleSort::Supplier), int(TArticleSort::Price), int(TArticleSort::Price)};
    setup.askAdd = QStringLiteral("Желаете ли да добавите нов продукт?");
    return setup;
}

// The hourglass while a long list loads, and the page not painted half way.
class TBusy
{
public:
    // Shows the wait cursor and stops painting for as long as the object lives. The destructor
    // undoes both in reverse order, even when loading throws.
    explicit TBusy(QWidget *page) : page(page)
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        page->setUpdatesEnabled(false);
    }
    ~TBusy()
    {
        page->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    TBusy(const TBusy &) = delete;
    TBusy &operator=(const TBusy &) = delete;

private:
    QWidget *page;
};

// "All" first, then the entries of the list from `first` on.
template <typename T>
void FillFilter(QComboBox *combo, const QString &allText, const TChoiceList<T> &list, int first, qint64 selected)
{
    // Signals are blocked, so clearing and refilling the combo does not trigger FilterChanged.
    const QSignalBlocker block(combo);
    combo->clear();
    combo->addItem(allText, TArticlesList::kAll);
    // Entries before first are skipped. The supplier combo passes 1 to drop its leading entry.
    for (qsizetype i = first; i < list.Items.size(); ++i)
        combo->addItem(list.Items[i].Text, list.Items[i].Object.ID);
    const int index = combo->findData(selected);
    // When the selected id is no longer in the list, the combo falls back to the "all" entry at
    // index 0.
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TfrmArticles::TfrmArticles(TDB &db, QWidget *parent) : TCatalogPage(ArticlesSetup(), parent), db(db), list(db)
{
    // The export prepares its own query with the current filters and sort. It does not touch
    // db.Query, and it exports the same rows in the same order as the page.
    EnableExport([this] {
        TQuery query(this->db);
        list.Prepare(query);
        return TExportSource::FromQuery(TExportKind::Articles, query);
    });
    setObjectName(QStringLiteral("frmArticles"));
    cbGroups = new QComboBox(this);
    cbGroups->setObjectName(QStringLiteral("cbGroups"));
    cbSuppliers = new QComboBox(this);
    cbSuppliers->setObjectName(QStringLiteral("cbSuppliers"));
    for (QComboBox *combo : {cbGroups, cbSuppliers}) {
        combo->setMinimumWidth(180);
        combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        // Every selection the user makes in either combo updates the filter and reloads the list.
        connect(combo, &QComboBox::currentIndexChanged, this, [this] { FilterChanged(); });
    }
    FilterBar()->addWidget(new QLabel(QStringLiteral("група"), this));
    FilterBar()->addWidget(cbGroups, 1);
    FilterBar()->addWidget(new QLabel(QStringLiteral("доставчик"), this));
    FilterBar()->addWidget(cbSuppliers, 1);
    SetSort(int(TArticleSort::Name), false);
    // Until the first Reload, both combos hold only their "all" entry.
    FillFilter(cbGroups, QStringLiteral("всички групи"), TChoiceList<TIDObject>(), 0, TArticlesList::kAll);
    FillFilter(cbSuppliers, QStringLiteral("всички доставчици"), TChoiceList<TIDObject>(), 0, TArticlesList::kAll);
}

void TfrmArticles::FillFilters()
{
    // Groups and suppliers added meanwhile come in. The group list starts with the common group,
    // which is a filter; the supplier list with "no supplier", which is not.
    FillFilter(cbGroups, QStringLiteral("всички групи"), LoadGroups(db, 0, kCommonGroup), 0, list.GroupID);
    FillFilter(cbSuppliers, QStringLiteral("всички доставчици"), LoadSuppliers(db, -1, QString()), 1, list.SupplierID);
}

// The id goes straight into the list's filter, so it applies even when the combo does not hold it
// yet. The next Reload then refills the combo with that id selected. Signals are blocked, so this
// call never reloads.
void TfrmArticles::SetGroupFilter(qint64 groupId)
{
    list.GroupID = groupId;
    const QSignalBlocker block(cbGroups);
    const int index = cbGroups->findData(groupId);
    if (index >= 0)
        cbGroups->setCurrentIndex(index);
}

void TfrmArticles::FilterChanged()
{
    // Both filters are read from the combos, whichever of them changed.
    list.GroupID = cbGroups->currentData().toLongLong();
    list.SupplierID = cbSuppliers->currentData().toLongLong();
    if (reloadOnFilterChange)
        ReloadGuarded();
}

// Search text and sort are copied first, and the combos are refilled before their ids are read
// back. The VAT caption goes on the last column, so it follows a changed percent.
void TfrmArticles::Reload()
{
    list.SearchText = SearchText();
    list.Sort = TArticleSort(SortChoice());
    list.Descending = Descending();
    TBusy busy(this);
    Model()->SetHeader(Model()->columnCount() - 1, TArticlesList::VatColumnCaption(CompanyProfile.dds_percent));
    FillFilters();
    // A group or supplier deleted meanwhile is no filter any more.
    list.GroupID = cbGroups->currentData().toLongLong();
    list.SupplierID = cbSuppliers->currentData().toLongLong();
    ShowRows(list.Load());
}

void TfrmArticles::Print()
{
    // The rows printed are the ones the model holds, in the order shown, together with the current
    // sort captions.
    PrintArticlesList(TArticlesList::PrintItems(Model()->Items()), OrderFieldCombo()->currentText(),
                      OrderTypeCombo()->currentText());
}

void TfrmArticles::UpdateVatPercent()
{
    ReloadGuarded();
}

void TfrmArticles::AddRecord()
{
    if (!TfrmArticle::Edit(this, 0, 0))
        return;
    // A new row's position depends on the sort and filters, so the whole list is loaded again.
    Reload();
    emit dataChanged();
}

void TfrmArticles::EditRecord(int row)
{
    const qint64 id = Model()->Row(row).id;
    TfrmArticle editor(db, this);
    // The edited row is replaced in place from the editor's values, without a reload, so it keeps
    // its position even when its sort key changed. dataChanged is emitted even when the editor was
    // cancelled.
    if (editor.Open(id) && editor.exec() == QDialog::Accepted)
        Model()->SetRow(row, {id, editor.ReadOuts()});
    emit dataChanged();
}

void TfrmArticles::DeleteRows(const QList<int> &rows)
{
    for (int row : rows) {
        // Each article is deleted in its own transaction before its row is removed from the model.
        list.Delete(Model()->Row(row).id);
        Model()->RemoveRow(row);
    }
}

void TfrmArticles::ClearFilters()
{
    // With the flag cleared, resetting the two combos does not reload the list.
    reloadOnFilterChange = false;
    cbGroups->setCurrentIndex(0);
    cbSuppliers->setCurrentIndex(0);
    reloadOnFilterChange = true;
}

bool TfrmArticles::ShowArticlesList(TCommandHost &host, qint64 groupId)
{
    // The page is made with no parent and given its group filter before it is shown. It is
    // remembered only once ShowCatalogPage succeeds.
    auto *page = new TfrmArticles(*DB);
    page->SetGroupFilter(groupId);
    if (!ShowCatalogPage(host, page))
        return false;
    shownPage = page;
    return true;
}

void TfrmArticles::ReloadShown(TCommandHost &host)
{
    // shownPage becomes null when the page is destroyed, and it is passed on that way.
    TCatalogPage::ReloadIfShown(host, shownPage);
}
