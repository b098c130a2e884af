/*
 * Reads a report template into a page in one forward pass of QXmlStreamReader, handling each start
 * element by its tag. The report element sets the name and the memo font defaults. The page
 * element sets paper, orientation, margins and background. A band element appends a band that
 * becomes current, and memo, picture and line elements are appended to the current band. The
 * helpers report a bad value by clearing one shared ok flag and returning a fallback. The flag is
 * checked after each element, so the first invalid value ends the parse with a message carrying
 * the reader's line number.
 */
#include "print/ReportXml.h"

#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace {

bool ParseBool(const QXmlStreamAttributes &a, const char *key, bool fallback)
{
    // A missing or empty attribute gives the fallback. Any text other than "1", "true" or "yes"
    // reads as false, so "no", "0" and "TRUE" are all false.
    const QStringView v = a.value(QLatin1String(key));
    if (v.isEmpty())
        return fallback;
    return v == u"1" || v == u"true" || v == u"yes";
}

double ParseDouble(const QXmlStreamAttributes &a, const char *key, double fallback, bool &ok)
{
    // A missing attribute returns the fallback and leaves ok untouched; unreadable or non-finite
    // text clears ok and also returns the fallback.
    const QStringView v = a.value(QLatin1String(key));
    if (v.isEmpty())
        return fallback;
    bool good = false;
    const double d = v.toDouble(&good);
    // "inf" and "nan" read as numbers but measure nothing on a page.
    good = good && std::isfinite(d);
    if (!good)
        ok = false;
    return good ? d : fallback;
}

// A count of rows: a whole number that an int holds.
int ParseCount(const QXmlStreamAttributes &a, const char *key, int fallback, bool &ok)
{
    const double d = ParseDouble(a, key, fallback, ok);
    // The value must be whole and between 0 and the largest int. "2.5" and "-1" clear ok, and a
    // missing attribute passes because its fallback is whole.
    if (d < 0 || d > std::numeric_limits<int>::max() || std::floor(d) != d) {
        ok = false;
        return fallback;
    }
    return int(d);
}

QList<double> ParseNumbers(QStringView text, bool &ok)
{
    QList<double> out;
    // The list is split on spaces, with runs of spaces skipped. A bad part clears ok and is kept
    // as 0 so the count still matches. For example, "10 x 5" gives {10, 0, 5}.
    for (const QStringView part : text.split(u' ', Qt::SkipEmptyParts)) {
        bool good = false;
        const double d = part.toDouble(&good);
        if (!good || !std::isfinite(d))
            ok = false;
        out.append(good && std::isfinite(d) ? d : 0);
    }
    return out;
}

QColor ParseColor(const QXmlStreamAttributes &a, const char *key, const QColor &fallback, bool &ok)
{
    const QStringView v = a.value(QLatin1String(key));
    if (v.isEmpty())
        return fallback;
    QColor c = QColor::fromString(v);
    // An unreadable colour clears ok but is still returned; the caller then fails on the flag.
    if (!c.isValid())
        ok = false;
    return c;
}

bool ParseBandKind(QStringView s, TReportBandKind &kind)
{
    static const struct { const char16_t *name; TReportBandKind kind; } kinds[] = {
        {u"title", TReportBandKind::Title},         {u"pageheader", TReportBandKind::PageHeader},
        {u"header", TReportBandKind::Header},       {u"masterdata", TReportBandKind::MasterData},
        {u"footer", TReportBandKind::Footer},       {u"summary", TReportBandKind::Summary},
        {u"pagefooter", TReportBandKind::PageFooter},
    };
    // Kind names must match exactly, including case.
    for (const auto &k : kinds)
        if (s == QStringView(k.name)) {
            kind = k.kind;
            return true;
        }
    return false;
}

} // namespace

