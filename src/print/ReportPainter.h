#pragma once

#include "print/ReportPage.h"

class QPainter;

// Layout and drawing share one unit, the dot (1/1200 inch), and fonts sized in dots, so the
// line breaks measured while laying out are the ones drawn on any device.
constexpr double kDotsPerMm = 1200.0 / 25.4;

// Height in millimetres that a memo's text needs at the memo's width, padding included.
double MemoContentHeight(const TReportObject &memo);

// Draws one sheet; the painter's unit must be the dot with the origin at the sheet's corner.
void DrawPreparedPage(QPainter &painter, const TPreparedPage &page);

// The bytes of a picture resource (":/" + name), empty when there is none.
QByteArray PictureResource(const QString &name);
