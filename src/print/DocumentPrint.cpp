/*
 * Builds the printed form of a stored sales document (invoice, proforma, receipt or protocol) from
 * its header row, its rows, the company profile and the print settings. BuildDocumentReport reads
 * the header and loads the template for the language and template setting. It then fills the
 * title, client, totals, payment, signatures, code strip and company parts in turn. The totals
 * step fixes the currency label and whether leva figures are converted to euro. Rows are read into
 * memory last and filled one at a time by a callback the report calls before each row, which reads
 * those members again.
 */
#include "print/DocumentPrint.h"

#include "app/AppPaths.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "app/Version.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "db/PaymentMethod.h"
#include "domain/Catalogs.h"
#include "domain/Countries.h"
#include "domain/Currency.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"
#include "domain/Formats.h"
#include "domain/Numbering.h"
#include "domain/SellerProfile.h"
#include "domain/UtilsDigits.h"
#include "print/PrintPlan.h"
#include "print/ReportPainter.h"
#include "print/ToLatin.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSvgRenderer>
#include <QTime>

#include <algorithm>

namespace {

// Compared as a whole with the stored zero VAT reason; only an exact match gets the English
// wording in FillTotals.
const QString kZeroVatDefault = QStringLiteral("Неначислен ДДС съгласно чл.113 ал.9 от ЗДДС");

// The template number behind the setting: 1, 2 or 3 (values below 2 mean the first template).
int TemplateNumber()
{
    return SysSettings.print_template_index >= 2 ? SysSettings.print_template_index : 1;
}

QString DateText(const TQuery &q, const QString &field)
{
    // An invalid date gives an empty text.
    const QDateTime when = q.FieldAsDateTime(field);
    return when.isValid() ? FormatDate(when.date()) : QString();
}

// The stored number is a float whose fraction is dropped, so 125.0 gives "125" and zero gives "0",
// which the proforma reference check compares against.
QString NumberText(double number)
{
    return QString::number(qint64(number));
}

QString PlainNumber(double value)
{
    // Uses up to 12 significant digits without trailing zeros, so 12.5 gives "12.5"; the dot is
    // then replaced by the program's decimal separator.
    QString text = QString::number(value, 'g', 12);
    return text.replace(QLatin1Char('.'), DecimalSeparator());
}

// Reverses the characters, so "143025" becomes "520341"; FillCode builds its code lines with it.
QString Reversed(QString text)
{
    std::reverse(text.begin(), text.end());
    return text;
}

// The logo file named by the company profile, when it is a plain name of a file in DataDir.
QString LogoPath()
{
    const QString name = CompanyProfile.logo_file.trimmed();
    // Only a bare file name is accepted. A name with a slash or backslash, "..", or a name that is
    // not an existing file under DataDir gives no logo.
    if (name.isEmpty() || QFileInfo(name).fileName() != name || name == QLatin1String("..")
        || name.contains(QLatin1Char('\\')))
        return QString();
    const QString path = DataDir + name;
    return QFileInfo(path).isFile() ? path : QString();
}

// Short unit names of the company's units, read on this job's connection.
QHash<qint64, QString> MeasureAbbreviations(TDB &db)
{
    QHash<qint64, QString> names;
    TQuery q(db);
    // The LEFT JOIN keeps units that have no base entry, so each unit id still gets a key even
    // when its abbreviation is empty.
    q.Open(QStringLiteral("SELECT measures.measure_id, measures_base.abbrev_bg FROM measures "
                          "LEFT JOIN measures_base ON measures.measure_id = measures_base.measure_id"));
    for (; !q.Eof(); q.Next())
        names.insert(q.FieldAsInteger(QStringLiteral("measure_id")), q.FieldAsString(QStringLiteral("abbrev_bg")));
    return names;
}

} // namespace

TDocumentPrint::TDocumentPrint(TDB &db) : db(db) {}

QString TDocumentPrint::Money(double amount) const
{
    // A two-decimal amount followed by the label FillTotals chose, so the label is right only
    // after FillTotals has run.
    return FormatFixed2(amount) + QLatin1Char(' ') + currencyLabel;
}

