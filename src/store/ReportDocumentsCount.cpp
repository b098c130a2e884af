/*
 * Builds a dialog that counts the documents issued in a period and draws the counts as a bar
 * chart. The constructor lays out the client, period and type filters above the chart. It seeds
 * the dates from the company profile's report period and the client from its report client, then
 * draws once. RunReport checks both dates before calling BuildChart. BuildChart packs the checked
 * types, the used number series, clientId and the optional dates into a TDocumentsCount, runs it
 * on the database, and passes the bars and a title to the chart. Printing and saving a PNG both
 * use whatever the chart last drew.
 */
#include "store/ReportDocumentsCount.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/ClientsPopup.h"
#include "documents/DateField.h"
#include "documents/EditorWidgets.h"
#include "documents/PeriodButton.h"
#include "domain/ClientObject.h"
#include "domain/Dates.h"
#include "store/DocumentsCountChart.h"
#include "store/StockReportControls.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The client field shows the first text whenever clientId is 0; the chart title uses the second,
// which has no trailing dots.
const QString kAllClientsField = QStringLiteral("ВСИЧКИ КЛИЕНТИ ...");
const QString kAllClientsTitle = QStringLiteral("ВСИЧКИ КЛИЕНТИ");

QPushButton *Button(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QPushButton(caption, parent), name);
}

// The date of a field's text; null for an empty or a wrong one, which leaves that end open.
QDate OptionalDate(const TDateField *field)
{
    // ParseDate runs only after IsValidDate accepts the text, so a half-typed date never reaches
    // it. For example, an empty from field with a valid to field counts every document up to that
    // day.
    return IsValidDate(field->Text()) ? ParseDate(field->Text()) : QDate();
}

} // namespace

