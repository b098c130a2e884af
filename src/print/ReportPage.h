#pragma once

#include "print/ReportBand.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

// A report's sheet and the bands laid out on it. Margins are in millimetres.
struct TReportPage
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF margins{10, 10, 10, 10};
    QString background; // resource name of a picture drawn behind the printable area of every sheet
    QByteArray backgroundData;
    QList<TReportBand> bands;

    QSizeF SizeMm() const
    {
        const QSizeF s = QPageSize(paper).size(QPageSize::Millimeter);
        return orientation == QPageLayout::Landscape ? s.transposed() : s;
    }
};

// One laid-out sheet: every object in millimetres from the sheet's top-left corner.
struct TPreparedPage
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QSizeF sizeMm;
    QRectF printableMm;
    QString background;
    QByteArray backgroundData;
    QList<TReportObject> objects;
    bool footerPrinted = false;
};