bool TDocumentPrint::BuildDocumentReport(TDocType type, qint64 id)
{
    if (!IsDocumentType(type))
        return false;
    TQuery q(db);
    q.Open(QStringLiteral("SELECT * FROM %1 WHERE id = %2").arg(HeaderTable(type)).arg(id));
    if (q.Eof()) {
        ShowSysMessage(QStringLiteral("Документът не е открит (%1 с номер на запис %2).")
                           .arg(DocTypeName(type, false))
                           .arg(id));
        return false;
    }
    if (const auto warning = SellerProfileWarning(type, CompanyProfile))
        ShowSysMessage(*warning);
    const bool english = English();
    const int t = TemplateNumber();
    // The number is kept as text for the title, the PDF file name, the log line and the number
    // object.
    number = NumberText(q.FieldAsFloat(QStringLiteral("doc_number")));
    fixingEur = q.FieldAsFloat(QStringLiteral("currency_fixing_eur"));
    // A stored fixing rate of zero or below falls back to the fixed leva-per-euro constant for
    // every conversion in this print.
    if (fixingEur <= 0)
        fixingEur = kLevaPerEuro;
    typeTitle = DocTypeName(type, true);
    // Only invoices store a kind; every other type counts as a plain invoice, which limits the
    // credit and debit reason below to invoices.
    const TDocKind kind = type == TDocType::Invoice ? DocKindFromStored(int(q.FieldAsInteger(QStringLiteral("doc_kind")))) : TDocKind::Invoice;

    Log.Write((original ? QStringLiteral("Печат (оригинал) на ") : QStringLiteral("Печат (копие) на "))
              + DocTypeName(type, false) + QLatin1Char(' ') + number);

    // The template name comes from the language and the raw template setting. A template that
    // cannot be loaded ends the build with false, after the log line is already written.
    if (!LoadTemplate(DocumentTemplateName(language, SysSettings.print_template_index), false))
        return false;
    Pdf.fileName = DocumentPdfFileName(type, number, original);

    // The first invoice template carries the original or copy mark as a page background picture,
    // with an English variant for English prints. A missing picture resource stops the print.
    if (type == TDocType::Invoice && SysSettings.print_template_index == 1) {
        const QString stamp = QString::fromLatin1(original ? "INV_ORIG" : "INV_COPY") + (english ? QStringLiteral("_EN") : QString());
        if (PictureResource(stamp).isEmpty()) {
            ShowSysMessage(kResourceMissing);
            return false;
        }
        report.Page().background = stamp;
    }

    if (!english && SysSettings.print_company_title_index == 1) {
        if (t == 3)
            SetText(QStringLiteral("memCompanyName"), QStringLiteral("Изпълнител:"));
        else
            SetText(QStringLiteral("memCompany"), QStringLiteral("ИЗПЪЛНИТЕЛ"));
    }
    // The logo and, further down, the code strip are placed only on templates 1 and 2.
    if (t <= 2)
        PlaceLogo();
    if (SysSettings.gray_print) {
        for (const char *name : {"memInvoiceNumber", "memInvoiceN"})
            if (TReportObject *o = Object(QString::fromLatin1(name)))
                o->color = Qt::black;
    }
    // The provider line always shows on copies, and on originals only when the setting asks for
    // it.
    SetVisible(QStringLiteral("memProvider"), !original || SysSettings.show_author_link);

    const QString yearMark = english ? QStringLiteral(" y.") : QStringLiteral(" г.");
    const QDate date = q.FieldAsDateTime(QStringLiteral("doc_date")).date();
    documentDate = date.isValid() ? FormatDate(date) : QString();
    SetText(QStringLiteral("memInvoiceNumber"), PadDocNumber(number));
    AppendText(QStringLiteral("memInvoiceDate"), documentDate + yearMark);
    Pdf.title = QStringLiteral("%1 № %2 от %3").arg(typeTitle, PadDocNumber(number), CompanyProfile.name);

    const QString suffix = original ? (english ? QStringLiteral(" - ORIGINAL") : QStringLiteral(" - ОРИГИНАЛ"))
                                    : (english ? QStringLiteral(" - COPY") : QStringLiteral(" - КОПИЕ"));
    QString title;
    if (type == TDocType::Invoice) {
        const QString referred = NumberText(q.FieldAsFloat(QStringLiteral("proinvoice_number")));
        // A proforma number of 0 means the invoice refers to none, and the reference line stays as
        // the template has it.
        if (referred != QLatin1String("0")) {
            const QString referredDate = DateText(q, QStringLiteral("proinvoice_date"));
            SetText(QStringLiteral("memProinvoice"),
                    english ? QStringLiteral("from doc.№") + PadDocNumber(referred) + QStringLiteral(" / ") + referredDate + yearMark
                            : QStringLiteral("към док. № ") + PadDocNumber(referred) + QStringLiteral(" от ") + referredDate + yearMark,
                    true);
        }
        static const char *const bg[] = {"ФАКТУРА", "КРЕДИТНО ИЗВЕСТИЕ", "ДЕБИТНО ИЗВЕСТИЕ"};
        static const char *const en[] = {"INVOICE", "CREDIT MEMO", "DEBIT MEMO"};
        // The kind's value indexes both title tables, whose entries follow the invoice, credit
        // note, debit note order.
        const int k = int(kind);
        title = english ? QString::fromLatin1(en[k]) : QString::fromUtf8(bg[k]);
        // Templates 2 and 3 add the original or copy mark to an invoice's title.
        if (t != 1)
            title += suffix;
        AppendText(QStringLiteral("memEventDate"), DateText(q, QStringLiteral("event_date")) + yearMark);
    } else {
        SetVisible(QStringLiteral("memProinvoice"), false);
        SetVisible(QStringLiteral("memEventDate"), false);
        if (type == TDocType::Proforma) {
            title = english ? QStringLiteral("PRO FORMA INVOICE") : QStringLiteral("ПРОФОРМА ФАКТУРА");
        } else if (type == TDocType::Receipt) {
            if (english)
                title = QStringLiteral("COMMODITY RECEIPT");
            else if (SysSettings.receipt_type == 2)
                title = QStringLiteral("ГАРАНЦИОННА КАРТА");
            else if (SysSettings.receipt_type == 1)
                title = QStringLiteral("СКЛАДОВА РАЗПИСКА");
            else
                title = QStringLiteral("СТОКОВА РАЗПИСКА");
            // Receipts get the mark only on the second template.
            if (t == 2)
                title += suffix;
        } else {
            // The title follows the company's protocol type code, and any unlisted code prints as
            // a warranty card. An English print always says PROTOCOL.
            switch (CompanyProfile.protocol_type) {
            case 10: title = QStringLiteral("ПРИЕМО-ПРЕДАВАТЕЛЕН ПРОТОКОЛ"); break;
            case 20: title = QStringLiteral("ПРОТОКОЛ"); break;
            case 30: title = QStringLiteral("ПОРЪЧКА"); break;
            case 40: title = QStringLiteral("ОПИС"); break;
            case 50: title = QStringLiteral("ОФЕРТА"); break;
            default: title = QStringLiteral("ГАРАНЦИОННА КАРТА"); break;
            }
            if (english)
                title = QStringLiteral("PROTOCOL");
            if (!withPrices) {
                // The captions go with their values, and on the third template the amount in
                // words with its caption, which share one object there.
                for (const char *name : {"memSum", "memDDS", "memAll", "memAPrice", "memASum", "memDigits", "Memo12",
                                         "memDigitsCaption", "memSumCaption", "memDDSPercent", "memAllCaption"})
                    SetVisible(QString::fromLatin1(name), false);
            }
        }
    }
    SetText(QStringLiteral("memInvoiceType"), title);
    // On the third template, the place line moves up into the reference line's spot when that line
    // is hidden, so no gap is left.
    if (t == 3) {
        const TReportObject *referred = Object(QStringLiteral("memProinvoice"));
        TReportObject *place = Object(QStringLiteral("memPlace"));
        if (referred && place && !referred->visible)
            place->rect.moveTop(referred->rect.top());
    }

    // FillClient uses typeTitle, set above, for the PDF subject.
    FillClient(q, t);
    if (type == TDocType::Invoice && (kind == TDocKind::CreditNote || kind == TDocKind::DebitNote)) {
        const QString reason = q.FieldAsString(QStringLiteral("reason"));
        if (!reason.isEmpty())
            SetText(QStringLiteral("memReason"),
                    (english ? QStringLiteral("Declaration Statement: ")
                             : QStringLiteral("Основание за изменение при известие: ")) + reason,
                    true);
    }
    const QString notes = q.FieldAsString(QStringLiteral("payment_note"));
    if (!notes.isEmpty())
        SetText(QStringLiteral("memPaymentNote"),
                (english ? QStringLiteral("Additional Comments: ") : QStringLiteral("Допълнителни пояснения: ")) + notes,
                true);

    // FillTotals sets the currency label, euroPrint and converted, so it must run before anything
    // else printed with Money and before the rows are filled.
    FillTotals(q, t);
    FillPayment(q, type);

    const QString receiver = q.FieldAsString(QStringLiteral("receiver"));
    const QString creator = q.FieldAsString(QStringLiteral("creator"));
    SetText(QStringLiteral("memReceiver"), english ? ToLatin(receiver) : receiver);
    SetText(QStringLiteral("memCreator"), english ? ToLatin(creator) : creator);

    // Only invoices and proformas carry a payment term. It shows only when the stored text,
    // translated for English prints, is not empty.
    if (type == TDocType::Invoice || type == TDocType::Proforma) {
        QString term = q.FieldAsString(QStringLiteral("pay_until_str"));
        if (english)
            term = PaymentTermToEnglish(term);
        if (!term.isEmpty()) {
            AppendText(QStringLiteral("memPayUntil"), term);
            SetVisible(QStringLiteral("memPayUntil"), true);
        }
    }
    if (!SysSettings.show_signatures) {
        for (const char *name : {"memReceiverTitle", "memReceiver", "memReceiverSignTitle", "memReceiverSign",
                                 "memReceiverSignBottom", "memCreatorTitle", "memCreator", "memCreatorSignTitle",
                                 "memCreatorSign", "memCreatorSignBottom"})
            SetVisible(QString::fromLatin1(name), false);
    }
    // A missing code picture fails the whole build.
    if (t <= 2 && SysSettings.show_cipher) {
        if (!FillCode(q.FieldAsInteger(QStringLiteral("cl_id")), date))
            return false;
    }
    const QString face = q.FieldAsString(QStringLiteral("face"));
    FillCompany(t);
    if (english) {
        // An English print uses the profile's English name of the person when there is one,
        // otherwise the document's person in Latin letters.
        AppendText(QStringLiteral("memCompanyFace"), CompanyProfile.face_en.isEmpty() ? ToLatin(face) : CompanyProfile.face_en);
    } else {
        AppendText(QStringLiteral("memCompanyFace"), face);
    }

    // The header query is closed before the row query opens on the same connection.
    q.Close();
    ReadRows(type, id);
    return true;
}

