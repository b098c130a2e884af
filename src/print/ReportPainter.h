#pragma once

#include "print/ReportPage.h"

class QPainter;

// Layout and drawing share one unit, the dot (1/1200 inch), and fonts sized in dots, so the
// line breaks measured while laying out are the ones drawn on any device.
constexpr double kDotsPerMm = 1200.0 / 25.4;

// Height in millimetres that a memo's text needs at the memo's width, padding included.
double MemoContentHeight(const TReportObject &memo);
// Lowers the memo's font size in small steps until its text fits its box, down to a size that
// is still legible; the text is cut at the box when even that is too large.
void FitMemoFont(TReportObject &memo);

// Draws one sheet; the painter's unit must be the dot with the origin at the sheet's corner.
void DrawPreparedPage(QPainter &painter, const TPreparedPage &page);

// The bytes of a picture resource (":/" + name), empty when there is none.
QByteArray PictureResource(const QString &name);
