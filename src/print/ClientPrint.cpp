/*
 * Fills the client card template from one clients row and, when the client has an IBAN, from the
 * bank whose code matches it. BuildClientReport loads the template first and stops with false when
 * the template or the client is missing. The text fields are appended through a fixed
 * object-to-column table. The bank area then holds either the bank's details or, without a usable
 * IBAN, the client's notes. PrintClientCard previews or prints only a report that was built.
 */
#include "print/ClientPrint.h"

#include "app/Messages.h"
#include "db/DB.h"
#include "domain/Catalogs.h"

bool TClientPrint::BuildClientReport(qint64 clientId)
{
    if (!LoadTemplate(QStringLiteral("REP_CLIENT"), true))
        return false;
    TQuery q(*DB);
    q.Open(QStringLiteral("SELECT * FROM clients WHERE id = %1").arg(clientId));
    if (q.Eof()) {
        ShowSysMessage(QStringLiteral("Клиентът не е открит (номер на запис %1).").arg(clientId));
        return false;
    }
    const QString name = q.FieldAsString(QStringLiteral("name"));
    const QList<QPair<const char *, const char *>> fields = {
        {"memTitle", "name"},       {"memName", "name"}, {"memPlace", "place"}, {"memAddress", "address"},
        {"memAddressMail", "address_mail"}, {"memDDS", "dds"}, {"memEIK", "eik"}, {"memFace", "face"},
        {"memReceiver", "receiver"}, {"memMail", "mail"}, {"memPhone", "phone"}};
    // Each pair names a template object and the column whose text is appended to it; the client
    // name fills both the title and the name object.
    for (const auto &[object, column] : fields)
        AppendText(QString::fromLatin1(object), q.FieldAsString(QString::fromLatin1(column)));
    Pdf.title = name;
    Pdf.subject = QStringLiteral("Фирмен профил на ") + name;

    const QString notes = q.FieldAsString(QStringLiteral("notes"));
    const QString iban = q.FieldAsString(QStringLiteral("iban"));
    // An IBAN shorter than 11 characters counts as none. Any notes take the bank area under their
    // own caption, and the bank text moves to where the bank logo stood. Without notes, the bank
    // caption is hidden and blanked.
    if (iban.size() < 11) {
        if (!notes.isEmpty()) {
            SetText(QStringLiteral("memBankCaption"), QStringLiteral("ДОПЪЛНИТЕЛНА ИНФОРМАЦИЯ"));
            SetText(QStringLiteral("memBank"), notes);
            const TReportObject *logo = Object(QStringLiteral("imgBank"));
            TReportObject *bank = Object(QStringLiteral("memBank"));
            if (logo && bank)
                bank->rect.moveTopLeft(logo->rect.topLeft());
        } else {
            SetVisible(QStringLiteral("imgBankCaption"), false);
            SetText(QStringLiteral("memBankCaption"), QString());
        }
        return true;
    }
    if (!notes.isEmpty()) {
        SetText(QStringLiteral("memNotes"), notes);
        SetVisible(QStringLiteral("imgNotesCaption"), true);
        SetVisible(QStringLiteral("memNotesCaption"), true);
    }
    AppendText(QStringLiteral("memIBAN"), QStringLiteral("IBAN: ") + GroupIBAN(iban));
    TQuery banks(*DB);
    // The bank code is the four characters after the country code and check digits, upper-cased.
    // For "BG00ABCD1234…" it is "ABCD", matched against the first four characters of iban_start;
    // only the first matching row is used.
    banks.SetSQL(QStringLiteral("SELECT id, bank, bic, site FROM banks WHERE substr(iban_start, 1, 4) = :code"));
    banks.SetParam(QStringLiteral("code"), iban.mid(4, 4).toUpper());
    banks.Open();
    if (!banks.Eof()) {
        SetVisible(QStringLiteral("imgBankCaption"), true);
        if (TReportObject *logo = Object(QStringLiteral("imgBank"))) {
            // The logo is the picture resource named after the bank's id, so id 7 gives "BANK_7".
            logo->picture = QStringLiteral("BANK_%1").arg(banks.FieldAsInteger(QStringLiteral("id")));
            logo->visible = true;
        }
        AppendText(QStringLiteral("memBank"), banks.FieldAsString(QStringLiteral("bank")));
        AppendText(QStringLiteral("memBIC"), QStringLiteral("BIC / SWIFT: ") + banks.FieldAsString(QStringLiteral("bic")));
        AppendText(QStringLiteral("memSite"), banks.FieldAsString(QStringLiteral("site")));
    }
    return true;
}

void PrintClientCard(qint64 clientId)
{
    TClientPrint print;
    if (print.BuildClientReport(clientId))
        print.PreviewOrPrint();
}