void TDocumentPrint::PlaceLogo()
{
    const QString path = LogoPath();
    TReportObject *logo = Object(QStringLiteral("imgLogo"));
    if (path.isEmpty() || !logo)
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    QSizeF size;
    // Data containing "<svg" anywhere is read as SVG and sized by its default size. Anything else
    // goes to QImage, whose size is empty when the data cannot be decoded.
    if (data.contains("<svg")) {
        QSvgRenderer svg(data);
        if (svg.isValid())
            size = svg.defaultSize();
    } else {
        size = QImage::fromData(data).size();
    }
    // A logo that cannot be sized leaves the company name title in place and shows no picture.
    if (size.isEmpty())
        return;
    SetVisible(QStringLiteral("memInvoiceTitle"), false);
    // The picture keeps its proportions at the logo's height and ends at the band's right edge.
    const double bandWidth = report.Page().SizeMm().width() - report.Page().margins.left()
        - report.Page().margins.right();
    const double height = logo->rect.height();
    // For a 190 mm band, a 20 mm high logo and a 400×100 picture, the width is min(190, 80) = 80,
    // placed from 110 mm so it ends at 190. A very wide picture is capped at the band's width.
    const double width = std::min(bandWidth, height * size.width() / size.height());
    logo->pictureData = data;
    logo->rect = QRectF(bandWidth - width, logo->rect.top(), width, height);
    logo->visible = true;
}

