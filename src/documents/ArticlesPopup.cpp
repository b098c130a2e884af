/*
 * The articles picker dialog adds a group filter combo to the shared popup and keeps the chosen
 * article. The combo's item data carry group ids, with kAllGroups first. Choosing a group by hand
 * or through SetSearch copies that id into the picker's GroupID. KeepResult copies the chosen
 * row's article out of the picker's parallel lists.
 */
#include "documents/ArticlesPopup.h"

#include "app/Errors.h"
#include "db/DB.h"
#include "documents/PickerModel.h"
#include "domain/Catalogs.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

TRecordEditor TfrmArticlesPopup::ArticleEditor;

TfrmArticlesPopup::TfrmArticlesPopup(QWidget *parent)
    : TfrmPopup(std::make_unique<TArticlesPicker>(), QStringLiteral("СПИСЪК СЪС СТОКИ И УСЛУГИ"),
                QStringLiteral("Хронология на последно избраните стоки"), true, parent)
{
    setObjectName(QStringLiteral("frmArticlesPopup"));
    pnlExtra->addWidget(new QLabel(QStringLiteral("в група"), this));
    cbGroup = new QComboBox(this);
    cbGroup->setObjectName(QStringLiteral("cbGroup"));
    // The data are stored as qint64 so that findData in SelectGroup can compare them with qint64
    // group ids.
    cbGroup->addItem(QStringLiteral("Всички групи"), qint64(TArticlesPicker::kAllGroups));
    Guarded([this] {
        const TChoiceList<TGroupObject> groups = LoadGroups(*DB, 0, QStringLiteral("Обща (служебна) група"));
        for (const auto &item : groups.Items)
            cbGroup->addItem(item.Text, item.Object.ID);
    });
    pnlExtra->addWidget(cbGroup, 1);
    pnlExtra->addStretch(1);
    // Columns 2 to 4 are the two prices and the quantity.
    listModel->RightAligned = {2, 3, 4};
    historyModel->RightAligned = {2, 3, 4};
    lvList->setSelectionMode(QAbstractItemView::SingleSelection);
    SetColumnWidths({230, 135, 90, 100, 90});
    // The activated signal fires only on a user's choice, not on setCurrentIndex in SelectGroup,
    // so selecting a group in code does not reload the list on its own.
    connect(cbGroup, &QComboBox::activated, this, [this] {
        Picker().GroupID = cbGroup->currentData().toLongLong();
        ReloadGuarded();
    });
}

void TfrmArticlesPopup::SelectGroup(qint64 group)
{
    const int index = cbGroup->findData(group);
    // A group that is not in the combo gives -1, so the combo falls back to item 0, "all groups".
    // GroupID is then read back from the combo. For example, client group 42 with no matching item
    // leaves GroupID at kAllGroups.
    cbGroup->setCurrentIndex(index < 0 ? 0 : index);
    Picker().GroupID = cbGroup->currentData().toLongLong();
}

void TfrmArticlesPopup::SetSearch(const QString &text, qint64 clientGroup)
{
    edtSearch->setText(text);
    Picker().SetTypedText(text);
    // The client group is applied before SelectGroup, and LoadsAtStart is checked after it. This
    // way a group missing from the combo has already been turned back into all groups and does not
    // trigger a load.
    Picker().SetClientGroup(clientGroup);
    SelectGroup(Picker().GroupID);
    if (Picker().LoadsAtStart())
        ReloadGuarded();
}

void TfrmArticlesPopup::ApplySearchBox()
{
    // Copies the combo's group into the picker before the base class applies the search text.
    Picker().GroupID = cbGroup->currentData().toLongLong();
    TfrmPopup::ApplySearchBox();
}

void TfrmArticlesPopup::ClearExtraFilter()
{
    SelectGroup(TArticlesPicker::kAllGroups);
}

void TfrmArticlesPopup::ListLoaded()
{
    // Room for the scroll bar once the list is long.
    lvList->setColumnWidth(1, Picker().Entries.size() < 12 ? 135 : 120);
}

void TfrmArticlesPopup::KeepResult(int row, bool fromHistory)
{
    // The row index is valid here because Articles and HistoryArticles run parallel to Entries and
    // History.
    article = (fromHistory ? Picker().HistoryArticles : Picker().Articles)[row];
}
