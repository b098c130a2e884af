/*
 * Implements the quantity report over a period. Group, period and order controls feed a
 * TQuantitiesExtendedReport, and each of its lines becomes a row keyed by article id. Both dates
 * must parse before the report runs, the from date first. The export adds the report's From and
 * To, which are those of the last run, and Print sends the model's rows with the current texts of
 * the controls.
 */
#include "store/ReportQuantitiesExtended.h"

#include "documents/DateField.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "print/ListPrint.h"
#include "store/StockReportControls.h"
#include "store/ReportCells.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

TReportListSetup Setup()
{
    TReportListSetup setup;
    setup.title = QStringLiteral("Количествена справка");
    setup.objectName = QStringLiteral("frmReportQuantitiesExtended");
    setup.columns = {QStringLiteral("Име"),      QStringLiteral("Код"),
                     QStringLiteral("Търговска група"), QStringLiteral("Начална наличност"),
                     QStringLiteral("Вписано"),  QStringLiteral("Изписано"),
                     QStringLiteral("Крайна наличност"), QStringLiteral("Мярка")};
    setup.columnWidths = {260, 90, 160, 120, 90, 90, 120};
    setup.numberColumns = {3, 4, 5, 6};
    setup.emptyMessage = QStringLiteral("Няма намерени стоки!");
    return setup;
}

} // namespace

TfrmReportQuantitiesExtended::TfrmReportQuantitiesExtended(TDB &db, QWidget *parent)
    : TReportListPage(Setup(), parent), db(db)
{    EnableExport([this] {
        // The dates come from report, so they match the exported rows even when the fields were
        // edited after the run.
        TExportSource source = ListSource(TExportKind::StoreQuantitiesExtended);
        source.dateFrom = FormatDate(report.From);
        source.dateTo = FormatDate(report.To);
        return source;
    });

    cbGroups = new QComboBox(this);
    cbGroups->setObjectName(QStringLiteral("cbGroups"));
    FillGroups(cbGroups, db);
    const QDate today = QDate::currentDate();
    edtDateFrom = new TDateField(QStringLiteral("edtDateFrom"), this);
    // The period starts on the first day of the current month and ends today.
    edtDateFrom->SetText(FormatDate(QDate(today.year(), today.month(), 1)));
    edtDateTo = new TDateField(QStringLiteral("edtDateTo"), this);
    edtDateTo->SetText(FormatDate(today));
    cbOrderField = NewOrderFieldCombo(this, TQuantitiesExtendedReport::SortFields());
    cbOrderType = NewOrderTypeCombo(this, false);

    QGridLayout *grid = Filters();
    grid->addWidget(new QLabel(QStringLiteral("Търговска група:"), this), 0, 0);
    grid->addWidget(cbGroups, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Подреждане по:"), this), 0, 2);
    auto *order = new QHBoxLayout;
    order->addWidget(cbOrderField);
    order->addWidget(cbOrderType);
    grid->addLayout(order, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("От дата:"), this), 1, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(edtDateFrom);
    period->addWidget(new QLabel(QStringLiteral("до:"), this));
    period->addWidget(edtDateTo);
    period->addStretch(1);
    // The period line spans the three grid columns right of its caption, under the group and order
    // controls.
    grid->addLayout(period, 1, 1, 1, 3);

    LinesLabel()->setText(QStringLiteral("Общо стоки: 0"));
    // Enter in either date field starts a run.
    connect(edtDateFrom, &TDateField::returnPressed, this, [this] { Run(); });
    connect(edtDateTo, &TDateField::returnPressed, this, [this] { Run(); });
}

bool TfrmReportQuantitiesExtended::Execute(QList<TCatalogRow> &rows)
{
    LinesLabel()->setText(QStringLiteral("Общо стоки: 0"));
    // The from date is checked first; when it is refused, the to field is not read.
    const QDate from = RequireReportDate(edtDateFrom);
    if (!from.isValid())
        return false;
    const QDate to = RequireReportDate(edtDateTo);
    if (!to.isValid())
        return false;
    // The same report object serves every run; each run overwrites its filter before Run.
    report.GroupId = cbGroups->currentData().toLongLong();
    report.From = from;
    report.To = to;
    report.SortField = cbOrderField->currentIndex();
    report.Descending = IsDescending(cbOrderType);
    report.Run(db);
    rows.reserve(report.Lines.size());
    // Each row is keyed by the article's id, and QuantitiesExtendedCells fills its cells.
    for (const TQuantitiesExtendedLine &line : report.Lines)
        rows.append({line.article.id, QuantitiesExtendedCells(line)});
    LinesLabel()->setText(QStringLiteral("Общо стоки: %1").arg(rows.size()));
    return true;
}

void TfrmReportQuantitiesExtended::HeaderClicked(int column)
{
    // The quantity and unit columns have no order of their own: the click only turns the order.
    if (column < cbOrderField->count())
        cbOrderField->setCurrentIndex(column);
    FlipOrder(cbOrderType);
    Run();
}

void TfrmReportQuantitiesExtended::Print()
{
    // Prints the model's rows with the order texts and both date texts as they stand in the
    // fields.
    PrintQuantitiesExtendedReport(Model()->Items(), cbOrderField->currentText(), cbOrderType->currentText(),
                                  edtDateFrom->Text(), edtDateTo->Text());
}
