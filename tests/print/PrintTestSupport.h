/*
 * Supplies helpers for print tests that check real PDFs. Text and geometry come from the poppler
 * tools pdftotext and pdfinfo, which run as child processes, and text is compared after dashes are
 * removed and blanks squeezed. FillDocument fills a report template with a fixed sample invoice
 * and installs a per-row callback for the master band. After printing, PdfWords reads each word's
 * box. OverlappingWords then looks for words printed over one another, and WordsOutsideTheirBoxes
 * compares the words with the memo boxes of the laid-out pages.
 */
#pragma once

#include "print/Report.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QtTest>

// pdftotext breaks lines where the layout does and drops a "-" that ends a line; compare
// texts with their blanks squeezed and without dashes.
inline QString Squeezed(QString text)
{
    // Removes every '-', then collapses runs of whitespace to one space and trims; "ФАКТУРА -
    // ОРИГИНАЛ" becomes "ФАКТУРА ОРИГИНАЛ".
    return text.remove(QLatin1Char('-')).simplified();
}

inline void VerifyText(const QString &text, const QStringList &present, const QStringList &absent)
{
    // Both the text and each expected piece are squeezed the same way, so line breaks and dashes
    // in either do not matter.
    const QString flat = Squeezed(text);
    for (const QString &p : present)
        QVERIFY2(flat.contains(Squeezed(p)), qPrintable(QStringLiteral("missing \"%1\" in:\n%2").arg(p, text)));
    for (const QString &a : absent)
        QVERIFY2(!flat.contains(Squeezed(a)), qPrintable(QStringLiteral("unexpected \"%1\" in:\n%2").arg(a, text)));
}

