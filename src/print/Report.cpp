/*
 * Loads a report template and turns it into prepared pages measured in millimetres, then draws
 * those pages on a printer or into a PDF. Prepare places the bands in a fixed order: title, page
 * header, column header, master rows, footer, then summary. LayoutBand sizes each band: it grows
 * stretching memos, collapses empty objects and shifts what lies below them. PlaceLaidBand then
 * offsets the band onto the current sheet. A Placement carries the sheet, the page number and the
 * vertical position through StartSheet and FinishSheet, and currentY lets a later Prepare continue
 * on the last sheet.
 */
#include "print/Report.h"

#include "print/GzipInflate.h"
#include "print/PdfInfo.h"
#include "print/ReportPainter.h"
#include "print/ReportXml.h"

#include <QFile>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>

namespace {

// Tolerance in millimetres for position comparisons, so tiny rounding differences neither break
// pages nor count as overlap.
constexpr double kEpsilon = 0.01;

QString ExpandMacros(const TReportObject &o, int pageNumber, int row)
{
    QString text = o.text;
    // Text set by code has macros off, and text without a bracket cannot hold a macro, so both
    // return unchanged.
    if (!o.macros || !text.contains(QLatin1Char('[')))
        return text;
    // A page number of 0 or a negative row leaves that macro for another pass: LayoutBand expands
    // rows with page 0, and PlaceLaidBand expands pages with row -1. e.g. "[Line#]" on row 0
    // becomes "1".
    if (pageNumber > 0)
        text.replace(QLatin1String("[Page]"), QString::number(pageNumber));
    if (row >= 0)
        text.replace(QLatin1String("[Line#]"), QString::number(row + 1));
    return text;
}

bool OverlapsHorizontally(const QRectF &a, const QRectF &b)
{
    // Edges that only touch, within kEpsilon, do not count as overlapping.
    return a.left() < b.right() - kEpsilon && b.left() < a.right() - kEpsilon;
}

// Rules across a band move with what grows above them and take what lies below along; rules
// down a band only stretch.
bool IsVerticalLine(const TReportObject &o)
{
    return o.kind == TReportObjectKind::Line && qAbs(o.rect.height()) > kEpsilon;
}

} // namespace

// The cursor of the sheet being filled. It holds the index into pages, the page number counted
// from 1, and the current y. bottom is the lowest y a band may reach above the page footer.
// yAfterHeaders is where content starts below repeated headers, and inRows is set while the master
// rows are placed.
struct TReport::Placement
{
    int pageIndex = -1;
    int pageNumber = 0;
    double y = 0;
    double bottom = 0;
    double yAfterHeaders = 0;
    bool inRows = false;
};

bool TReport::TemplateExists(const QString &name)
{
    // Templates live in the resource system under ":/"; an empty name never counts as existing.
    return !name.isEmpty() && QFile::exists(QStringLiteral(":/") + name);
}

bool TReport::LoadTemplate(const QString &templateName)
{
    lastError.clear();
    QFile f(QStringLiteral(":/") + templateName);
    if (templateName.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        lastError = QStringLiteral("Няма шаблон %1").arg(templateName);
        return false;
    }
    QByteArray xml;
    // Templates are stored as gzip-compressed XML.
    if (!GzipInflate(f.readAll(), xml)) {
        lastError = QStringLiteral("Шаблонът %1 е повреден").arg(templateName);
        return false;
    }
    return LoadFromXml(xml);
}

bool TReport::LoadFromXml(const QByteArray &xml)
{
    QString error;
    QString loadedName;
    TReportPage loaded;
    if (!ParseReportXml(xml, loadedName, loaded, error)) {
        lastError = error;
        return false;
    }
    // The current template is replaced only after a successful parse. Any row callback is dropped,
    // so it has to be set again after loading.
    name = loadedName;
    page = loaded;
    beforePrintRow = nullptr;
    lastError.clear();
    return true;
}

TReportObject *TReport::FindObject(const QString &objectName)
{
    // When names repeat, the first match in band order wins.
    for (TReportBand &band : page.bands)
        for (TReportObject &o : band.objects)
            if (o.name == objectName)
                return &o;
    return nullptr;
}

TReportBand *TReport::FindBand(const QString &bandName)
{
    for (TReportBand &band : page.bands)
        if (band.name == bandName)
            return &band;
    return nullptr;
}

TReportBand *TReport::BandOf(const QString &objectName)
{
    for (TReportBand &band : page.bands)
        for (const TReportObject &o : band.objects)
            if (o.name == objectName)
                return &band;
    return nullptr;
}

