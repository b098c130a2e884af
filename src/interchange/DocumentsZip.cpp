/*
 * Builds one spreadsheet per stored document and packs the workbooks into a ZIP archive.
 * DocumentSheets checks the type, loads the measures once and calls ReadDocument for each id.
 * ReadDocument lays out a header block, a table of the document's rows and three sum lines in a
 * TSheet. WriteDocumentsZip then writes each sheet with TXlsxWriter into a temporary folder and
 * passes the files to WriteZip. Progress runs from 0 to 0.8 while the workbooks are written and
 * from 0.8 to 1 while the archive is built.
 */
#include "interchange/DocumentsZip.h"

#include "app/Errors.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "db/Query.h"
#include "domain/Catalogs.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/DocumentOperations.h"
#include "domain/DocumentSums.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "interchange/ExportTable.h"
#include "interchange/XlsxWriter.h"
#include "interchange/ZipArchive.h"

#include <QTemporaryDir>

namespace {

using TAlign = TCellStyle::TAlign;

QString DiscountText(double discount)
{
    // A zero discount leaves the cell empty. Other values keep up to 15 significant digits in the
    // locale's separator, so 12.5 becomes "12,5%" when DecimalSeparator returns a comma.
    if (discount == 0)
        return QString();
    QString text = QString::number(discount, 'g', 15);
    text.replace(QLatin1Char('.'), DecimalSeparator());
    return text + QLatin1Char('%');
}

TDocumentSheet ReadDocument(TDB &db, TDocType type, qint64 id, const TChoiceList<TIDObject> &measures)
{
    TQuery q(db);
    q.SetSQL(QStringLiteral("SELECT doc_number, doc_date, place, cl_name, cl_eik, cl_dds, cl_place, cl_address, "
                            "cl_face, cl_phone, receiver, creator, payment_note, sum_all, dds_percent, dds, sum_dds, "
                            "currency FROM %1 WHERE id = :id")
                 .arg(HeaderTable(type)));
    // The id is bound as a parameter rather than formatted into the statement text.
    q.SetParam(QStringLiteral("id"), id);
    q.Open();
    // A missing id throws out of DocumentSheets, so one missing document fails the whole batch and
    // no sheets are returned.
    if (q.Eof())
        throw EDatabaseError(QStringLiteral("Документ с номер %1 не е намерен в базата.").arg(id));
    const auto field = [&q](const char *name) { return q.FieldAsString(QLatin1String(name)); };
    const QString number = PadDocNumber(field("doc_number"));
    const QString typeName = DocTypeName(type, true);
    const TCurrency currency = CurrencyFromCode(field("currency"));

    TDocumentSheet document;
    // The name is built from the type stem and the padded number, and WriteDocumentsZip uses it
    // both as the file name in the folder and as the entry name in the archive.
    document.fileName = DocTypeStem(type) + QLatin1Char('-') + number + QStringLiteral(".xlsx");
    TSheet &s = document.sheet;
    s.name = SheetName(typeName + QStringLiteral(" № ") + number);
    s.widths = {40, 15, 10, 20, 20, 20};

    // labels and values run in parallel with fourteen entries each: row r puts the label in column
    // 0 and the value in column 1. Rows 1 and 4 are empty spacers. Index r of each list must stay
    // in step with the other, and with the style choice for rows 0, 6 and 10 below.
    const QStringList labels = {typeName + QStringLiteral(" №"), QString(), QStringLiteral("Дата:"),
                                QStringLiteral("Място на сделката:"), QString(), QStringLiteral("Клиент:"),
                                QStringLiteral("ЕИК:"), QStringLiteral("ИН по ДДС:"), QStringLiteral("Адрес:"),
                                QStringLiteral("М.О.Л.:"), QStringLiteral("Телефон:"), QStringLiteral("Получател:"),
                                QStringLiteral("Съставител:"), QStringLiteral("Пояснения:")};
    const QStringList values = {number,
                                QString(),
                                FormatDate(q.FieldAsDate(QStringLiteral("doc_date"))),
                                field("place"),
                                QString(),
                                field("cl_name"),
                                field("cl_eik"),
                                field("cl_dds"),
                                field("cl_place") + QStringLiteral(", ") + field("cl_address"),
                                field("cl_face"),
                                field("cl_phone"),
                                field("receiver"),
                                field("creator"),
                                field("payment_note")};
    const int textStyle = s.Style({QStringLiteral("@"), false, 0, TAlign::General});
    const int numberStyle = s.Style({QStringLiteral("@"), false, 0, TAlign::Left});
    for (int r = 0; r < labels.size(); ++r) {
        if (!labels[r].isEmpty())
            s.SetText(r, 0, labels[r]);
        // The number, the EIK and the phone stay texts, so that their leading zeros stay.
        const int style = r == 0 ? numberStyle : (r == 6 || r == 10) ? textStyle : 0;
        // An empty EIK or phone cell still gets the text style, so the cell is formatted as text
        // even with no content.
        if (!values[r].isEmpty())
            s.SetText(r, 1, values[r], style);
        else if (style)
            s.SetStyle(r, 1, style);
        // Every header row merges columns 1 to 5, the spacer rows included, so long values such as
        // the address span the whole sheet width.
        s.merges.append({r, r, 1, 5});
    }

    const int bold = s.Style({QString(), true, 0, TAlign::General});
    const QStringList headers = {QStringLiteral("Наименование на стоки/услуги"), QStringLiteral("Количество"),
                                 QStringLiteral("Мярка"), QStringLiteral("Единична цена"), QStringLiteral("Отстъпка"),
                                 QStringLiteral("Стойност")};
    // Header rows 0–13 are followed by an empty row 14, so the column headings sit at row 15 and
    // the items start at row 16.
    for (int c = 0; c < headers.size(); ++c)
        s.SetText(15, c, headers[c], bold);

    const int right = s.Style({QString(), false, 0, TAlign::Right});
    const int money = s.Style({MoneyFormat(currency), false, 0, TAlign::Right});
    int row = 16;
    for (const TArticleObject &item : ReadDocumentRows(db, type, id)) {
        s.SetText(row, 0, item.Name);
        s.SetText(row, 1, FormatQuantity(item.Quantity), right);
        s.SetText(row, 2, MeasureAbbrev(measures, item.MeasureID));
        s.SetNumber(row, 3, item.Price, money);
        const QString discount = DiscountText(item.Discount);
        // An empty discount cell is still right-aligned, so the whole column has the same
        // alignment.
        if (discount.isEmpty())
            s.SetStyle(row, 4, right);
        else
            s.SetText(row, 4, discount, right);
        // Only the line value is rounded, to the configured number of decimals; the unit price is
        // written as stored.
        s.SetNumber(row, 5, RoundTo(RowValue(item.Price, item.Discount, item.Quantity), SysSettings.currency_row_total_decimals),
                    money);
        ++row;
    }
    // The three sums are read from the header row, not added up from the items, so the sheet shows
    // the stored totals. The labels go in column 4 and the amounts in column 5, right under the
    // last item. dds_percent is inserted as the database text.
    const QList<QPair<QString, double>> sums = {
        {QStringLiteral("Данъчна основа:"), q.FieldAsFloat(QStringLiteral("sum_all"))},
        {QStringLiteral("ДДС (") + field("dds_percent") + QStringLiteral("%)"), q.FieldAsFloat(QStringLiteral("dds"))},
        {QStringLiteral("Сума за плащане:"), q.FieldAsFloat(QStringLiteral("sum_dds"))}};
    for (const auto &[label, amount] : sums) {
        s.SetText(row, 4, label);
        s.SetNumber(row, 5, amount, money);
        ++row;
    }
    return document;
}

} // namespace

