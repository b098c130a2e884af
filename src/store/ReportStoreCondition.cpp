/*
 * Builds the page that values the current stock. The constructor creates the group, VAT, sort
 * field and direction filters and four footer labels placed under the amount columns. Execute
 * copies the filters into TStoreConditionReport, runs it, turns its Lines into rows and shows its
 * three totals. Print reuses the model's items and the label texts, so it prints what the last run
 * shows.
 */
#include "store/ReportStoreCondition.h"

#include "db/CompanyProfile.h"
#include "domain/Formats.h"
#include "print/ListPrint.h"
#include "store/StockReportControls.h"
#include "store/ReportCells.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

TReportListSetup Setup()
{
    TReportListSetup setup;
    setup.title = QStringLiteral("Търговско състояние на склада");
    setup.objectName = QStringLiteral("frmReportStoreCondition");
    setup.columns = {QStringLiteral("Име"),         QStringLiteral("Наличност"),     QStringLiteral("Доставна цена"),
                     QStringLiteral("Продажна цена"), QStringLiteral("Инвестиция"),  QStringLiteral("Възвръщаемост"),
                     QStringLiteral("Чиста печалба"), QStringLiteral("Пояснения")};
    setup.columnWidths = {260, 90, 110, 110, 110, 110, 110};
    // Columns 1 to 6 are numeric. The name at 0 and the notes at 7 stay text.
    setup.numberColumns = {1, 2, 3, 4, 5, 6};
    setup.emptyMessage = QStringLiteral("Няма намерени стоки!");
    return setup;
}

// A bold label with an object name, used for the footer totals.
QLabel *AmountLabel(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The sort option of a column; -1 where the column has none.
int SortFieldOfColumn(int column)
{
    // Columns 0 to 3 map to options 0, 1, 3 and 4. For example, a click on column 2 (Доставна
    // цена) picks option 3. Columns 4 and above fall outside the list, so value() returns -1 for
    // them.
    static const QList<int> fields = {0, 1, 3, 4};
    return fields.value(column, -1);
}

} // namespace

TfrmReportStoreCondition::TfrmReportStoreCondition(TDB &db, QWidget *parent)
    : TReportListPage(Setup(), parent), db(db)
{    EnableExport([this] { return ListSource(TExportKind::StoreCondition); });

    cbGroups = new QComboBox(this);
    cbGroups->setObjectName(QStringLiteral("cbGroups"));
    FillGroups(cbGroups, db);
    cbDDS = new QCheckBox(this);
    cbDDS->setObjectName(QStringLiteral("cbDDS"));
    // The items are added in the order of SortFields(). Execute relies on this, because it sends
    // the combo index as the sort field.
    cbOrderField = NewOrderFieldCombo(this, TStoreConditionReport::SortFields());
    cbOrderType = NewOrderTypeCombo(this, false);

    QGridLayout *grid = Filters();
    grid->addWidget(new QLabel(QStringLiteral("Търговска група:"), this), 0, 0);
    grid->addWidget(cbGroups, 0, 1);
    grid->addWidget(cbDDS, 0, 2, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Подреждане по:"), this), 1, 0);
    auto *order = new QHBoxLayout;
    order->addWidget(cbOrderField);
    order->addWidget(cbOrderType);
    order->addStretch(1);
    grid->addLayout(order, 1, 1, 1, 3);

    lblSumBase = AmountLabel(this, "lblSumBase");
    lblSum = AmountLabel(this, "lblSum");
    lblSumTotal = AmountLabel(this, "lblSumTotal");
    auto *caption = new QLabel(QStringLiteral("Общо:"), this);
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The caption sits under column 3. The loop then puts investment, yield and profit under
    // columns 4, 5 and 6.
    AddColumnTotal(caption, 3);
    int column = 4;
    for (QLabel *label : {lblSumBase, lblSum, lblSumTotal}) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        AddColumnTotal(label, column++);
    }
    // Shows the totals that the fresh report holds before any run.
    ShowTotals();
    LinesLabel()->setText(QStringLiteral("Общо стоки: 0"));
    // This must come after cbDDS exists. It sets the box's caption and its tick from the company
    // rate.
    UpdateVatPercent();
}

void TfrmReportStoreCondition::UpdateVatPercent()
{
    const int percent = CompanyProfile.dds_percent;
    cbDDS->setText(QStringLiteral("Показване на цени с %1 % ДДС").arg(percent));
    cbDDS->setChecked(percent != 0);
}

void TfrmReportStoreCondition::ShowTotals()
{
    lblSumBase->setText(FormatFixed2(report.TotalInvestment));
    lblSum->setText(FormatFixed2(report.TotalYield));
    lblSumTotal->setText(FormatFixed2(report.TotalProfit));
}

bool TfrmReportStoreCondition::Execute(QList<TCatalogRow> &rows)
{
    report.GroupId = cbGroups->currentData().toLongLong();
    report.WithVat = cbDDS->isChecked();
    // The rate is read again on each run, so a changed company rate applies at once. The checkbox
    // caption changes only when UpdateVatPercent is called.
    report.VatPercent = CompanyProfile.dds_percent;
    report.SortField = cbOrderField->currentIndex();
    report.Descending = IsDescending(cbOrderType);
    report.Run(db);
    rows.reserve(report.Lines.size());
    for (const TStoreConditionLine &line : report.Lines)
        rows.append({line.article.id, StoreConditionCells(line)});
    LinesLabel()->setText(QStringLiteral("Общо стоки: %1").arg(rows.size()));
    ShowTotals();
    return true;
}

void TfrmReportStoreCondition::HeaderClicked(int column)
{
    const int field = SortFieldOfColumn(column);
    // A column without a sort option keeps the current field but still flips the direction.
    if (field >= 0)
        cbOrderField->setCurrentIndex(field);
    FlipOrder(cbOrderType);
    Run();
}

void TfrmReportStoreCondition::Print()
{
    // The totals are passed as the label texts, already formatted, so the printout matches the
    // screen.
    PrintStoreConditionReport(Model()->Items(), cbOrderField->currentText(), cbOrderType->currentText(),
                              lblSumBase->text(), lblSum->text(), lblSumTotal->text());
}