const TReportBand *TReport::BandOfKind(TReportBandKind kind) const
{
    // Hidden bands are skipped; the first visible band of a kind is the one used.
    for (const TReportBand &band : page.bands)
        if (band.kind == kind && band.visible)
            return &band;
    return nullptr;
}

QList<TReportObject> TReport::LayoutBand(const TReportBand &band, int row, double &height) const
{
    struct Item
    {
        const TReportObject *object;
        double newHeight;
        double shift = 0;
        bool drawn;
    };
    QList<Item> items;
    double designBottom = 0;
    for (const TReportObject &o : band.objects) {
        const bool empty = o.kind == TReportObjectKind::Memo && o.text.isEmpty();
        Item it{&o, o.rect.height(), 0, o.visible};
        // Hidden objects and empty memos marked collapse take no height, so what lies below them
        // moves up.
        if (o.collapse && (!o.visible || empty)) {
            it.newHeight = 0;
            it.drawn = false;
        } else if (o.visible && o.stretch && o.kind == TReportObjectKind::Memo) {
            TReportObject probe = o;
            // The height is measured with macros expanded for page 1 and this row.
            probe.text = ExpandMacros(o, 1, row);
            // A stretching memo only grows; it never shrinks below its design height.
            it.newHeight = std::max(o.rect.height(), MemoContentHeight(probe));
        }
        designBottom = std::max(designBottom, o.rect.bottom());
        items.append(it);
    }

    // Objects move with the nearest growing or collapsing objects above them.
    QList<int> order(items.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // stable_sort keeps template order among objects with the same top.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return items[a].object->rect.top() < items[b].object->rect.top();
    });
    // Objects are handled from top to bottom, so the shift of every object above is already final
    // when it is read.
    for (int k = 0; k < order.size(); ++k) {
        Item &o = items[order[k]];
        const QRectF r = o.object->rect.normalized();
        if (!o.object->shift || IsVerticalLine(*o.object))
            continue;
        // Keep the gap to the lowest object above: follow the lowest new bottom among them.
        bool any = false;
        double designAbove = 0;
        double newAbove = 0;
        for (int j = 0; j < k; ++j) {
            const Item &p = items[order[j]];
            const QRectF pr = p.object->rect.normalized();
            // Only objects that end above this one's top and share some horizontal extent with it
            // count. Vertical lines are skipped, since they only stretch.
            if (IsVerticalLine(*p.object) || pr.bottom() > r.top() + kEpsilon
                || !OverlapsHorizontally(pr, r))
                continue;
            // e.g. a memo at 10 with design height 5 grows to 12: its new bottom of 22, less its
            // design bottom of 15, moves the object below it down by 7.
            const double newBottom = pr.top() + p.shift + p.newHeight;
            designAbove = any ? std::max(designAbove, pr.bottom()) : pr.bottom();
            newAbove = any ? std::max(newAbove, newBottom) : newBottom;
            any = true;
        }
        // With nothing above it, an object keeps its design position.
        o.shift = any ? newAbove - designAbove : 0;
    }

    double newBottom = 0;
    for (const Item &it : items)
        newBottom = std::max(newBottom, it.object->rect.top() + it.shift + it.newHeight);
    // The band keeps its design space below the lowest object; e.g. a 30 mm band whose lowest
    // object ends at 25, with a new bottom of 40, becomes 45 high.
    height = newBottom + std::max(0.0, band.height - designBottom);

    QList<TReportObject> out;
    for (const Item &it : items) {
        if (!it.drawn)
            continue;
        TReportObject o = *it.object;
        o.rect.translate(0, it.shift);
        if (o.kind == TReportObjectKind::Memo) {
            o.rect.setHeight(it.newHeight);
            // Row macros are expanded now; page macros wait until the band is placed on a sheet.
            o.text = ExpandMacros(o, 0, row);
            if (o.fit)
                FitMemoFont(o);
        }
        // Objects marked stretchToBand keep their design gap to the band's bottom. A line moves
        // its end point and other objects change height, and neither goes below zero.
        if (o.stretchToBand) {
            const double gap = band.height - it.object->rect.bottom();
            if (o.kind == TReportObjectKind::Line)
                o.rect.setBottom(std::max(o.rect.top(), height - gap));
            else
                o.rect.setHeight(std::max(0.0, height - gap - o.rect.top()));
        }
        out.append(o);
    }
    return out;
}

