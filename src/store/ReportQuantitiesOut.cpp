/*
 * Builds the page of goods issued from the store. The constructor lays out the group, period,
 * search and order-direction filters and a footer with the record count and the sum. Execute reads
 * those filters into a TQuantitiesOutFilter and asks TQuantitiesOutReport whether it refuses them.
 * If not, it reads the movements and keeps them in `lines`, which Print reuses without a new
 * query. Enter in the search field and clicks on the headers both end in Run, which calls Execute.
 */
#include "store/ReportQuantitiesOut.h"

#include "app/Messages.h"
#include "db/DB.h"
#include "documents/DateField.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "store/MovementReportPrint.h"
#include "store/ReportPeriodRow.h"
#include "store/ReportCells.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

TReportListSetup Setup()
{
    TReportListSetup setup;
    setup.title = QStringLiteral("Справка изписвания");
    setup.objectName = QStringLiteral("frmReportQuantitiesOut");
    setup.columns = {QStringLiteral("Дата"),  QStringLiteral("Име"),        QStringLiteral("Код"),
                     QStringLiteral("Група"), QStringLiteral("Количество"), QStringLiteral("Мярка"),
                     QStringLiteral("Цена"),  QStringLiteral("Общо")};
    setup.columnWidths = {130, 220, 80, 160, 80, 55, 80};
    // The indexes count from 0, so they mark Количество, Цена and Общо as numeric.
    setup.numberColumns = {4, 6, 7};
    setup.emptyMessage = QStringLiteral("Не са намерени изписвания!");
    setup.printButton = false;
    return setup;
}

} // namespace

TfrmReportQuantitiesOut::TfrmReportQuantitiesOut(TDB &db, QWidget *parent)
    : TReportListPage(Setup(), parent), report(db)
{    EnableExport([this] { return ListSource(TExportKind::QuantitiesOut); });

    QGridLayout *grid = Filters();
    grid->addWidget(new QLabel(QStringLiteral("Група:"), this), 0, 0);
    cbGroups = new QComboBox(this);
    cbGroups->setObjectName(QStringLiteral("cbGroups"));
    FillGroups(cbGroups, db);
    grid->addWidget(cbGroups, 0, 1);

    edtDateFrom = new TDateField(QStringLiteral("edtDateFrom"), this);
    edtDateTo = new TDateField(QStringLiteral("edtDateTo"), this);
    // The default period runs from 1 January of the current year to today.
    edtDateFrom->SetText(QStringLiteral("01.01.%1").arg(QDate::currentDate().year()));
    edtDateTo->SetText(TodayText());
    AddReportPeriodRow(grid, 1, QStringLiteral("От дата:"), edtDateFrom, edtDateTo, this);

    grid->addWidget(new QLabel(QStringLiteral("Търсене:"), this), 2, 0);
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setToolTip(QStringLiteral("Име, код или баркод на артикул; Enter търси без начална дата"));
    grid->addWidget(edtSearch, 2, 1);

    auto *options = new QHBoxLayout;
    cbOrderType = NewOrderTypeCombo(this, false);
    options->addWidget(cbOrderType);
    options->addStretch(1);
    grid->addLayout(options, 3, 1);

    // The footer shows zero records and a zero sum until the first run.
    LinesLabel()->setText(QStringLiteral("Общо записи: %1").arg(0));
    lblSum = new QLabel(this);
    lblSum->setObjectName(QStringLiteral("lblSum"));
    lblSum->setText(QStringLiteral("Обща сума: ") + FormatFixed2(0));
    Footer()->addWidget(lblSum);

    connect(edtSearch, &QLineEdit::returnPressed, this, [this] { SearchEntered(); });
}

void TfrmReportQuantitiesOut::showEvent(QShowEvent *event)
{
    TReportListPage::showEvent(event);
    edtSearch->setFocus();
}

void TfrmReportQuantitiesOut::SearchEntered()
{
    // A non-empty search empties the start date before the run, as the tooltip promises. An empty
    // search keeps the period as it is.
    if (!edtSearch->text().isEmpty())
        edtDateFrom->SetText(QString());
    Run();
}

bool TfrmReportQuantitiesOut::Execute(QList<TCatalogRow> &rows)
{
    // Clearing first means a refused or failed run leaves nothing for Print.
    lines.clear();
    TQuantitiesOutFilter filter;
    filter.GroupID = cbGroups->currentData().toLongLong();
    filter.Search = edtSearch->text();
    filter.Descending = IsDescending(cbOrderType);
    // The refusal is checked before the period is read. A refused filter therefore puts the focus
    // back on the search field and never checks the dates.
    if (const auto refusal = TQuantitiesOutReport::Refusal(filter)) {
        ShowSysMessage(*refusal);
        edtSearch->setFocus();
        return false;
    }
    QDate from;
    QDate to;
    if (!ReadReportPeriod(edtDateFrom, edtDateTo, from, to))
        return false;
    filter.From = from;
    filter.To = to;
    // The lines are stored before the rows are built, so Print and the list show the same run.
    lines = report.Movements(filter);
    for (const TMovementLine &line : lines)
        rows.append({line.ArticleID, QuantitiesOutCells(line)});
    LinesLabel()->setText(QStringLiteral("Общо записи: %1").arg(lines.size()));
    // The sum comes from report.Total(), not from adding up the rows here. It is followed by the
    // symbol of AmountCurrency().
    lblSum->setText(QStringLiteral("Обща сума: ") + FormatFixed2(report.Total()) + QLatin1Char(' ')
                    + CurrencySymbol(AmountCurrency()));
    return true;
}

// Every column does the same thing: the direction flips and the report runs again.
void TfrmReportQuantitiesOut::HeaderClicked(int)
{
    FlipOrder(cbOrderType);
    Run();
}

void TfrmReportQuantitiesOut::Print()
{
    // The dates are passed as text, exactly as they stand in the fields, including a start date
    // that SearchEntered emptied.
    PrintMovementLines(TMovementPrintKind::QuantitiesOut, lines, cbOrderType->currentText(), edtDateFrom->Text(),
                       edtDateTo->Text());
}

// Returns false without opening a page when there is no database. Otherwise it returns the result
// of TReportListPage::Show.
bool ShowReportQuantitiesOut(TCommandHost &host)
{
    if (!DB)
        return false;
    return TReportListPage::Show(host, new TfrmReportQuantitiesOut(*DB));
}
