#pragma once

#include "print/Report.h"

#include <QString>

inline const QString kResourceMissing = QStringLiteral("За съжаление този ресурс не е открит.");

// What a PDF of a print job carries.
struct TPdfDetails
{
    QString fileName; // without a folder
    QString title;
    QString subject;
};

// One print job: it owns its report, so jobs on different threads never share one. Created,
// built, shown or exported, and destroyed within one call of a print routine.
class TPrint
{
public:
    TPrint() = default;
    virtual ~TPrint() = default;
    TPrint(const TPrint &) = delete;
    TPrint &operator=(const TPrint &) = delete;

    // Loads the template into this job's report. With namePdfAfterTemplate the PDF is named
    // after it: the name without "REP_", in lower case, "_" and the current time. A missing
    // template tells the user and returns false.
    bool LoadTemplate(const QString &resource, bool namePdfAfterTemplate);

    // Prepares the report and hands it to the current print output.
    void PreviewOrPrint();
    // Writes the prepared pages (prepared now when there are none) to a PDF; false on failure.
    bool WritePdf(const QString &path);
    // Asks the current print output for a path, offering the PDF's file name, and writes it.
    // Returns the path written, or empty when cancelled or failed (the user is told).
    QString ExportPdf();

    TReport &Report() { return report; }
    TPdfDetails Pdf;

protected:
    TReportObject *Object(const QString &name) { return report.FindObject(name); }
    // Each does nothing when the template lacks the object. Texts are plain: they print as they
    // are, in an object that renders HTML too.
    void SetText(const QString &name, const QString &text);
    void SetText(const QString &name, const QString &text, bool visible);
    // The object's label, trimmed, one blank and the value.
    void AppendText(const QString &name, const QString &value);
    // Text that carries HTML tags of its own (an English unit with its superscript); an object
    // that does not render HTML gets its plain text.
    void SetHtml(const QString &name, const QString &html);
    void SetVisible(const QString &name, bool visible);

    TReport report;
    int rowCounter = 0;
    QString sortFieldName;
    QString sortDirection;
};

// The product line of the PDF fields that name the software.
inline const QString kPdfAuthor = QStringLiteral("ВЕЛМОРАНТИС");