QString ReportFontFamily(const QString &family)
{
    // Names are compared without regard to case, and any other family is returned unchanged.
    if (family.compare(QLatin1String("Arial"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans");
    if (family.compare(QLatin1String("Arial Narrow"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Liberation Sans Narrow");
    if (family.compare(QLatin1String("Trebuchet MS"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("DejaVu Sans");
    return family;
}

bool ParseReportXml(const QByteArray &xml, QString &name, TReportPage &page, QString &error)
{
    // The outputs are reset first. When parsing fails, page keeps whatever was read before the
    // error.
    page = TReportPage();
    name.clear();
    error.clear();
    QXmlStreamReader r(xml);
    QString defaultFamily = QStringLiteral("Liberation Sans");
    double defaultSize = 9;
    TReportBand *band = nullptr;
    bool ok = true;
    bool sawReport = false;

    // fail stores the message with the reader's current line and returns false, so each "return
    // fail(...)" ends the parse.
    auto fail = [&](const QString &what) {
        error = QStringLiteral("%1 (ред %2)").arg(what).arg(r.lineNumber());
        return false;
    };

    while (!r.atEnd()) {
        // Only start elements matter. End tags need no handling, because the current band changes
        // only when the next band starts.
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView tag = r.name();
        const QXmlStreamAttributes a = r.attributes();
        if (tag == u"report") {
            sawReport = true;
            name = a.value(QLatin1String("name")).toString();
            if (a.hasAttribute(QLatin1String("font")))
                defaultFamily = ReportFontFamily(a.value(QLatin1String("font")).toString());
            // The default size and font apply only to memos that come after this element in the
            // document.
            defaultSize = ParseDouble(a, "size", defaultSize, ok);
        } else if (tag == u"page") {
            const QStringView paper = a.value(QLatin1String("paper"));
            // A page without a paper attribute is A4.
            if (paper == u"A4" || paper.isEmpty())
                page.paper = QPageSize::A4;
            else if (paper == u"A5")
                page.paper = QPageSize::A5;
            else if (paper == u"Letter")
                page.paper = QPageSize::Letter;
            else
                return fail(QStringLiteral("Непознат формат на листа"));
            page.orientation = a.value(QLatin1String("orientation")) == u"landscape"
                ? QPageLayout::Landscape : QPageLayout::Portrait;
            const QList<double> m = ParseNumbers(a.value(QLatin1String("margins")), ok);
            if (m.size() == 4)
                page.margins = QMarginsF(m[0], m[2], m[1], m[3]);
            else if (!m.isEmpty())
                ok = false;
            page.background = a.value(QLatin1String("background")).toString();
        } else if (tag == u"band") {
            TReportBand b;
            b.name = a.value(QLatin1String("name")).toString();
            if (!ParseBandKind(a.value(QLatin1String("kind")), b.kind))
                return fail(QStringLiteral("Непознат вид лента"));
            b.height = ParseDouble(a, "height", 0, ok);
            b.rowCount = ParseCount(a, "rows", 1, ok);
            b.reprintOnNewPage = ParseBool(a, "reprint", true);
            b.keepWithData = ParseBool(a, "keep-with-data", false);
            b.visible = ParseBool(a, "visible", true);
            page.bands.append(b);
            // The pointer stays valid because page.bands is appended to only here, and the pointer
            // is reset to the new last band right after.
            band = &page.bands.last();
        } else if (tag == u"memo" || tag == u"picture" || tag == u"line") {
            if (!band)
                return fail(QStringLiteral("Обект извън лента"));
            TReportObject o;
            o.name = a.value(QLatin1String("name")).toString();
            o.visible = ParseBool(a, "visible", true);
            // These attributes are read for all three object kinds.
            o.stretchToBand = ParseBool(a, "stretch-to-band", false);
            o.shift = ParseBool(a, "shift", true);
            o.color = ParseColor(a, "color", Qt::black, ok);
            if (tag == u"line") {
                o.kind = TReportObjectKind::Line;
                const QList<double> from = ParseNumbers(a.value(QLatin1String("from")), ok);
                const QList<double> to = ParseNumbers(a.value(QLatin1String("to")), ok);
                // Each end point must have exactly two numbers.
                if (from.size() != 2 || to.size() != 2)
                    return fail(QStringLiteral("Линия без начало или край"));
                // The two points are kept as given, so the box may have a negative size; a line is
                // drawn from its first point to its second.
                o.rect = QRectF(QPointF(from[0], from[1]), QPointF(to[0], to[1]));
                o.lineWidth = ParseDouble(a, "width", 0.2, ok);
            } else {
                const QList<double> rc = ParseNumbers(a.value(QLatin1String("rect")), ok);
                if (rc.size() != 4)
                    return fail(QStringLiteral("Обект без правоъгълник"));
                o.rect = QRectF(rc[0], rc[1], rc[2], rc[3]);
                o.fill = ParseColor(a, "fill", QColor(), ok);
                const QStringView frame = a.value(QLatin1String("frame"));
                // Sides are matched as substrings, so "left bottom" sets two sides, and "all" by
                // itself sets all four.
                o.frame.left = frame.contains(u"left") || frame == u"all";
                o.frame.top = frame.contains(u"top") || frame == u"all";
                o.frame.right = frame.contains(u"right") || frame == u"all";
                o.frame.bottom = frame.contains(u"bottom") || frame == u"all";
                o.frame.width = ParseDouble(a, "frame-width", 0.2, ok);
                o.frame.color = ParseColor(a, "frame-color", Qt::black, ok);
            }
            if (tag == u"picture") {
                o.kind = TReportObjectKind::Picture;
                o.picture = a.value(QLatin1String("picture")).toString();
                o.keepAspect = ParseBool(a, "keep-aspect", true);
            }
            if (tag == u"memo") {
                o.kind = TReportObjectKind::Memo;
                o.fontFamily = a.hasAttribute(QLatin1String("font"))
                    ? ReportFontFamily(a.value(QLatin1String("font")).toString()) : defaultFamily;
                // A memo without its own size takes the report's default.
                o.fontSize = ParseDouble(a, "size", defaultSize, ok);
                const QStringView style = a.value(QLatin1String("style"));
                o.bold = style.contains(u"bold");
                o.italic = style.contains(u"italic");
                o.underline = style.contains(u"underline");
                Qt::Alignment h = Qt::AlignLeft;
                const QStringView al = a.value(QLatin1String("align"));
                if (al == u"center")
                    h = Qt::AlignHCenter;
                else if (al == u"right")
                    h = Qt::AlignRight;
                else if (al == u"justify")
                    h = Qt::AlignJustify;
                Qt::Alignment v = Qt::AlignTop;
                const QStringView va = a.value(QLatin1String("valign"));
                if (va == u"center")
                    v = Qt::AlignVCenter;
                else if (va == u"bottom")
                    v = Qt::AlignBottom;
                o.align = h | v;
                o.wordWrap = ParseBool(a, "wrap", true);
                o.html = ParseBool(a, "html", false);
                o.stretch = ParseBool(a, "stretch", false);
                o.collapse = ParseBool(a, "collapse", false);
                o.fit = ParseBool(a, "fit", false);
                o.padding = ParseDouble(a, "padding", 0.5, ok);
                // readElementText consumes the memo's text and its end tag. On a read error the
                // loop stops, and the reader's own message is reported below.
                o.text = r.readElementText();
                if (r.hasError())
                    break;
            }
            // Failing per object puts the object's name in the message.
            if (!ok)
                return fail(QStringLiteral("Невалидна стойност в обект %1").arg(o.name));
            band->objects.append(o);
        } else {
            return fail(QStringLiteral("Непознат елемент %1").arg(tag.toString()));
        }
        if (!ok)
            return fail(QStringLiteral("Невалидна стойност"));
    }
    if (r.hasError())
        return fail(r.errorString());
    // A document that is well-formed but has no report element is still rejected.
    if (!sawReport)
        return fail(QStringLiteral("Липсва елемент report"));
    return true;
}