void TDocumentPrint::FillClient(const TQuery &q, int templateNo)
{
    const bool english = English();
    auto latin = [english](const QString &text) { return english ? ToLatin(text) : text; };
    const QString place = latin(q.FieldAsString(QStringLiteral("place")));
    if (templateNo == 3)
        SetText(QStringLiteral("memPlace"),
                (english ? QStringLiteral("Place of transaction: ") : QStringLiteral("Място на сделката: ")) + place);
    else
        SetText(QStringLiteral("memPlace"), place);

    const QString clientPlace = latin(q.FieldAsString(QStringLiteral("cl_place")));
    const QString address = latin(q.FieldAsString(QStringLiteral("cl_address")));
    clientName = q.FieldAsString(QStringLiteral("cl_name"));
    // The client's place leads the address only when it is not blank.
    QString fullAddress = clientPlace.trimmed().isEmpty() ? address : clientPlace + QStringLiteral(", ") + address;
    // A buyer abroad gets the name of the country under the address, as a letter to him would.
    const QString country =
        CountryOrDefault(q.FieldAsString(QStringLiteral("cl_country")), q.FieldAsString(QStringLiteral("cl_dds")));
    // CountryOrDefault derives the country from the stored country and VAT number. Only a country
    // other than the home one adds a line, with its name, or its code when no name is known.
    if (country != kHomeCountry) {
        const QString name = CountryName(country, english);
        fullAddress += QLatin1Char('\n') + (name.isEmpty() ? country : name);
    }
    AppendText(QStringLiteral("memClientAddress"), fullAddress);
    AppendText(QStringLiteral("memClientFace"), latin(q.FieldAsString(QStringLiteral("cl_face"))));
    AppendText(QStringLiteral("memClientName"), latin(clientName));
    AppendText(QStringLiteral("memClientEIK"), q.FieldAsString(QStringLiteral("cl_eik")));

    const QString vat = q.FieldAsString(QStringLiteral("cl_dds"));
    // An empty VAT number collapses its line on templates 2 and 3, while the first template keeps
    // the line and appends the empty text.
    if (vat.isEmpty() && templateNo != 1) {
        CollapseLine(QStringLiteral("memClientDDS"));
    } else {
        AppendText(QStringLiteral("memClientDDS"), vat);
    }
    const QString phone = q.FieldAsString(QStringLiteral("cl_phone"));
    // Templates without a phone object skip the phone; with one, the phone shows only when it is
    // not empty.
    if (Object(QStringLiteral("memClientPhone"))) {
        SetVisible(QStringLiteral("memClientPhone"), !phone.isEmpty());
        AppendText(QStringLiteral("memClientPhone"), phone);
    }
    if (!english)
        Pdf.subject = QStringLiteral("PDF ") + typeTitle + QStringLiteral(" за ") + clientName;
}

