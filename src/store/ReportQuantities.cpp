/*
 * Implements the page of current stock. Group, quantity kind, day and order feed a
 * TQuantitiesReport; its lines become rows keyed by article id, and its Sum fills the total in the
 * footer. Execute resets the count and the sum before it checks the date, so a refused run shows
 * zeros beside the empty list. A header click picks the order field when the column has one, flips
 * the direction and reruns; Print and export use the rows of the last run.
 */
#include "store/ReportQuantities.h"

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
    setup.title = QStringLiteral("Текущи складови наличности");
    setup.objectName = QStringLiteral("frmReportQuantities");
    setup.columns = {QStringLiteral("Име"),    QStringLiteral("Код"),           QStringLiteral("Търговска група"),
                     QStringLiteral("Наличност"), QStringLiteral("Мярка"),      QStringLiteral("Доставна цена"),
                     QStringLiteral("Обща цена"), QStringLiteral("Пояснения")};
    setup.columnWidths = {260, 90, 160, 90, 70, 100, 100};
    // Quantity, delivery price and total price are the columns aligned as figures.
    setup.numberColumns = {3, 5, 6};
    setup.emptyMessage = QStringLiteral("Няма намерени стоки!");
    return setup;
}

} // namespace

// The export lambda reads only the model, and only when clicked, so it can be set before the
// filter controls exist.
TfrmReportQuantities::TfrmReportQuantities(TDB &db, QWidget *parent) : TReportListPage(Setup(), parent), db(db)
{    EnableExport([this] { return ListSource(TExportKind::StoreQuantities); });

    cbGroups = new QComboBox(this);
    cbGroups->setObjectName(QStringLiteral("cbGroups"));
    FillGroups(cbGroups, db);
    cbQuantities = new QComboBox(this);
    cbQuantities->setObjectName(QStringLiteral("cbQuantities"));
    // The index of these three items is cast to TQuantityFilter, so their order follows that
    // type's values.
    cbQuantities->addItems(
        {QStringLiteral("всички к-ва"), QStringLiteral("критични к-во"), QStringLiteral("без нулеви к-ва")});
    edtDateTo = new TDateField(QStringLiteral("edtDateTo"), this);
    // The day starts at today.
    edtDateTo->SetText(TodayText());
    cbOrderField = NewOrderFieldCombo(this, TQuantitiesReport::SortFields());
    // This page starts in ascending order.
    cbOrderType = NewOrderTypeCombo(this, false);

    QGridLayout *grid = Filters();
    grid->addWidget(new QLabel(QStringLiteral("Търговска група:"), this), 0, 0);
    grid->addWidget(cbGroups, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Количества:"), this), 0, 2);
    grid->addWidget(cbQuantities, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("Към дата:"), this), 1, 0);
    grid->addWidget(edtDateTo, 1, 1, Qt::AlignLeft);
    grid->addWidget(new QLabel(QStringLiteral("Подреждане по:"), this), 1, 2);
    auto *order = new QHBoxLayout;
    order->addWidget(cbOrderField);
    order->addWidget(cbOrderType);
    grid->addLayout(order, 1, 3);

    lblSum = new QLabel(this);
    lblSum->setObjectName(QStringLiteral("lblSum"));
    lblSum->setText(QStringLiteral("Обща сума: ") + FormatFixed2(0));
    Footer()->addWidget(lblSum);
    LinesLabel()->setText(QStringLiteral("Общо стоки: 0"));
    connect(edtDateTo, &TDateField::returnPressed, this, [this] { Run(); });
}

bool TfrmReportQuantities::Execute(QList<TCatalogRow> &rows)
{
    LinesLabel()->setText(QStringLiteral("Общо стоки: 0"));
    lblSum->setText(QStringLiteral("Обща сума: ") + FormatFixed2(0));
    // RequireReportDate gives an invalid date when the field's text is refused; the run then stops
    // and the list stays empty.
    const QDate day = RequireReportDate(edtDateTo);
    if (!day.isValid())
        return false;
    // The -1 of the all-groups item is passed on as it is.
    report.GroupId = cbGroups->currentData().toLongLong();
    report.Filter = TQuantityFilter(cbQuantities->currentIndex());
    report.Day = day;
    report.SortField = cbOrderField->currentIndex();
    report.Descending = IsDescending(cbOrderType);
    // report keeps its lines and Sum after the run, and Report() hands them out.
    report.Run(db);
    rows.reserve(report.Lines.size());
    for (const TQuantitiesLine &line : report.Lines)
        rows.append({line.article.id, QuantitiesCells(line)});
    LinesLabel()->setText(QStringLiteral("Общо стоки: %1").arg(rows.size()));
    lblSum->setText(QStringLiteral("Обща сума: ") + FormatFixed2(report.Sum));
    return true;
}

void TfrmReportQuantities::HeaderClicked(int column)
{
    // The value and notes columns have no order of their own: the click only turns the order.
    if (column < cbOrderField->count())
        cbOrderField->setCurrentIndex(column);
    FlipOrder(cbOrderType);
    Run();
}

void TfrmReportQuantities::Print()
{
    // Prints the rows the list holds, headed by the current order texts and the current text of
    // the date field.
    PrintQuantitiesReport(Model()->Items(), cbOrderField->currentText(), cbOrderType->currentText(),
                          edtDateTo->Text());
}
