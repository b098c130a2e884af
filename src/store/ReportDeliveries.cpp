/*
 * The deliveries report page. A supplier box, a period, a search text and a grouping choice fill a
 * TDeliveriesFilter. Execute then asks TDeliveriesReport either for single movements or for
 * per-supplier-and-day totals, and turns each line into table cells. The lines of the last run are
 * kept together with the grouping it used, and export and printing read these rather than the
 * controls, so they match the table. Pressing Enter in the search box clears the from date before
 * running.
 */
#include "store/ReportDeliveries.h"

#include "db/DB.h"
#include "documents/DateField.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "store/MovementReportPrint.h"
#include "store/ReportPeriodRow.h"
#include "store/ReportCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

TReportListSetup Setup()
{
    TReportListSetup setup;
    setup.title = QStringLiteral("Справка доставки");
    setup.objectName = QStringLiteral("frmReportDeliveries");
    setup.columns = {QStringLiteral("Дата"),       QStringLiteral("Име"),   QStringLiteral("Код"),
                     QStringLiteral("Доставчик"),  QStringLiteral("Количество"), QStringLiteral("Мярка"),
                     QStringLiteral("Дост. цена"), QStringLiteral("Общо")};
    // Widths in the order of the columns above. numberColumns are zero-based positions: quantity,
    // delivery price and total.
    setup.columnWidths = {130, 220, 80, 160, 80, 55, 80};
    setup.numberColumns = {4, 6, 7};
    setup.emptyMessage = QStringLiteral("Не са намерени доставки!");
    setup.printButton = false;
    return setup;
}

} // namespace

TfrmReportDeliveries::TfrmReportDeliveries(TDB &db, QWidget *parent) : TReportListPage(Setup(), parent), report(db)
{    // The rows of the last run decide the layout, whatever the box shows now.
    EnableExport([this] { return ListSource(linesByDay ? TExportKind::DeliveriesByDay : TExportKind::Deliveries); });

    QGridLayout *grid = Filters();
    grid->addWidget(new QLabel(QStringLiteral("Доставчик:"), this), 0, 0);
    cbSuppliers = new QComboBox(this);
    cbSuppliers->setObjectName(QStringLiteral("cbSuppliers"));
    // The leading entry carries id 0 and names no supplier. Only items with a positive id follow
    // it.
    cbSuppliers->addItem(QStringLiteral("Всички доставчици"), qint64(0));
    for (const auto &item : LoadSuppliers(db, 0, QString()).Items)
        if (item.Object.ID > 0)
            cbSuppliers->addItem(item.Text, item.Object.ID);
    grid->addWidget(cbSuppliers, 0, 1);

    edtDateFrom = new TDateField(QStringLiteral("edtDateFrom"), this);
    edtDateTo = new TDateField(QStringLiteral("edtDateTo"), this);
    // Both dates start at today, so the first run shows today's deliveries.
    edtDateFrom->SetText(TodayText());
    edtDateTo->SetText(TodayText());
    AddReportPeriodRow(grid, 1, QStringLiteral("От дата:"), edtDateFrom, edtDateTo, this);

    grid->addWidget(new QLabel(QStringLiteral("Търсене:"), this), 2, 0);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setToolTip(QStringLiteral("Име, код или баркод на артикул; Enter търси без начална дата"));
    grid->addWidget(edtSearch, 2, 1);

    auto *options = new QHBoxLayout;
    cbGroupByDay = new QCheckBox(QStringLiteral("Групиране по доставчик"), this);
    cbGroupByDay->setObjectName(QStringLiteral("cbGroupByDay"));
    options->addWidget(cbGroupByDay);
    cbOrderType = NewOrderTypeCombo(this, false);
    options->addWidget(cbOrderType);
    options->addStretch(1);
    grid->addLayout(options, 3, 1);

    LinesLabel()->setText(QStringLiteral("Общо записи: %1").arg(0));
    lblSum = new QLabel(this);
    lblSum->setObjectName(QStringLiteral("lblSum"));
    lblSum->setText(QStringLiteral("Обща сума: ") + FormatFixed2(0));
    Footer()->addWidget(lblSum);

    // Enter in the search box goes through SearchEntered rather than straight to Run.
    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { SearchEntered(); });
}

void TfrmReportDeliveries::showEvent(QShowEvent *event)
{
    TReportListPage::showEvent(event);
    // Focus moves to the search box each time the page is shown, so typing starts there.
    edtSearch->setFocus();
}

void TfrmReportDeliveries::SearchEntered()
{
    // A search by article reaches back over the whole history, up to the to date.
    if (!edtSearch->text().isEmpty())
        edtDateFrom->SetText(QString());
    Run();
}

bool TfrmReportDeliveries::Execute(QList<TCatalogRow> &rows)
{
    // Lines are cleared first, so a refused period leaves no old lines for export or print.
    lines.clear();
    QDate from;
    QDate to;
    // A bad date in either field ends the run with false and no rows.
    if (!ReadReportPeriod(edtDateFrom, edtDateTo, from, to))
        return false;
    TDeliveriesFilter filter;
    filter.SupplierID = cbSuppliers->currentData().toLongLong();
    filter.From = from;
    filter.To = to;
    filter.Search = edtSearch->text();
    filter.Descending = IsDescending(cbOrderType);
    linesByDay = cbGroupByDay->isChecked();
    // A grouped row stands for many movements, so its id is 0, while a single movement carries its
    // ArticleID.
    if (linesByDay) {
        lines = report.BySupplierAndDay(filter);
        for (const TMovementLine &line : lines)
            rows.append({0, DeliveryDayCells(line)});
    } else {
        lines = report.Movements(filter);
        for (const TMovementLine &line : lines)
            rows.append({line.ArticleID, DeliveryCells(line)});
    }
    // The count is of the lines shown, so in grouped mode it counts supplier-day rows.
    LinesLabel()->setText(QStringLiteral("Общо записи: %1").arg(lines.size()));
    // The sum comes from the report's own total after the run, with the currency symbol of
    // AmountCurrency.
    lblSum->setText(QStringLiteral("Обща сума: ") + FormatFixed2(report.Total()) + QLatin1Char(' ')
                    + CurrencySymbol(AmountCurrency()));
    return true;
}

void TfrmReportDeliveries::HeaderClicked(int)
{
    // The clicked column is ignored; any header click flips the direction and runs the report
    // again.
    FlipOrder(cbOrderType);
    Run();
}

void TfrmReportDeliveries::Print()
{
    // Uses the kept lines and the grouping of the last run, but the date texts as they stand in
    // the fields now.
    PrintMovementLines(linesByDay ? TMovementPrintKind::DeliveriesByDay : TMovementPrintKind::Deliveries, lines,
                       cbOrderType->currentText(), edtDateFrom->Text(), edtDateTo->Text());
}

bool ShowReportDeliveries(TCommandHost &host)
{
    // With no open database, no page is shown and false is returned.
    if (!DB)
        return false;
    return TReportListPage::Show(host, new TfrmReportDeliveries(*DB));
}