void TReport::PlaceLaidBand(const QList<TReportObject> &objects, double height, Placement &at)
{
    TPreparedPage &sheet = pages[at.pageIndex];
    // Band coordinates are relative to the left margin and the current y.
    const QPointF origin(page.margins.left(), at.y);
    for (TReportObject o : objects) {
        o.rect.translate(origin);
        if (o.kind == TReportObjectKind::Memo)
            o.text = ExpandMacros(o, at.pageNumber, -1);
        sheet.objects.append(o);
    }
    at.y += height;
}

void TReport::PlaceBand(const TReportBand &band, int row, Placement &at)
{
    double height = 0;
    const QList<TReportObject> objects = LayoutBand(band, row, height);
    // A band that does not fit moves to a new sheet, unless it would be the first thing below the
    // headers; an oversized band is placed anyway rather than breaking sheets without end.
    if (at.y + height > at.bottom + kEpsilon && at.y > at.yAfterHeaders + kEpsilon) {
        FinishSheet(at);
        StartSheet(at, false);
    }
    PlaceLaidBand(objects, height, at);
}

void TReport::StartSheet(Placement &at, bool firstOfReport)
{
    TPreparedPage sheet;
    sheet.paper = page.paper;
    sheet.orientation = page.orientation;
    sheet.sizeMm = page.SizeMm();
    sheet.printableMm = QRectF(QPointF(page.margins.left(), page.margins.top()),
                               QPointF(sheet.sizeMm.width() - page.margins.right(),
                                       sheet.sizeMm.height() - page.margins.bottom()));
    sheet.background = page.background;
    sheet.backgroundData = page.backgroundData;
    pages.append(sheet);
    at.pageIndex = pages.size() - 1;
    ++at.pageNumber;
    at.y = page.margins.top();
    double footerHeight = 0;
    // The page footer is laid out here only to reserve its height; FinishSheet places it.
    if (const TReportBand *footer = BandOfKind(TReportBandKind::PageFooter))
        LayoutBand(*footer, -1, footerHeight);
    at.bottom = sheet.printableMm.bottom() - footerHeight;
    at.yAfterHeaders = at.y;
    // On the first sheet, Prepare places the title and headers itself.
    if (firstOfReport)
        return;
    auto placeWhole = [this, &at](const TReportBand &band) {
        double height = 0;
        const QList<TReportObject> objects = LayoutBand(band, -1, height);
        PlaceLaidBand(objects, height, at);
    };
    if (const TReportBand *header = BandOfKind(TReportBandKind::PageHeader))
        placeWhole(*header);
    const TReportBand *columns = BandOfKind(TReportBandKind::Header);
    // Column headers repeat only while rows are being placed and when their band asks for it.
    if (at.inRows && columns && columns->reprintOnNewPage)
        placeWhole(*columns);
    // Repeated headers do not count as content for the break test in PlaceBand.
    at.yAfterHeaders = at.y;
}

void TReport::FinishSheet(Placement &at)
{
    TPreparedPage &sheet = pages[at.pageIndex];
    // A sheet continued by a SameSheet preparation was already finished, so it keeps a single
    // footer.
    if (sheet.footerPrinted)
        return;
    sheet.footerPrinted = true;
    const TReportBand *footer = BandOfKind(TReportBandKind::PageFooter);
    if (!footer)
        return;
    double height = 0;
    const QList<TReportObject> objects = LayoutBand(*footer, -1, height);
    Placement bottom = at;
    // A copy of the placement puts the footer against the printable bottom and leaves at.y
    // untouched.
    bottom.y = sheet.printableMm.bottom() - height;
    PlaceLaidBand(objects, height, bottom);
}