void TDocumentPrint::FillCompany(int templateNo)
{
    const TCompanyProfile &c = CompanyProfile;
    const bool english = English();
    // An English print prefers each English profile field and falls back to the Bulgarian one in
    // Latin letters; a Bulgarian print always uses the Bulgarian field.
    auto pick = [english](const QString &en, const QString &bg) {
        if (!english)
            return bg;
        return en.isEmpty() ? ToLatin(bg) : en;
    };
    const QString name = pick(c.name_en, c.name);
    const QString place = pick(c.company_place_en, c.company_place);
    const QString address = pick(c.address_en, c.address);
    const QString phone = pick(c.phone_en, c.phone);
    AppendText(QStringLiteral("memCompanyName"), name);
    if (Object(QStringLiteral("memInvoiceTitle")))
        SetText(QStringLiteral("memInvoiceTitle"), name);
    AppendText(QStringLiteral("memCompanyAddress"),
               place.trimmed().isEmpty() ? address : place + QStringLiteral(", ") + address);
    AppendText(QStringLiteral("memCompanyEIK"), c.EIK);
    if (c.dds.isEmpty() && templateNo != 1) {
        CollapseLine(QStringLiteral("memCompanyDDS"));
    } else {
        AppendText(QStringLiteral("memCompanyDDS"), c.dds);
    }
    // The e-mail line is filled only on templates that have a phone object, only in Bulgarian
    // prints and only for a non-blank address.
    if (TReportObject *phoneObject = Object(QStringLiteral("memCompanyPhone"))) {
        phoneObject->visible = !phone.isEmpty();
        AppendText(QStringLiteral("memCompanyPhone"), phone);
        TReportObject *mail = Object(QStringLiteral("memCompanyAddressMail"));
        if (!english && mail && !c.address_mail.trimmed().isEmpty()) {
            AppendText(QStringLiteral("memCompanyAddressMail"), c.address_mail);
            mail->visible = true;
        }
    }
}

// A line left without a value takes no room: the lines below it move up.
void TDocumentPrint::CollapseLine(const QString &name)
{
    if (TReportObject *o = Object(name)) {
        o->text.clear();
        o->visible = false;
        o->collapse = true;
    }
}