QList<TDocumentSheet> DocumentSheets(TDB &db, TDocType type, const QList<qint64> &ids)
{
    RequireType(type);
    const TChoiceList<TIDObject> measures = LoadMeasures(db, false);
    QList<TDocumentSheet> documents;
    // The documents come back in the same order as ids.
    documents.reserve(ids.size());
    for (qint64 id : ids)
        documents.append(ReadDocument(db, type, id, measures));
    return documents;
}

void WriteDocumentsZip(const QList<TDocumentSheet> &documents, const QString &path,
                       const std::function<void(double)> &progress)
{
    QTemporaryDir folder;
    // The folder and every workbook in it are deleted when folder goes out of scope, also when an
    // exception leaves the function.
    if (!folder.isValid())
        throw EFileError(QStringLiteral("Не може да бъде създадена временна папка (%1).").arg(folder.errorString()));
    QList<TZipEntry> entries;
    for (int i = 0; i < documents.size(); ++i) {
        const TDocumentSheet &document = documents[i];
        const QString file = folder.filePath(document.fileName);
        TXlsxWriter::Write(document.sheet, file);
        entries.append({document.fileName, file});
        // With 4 documents, the reports are 0.2, 0.4, 0.6 and 0.8; an empty list runs no
        // iteration, so there is no division by zero.
        if (progress)
            progress(0.8 * (i + 1) / documents.size());
    }
    // WriteZip's own fraction is mapped onto the last fifth, so done = 0.5 reports 0.9.
    WriteZip(path, entries, [&](double done) {
        if (progress)
            progress(0.8 + 0.2 * done);
    });
}
