/*
 * Edits the numbering series in use, the first numbers of four document types in that series, and
 * how many empty rows each new document starts with. Switching the series reloads the four first
 * numbers through ShowSeries. Fill sets the series with its signal blocked and then calls
 * ShowSeries once itself. Write checks all four numbers before it stores anything. It writes the
 * series to the settings file, the first numbers to the database for that series, and the row
 * counts to the settings file.
 */
#include "shell/SettingsNumberingPage.h"

#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/EditorWidgets.h"
#include "domain/Numbering.h"
#include "shell/CompanySettings.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

// Items run from 1 to 10 rows, so the index is always the row count minus one.
QComboBox *RowsChoice(QWidget *parent, const char *name)
{
    auto *box = Named(new QComboBox(parent), name);
    box->addItem(QStringLiteral("1 празен ред"));
    for (int rows = 2; rows <= 10; ++rows)
        box->addItem(QStringLiteral("%1 празни реда").arg(rows));
    return box;
}

void SetRows(QComboBox *box, int rows)
{
    // For example, 3 rows select index 2. A value outside 1 to 10, such as 0 or 12, shows 1 row.
    box->setCurrentIndex(rows >= 1 && rows <= 10 ? rows - 1 : 0);
}

} // namespace

TSettingsNumberingPage::TSettingsNumberingPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgNumbering"));
    cbUsedNumbers = Named(new QComboBox(this), "cbUsedNumbers");
    for (int series = 0; series < kSeriesCount; ++series)
        cbUsedNumbers->addItem(SeriesName(series));
    // Accepts only up to ten digits, including none; the four edits share this validator, and
    // whether an empty or short number is acceptable is left to IsValidFirstNumber in Write.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,10}")), this);
    const auto numberEdit = [this, digits](const char *name) {
        QLineEdit *edit = NamedEdit(this, name, kDocNumberDigits);
        edit->setValidator(digits);
        return edit;
    };
    edtInvoiceNumber = numberEdit("edtInvoiceNumber");
    edtProInvoiceNumber = numberEdit("edtProInvoiceNumber");
    edtReceiptNumber = numberEdit("edtReceiptNumber");
    edtProtocolNumber = numberEdit("edtProtocolNumber");
    cbInvoiceRows = RowsChoice(this, "cbInvoiceRows");
    cbProInvoiceRows = RowsChoice(this, "cbProInvoiceRows");
    cbReceiptRows = RowsChoice(this, "cbReceiptRows");
    cbProtocolRows = RowsChoice(this, "cbProtocolRows");

    QFormLayout *form = AddForm();
    form->addRow(QStringLiteral("Номерация:"), cbUsedNumbers);
    const auto row = [this, form](const QString &label, QLineEdit *edit, QComboBox *rows) {
        form->addRow(label, Boxed(this, {edit, new QLabel(QStringLiteral("с"), this), rows}));
    };
    row(QStringLiteral("Фактури:"), edtInvoiceNumber, cbInvoiceRows);
    row(QStringLiteral("Проформа-фактури:"), edtProInvoiceNumber, cbProInvoiceRows);
    row(QStringLiteral("Стокови разписки:"), edtReceiptNumber, cbReceiptRows);
    row(QStringLiteral("Протоколи:"), edtProtocolNumber, cbProtocolRows);

    // A switch replaces the four fields with the chosen series' stored numbers and discards any
    // unsaved edits to them.
    connect(cbUsedNumbers, &QComboBox::currentIndexChanged, this, &TSettingsNumberingPage::ShowSeries);
}

QString TSettingsNumberingPage::Explanation() const
{
    return QStringLiteral("Номерацията, с която се издават новите документи, първите номера на всяка поредица "
                          "и с колко празни реда започва всеки нов документ.");
}

void TSettingsNumberingPage::Fill()
{
    {
        // The blocker keeps setCurrentIndex from calling ShowSeries, which then runs exactly once
        // below, even when the index did not change.
        const QSignalBlocker block(cbUsedNumbers);
        // A stored series outside 0 to kSeriesCount - 1 falls back to the first series.
        cbUsedNumbers->setCurrentIndex(SysSettings.used_numbers >= 0 && SysSettings.used_numbers < kSeriesCount
                                           ? SysSettings.used_numbers
                                           : 0);
    }
    ShowSeries();
    SetRows(cbInvoiceRows, SysSettings.invoice_rows);
    SetRows(cbProInvoiceRows, SysSettings.proinvoice_rows);
    SetRows(cbReceiptRows, SysSettings.receipt_rows);
    SetRows(cbProtocolRows, SysSettings.protocol_rows);
}

void TSettingsNumberingPage::ShowSeries()
{
    const int series = cbUsedNumbers->currentIndex();
    edtInvoiceNumber->setText(StartNumber(TDocType::Invoice, series));
    edtProInvoiceNumber->setText(StartNumber(TDocType::Proforma, series));
    edtReceiptNumber->setText(StartNumber(TDocType::Receipt, series));
    edtProtocolNumber->setText(StartNumber(TDocType::Protocol, series));
}

std::optional<TSettingsFailure> TSettingsNumberingPage::Write()
{
    // The first invalid number fails with its field before anything is written.
    for (QLineEdit *edit : {edtInvoiceNumber, edtProInvoiceNumber, edtReceiptNumber, edtProtocolNumber}) {
        if (!IsValidFirstNumber(edit->text()))
            return TSettingsFailure{kFirstNumberMessage, edit};
    }
    const int series = cbUsedNumbers->currentIndex();
    SysSettings.used_numbers = series;
    WriteSettingInteger(kMainSection, QStringLiteral("used_numbers"), series);
    // The first numbers are stored under the chosen series, the same one ShowSeries loaded them
    // from.
    WriteSeriesNumbers(*DB, series,
                       {edtInvoiceNumber->text(), edtProInvoiceNumber->text(), edtReceiptNumber->text(),
                        edtProtocolNumber->text()});
    // Index plus one turns back into the row count, the reverse of SetRows.
    SysSettings.invoice_rows = cbInvoiceRows->currentIndex() + 1;
    SysSettings.proinvoice_rows = cbProInvoiceRows->currentIndex() + 1;
    SysSettings.receipt_rows = cbReceiptRows->currentIndex() + 1;
    SysSettings.protocol_rows = cbProtocolRows->currentIndex() + 1;
    WriteSettingTexts(kMainSection,
                      {QStringLiteral("invoice_rows"), QStringLiteral("proinvoice_rows"), QStringLiteral("receipt_rows"),
                       QStringLiteral("protocol_rows")},
                      {QString::number(SysSettings.invoice_rows), QString::number(SysSettings.proinvoice_rows),
                       QString::number(SysSettings.receipt_rows), QString::number(SysSettings.protocol_rows)});
    return std::nullopt;
}