void TDocumentPrint::FillTotals(const TQuery &q, int templateNo)
{
    const bool english = English();
    currency = CurrencyFromCode(q.FieldAsString(QStringLiteral("currency")));
    // English prints may show a leva document's euro figures; a euro document prints its own.
    euroPrint = english && CompanyProfile.print_currency == 1 && currency == TCurrency::BGN;
    const TCurrency printed = euroPrint ? TCurrency::EUR : currency;
    // English prints label amounts with the currency code, others with the currency symbol.
    currencyLabel = english ? CurrencyCode(printed) : CurrencySymbol(printed);

    const QString ddsPercent = QString::number(q.FieldAsInteger(QStringLiteral("dds_percent")));
    double sum = q.FieldAsFloat(QStringLiteral("sum_all"));
    double dds = q.FieldAsFloat(QStringLiteral("dds"));
    double due = q.FieldAsFloat(QStringLiteral("sum_dds"));
    if (euroPrint) {
        const double retailDue = q.FieldAsFloat(QStringLiteral("retail_sum_dds"));
        // Without a stored euro retail total (0), the leva totals are converted at fixingEur and
        // converted is set, which makes each row convert its leva price too. Otherwise the stored
        // euro totals, and the stored euro row prices, are used as they are.
        if (retailDue == 0) {
            converted = true;
            sum = LevaToEuro(sum, fixingEur);
            dds = LevaToEuro(dds, fixingEur);
            due = LevaToEuro(due, fixingEur);
        } else {
            sum = q.FieldAsFloat(QStringLiteral("retail_sum_all"));
            dds = q.FieldAsFloat(QStringLiteral("retail_dds"));
            due = retailDue;
        }
    }

    // A non-zero VAT rate clears the zero-rate reason line. At 0 %, the VAT amount may be hidden
    // by a setting, and the stored reason is printed after a caption; the known default reason
    // gets English wording in English prints.
    if (ddsPercent != QLatin1String("0")) {
        SetText(QStringLiteral("memNullValue"), QString());
    } else {
        if (SysSettings.hide_dds_zero_sum)
            SetVisible(QStringLiteral("memDDS"), false);
        QString reason = q.FieldAsString(QStringLiteral("null_value"));
        if (reason.isEmpty()) {
            SetText(QStringLiteral("memNullValue"), QString());
        } else if (english) {
            if (reason == kZeroVatDefault)
                reason = QStringLiteral("VAT not included according to article 113, paragraph 9 from the LVAT.");
            SetText(QStringLiteral("memNullValue"), QStringLiteral("Reason for zero-rate or non-taxation: ") + reason);
        } else {
            SetText(QStringLiteral("memNullValue"),
                    QStringLiteral("Основание за нулева ставка или неначисляване на ДДС: ") + reason);
        }
    }

    SetText(QStringLiteral("memSum"), Money(sum));
    SetText(QStringLiteral("memDDS"), Money(dds));
    SetText(QStringLiteral("memDDSPercent"), english ? QStringLiteral("VAT (") + ddsPercent + QStringLiteral("%):")
                                                     : QStringLiteral("ДДС (") + ddsPercent + QStringLiteral("%):"));
    SetText(QStringLiteral("memAll"), Money(due));

    const QString words = AmountInWords(due, printed, english);
    // Templates 1 and 2 have their own object for the amount in words; on the third, it is
    // appended to its caption.
    if (templateNo <= 2)
        SetText(QStringLiteral("memDigits"), words);
    else
        AppendText(QStringLiteral("memDigitsCaption"), words);
    // The leva line runs after the zero VAT reason is written, because it appends to the same
    // object's text.
    if (currency == TCurrency::EUR && CompanyProfile.print_leva && withPrices)
        FillLevaEquivalent(due);
}

// Customers who still keep leva may ask for the leva figure of a euro document; it goes below
// the totals, in the full-width line of the zero VAT reason, which every template has.
void TDocumentPrint::FillLevaEquivalent(double due)
{
    // The euro total is converted to leva, and the printed rate is the fixed constant, not the
    // document's stored fixing.
    const QString leva = FormatFixed2(ConvertAmount(due, TCurrency::EUR, TCurrency::BGN));
    const QString rate = PlainNumber(kLevaPerEuro);
    const QString line = English()
        ? QStringLiteral("Equivalent: %1 %2 at the fixed rate of %3 %2 per %4")
              .arg(leva, CurrencyCode(TCurrency::BGN), rate, CurrencyCode(TCurrency::EUR))
        : QStringLiteral("Равностойност: %1 %2 по фиксиран курс %3 %2 за 1 %4")
              .arg(leva, CurrencySymbol(TCurrency::BGN), rate, CurrencySymbol(TCurrency::EUR));
    const TReportObject *memo = Object(QStringLiteral("memNullValue"));
    // A template without the memo line gets no leva equivalent.
    if (!memo)
        return;
    const QString reason = memo->text;
    SetText(QStringLiteral("memNullValue"), reason.isEmpty() ? line : reason + QLatin1Char('\n') + line, true);
}