TfrmReportDocumentsCount::TfrmReportDocumentsCount(TDB &db, QWidget *parent) : QDialog(parent), db(db)
{
    setObjectName(QStringLiteral("frmReportDocumentsCount"));
    setWindowTitle(QStringLiteral("БРОЙ ИЗДАДЕНИ ДОКУМЕНТИ"));

    edtClientName = Named(new QLineEdit(this), "edtClientName");
    edtClientName->setReadOnly(true);
    edtClientName->setMinimumWidth(320);
    imgClient = Picture(this, "imgClient", QStringLiteral("…"), QStringLiteral("Избор на клиент"));
    btnClientClear = Picture(this, "btnClientClear", QStringLiteral("✕"), QStringLiteral("Всички клиенти"));
    edtDateFrom = new TDateField(QStringLiteral("edtDateFrom"), this);
    edtDateTo = new TDateField(QStringLiteral("edtDateTo"), this);
    btnPeriods = new TPeriodButton(edtDateFrom, edtDateTo, this);
    QToolButton *btnReset = NewPeriodResetButton(edtDateFrom, edtDateTo, this);
    chkInvoices = Named(new QCheckBox(QStringLiteral("Фактури"), this), "chkInvoices");
    chkProInvoices = Named(new QCheckBox(QStringLiteral("Проформа-фактури"), this), "chkProInvoices");
    chkReceipts = Named(new QCheckBox(QStringLiteral("Стокови разписки"), this), "chkReceipts");
    chkProtocols = Named(new QCheckBox(QStringLiteral("Протоколи"), this), "chkProtocols");
    // All four types start checked, so the first chart, drawn at the end of the constructor,
    // counts every type.
    for (QCheckBox *box : {chkInvoices, chkProInvoices, chkReceipts, chkProtocols})
        box->setChecked(true);
    btnFilter = Button(this, "btnFilter", QStringLiteral(" СПРАВКА "));
    QFont bold = btnFilter->font();
    bold.setBold(true);
    btnFilter->setFont(bold);
    // The run button is half again as tall as its natural height: a 24-pixel size hint gives 24 *
    // 3 / 2 = 36.
    btnFilter->setMinimumHeight(btnFilter->sizeHint().height() * 3 / 2);
    btnPrint = Button(this, "btnPrint", QStringLiteral("Печат"));
    btnSavePng = Button(this, "btnSavePng", QStringLiteral("Запис като PNG"));
    btnCancel = Button(this, "btnCancel", QStringLiteral("Отказ"));
    chart = new TDocumentsCountChart(this);
    chart->setMinimumSize(640, 380);

    auto *filters = new QGridLayout;
    filters->addWidget(new QLabel(QStringLiteral("Справка за клиент:"), this), 0, 0);
    filters->addWidget(Boxed(this, {edtClientName, imgClient, btnClientClear}), 0, 1, 1, 3);
    filters->addWidget(new QLabel(QStringLiteral("от дата"), this), 1, 0);
    auto *period = new QHBoxLayout;
    period->addWidget(edtDateFrom);
    period->addWidget(new QLabel(QStringLiteral("до дата"), this));
    period->addWidget(edtDateTo);
    period->addWidget(btnPeriods);
    period->addWidget(btnReset);
    period->addStretch(1);
    filters->addLayout(period, 1, 1, 1, 3);
    auto *types = new QHBoxLayout;
    for (QCheckBox *box : {chkInvoices, chkProInvoices, chkReceipts, chkProtocols})
        types->addWidget(box);
    types->addStretch(1);
    filters->addLayout(types, 2, 0, 1, 4);
    auto *top = new QHBoxLayout;
    top->addLayout(filters, 1);
    top->addWidget(btnFilter, 0, Qt::AlignTop);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSavePng);
    buttons->addWidget(btnPrint);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(chart, 1);
    layout->addLayout(buttons);
    resize(1000, 640);

    connect(imgClient, &QToolButton::clicked, this, [this] { PickClient(); });
    connect(btnClientClear, &QToolButton::clicked, this, [this] { SetClient(0); });
    connect(btnFilter, &QPushButton::clicked, this, [this] { RunReport(); });
    // Printing runs inside Guarded, as both chart builds do. Saving a PNG instead reports its own
    // failure through ShowSysMessage.
    connect(btnPrint, &QPushButton::clicked, this, [this] { Guarded([this] { PrintChart(); }); });
    connect(btnSavePng, &QPushButton::clicked, this, [this] { SavePng(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    QString from;
    QString to;
    // FillDateRange turns the stored report period into the two field texts. SetClient comes after
    // the widgets exist because it writes into edtClientName.
    FillDateRange(CompanyProfile.rep_period, from, to);
    edtDateFrom->SetText(from);
    edtDateTo->SetText(to);
    SetClient(CompanyProfile.rep_client_id);
    // The chart of the stored period at once, without the date checks of a run.
    Guarded([this] { BuildChart(); });
}

void TfrmReportDocumentsCount::SetClient(qint64 id)
{
    // A client is kept only when its name reads back non-empty. For example, id 42 with an empty
    // name gives clientId 0 and the field shows the all-clients text. Ids of 0 or below skip the
    // database read entirely.
    const QString name = id > 0 ? ReadClientName(db, id) : QString();
    clientId = name.isEmpty() ? 0 : id;
    edtClientName->setText(clientId ? name : kAllClientsField);
}

bool TfrmReportDocumentsCount::RunReport()
{
    // The || stops at the first refused date, so when both are wrong only the from field is
    // reported.
    if (!RequireReportDate(edtDateFrom).isValid() || !RequireReportDate(edtDateTo).isValid())
        return false;
    // The result is Guarded's, so RunReport returns true only when both dates passed and Guarded
    // reported success.
    return Guarded([this] { BuildChart(); });
}

void TfrmReportDocumentsCount::BuildChart()
{
    TDocumentsCount count;
    const QList<QPair<QCheckBox *, TDocType>> boxes = {{chkInvoices, TDocType::Invoice},
                                                      {chkProInvoices, TDocType::Proforma},
                                                      {chkReceipts, TDocType::Receipt},
                                                      {chkProtocols, TDocType::Protocol}};
    // Each box is paired with its document type. Unchecked types stay out of count.Types, and with
    // no box checked the list stays empty.
    for (const auto &[box, type] : boxes)
        if (box->isChecked())
            count.Types << type;
    count.Series = SysSettings.used_numbers;
    count.ClientId = clientId;
    count.From = OptionalDate(edtDateFrom);
    count.To = OptionalDate(edtDateTo);
    const QList<TDocumentsCountBar> bars = count.Run(db);
    // The title takes the raw field texts rather than the parsed dates, so an open end appears
    // exactly as it was typed.
    chart->SetBars(bars, TDocumentsCount::Title(count.Types, clientId ? edtClientName->text() : kAllClientsTitle,
                                                edtDateFrom->Text(), edtDateTo->Text()));
}

void TfrmReportDocumentsCount::PickClient()
{
    qint64 chosen = 0;
    {
        TfrmClientsPopup popup(this);
        popup.SetSearchText(QString());
        if (popup.Run() != QDialog::Accepted)
            return;
        chosen = popup.ClientID();
    }
    Guarded([&] { SetClient(chosen); });
}

void TfrmReportDocumentsCount::PrintChart()
{
    // The printer starts at high resolution and in landscape, which the print dialog can still
    // change. Cancelling the dialog prints nothing.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("Печат"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    chart->PrintTo(printer);
}

void TfrmReportDocumentsCount::SavePng()
{
    QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Запис като PNG"),
                                                QDir::homePath() + QStringLiteral("/Брой документи.png"),
                                                QStringLiteral("Картинки PNG (*.png)"));
    if (path.isEmpty())
        return;
    // The extension check ignores case, so "Chart.PNG" is kept as typed, while "Chart" becomes
    // "Chart.png".
    if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        path += QStringLiteral(".png");
    // When saving fails, the message shows the path with the platform's native separators.
    if (!chart->SavePng(path))
        ShowSysMessage(QStringLiteral("Графиката не можа да бъде записана в \"%1\". Проверете дали папката "
                                      "съществува и дали имате право да пишете в нея.")
                           .arg(QDir::toNativeSeparators(path)));
}
