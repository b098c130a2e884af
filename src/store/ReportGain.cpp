/*
 * A profit report page: a list of days in a period with their turnover and profit, and beside it
 * the movements of the selected day. Execute reads the period and the order, asks TGainReport for
 * the days, keeps them in days and turns each into a row keyed by its Julian day number.
 * ShowDetail maps the selected row back to days by index and lists report.Detail for that day.
 * shownDay keeps the detail from being rebuilt when a selection change and a click both report the
 * same day. Print sends the kept days without querying again.
 */
#include "store/ReportGain.h"

#include "app/CommandHost.h"
#include "app/Errors.h"
#include "db/DB.h"
#include "documents/DateField.h"
#include "documents/ListRowDelegate.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "store/MovementReportPrint.h"
#include "store/ReportPeriodRow.h"
#include "store/ReportCells.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// The list has three columns: date, turnover and profit. The frame's own print button is turned
// off.
TReportListSetup Setup()
{
    TReportListSetup setup;
    setup.title = QStringLiteral("Справка печалба");
    setup.objectName = QStringLiteral("frmReportGain");
    setup.columns = {QStringLiteral("Дата"), QStringLiteral("Оборот"), QStringLiteral("Печалба")};
    setup.columnWidths = {150, 90, 90};
    setup.numberColumns = {1, 2};
    setup.emptyMessage = QStringLiteral("Няма намерени записи!");
    setup.printButton = false;
    return setup;
}

QLabel *NamedLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// The discount as typed, without trailing zeros: "10 %", "2.5 %".
QString PercentText(double discount)
{
    // The 'g' format with 15 digits drops trailing zeros, so 2.50 becomes "2.5". The "." is then
    // swapped for the configured decimal separator.
    QString text = QString::number(discount, 'g', 15);
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text + QStringLiteral(" %");
}

} // namespace

TfrmReportGain::TfrmReportGain(TDB &db, QWidget *parent) : TReportListPage(Setup(), parent), report(db)
{    EnableExport([this] { return ListSource(TExportKind::Profits); });

    QGridLayout *grid = Filters();
    edtDateFrom = new TDateField(QStringLiteral("edtDateFrom"), this);
    edtDateTo = new TDateField(QStringLiteral("edtDateTo"), this);
    // The period defaults to the first of January of the current year through today.
    edtDateFrom->SetText(QStringLiteral("01.01.%1").arg(QDate::currentDate().year()));
    edtDateTo->SetText(TodayText());
    AddReportPeriodRow(grid, 0, QStringLiteral("Справка от дата:"), edtDateFrom, edtDateTo, this);
    grid->addWidget(new QLabel(QStringLiteral("Подреждане на резултатите по:"), this), 1, 0);
    cbOrderField = new QComboBox(this);
    cbOrderField->setObjectName(QStringLiteral("cbOrderField"));
    cbOrderField->addItems({QStringLiteral("дата"), QStringLiteral("ден"), QStringLiteral("печалба")});
    cbOrderType = NewOrderTypeCombo(this, true);
    auto *order = new QHBoxLayout;
    order->addWidget(cbOrderField);
    order->addWidget(cbOrderType);
    order->addStretch(1);
    grid->addLayout(order, 1, 1);

    detailModel = new TCatalogModel({QStringLiteral("Документ"), QStringLiteral("Артикул"), QStringLiteral("К-во"),
                                     QStringLiteral("Дост. цена"), QStringLiteral("Прод. цена"), QStringLiteral("ТО %"),
                                     QStringLiteral("Оборот"), QStringLiteral("Печалба")},
                                    this);
    detailModel->SetNumberColumns({2, 3, 4, 5, 6, 7});
    lvQuantities = new QTableView(this);
    lvQuantities->setObjectName(QStringLiteral("lvQuantities"));
    lvQuantities->setModel(detailModel);
    lvQuantities->setItemDelegate(new TListRowDelegate(lvQuantities));
    lvQuantities->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvQuantities->setSelectionMode(QAbstractItemView::SingleSelection);
    lvQuantities->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvQuantities->setWordWrap(false);
    lvQuantities->verticalHeader()->hide();
    lvQuantities->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    lvQuantities->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    lvQuantities->horizontalHeader()->setStretchLastSection(true);
    // The seven widths cover the first seven detail columns; the eighth stretches as the last
    // section. Each column gets at least its header's size hint, so a header needing 160 pixels
    // beats the 140 set for column 0.
    const int widths[] = {140, 150, 50, 75, 75, 50, 75};
    for (int column = 0; column < 7; ++column)
        lvQuantities->setColumnWidth(column,
                                     qMax(widths[column], lvQuantities->horizontalHeader()->sectionSizeHint(column)));

    const QString unit = CurrencySymbol(AmountCurrency());
    auto *detail = new QWidget(this);
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->addWidget(lvQuantities, 1);
    auto *detailTotals = new QHBoxLayout;
    detailTotals->addStretch(1);
    detailTotals->addWidget(new QLabel(QStringLiteral("Оборот за деня:"), detail));
    lblTurnOver = NamedLabel(detail, "lblTurnOver", Amount(0));
    detailTotals->addWidget(lblTurnOver);
    detailTotals->addWidget(new QLabel(unit, detail));
    detailTotals->addSpacing(12);
    detailTotals->addWidget(new QLabel(QStringLiteral("Печалба за деня:"), detail));
    lblGainDetails = NamedLabel(detail, "lblGainDetails", Amount(0));
    detailTotals->addWidget(lblGainDetails);
    detailTotals->addWidget(new QLabel(unit, detail));
    detailLayout->addLayout(detailTotals);

    // The day list and the detail share the frame's list place, side by side, at fixed widths.
    auto *pageLayout = qobject_cast<QVBoxLayout *>(layout());
    const int at = pageLayout->indexOf(List());
    pageLayout->removeWidget(List());
    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splDays"));
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(List());
    splitter->addWidget(detail);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({360, 740});
    // Disabling the handle stops the user from dragging, which keeps the day list at its fixed
    // width.
    splitter->handle(1)->setEnabled(false);
    pageLayout->insertWidget(at, splitter, 1);

    LinesLabel()->setText(QStringLiteral("Дни: %1").arg(0));
    Footer()->addWidget(new QLabel(QStringLiteral("Оборот:"), this));
    lblOborot = NamedLabel(this, "lblOborot", Amount(0));
    Footer()->addWidget(lblOborot);
    Footer()->addWidget(new QLabel(unit, this));
    Footer()->addSpacing(12);
    Footer()->addWidget(new QLabel(QStringLiteral("Печалба:"), this));
    lblGain = NamedLabel(this, "lblGain", Amount(0));
    Footer()->addWidget(lblGain);
    Footer()->addWidget(new QLabel(unit, this));

    // Keyboard moves arrive through selectionChanged and mouse clicks through clicked. When both
    // fire for one day, the shownDay check turns the second call into a no-op.
    connect(List()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { Guarded([this] { ShowDetail(); }); });
    connect(List(), &QTableView::clicked, this, [this] { Guarded([this] { ShowDetail(); }); });
}