void TDocumentPrint::FillPayment(const TQuery &q, TDocType type)
{
    // Receipts and protocols print no payment method and no bank lines.
    if (type != TDocType::Invoice && type != TDocType::Proforma) {
        SetVisible(QStringLiteral("memPaymentMethod"), false);
        SetVisible(QStringLiteral("memPayment"), false);
        return;
    }
    const bool english = English();
    const TPaymentMethod code = PaymentMethodFromInt(int(q.FieldAsInteger(QStringLiteral("payment_method_id"))));
    QString method;
    switch (code) {
    case TPaymentMethod::PaymentOrder:
        method = english ? QStringLiteral("BANK WIRE") : QStringLiteral("ПЛАТЕЖНО НАРЕЖДАНЕ");
        break;
    case TPaymentMethod::Pos:
        method = english ? QStringLiteral("BANK WIRE / POS") : QStringLiteral("БАНКОВ ПРЕВОД / POS ТЕРМИНАЛ");
        break;
    case TPaymentMethod::EPay:
        method = english ? QStringLiteral("BANK WIRE / EPAY") : QStringLiteral("БАНКОВ ПРЕВОД / EPAY");
        break;
    case TPaymentMethod::Cash:
        method = english ? QStringLiteral("CASH") : QStringLiteral("В БРОЙ");
        break;
    }
    SetText(QStringLiteral("memPaymentMethod"), method);
    // Cash payments stop here, so the bank, IBAN and BIC lines keep the template's visibility.
    if (code == TPaymentMethod::Cash)
        return;
    QString bank = q.FieldAsString(QStringLiteral("bank"));
    if (english) {
        TQuery banks(db);
        // English prints look up the bank's English name by its stored id. A missing row or an
        // empty name falls back to the stored name in Latin letters.
        banks.Open(QStringLiteral("SELECT bank_en FROM banks WHERE id = %1").arg(q.FieldAsInteger(QStringLiteral("bank_id"))));
        const QString bankEn = banks.Eof() ? QString() : banks.FieldAsString(QStringLiteral("bank_en"));
        bank = bankEn.isEmpty() ? ToLatin(bank) : bankEn;
    }
    AppendText(QStringLiteral("memBank"), bank);
    AppendText(QStringLiteral("memIBAN"), GroupIBAN(q.FieldAsString(QStringLiteral("iban"))));
    AppendText(QStringLiteral("memBIC"), q.FieldAsString(QStringLiteral("bic")));
    for (const char *name : {"memBank", "memIBAN", "memBIC"})
        SetVisible(QString::fromLatin1(name), true);
}

bool TDocumentPrint::FillCode(qint64 clientId, const QDate &date)
{
    // An invalid date gives no 8-digit text and leaves the code strip untouched, which still
    // counts as success.
    const QString digits = date.toString(QStringLiteral("ddMMyyyy"));
    if (digits.size() != 8)
        return true;
    // The six strips take digits 8, 7, 4, 3, 2 and 1 of ddMMyyyy. For 05.03.2024 ("05032024")
    // these are 4, 2, 3, 0, 5 and 0, giving pictures CODE_4, CODE_2, CODE_3, CODE_0, CODE_5 and
    // CODE_0.
    const int positions[] = {8, 7, 4, 3, 2, 1};
    for (int i = 0; i < 6; ++i) {
        const QString picture = QStringLiteral("CODE_") + digits[positions[i] - 1];
        TReportObject *strip = Object(QStringLiteral("imgCode%1").arg(i + 1));
        // A template without a given strip skips it, but a missing picture for a strip it has
        // aborts the whole report.
        if (!strip)
            continue;
        if (PictureResource(picture).isEmpty()) {
            ShowSysMessage(kResourceMissing);
            return false;
        }
        strip->picture = picture;
        strip->visible = true;
    }
    const QString time = QTime::currentTime().toString(QStringLiteral("hhmmss"));
    // The first code line is KRINV, the current time reversed, a dash and the client id, so at
    // 14:30:25 for client 12 it reads "KRINV520341-12".
    SetText(QStringLiteral("memCode1"), QStringLiteral("KRINV") + Reversed(time) + QLatin1Char('-') + QString::number(clientId),
            true);
    QString version = ProgramVersion();
    version.replace(QLatin1Char('.'), QLatin1Char('-'));
    // The second code line is OP followed by the program version with its dots turned into dashes,
    // then reversed.
    SetText(QStringLiteral("memCode2"), QStringLiteral("OP") + Reversed(version), true);
    return true;
}

