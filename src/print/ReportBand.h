#pragma once

#include "print/ReportObject.h"

#include <QList>

enum class TReportBandKind { Title, PageHeader, Header, MasterData, Footer, Summary, PageFooter };

// A horizontal strip of a report page. The master data band is printed rowCount times; the header
// and footer belong to it.
struct TReportBand
{
    QString name;
    TReportBandKind kind = TReportBandKind::MasterData;
    double height = 0; // mm
    bool visible = true;
    int rowCount = 1;
    bool reprintOnNewPage = true; // header: repeated at the top of every page the rows continue on
    bool keepWithData = false; // footer: never printed on a page without the last row above it
    QList<TReportObject> objects;
};