QString TfrmReportGain::Amount(double value)
{
    return FormatFixed2(value);
}

bool TfrmReportGain::Execute(QList<TCatalogRow> &rows)
{
    // Everything is cleared before the period is read, so a refused period leaves no kept days and
    // an empty detail. Resetting shownDay also forces the next ShowDetail to rebuild, even for the
    // same day.
    days.clear();
    shownDay = QDate();
    detailModel->SetRows({});
    lblTurnOver->setText(Amount(0));
    lblGainDetails->setText(Amount(0));
    QDate from;
    QDate to;
    if (!ReadReportPeriod(edtDateFrom, edtDateTo, from, to))
        return false;
    // The combo's index is cast straight to TOrder, so the items must stay in the enum's order.
    const auto order = TGainReport::TOrder(cbOrderField->currentIndex());
    days = report.Days(from, to, order, IsDescending(cbOrderType));
    for (const TGainReport::TDay &day : days)
        rows.append({day.Day.toJulianDay(), GainDayCells(day)});
    LinesLabel()->setText(QStringLiteral("Дни: %1").arg(days.size()));
    lblOborot->setText(Amount(report.TotalTurnover()));
    lblGain->setText(Amount(report.TotalGain()));
    return true;
}

void TfrmReportGain::ShowDetail()
{
    const int row = SelectedRow();
    // With no row selected, or a row outside days, the day is null. The detail is then cleared and
    // nothing more is loaded.
    const QDate day = row >= 0 && row < days.size() ? days[row].Day : QDate();
    if (day.isValid() && day == shownDay)
        return;
    shownDay = day;
    detailModel->SetRows({});
    lblTurnOver->setText(Amount(0));
    lblGainDetails->setText(Amount(0));
    if (!day.isValid())
        return;
    QList<TCatalogRow> lines;
    // Each detail line is keyed by its MovementID.
    for (const TGainReport::TDetailRow &d : report.Detail(day))
        lines.append({d.MovementID,
                      {TGainReport::DocumentCaption(d), d.ArticleName, FormatQuantity(d.Quantity), Amount(d.PriceBase),
                       Amount(d.Price), PercentText(d.Discount), Amount(d.Turnover), Amount(d.Gain)}});
    detailModel->SetRows(std::move(lines));
    FitColumns(lvQuantities);
    // The day totals are read from report after Detail has run for the shown day.
    lblTurnOver->setText(Amount(report.TotalTurnover()));
    lblGainDetails->setText(Amount(report.TotalGain()));
}

void TfrmReportGain::HeaderClicked(int column)
{
    cbOrderField->setCurrentIndex(column);
    FlipOrder(cbOrderType);
    // Run goes back through Execute, which reads both combos, so the new order and direction take
    // effect at once.
    Run();
}

void TfrmReportGain::Print()
{
    // Printing uses the days kept by the last run together with the current combo and field texts.
    PrintGainDays(days, cbOrderField->currentText(), cbOrderType->currentText(), edtDateFrom->Text(),
                  edtDateTo->Text());
}

bool ShowReportGain(TCommandHost &host)
{
    // Without an open database no page is created and the call returns false.
    if (!DB)
        return false;
    return TReportListPage::Show(host, new TfrmReportGain(*DB));
}
