// A report template: what is read is in millimetres and points a page can be laid out with.
#include "FuzzSupport.h"

#include "print/ReportXml.h"

#include <QGuiApplication>

#include <cmath>

namespace {

// True only when all four of the rectangle's values (x, y, width and height) are finite; a single
// NaN or infinity in any of them makes it false.
bool Finite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}

} // namespace

// libFuzzer calls this once before any input, and the replay main calls it when this file is
// linked in. The application object is static so it lives across every input, and the offscreen
// platform lets it start with no display.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QString name, error;
    TReportPage page;
    const bool ok = ParseReportXml(FuzzBytes(data, size), name, page, error);
    // A parse succeeds exactly when it leaves the error text empty, so a refusal always carries a
    // reason.
    FUZZ_CHECK(ok == error.isEmpty());
    if (!ok)
        return 0;
    const QMarginsF &m = page.margins;
    FUZZ_CHECK(std::isfinite(m.left()) && std::isfinite(m.top()) && std::isfinite(m.right()) && std::isfinite(m.bottom()));
    for (const TReportBand &band : page.bands) {
        FUZZ_CHECK(std::isfinite(band.height));
        for (const TReportObject &o : band.objects) {
            FUZZ_CHECK(Finite(o.rect));
            FUZZ_CHECK(std::isfinite(o.fontSize) && std::isfinite(o.padding) && std::isfinite(o.lineWidth)
                       && std::isfinite(o.frame.width));
        }
    }
    return 0;
}