// Runs one poppler tool on a PDF and returns its standard output as text.
inline QString Poppler(const QString &tool, const QStringList &args)
{
    QProcess p;
    p.start(tool, args);
    // Waits up to 60 seconds. A tool that cannot start, times out or exits non-zero gives an empty
    // string, so callers see missing text rather than an error.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString PdfText(const QString &pdf, bool layout = false)
{
    QStringList args;
    if (layout)
        args << QStringLiteral("-layout");
    // Output to "-" makes pdftotext write to standard output, which Poppler reads as UTF-8 to
    // match -enc. With -layout, pdftotext keeps the page's column layout.
    args << QStringLiteral("-enc") << QStringLiteral("UTF-8") << pdf << QStringLiteral("-");
    return Poppler(QStringLiteral("pdftotext"), args);
}

// The value of one "Key: value" line of pdfinfo.
inline QString PdfInfoField(const QString &pdf, const QString &key)
{
    const QString out = Poppler(QStringLiteral("pdfinfo"), {pdf});
    // The first line that starts with the key and a colon wins; for "Pages:          2" and key
    // "Pages" this returns "2". If there is no such line or the tool fails, the result is empty.
    for (const QString &line : out.split(QLatin1Char('\n')))
        if (line.startsWith(key + QLatin1Char(':')))
            return line.mid(key.size() + 1).trimmed();
    return QString();
}

// Appends a value after the label already in the object, as the print layer does.
inline void Append(TReport &report, const QString &name, const QString &value)
{
    if (TReportObject *o = report.FindObject(name))
        o->text = o->text.trimmed() + QLatin1Char(' ') + value;
}

inline void Set(TReport &report, const QString &name, const QString &value, bool visible = true)
{
    // Replaces the text and sets the visibility together; a missing object is skipped silently.
    if (TReportObject *o = report.FindObject(name)) {
        o->text = value;
        o->visible = visible;
    }
}

inline void Show(TReport &report, const QString &name, bool visible = true)
{
    if (TReportObject *o = report.FindObject(name))
        o->visible = visible;
}

struct TSampleRow
{
    QString name;
    QString measure;
    QString quantity;
    QString price;
    QString sum;
};

inline QList<TSampleRow> SampleRows(int count)
{
    // Three sample rows: one with a long name, one with a two-line price, and one whose measure
    // holds <sup> markup.
    const QList<TSampleRow> base = {
        {QStringLiteral("Консултантски услуги по внедряване на складова програма"), QStringLiteral("ч."),
         QStringLiteral("12"), QStringLiteral("45.00 лв."), QStringLiteral("540.00 лв.")},
        {QStringLiteral("Лаптоп 15.6\" с докинг станция, клавиатура с кирилица, мишка и чанта за пренасяне, "
                        "с удължена гаранция 36 месеца"),
         QStringLiteral("бр."), QStringLiteral("2"), QStringLiteral("1450.00 лв.\n-5% "),
         QStringLiteral("2755.00 лв.")},
        {QStringLiteral("Подова настилка – ламинат"), QStringLiteral("m<sup>2</sup>"), QStringLiteral("38"),
         QStringLiteral("21.90 лв."), QStringLiteral("832.20 лв.")},
    };
    QList<TSampleRow> rows;
    // Cycles through the base rows, so a count of 5 gives rows 0, 1, 2, 0 and 1; a count of zero
    // or less gives an empty list.
    for (int i = 0; i < count; ++i)
        rows.append(base[i % base.size()]);
    return rows;
}

// Fills a document template with a sample invoice of the given rows, in Bulgarian or English.
inline void FillDocument(TReport &report, const QList<TSampleRow> &rows, bool english)
{
    // Only templates whose name ends in "_3" get the place with its label; the others get the bare
    // place.
    const bool t3 = report.Name().endsWith(QLatin1String("_3"));
    Set(report, QStringLiteral("memInvoiceTitle"),
        english ? QStringLiteral("Sample Trading Ltd") : QStringLiteral("Примерна Търговия ЕООД"));
    Set(report, QStringLiteral("memInvoiceType"),
        english ? QStringLiteral("INVOICE - ORIGINAL") : QStringLiteral("ФАКТУРА - ОРИГИНАЛ"));
    Set(report, QStringLiteral("memInvoiceNumber"), QStringLiteral("0000000123"));
    Append(report, QStringLiteral("memInvoiceDate"),
           english ? QStringLiteral("25.12.2024 y.") : QStringLiteral("25.12.2024 г."));
    Append(report, QStringLiteral("memEventDate"),
           english ? QStringLiteral("25.12.2024 y.") : QStringLiteral("25.12.2024 г."));
    const QString place = english ? QStringLiteral("Sofia") : QStringLiteral("София");
    Set(report, QStringLiteral("memPlace"),
        t3 ? (english ? QStringLiteral("Place of transaction: ") : QStringLiteral("Място на сделката: ")) + place
           : place);
    Append(report, QStringLiteral("memClientName"),
           english ? QStringLiteral("Ivan Petrov Consult Ltd") : QStringLiteral("Иван Петров Консулт ООД"));
    Append(report, QStringLiteral("memClientAddress"),
           english ? QStringLiteral("Plovdiv, 12 Tsar Boris III Blvd, fl. 3")
                   : QStringLiteral("Пловдив, бул. Цар Борис III 12, ет. 3"));
    Append(report, QStringLiteral("memClientEIK"), QStringLiteral("123456789"));
    Append(report, QStringLiteral("memClientDDS"), QStringLiteral("BG123456789"));
    Append(report, QStringLiteral("memClientFace"), english ? QStringLiteral("Ivan Petrov") : QStringLiteral("Иван Петров"));
    Append(report, QStringLiteral("memClientPhone"), QStringLiteral("032 123 456"));
    Append(report, QStringLiteral("memCompanyName"),
           english ? QStringLiteral("Sample Trading Ltd") : QStringLiteral("Примерна Търговия ЕООД"));
    Append(report, QStringLiteral("memCompanyAddress"),
           english ? QStringLiteral("Sofia, 5 Vitosha Blvd") : QStringLiteral("София, бул. Витоша 5"));
    Append(report, QStringLiteral("memCompanyEIK"), QStringLiteral("987654321"));
    Append(report, QStringLiteral("memCompanyDDS"), QStringLiteral("BG987654321"));
    Append(report, QStringLiteral("memCompanyFace"), english ? QStringLiteral("Maria Georgieva") : QStringLiteral("Мария Георгиева"));
    Append(report, QStringLiteral("memCompanyPhone"), QStringLiteral("02 987 6543"));
    const QString cur = english ? QStringLiteral(" BGN") : QStringLiteral(" лв.");
    // The totals are fixed and do not follow the rows. They match SampleRows(3): 540.00 + 2755.00
    // + 832.20 = 4127.20, 20% VAT on that is 825.44, and the sum is 4952.64.
    Set(report, QStringLiteral("memSum"), QStringLiteral("4127.20") + cur);
    Set(report, QStringLiteral("memDDSPercent"), english ? QStringLiteral("VAT (20%):") : QStringLiteral("ДДС (20%):"));
    Set(report, QStringLiteral("memDDS"), QStringLiteral("825.44") + cur);
    Set(report, QStringLiteral("memAll"), QStringLiteral("4952.64") + cur);
    const QString words = english
        ? QStringLiteral("four thousand nine hundred fifty two leva (BGN) and 64 stotinki")
        : QStringLiteral("четири хиляди деветстотин петдесет и два лв. и 64 ст.");
    // Templates that have memDigits get the amount in words there; the others get it appended
    // after the memDigitsCaption label.
    if (report.FindObject(QStringLiteral("memDigits")))
        Set(report, QStringLiteral("memDigits"), words);
    else
        Append(report, QStringLiteral("memDigitsCaption"), words);
    Set(report, QStringLiteral("memNullValue"), QString());
    Set(report, QStringLiteral("memPaymentMethod"),
        english ? QStringLiteral("BANK WIRE") : QStringLiteral("ПЛАТЕЖНО НАРЕЖДАНЕ"));
    Append(report, QStringLiteral("memBank"), english ? QStringLiteral("United Bulgarian Bank")
                                                      : QStringLiteral("\"Обединена българска банка\" АД"));
    Append(report, QStringLiteral("memIBAN"), QStringLiteral("BG80 UBBS 8002 1012 3456 78"));
    Append(report, QStringLiteral("memBIC"), QStringLiteral("UBBSBGSF"));
    Append(report, QStringLiteral("memPayUntil"), english ? QStringLiteral("1 week") : QStringLiteral("1 седмица"));
    // Whatever visibility the template gave them, the four bank and due-date fields are shown.
    for (const char *name : {"memBank", "memIBAN", "memBIC", "memPayUntil"})
        Show(report, QString::fromLatin1(name));
    Set(report, QStringLiteral("memReceiver"), english ? QStringLiteral("Ivan Petrov") : QStringLiteral("Иван Петров"));
    Set(report, QStringLiteral("memCreator"), english ? QStringLiteral("Maria Georgieva") : QStringLiteral("Мария Георгиева"));
    // If there is no bndMaster band, its row count is left as the template has it.
    if (TReportBand *band = report.FindBand(QStringLiteral("bndMaster")))
        band->rowCount = rows.size();
    // The rows are captured by copy, so the callback keeps working after the caller's list is
    // gone. The index is used without a range check, so it must lie below rows.size().
    report.SetBeforePrintRow([&report, rows](int i) {
        const TSampleRow &r = rows[i];
        Set(report, QStringLiteral("memAQuantity"), r.quantity);
        Set(report, QStringLiteral("memAMeasure"), r.measure);
        Set(report, QStringLiteral("memAPrice"), r.price);
        Set(report, QStringLiteral("memASum"), r.sum);
        Set(report, QStringLiteral("memAName"), r.name);
    });
}

// One word of a PDF as pdftotext -bbox places it, in points from the page's top-left corner.
struct TPdfWord
{
    int page = 0;
    QRectF box;
    QString text;
};

inline QList<TPdfWord> PdfWords(const QString &pdf)
{
    const QString html = Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-enc"),
                                                               QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
    // One pattern matches both page starts and words, so the matches arrive in document order.
    static const QRegularExpression tag(QStringLiteral(
        "<page |<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<TPdfWord> words;
    // The page count rises at each "<page " tag, so pages are numbered from 1; a word before any
    // page tag would get page 0.
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (m.captured(0).startsWith(QLatin1String("<page"))) {
            ++page;
            continue;
        }
        words.append({page, QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                   QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                      QString(m.captured(5)).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
    }
    return words;
}

// Pairs of words printed over each other. Words of one line may touch and the lines of one
// text may touch with their ascenders and descenders, so two boxes count only when they share
// more than half a point across and more than a third of the lower box's height.
inline QStringList OverlappingWords(const QList<TPdfWord> &words)
{
    QStringList found;
    for (int i = 0; i < words.size(); ++i) {
        // Each unordered pair is checked once, j > i, on the same page only.
        for (int j = i + 1; j < words.size(); ++j) {
            const TPdfWord &a = words[i];
            const TPdfWord &b = words[j];
            if (a.page != b.page)
                continue;
            const QRectF common = a.box.intersected(b.box);
            // For heights 10 and 12 the threshold is 10 / 3 ≈ 3.33 points, and an overlap 0.4
            // points wide never counts, whatever its height.
            if (common.width() > 0.5 && common.height() > std::min(a.box.height(), b.box.height()) / 3)
                found << QStringLiteral("page %1: \"%2\" (%3, %4) over \"%5\" (%6, %7)")
                             .arg(a.page)
                             .arg(a.text)
                             .arg(a.box.left(), 0, 'f', 1)
                             .arg(a.box.top(), 0, 'f', 1)
                             .arg(b.text)
                             .arg(b.box.left(), 0, 'f', 1)
                             .arg(b.box.top(), 0, 'f', 1);
        }
    }
    return found;
}

// Words that do not lie in the box of the text they belong to (the memo whose box holds the
// word's top-left corner): a text that overflows its box runs over the lines and labels around
// it even where no other text is. A line that does not wrap is cut at its box's right edge.
inline QStringList WordsOutsideTheirBoxes(const QList<TPdfWord> &words, const QList<TPreparedPage> &sheets)
{
    // Memo rectangles are in millimetres and pdftotext reports points. A memo at (10, 20) mm of
    // size 50 × 5 mm becomes (28.35, 56.69) pt of size 141.7 × 14.2 pt.
    constexpr double kPointsPerMm = 72 / 25.4;
    constexpr double kTolerance = 0.6; // points
    QStringList found;
    for (const TPdfWord &w : words) {
        // Words on page 0 or beyond the laid-out pages are skipped, not reported.
        if (w.page < 1 || w.page > sheets.size())
            continue;
        bool inside = false;
        // The word's page is counted from 1, while the pages list is indexed from 0.
        for (const TReportObject &o : sheets[w.page - 1].objects) {
            // Only memos with text can hold a word; other objects and empty memos are skipped.
            if (o.kind != TReportObjectKind::Memo || o.text.isEmpty())
                continue;
            const QRectF box(o.rect.topLeft() * kPointsPerMm, o.rect.size() * kPointsPerMm);
            const QRectF loose = box.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
            // The word must start inside the slightly enlarged box and must not reach below it.
            if (!loose.contains(w.box.topLeft()) || w.box.bottom() > loose.bottom())
                continue;
            // A word may run past the right edge only in a memo that neither wraps nor fits its
            // text; such a line is cut at the edge, so it counts as inside.
            if (w.box.right() <= loose.right() || (!o.wordWrap && !o.fit)) {
                inside = true;
                break;
            }
        }
        // A word that no memo on its page holds is reported with its full box.
        if (!inside)
            found << QStringLiteral("page %1: \"%2\" at (%3, %4)-(%5, %6)")
                         .arg(w.page)
                         .arg(w.text)
                         .arg(w.box.left(), 0, 'f', 1)
                         .arg(w.box.top(), 0, 'f', 1)
                         .arg(w.box.right(), 0, 'f', 1)
                         .arg(w.box.bottom(), 0, 'f', 1);
    }
    return found;
}