void TReport::Prepare(TPrepareMode mode)
{
    // NewSheet and SameSheet keep the pages prepared before.
    if (mode == TPrepareMode::New)
        pages.clear();
    Placement at;
    if (mode == TPrepareMode::SameSheet && !pages.isEmpty()) {
        at.pageIndex = pages.size() - 1;
        // The continued copy restarts at page 1. With yAfterHeaders at the top margin, its first
        // band can still move to a new sheet when it does not fit.
        at.pageNumber = 1;
        at.y = currentY;
        double footerHeight = 0;
        if (const TReportBand *footer = BandOfKind(TReportBandKind::PageFooter))
            LayoutBand(*footer, -1, footerHeight);
        at.bottom = pages.last().printableMm.bottom() - footerHeight;
        at.yAfterHeaders = page.margins.top();
    } else {
        StartSheet(at, true);
    }

    if (const TReportBand *title = BandOfKind(TReportBandKind::Title))
        PlaceBand(*title, -1, at);
    if (const TReportBand *header = BandOfKind(TReportBandKind::PageHeader))
        PlaceBand(*header, -1, at);
    if (const TReportBand *columns = BandOfKind(TReportBandKind::Header))
        PlaceBand(*columns, -1, at);

    const TReportBand *master = BandOfKind(TReportBandKind::MasterData);
    const TReportBand *footer = BandOfKind(TReportBandKind::Footer);
    at.inRows = true;
    const int rows = master ? master->rowCount : 0;
    for (int row = 0; row < rows; ++row) {
        // The callback runs before each row is laid out, so objects it changes are measured with
        // that row's values.
        if (beforePrintRow)
            beforePrintRow(row);
        double height = 0;
        const QList<TReportObject> objects = LayoutBand(*master, row, height);
        double needed = height;
        // With keepWithData, the last row stays on this sheet only if the footer fits after it
        // too; otherwise both move to the next sheet.
        if (row == rows - 1 && footer && footer->keepWithData) {
            double footerHeight = 0;
            LayoutBand(*footer, -1, footerHeight);
            needed += footerHeight;
        }
        if (at.y + needed > at.bottom + kEpsilon && at.y > at.yAfterHeaders + kEpsilon) {
            FinishSheet(at);
            StartSheet(at, false);
        }
        PlaceLaidBand(objects, height, at);
    }
    if (footer)
        PlaceBand(*footer, -1, at);
    // Cleared so that a summary starting a new sheet does not repeat the column headers.
    at.inRows = false;
    if (const TReportBand *summary = BandOfKind(TReportBandKind::Summary))
        PlaceBand(*summary, -1, at);
    // currentY records where this preparation ended, so a later SameSheet preparation can continue
    // below it.
    currentY = at.y;
    FinishSheet(at);
}

void TReport::ClearPrepared()
{
    pages.clear();
    currentY = 0;
}

void TReport::RenderPageMm(QPainter &painter, int index) const
{
    if (index < 0 || index >= pages.size())
        return;
    painter.save();
    // DrawPreparedPage draws in dots; scaling by 1/kDotsPerMm lets a painter set up in millimetres
    // show the page.
    painter.scale(1 / kDotsPerMm, 1 / kDotsPerMm);
    DrawPreparedPage(painter, pages[index]);
    painter.restore();
}

bool TReport::Print(QPagedPaintDevice *device) const
{
    if (!device || pages.isEmpty())
        return false;
    // A full page means the device origin is the paper corner, which matches sheet coordinates
    // that already include the margins.
    if (auto *printer = dynamic_cast<QPrinter *>(device))
        printer->setFullPage(true);
    auto layoutFor = [](const TPreparedPage &sheet) {
        return QPageLayout(QPageSize(sheet.paper), sheet.orientation, QMarginsF(0, 0, 0, 0));
    };
    // Sheets may differ in paper and orientation, so each page's layout is set before it is drawn,
    // the first one before begin().
    device->setPageLayout(layoutFor(pages.first()));
    QPainter painter;
    if (!painter.begin(device))
        return false;
    for (int i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            device->setPageLayout(layoutFor(pages[i]));
            if (!device->newPage())
                return false;
        }
        painter.save();
        // DrawPreparedPage works at 1200 dots per inch; this scales it to the device, e.g. a
        // factor of 1 for the 1200 dpi PDF writer below.
        painter.scale(device->logicalDpiX() / 1200.0, device->logicalDpiY() / 1200.0);
        DrawPreparedPage(painter, pages[i]);
        painter.restore();
    }
    return painter.end();
}

bool TReport::ExportPdf(const QString &path, const QString &title, const QString &author,
                        const QString &subject) const
{
    {
        // The writer has its own scope, so the file is finished and closed before SetPdfInfo reads
        // and appends to it.
        QPdfWriter writer(path);
        writer.setResolution(1200);
        writer.setTitle(title);
        writer.setCreator(author);
        if (!Print(&writer))
            return false;
    }
    // The same author string fills both Author and Creator; Subject is added only when it is
    // given.
    QList<QPair<QString, QString>> info{{QStringLiteral("Title"), title},
                                        {QStringLiteral("Author"), author},
                                        {QStringLiteral("Creator"), author},
                                        {QStringLiteral("Producer"), QStringLiteral("ВЕЛМОРАНТИС")}};
    if (!subject.isEmpty())
        info.append({QStringLiteral("Subject"), subject});
    return SetPdfInfo(path, info);
}
