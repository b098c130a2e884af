/*
 * Draws prepared sheets and measures memo text, both in dots (1/1200 inch). MakeDocument builds a
 * QTextDocument from a memo's font, alignment, wrapping and text at the memo's inner width.
 * MemoContentHeight and FitMemoFont measure with that document during layout, and DrawMemo draws
 * with it, so the line breaks found while measuring are the ones that get drawn. DrawPreparedPage
 * turns each object's millimetre box into dots and draws it by kind. Pictures come from their
 * run-time bytes when there are any, otherwise from the named resource.
 */
#include "print/ReportPainter.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>

#include <algorithm>
#include <memory>

namespace {

QRectF ToDots(const QRectF &mm)
{
    // Every coordinate is scaled by kDotsPerMm; for example, 10 mm becomes about 472.4 dots.
    return QRectF(mm.x() * kDotsPerMm, mm.y() * kDotsPerMm, mm.width() * kDotsPerMm,
                  mm.height() * kDotsPerMm);
}

std::unique_ptr<QTextDocument> MakeDocument(const TReportObject &o)
{
    auto doc = std::make_unique<QTextDocument>();
    QFont font(o.fontFamily);
    // The pixel size is in dots: points × 1200 / 72, so a 9 pt font is 150 dots. It is held at 1
    // or more, so a zero or negative size still gives a usable font.
    font.setPixelSize(qMax(1, qRound(o.fontSize * 1200.0 / 72.0)));
    font.setBold(o.bold);
    font.setItalic(o.italic);
    font.setUnderline(o.underline);
    // Layout measuring and drawing both build their font here, so hinting and kerning are the same
    // for both.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    doc->setDefaultFont(font);
    doc->setDocumentMargin(0);
    doc->setUndoRedoEnabled(false);
    QTextOption option;
    // Only the horizontal bits go to the text option; DrawMemo applies vertical alignment itself
    // as an offset.
    option.setAlignment(o.align & Qt::AlignHorizontal_Mask);
    // When wrapping, a word wider than the box is broken anywhere instead of overflowing.
    option.setWrapMode(o.wordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    doc->setDefaultTextOption(option);
    if (o.html)
        doc->setHtml(o.text);
    else
        doc->setPlainText(o.text);
    // The text width is the box less padding on both sides, in dots, and never below 1. A 30 mm
    // box with 0.5 mm padding gives 29 mm, about 1141.7 dots.
    doc->setTextWidth(qMax(1.0, (o.rect.width() - 2 * o.padding) * kDotsPerMm));
    return doc;
}

void DrawPicture(QPainter &p, const QByteArray &data, const QRectF &target, bool keepAspect)
{
    if (data.isEmpty() || target.isEmpty())
        return;
    // A plain byte search for "<svg" chooses the SVG renderer. Anything else goes to QImage, and
    // data that neither can read draws nothing.
    if (data.contains("<svg")) {
        QSvgRenderer svg(data);
        if (!svg.isValid())
            return;
        svg.setAspectRatioMode(keepAspect ? Qt::KeepAspectRatio : Qt::IgnoreAspectRatio);
        svg.render(&p, target);
        return;
    }
    const QImage image = QImage::fromData(data);
    if (image.isNull())
        return;
    QRectF r = target;
    if (keepAspect) {
        // The image is scaled to fit inside the target and anchored at its top-left, not centred.
        // A 200×100 image in a 40×40 box becomes 40×20 at the top.
        const QSizeF s = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        r = QRectF(target.topLeft(), s);
    }
    p.drawImage(r, image);
}

void DrawFrame(QPainter &p, const TReportObject &o, const QRectF &r)
{
    if (!o.frame.Any())
        return;
    QPen pen(o.frame.color, o.frame.width * kDotsPerMm);
    // Square caps run each rule half its width past its ends, so adjacent sides close the corner.
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    if (o.frame.left)
        p.drawLine(r.topLeft(), r.bottomLeft());
    if (o.frame.top)
        p.drawLine(r.topLeft(), r.topRight());
    if (o.frame.right)
        p.drawLine(r.topRight(), r.bottomRight());
    if (o.frame.bottom)
        p.drawLine(r.bottomLeft(), r.bottomRight());
}

void DrawMemo(QPainter &p, const TReportObject &o)
{
    const QRectF r = ToDots(o.rect);
    if (o.fill.isValid())
        p.fillRect(r, o.fill);
    if (!o.text.isEmpty()) {
        auto doc = MakeDocument(o);
        const double pad = o.padding * kDotsPerMm;
        // Vertical padding is 0.6 of the horizontal padding. MemoContentHeight and FitMemoFont add
        // the same 2 × 0.6 × padding, so measured and drawn heights agree.
        const QRectF inner = r.adjusted(pad, pad * 0.6, -pad, -pad * 0.6);
        const double h = doc->size().height();
        double dy = 0;
        // The offset turns negative when the text is taller than the box, so centred text
        // overflows equally above and below.
        if (o.align & Qt::AlignVCenter)
            dy = (inner.height() - h) / 2;
        else if (o.align & Qt::AlignBottom)
            dy = inner.height() - h;
        p.save();
        // The clip intersects any clip already set. Wrapped text that is not fitted is left
        // unclipped and can run below its box.
        if (!o.wordWrap || o.fit)
            p.setClipRect(r, Qt::IntersectClip); // a line that does not wrap stays inside its box
        p.translate(inner.left(), inner.top() + dy);
        QAbstractTextDocumentLayout::PaintContext ctx;
        // The document layout takes its text colour from the paint context's palette, not from the
        // painter's pen.
        ctx.palette.setColor(QPalette::Text, o.color);
        doc->documentLayout()->draw(&p, ctx);
        p.restore();
    }
    DrawFrame(p, o, r);
}

} // namespace

QByteArray PictureResource(const QString &name)
{
    if (name.isEmpty())
        return {};
    QFile f(QStringLiteral(":/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

double MemoContentHeight(const TReportObject &memo)
{
    if (memo.text.isEmpty())
        return 0;
    auto doc = MakeDocument(memo);
    // The height is converted from dots back to millimetres, and the same vertical padding that
    // DrawMemo leaves is added.
    return doc->size().height() / kDotsPerMm + 2 * memo.padding * 0.6;
}

void FitMemoFont(TReportObject &memo)
{
    constexpr double kSmallest = 5; // points
    constexpr double kStep = 0.25;
    if (memo.text.isEmpty())
        return;
    const double innerWidth = (memo.rect.width() - 2 * memo.padding) * kDotsPerMm;
    // Each pass rebuilds the document at the current size. With wrapping on, only the height is
    // tested; without it, the widest line must also fit within half a dot of the inner width.
    while (memo.fontSize > kSmallest) {
        auto doc = MakeDocument(memo);
        const bool fitsWidth = memo.wordWrap || doc->idealWidth() <= innerWidth + 0.5;
        if (fitsWidth && doc->size().height() / kDotsPerMm + 2 * memo.padding * 0.6 <= memo.rect.height() + 0.01)
            return;
        // The step is held at 5 pt, and the loop ends there even if the text still does not fit.
        // For example, 9 pt reaches 5 pt after 16 steps.
        memo.fontSize = std::max(kSmallest, memo.fontSize - kStep);
    }
}

void DrawPreparedPage(QPainter &p, const TPreparedPage &page)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    // Background bytes set at run time take precedence over the resource name.
    const QByteArray background =
        page.backgroundData.isEmpty() ? PictureResource(page.background) : page.backgroundData;
    // The background is drawn first and keeps its aspect inside the printable area, so every
    // object paints over it.
    DrawPicture(p, background, ToDots(page.printableMm), true);
    for (const TReportObject &o : page.objects) {
        switch (o.kind) {
        case TReportObjectKind::Memo:
            DrawMemo(p, o);
            break;
        case TReportObjectKind::Picture: {
            const QRectF r = ToDots(o.rect);
            if (o.fill.isValid())
                p.fillRect(r, o.fill);
            DrawPicture(p, o.pictureData.isEmpty() ? PictureResource(o.picture) : o.pictureData, r,
                        o.keepAspect);
            DrawFrame(p, o, r);
            break;
        }
        case TReportObjectKind::Line: {
            QPen pen(o.color, o.lineWidth * kDotsPerMm);
            // Flat caps end the line exactly at its two points. Its box may have a negative width
            // or height, since it spans from one end point to the other.
            pen.setCapStyle(Qt::FlatCap);
            p.setPen(pen);
            const QRectF r = ToDots(o.rect);
            p.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        }
    }
    // Restoring leaves the caller's painter state, including the antialiasing hint and the pen, as
    // it was before the call.
    p.restore();
}
