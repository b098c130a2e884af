#pragma once

#include "print/ReportPage.h"

#include <functional>

class QPagedPaintDevice;
class QPainter;

// How a prepared report joins the pages prepared before it.
enum class TPrepareMode {
    New,        // drop the pages prepared before
    NewSheet,   // append, starting on a fresh sheet
    SameSheet,  // append below the last report on its last sheet (two copies on one sheet)
};

// A banded report: loaded from a template, filled by object name, laid out into sheets and
// drawn through one QPainter path on a printer, a preview or a PDF. One report belongs to one
// thread at a time; it uses no widgets.
class TReport
{
public:
    // Loads the template embedded as ":/" + name (gzip-compressed XML). Pages prepared before
    // are kept, so a report can be loaded again and appended to them. False when there is no
    // such resource or it cannot be read (see LastError()).
    bool LoadTemplate(const QString &name);
    bool LoadFromXml(const QByteArray &xml);
    static bool TemplateExists(const QString &name);

    const QString &Name() const { return name; }
    const QString &LastError() const { return lastError; }
    TReportPage &Page() { return page; }

    // The object or band of that name, or nullptr.
    TReportObject *FindObject(const QString &objectName);
    TReportBand *FindBand(const QString &bandName);
    // The band that holds the object, or nullptr.
    TReportBand *BandOf(const QString &objectName);

    // Called with the row index (from 0) before each master data row is laid out.
    void SetBeforePrintRow(std::function<void(int)> handler) { beforePrintRow = std::move(handler); }

    void Prepare(TPrepareMode mode = TPrepareMode::New);
    // Millimetres from the top of the last sheet to the end of the last prepared report.
    double CurrentY() const { return currentY; }
    const QList<TPreparedPage> &PreparedPages() const { return pages; }
    void ClearPrepared();

    // Draws one prepared sheet on a painter whose unit is the millimetre.
    void RenderPageMm(QPainter &painter, int index) const;
    // Sends every prepared sheet to the device (QPrinter, QPdfWriter), one sheet per page.
    bool Print(QPagedPaintDevice *device) const;
    // Writes the prepared sheets to a PDF with fonts embedded and the title and author set.
    bool ExportPdf(const QString &path, const QString &title, const QString &author,
                   const QString &subject = QString()) const;

private:
    struct Placement;
    QList<TReportObject> LayoutBand(const TReportBand &band, int row, double &height) const;
    void PlaceBand(const TReportBand &band, int row, Placement &at);
    void StartSheet(Placement &at, bool firstOfReport);
    void FinishSheet(Placement &at);
    void PlaceLaidBand(const QList<TReportObject> &objects, double height, Placement &at);
    const TReportBand *BandOfKind(TReportBandKind kind) const;

    QString name;
    QString lastError;
    TReportPage page;
    std::function<void(int)> beforePrintRow;
    QList<TPreparedPage> pages;
    double currentY = 0;
};