void TDocumentPrint::ReadRows(TDocType type, qint64 id)
{
    const bool english = English();
    const QHash<qint64, QString> measures = MeasureAbbreviations(db);
    TQuery q(db);
    q.Open(QStringLiteral("SELECT row_index, article_name, quantity, measure_id, price, price_retail, article_id, discount "
                          "FROM %1 WHERE doc_id = %2 ORDER BY row_index")
               .arg(RowTable(type))
               .arg(id));
    rows.clear();
    for (; !q.Eof(); q.Next()) {
        TDocumentPrintRow row;
        const QString name = q.FieldAsString(QStringLiteral("article_name"));
        row.name = english ? ToLatin(name) : name;
        const qint64 measure = q.FieldAsInteger(QStringLiteral("measure_id"));
        if (english) {
            row.measure = MeasureNameEn(measure);
            // A unit of the user's own has no international name: its abbreviation in Latin letters.
            if (row.measure.isEmpty())
                row.measure = ToLatin(measures.value(measure));
        } else {
            // In Bulgarian prints, the default unit, a unit with no abbreviation and an unknown id
            // all print as "бр.".
            const QString abbrev = measure == kDefaultMeasureId ? QString() : measures.value(measure);
            row.measure = abbrev.isEmpty() ? QStringLiteral("бр.") : abbrev;
        }
        row.price = q.FieldAsFloat(QStringLiteral("price"));
        row.priceEuro = q.FieldAsFloat(QStringLiteral("price_retail"));
        row.quantity = q.FieldAsFloat(QStringLiteral("quantity"));
        row.discount = q.FieldAsFloat(QStringLiteral("discount"));
        rows.append(row);
    }
    // The master band prints one row per stored row, and before each one the report calls
    // FillDocumentRow with that row's index.
    if (TReportBand *band = report.FindBand(QStringLiteral("bndMaster")))
        band->rowCount = int(rows.size());
    rowCounter = 0;
    report.SetBeforePrintRow([this](int row) { FillDocumentRow(row); });
}

void TDocumentPrint::FillDocumentRow(int row)
{
    rowCounter = row;
    // An index outside the rows read leaves the row objects as they were.
    if (rowCounter < 0 || rowCounter >= rows.size())
        return;
    const TDocumentPrintRow &r = rows[rowCounter];
    // The price is the stored euro price for an unconverted euro print, the leva price converted
    // at fixingEur for a converted one, and the plain price otherwise.
    double p = euroPrint && !converted ? r.priceEuro : r.price;
    if (converted)
        p = LevaToEuro(p, fixingEur);
    // A quantity of 0 marks a text-only row: quantity, unit and price stay blank, and the sum
    // shows the discounted price alone.
    const bool counted = r.quantity != 0;
    SetText(QStringLiteral("memAQuantity"), counted ? FormatQuantity(r.quantity) : QString());
    // English units are kept with their superscripts as HTML.
    if (English())
        SetHtml(QStringLiteral("memAMeasure"), counted ? r.measure : QString());
    else
        SetText(QStringLiteral("memAMeasure"), counted ? r.measure : QString());
    QString price;
    if (counted) {
        price = FormatMoney(p) + QLatin1Char(' ') + currencyLabel;
        if (r.discount != 0)
            price += QStringLiteral("\n-") + PlainNumber(r.discount) + QStringLiteral("% ");
    }
    SetText(QStringLiteral("memAPrice"), price);
    // A price of 10 with a 15 % discount gives 8.5, and a quantity of 3 gives 25.5; the price
    // column reads the price with "-15% " below it. Converted rows format the sum with
    // FormatMoney, others with FormatRowTotal.
    const double discounted = p - p * r.discount / 100;
    const double value = counted ? discounted * r.quantity : discounted;
    SetText(QStringLiteral("memASum"),
            (converted ? FormatMoney(value) : FormatRowTotal(value)) + QLatin1Char(' ') + currencyLabel);
    SetText(QStringLiteral("memAName"), r.name);
}
