/*
 * Implements the search of store movements by their notes. The constructor adds a text field, a
 * group combo and order controls to the shared filter grid. Execute turns them into a
 * TMotionsReport filter, stops on what Refusal rejects, and makes each found line a row keyed by
 * its movement id. Header clicks reuse the order combos and rerun, and export hands out the shown
 * rows as the motions kind.
 */
#include "store/ReportMotions.h"

#include "app/Messages.h"
#include "db/DB.h"
#include "domain/Dates.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

TReportListSetup Setup()
{
    TReportListSetup setup;
    setup.title = QStringLiteral("Търсене на складови движения по пояснения");
    setup.objectName = QStringLiteral("frmReportMotions");
    setup.columns = {QStringLiteral("Движение"), QStringLiteral("Име"), QStringLiteral("Търговска група"),
                     QStringLiteral("Пояснения")};
    // Three widths for four columns: the notes column is last and stretched, so it takes the rest
    // of the list.
    setup.columnWidths = {140, 260, 200};
    setup.emptyMessage = QStringLiteral("Няма намерени записи!");
    // This page has no print, so its print button stays hidden.
    setup.printButton = false;
    return setup;
}

} // namespace

TfrmReportMotions::TfrmReportMotions(TDB &db, QWidget *parent) : TReportListPage(Setup(), parent), report(db)
{
    QGridLayout *grid = Filters();
    grid->addWidget(new QLabel(QStringLiteral("Търсене за:"), this), 0, 0);
    edtSearchFor = new QLineEdit(this);
    edtSearchFor->setObjectName(QStringLiteral("edtSearchFor"));
    edtSearchFor->setMinimumWidth(260);
    grid->addWidget(edtSearchFor, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("в група:"), this), 1, 0);
    cbGroups = new QComboBox(this);
    cbGroups->setObjectName(QStringLiteral("cbGroups"));
    FillGroups(cbGroups, db);
    grid->addWidget(cbGroups, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Подреждане по:"), this), 2, 0);
    auto *order = new QHBoxLayout;
    cbOrderField = new QComboBox(this);
    cbOrderField->setObjectName(QStringLiteral("cbOrderField"));
    cbOrderField->addItems(
        {QStringLiteral("дата"), QStringLiteral("име"), QStringLiteral("група"), QStringLiteral("пояснения")});
    order->addWidget(cbOrderField);
    cbOrderType = NewOrderTypeCombo(this, true);
    order->addWidget(cbOrderType);
    order->addStretch(1);
    grid->addLayout(order, 2, 1);

    LinesLabel()->setText(QStringLiteral("Намерени записи: %1").arg(0));
    // Enter in the search field starts a run, as the button does.
    connect(edtSearchFor, &QLineEdit::returnPressed, this, [this] { Run(); });
    EnableExport([this] { return ListSource(TExportKind::Motions); });
}

bool TfrmReportMotions::Execute(QList<TCatalogRow> &rows)
{
    TMotionsReport::TFilter filter;
    filter.Text = edtSearchFor->text();
    filter.GroupID = cbGroups->currentData().toLongLong();
    // The field combo's items follow the TOrder values by position, so its index is cast directly.
    filter.Order = TMotionsReport::TOrder(cbOrderField->currentIndex());
    filter.Descending = IsDescending(cbOrderType);
    // A refusal carries the message to show, and the focus goes back to the search text so it can
    // be corrected.
    if (const auto refusal = TMotionsReport::Refusal(filter)) {
        ShowSysMessage(*refusal);
        edtSearchFor->setFocus();
        return false;
    }
    const QList<TMotionsReport::TLine> lines = report.Find(filter);
    for (const TMotionsReport::TLine &line : lines)
        rows.append({line.MovementID, {FormatDateTime(line.Added), line.ArticleName, line.GroupName, line.Notes}});
    LinesLabel()->setText(QStringLiteral("Общо записи: %1").arg(lines.size()));
    return true;
}

void TfrmReportMotions::HeaderClicked(int column)
{
    // The four columns line up with the four order fields, so a column index is also a field
    // index.
    cbOrderField->setCurrentIndex(column);
    FlipOrder(cbOrderType);
    Run();
}

bool ShowReportMotions(TCommandHost &host)
{
    // Without an open database no page is made and false comes back.
    if (!DB)
        return false;
    return TReportListPage::Show(host, new TfrmReportMotions(*DB));
}
