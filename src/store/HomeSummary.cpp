/*
 * Builds the home page panel of monthly sales and overdue invoices and fills it from a background
 * loader thread. Reload stops any running loader, increments a generation counter and starts a new
 * TLoadSummaryThread. Each handler for the thread's signals captures the generation it started
 * with and acts only while that generation is still current, so results from a stopped or replaced
 * load are dropped. Show writes the labels, rebuilds the bar chart and makes the panel visible;
 * until then the panel stays hidden.
 */
#include "store/HomeSummary.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "domain/Currency.h"
#include "domain/Formats.h"
#include "store/LoadSummaryThread.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QValueAxis>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The amount is only formatted with the euro symbol here; no conversion is applied.
QString Euro(double amount)
{
    return FormatMoney(amount) + QLatin1Char(' ') + CurrencySymbol(TCurrency::EUR);
}

QLabel *NamedLabel(const char *name, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

THomeSummary::THomeSummary(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlHomeSummary"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *text = new QVBoxLayout;
    auto *title = new QLabel(QStringLiteral("Продажби и вземания"), this);
    QFont bold = title->font();
    bold.setBold(true);
    bold.setPixelSize(16);
    title->setFont(bold);
    text->addWidget(title);
    auto *grid = new QGridLayout;
    lblThisMonth = NamedLabel("lblThisMonth", this);
    lblLastMonth = NamedLabel("lblLastMonth", this);
    grid->addWidget(new QLabel(QStringLiteral("Този месец:"), this), 0, 0);
    grid->addWidget(lblThisMonth, 0, 1, Qt::AlignRight);
    grid->addWidget(new QLabel(QStringLiteral("Миналия месец:"), this), 1, 0);
    grid->addWidget(lblLastMonth, 1, 1, Qt::AlignRight);
    text->addLayout(grid);
    auto *note = new QLabel(QStringLiteral("Фактури без ДДС, в евро (левовите превърнати по фиксирания курс)"), this);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #606060;"));
    text->addWidget(note);
    lblOverdue = NamedLabel("lblOverdue", this);
    lblOverdue->setWordWrap(true);
    lblOverdue->setTextFormat(Qt::RichText);
    // Any link click runs OpenOverdue when it is set, and Guarded catches errors from it.
    connect(lblOverdue, &QLabel::linkActivated, this, [this] {
        if (OpenOverdue)
            Guarded([this] { OpenOverdue(); });
    });
    text->addWidget(lblOverdue);
    text->addStretch(1);
    auto *textBox = new QWidget(this);
    textBox->setLayout(text);
    // The text column has a fixed width, and the chart takes the rest of the row through its
    // stretch factor of 1.
    textBox->setFixedWidth(300);
    layout->addWidget(textBox);

    chart = new QChartView(this);
    chart->setObjectName(QStringLiteral("chtSales"));
    chart->setRenderHint(QPainter::Antialiasing);
    chart->setMinimumSize(460, 190);
    chart->setMaximumHeight(220);
    chart->chart()->legend()->hide();
    chart->chart()->setMargins(QMargins(2, 2, 2, 2));
    chart->chart()->setBackgroundRoundness(0);
    layout->addWidget(chart, 1);
    // The panel is hidden until the first successful load calls Show.
    hide();
}

THomeSummary::~THomeSummary()
{
    Stop();
}

void THomeSummary::Stop()
{
    if (!loader)
        return;
    // Incrementing generation first makes the queued loaded, failed and finished handlers of this
    // thread do nothing, so none of them touches the thread freed below.
    ++generation;
    loader->requestInterruption();
    // The worker never waits for this thread, so a plain wait ends.
    loader->wait();
    delete loader;
    loader = nullptr;
}

void THomeSummary::Reload(TDB *db, const QDate &today)
{
    Stop();
    if (!db) {
        hide();
        return;
    }
    // This load keeps its own generation number for the checks in its handlers.
    const int current = ++generation;
    loader = new TLoadSummaryThread(WorkerConnection(*db), today);
    connect(loader, &TLoadSummaryThread::loaded, this, [this, current](const TSalesFigures &loaded) {
        if (current == generation)
            Show(loaded);
    });
    connect(loader, &TLoadSummaryThread::failed, this, [this, current](const QString &message) {
        // A summary is no reason to interrupt the user: the log keeps why it is missing.
        if (current == generation)
            Log.Write(QStringLiteral("Обобщението на началната страница не можа да бъде заредено: ") + message);
    });
    TLoadSummaryThread *thread = loader;
    connect(loader, &QThread::finished, this, [this, current, thread] {
        if (current != generation)
            return; // Stop has already freed it
        // The pointer is cleared before the wait, so IsLoading already reports false when
        // loadFinished is emitted.
        loader = nullptr;
        thread->wait(); // finished is sent by the thread just before it ends
        delete thread;
        // finished follows both a successful and a failed run, so loadFinished fires in both
        // cases.
        emit loadFinished();
    });
    loader->start();
}

void THomeSummary::Show(const TSalesFigures &loaded)
{
    figures = loaded;
    lblThisMonth->setText(Euro(figures.thisMonth));
    lblLastMonth->setText(Euro(figures.lastMonth));
    const int overdue = int(figures.overdueIds.size());
    if (overdue == 0)
        lblOverdue->setText(QStringLiteral("Няма просрочени неплатени фактури."));
    else
        lblOverdue->setText(QStringLiteral("<a href=\"overdue\" style=\"color:#b00000\">Просрочени неплатени фактури: "
                                           "%1 за %2 »</a>")
                                .arg(overdue)
                                .arg(Euro(figures.overdueTotal)));

    auto *set = new QBarSet(QStringLiteral("Продажби"));
    set->setColor(QColor(48, 155, 193));
    QStringList months;
    double top = 0;
    double bottom = 0;
    // bottom starts at 0 and drops only for a negative month, so the scale starts at 0 unless some
    // month is below zero.
    for (const auto &[month, sales] : figures.months) {
        set->append(sales);
        months << month.toString(QStringLiteral("MM.yy"));
        top = std::max(top, sales);
        bottom = std::min(bottom, sales);
    }
    auto *series = new QBarSeries;
    series->append(set);
    QChart *c = chart->chart();
    c->removeAllSeries();
    for (QAbstractAxis *axis : c->axes())
        c->removeAxis(axis);
    c->addSeries(series);
    auto *x = new QBarCategoryAxis;
    x->append(months);
    auto *y = new QValueAxis;
    // An empty year still gets a readable scale.
    y->setRange(bottom * 1.1, top > 0 ? top * 1.1 : 100);
    y->setLabelFormat(QStringLiteral("%.0f"));
    y->setTickCount(4);
    // Round steps (0, 100, 200, 300), not the thirds of the highest month.
    y->applyNiceNumbers();
    QFont small = x->labelsFont();
    small.setPixelSize(10);
    x->setLabelsFont(small);
    y->setLabelsFont(small);
    c->addAxis(x, Qt::AlignBottom);
    c->addAxis(y, Qt::AlignLeft);
    series->attachAxis(x);
    series->attachAxis(y);
    // Showing the panel here means a failed load leaves it hidden, or leaves the previous figures
    // in place.
    show();
}
