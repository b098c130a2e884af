/*
 * Builds and runs the grid form in which one payment document is entered; a note uses the common
 * rows and an order also shows every widget collected in orderOnly. Show writes a
 * TPaymentDocumentObject into the controls and Read builds one back, so the editor page compares
 * and stores records through these two alone. The bank, office and own-account combos are filled
 * from catalog loaders and kept in step by index with the parallel lists banks, offices and
 * accounts; choosing a bank refills the offices and may pick an own account at that bank. Change
 * handlers clean IBANs and numbers as they are typed, while an event filter limits keys, opens the
 * one popup calendar and asks for a client pick.
 */
#include "payments/PaymentDocumentForm.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "catalogs/ArticleEntry.h"
#include "documents/EditorWidgets.h"
#include "domain/Dates.h"
#include "domain/UtilsIBAN.h"

#include <QBoxLayout>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

QComboBox *NamedCombo(QWidget *parent, const char *name, const QStringList &items, bool editable)
{
    // Editable combos use NoInsert, so typed text never becomes an item and the item indexes stay
    // aligned with the parallel lists.
    auto *combo = Named(new QComboBox(parent), name);
    combo->setEditable(editable);
    combo->addItems(items);
    if (editable)
        combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// A text put into an editable combo selects the item that reads the same.
void SetComboText(QComboBox *combo, const QString &text)
{
    // A text with no exact, case-sensitive match leaves no item selected and goes into the edit
    // box alone, which only an editable combo keeps.
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    combo->setCurrentIndex(index);
    if (index < 0)
        combo->setEditText(text);
}

void SetIbanMark(QLabel *mark, bool valid)
{
    mark->setText(valid ? QStringLiteral("✔") : QStringLiteral("✘"));
    mark->setStyleSheet(valid ? QStringLiteral("color: #008000; font-weight: bold;")
                              : QStringLiteral("color: #c00000; font-weight: bold;"));
    mark->setToolTip(valid ? QStringLiteral("Валиден IBAN!") : QStringLiteral("Невалиден IBAN!"));
    // The "valid" property carries the result beside the visible mark for code or style sheets
    // that read it.
    mark->setProperty("valid", valid);
}

// Explanatory footers; both are put in orderOnly by Build, so a note never shows them.
const char *const kFeesText =
    "БАНКОВИ ТАКСИ\n001 - за сметка на наредителя\n002 - споделена (дължимите на банката такси се събират от "
    "наредителя; дължимите на банката на получателя такси се събират от получателя);\n003 - за сметка на "
    "получателя.\nВ случай, че полето не е попълнено се приема, че таксите са за сметка на наредителя (001)\n"
    "Вид плащане се попълва за сметки на администратори на приходи и на Централния бюджет";
const char *const kKindsText = "ВИДОВЕ ДОКУМЕНТИ\n1 - декларация\n2 - ревизионен акт\n3 - наказателно постановление\n"
                               "4 - авансова вноска\n5 - партиден номер на имот\n6 - постановление за принудително "
                               "събиране\n9 - друг вид документ";

} // namespace

TPaymentDocumentForm::TPaymentDocumentForm(TDB &db, QWidget *parent) : QWidget(parent), db(db)
{
    setObjectName(QStringLiteral("pnlPaymentDocument"));
    // Build must run first: FillBanks needs cbBanks and SetType needs orderOnly and lblCompany.
    Build();
    FillBanks();
    SetType(TPaymentType::Note);
}

QLineEdit *TPaymentDocumentForm::AddDateField(const char *name, const char *button, int maxLength)
{
    QLineEdit *field = NamedEdit(this, name, maxLength);
    field->setMaximumWidth(110);
    // The field is filtered so a double-click opens the calendar; the button is kept in a property
    // so Build can place it beside the field through calendarOf.
    field->installEventFilter(this);
    QToolButton *icon = Picture(this, button, QString(), kCalendarHint);
    connect(icon, &QToolButton::clicked, this, [this, field] { ShowCalendar(field); });
    field->setProperty("calendarButton", QVariant::fromValue<QObject *>(icon));
    return field;
}

void TPaymentDocumentForm::Build()
{
    // Four grid columns, label then field twice; only the field columns 1 and 3 stretch.
    grid = new QGridLayout(this);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    // add puts the field one column right of its label and returns the label, or nullptr for an
    // empty caption; with order set, field and label both join orderOnly and are hidden for a
    // note.
    auto add = [this](int row, int column, const QString &caption, QWidget *field, bool order, int span = 1) {
        auto *label = caption.isEmpty() ? nullptr : new QLabel(caption, this);
        if (label)
            grid->addWidget(label, row, column);
        grid->addWidget(field, row, column + 1, 1, span);
        if (order) {
            orderOnly << field;
            if (label)
                orderOnly << label;
        }
        return label;
    };
    // Reads back the button AddDateField stored; null when the property is missing.
    auto calendarOf = [](QLineEdit *field) { return qobject_cast<QWidget *>(field->property("calendarButton").value<QObject *>()); };

    cbBanks = NamedCombo(this, "cbBanks", {}, true);
    cbOffices = NamedCombo(this, "cbOffices", {}, true);
    add(0, 0, QStringLiteral("До банка:"), cbBanks, false);
    add(0, 2, QStringLiteral("Клон / град:"), cbOffices, false);
    edtAddress = NamedEdit(this, "edtAddress", 255);
    add(1, 0, QStringLiteral("Адрес:"), edtAddress, false, 3);

    edtDate = AddDateField("edtDate", "btnDateCalendar", 10);
    edtDate->setToolTip(QStringLiteral("Дата, на която се представя документа"));
    lblDateWeekday = Named(new QLabel(this), "lblDateWeekday");
    // Boxed groups the date field, its calendar button and the weekday label in one cell.
    add(2, 0, QStringLiteral("Дата на подаване:"), Boxed(this, {edtDate, calendarOf(edtDate), lblDateWeekday}), false);
    edtDateStart = AddDateField("edtDateStart", "btnDateStartCalendar", 10);
    edtDateStart->setToolTip(QStringLiteral("Дата, на която се обработва документа"));
    lblDateStartWeekday = Named(new QLabel(this), "lblDateStartWeekday");
    add(2, 2, QStringLiteral("Дата на изпълнение:"),
        Boxed(this, {edtDateStart, calendarOf(edtDateStart), lblDateStartWeekday}), true);
    edtDateFrom = AddDateField("edtDateFrom", "btnDateFromCalendar", 10);
    edtDateTo = AddDateField("edtDateTo", "btnDateToCalendar", 10);
    QWidget *period = Boxed(this, {edtDateFrom, calendarOf(edtDateFrom), new QLabel(QStringLiteral("до"), this),
                                   edtDateTo, calendarOf(edtDateTo)});
    // Both dates stay together at the left; the row's free width goes after them.
    static_cast<QBoxLayout *>(period->layout())->addStretch(1);
    add(3, 0, QStringLiteral("Период на плащане:"), period, true, 3);

    edtClientName = NamedEdit(this, "edtClientName", 80);
    edtClientName->installEventFilter(this);
    QToolButton *pick = Picture(this, "btnPickClient", QStringLiteral("…"), QStringLiteral("Избор на клиент (F3)"));
    // The form only emits the request; the editor page opens the client popup.
    connect(pick, &QToolButton::clicked, this, &TPaymentDocumentForm::clientPickRequested);
    add(4, 0, QStringLiteral("Получател:"), Boxed(this, {edtClientName, pick}), false, 3);
    edtClientIBAN = NamedEdit(this, "edtClientIBAN", 30);
    imgClientIBAN = Named(new QLabel(this), "imgClientIBAN");
    add(5, 0, QStringLiteral("IBAN (сметка):"), Boxed(this, {edtClientIBAN, imgClientIBAN}), false);
    cbClientForeigner = Named(new QCheckBox(QStringLiteral("Чужденец"), this), "cbClientForeigner");
    // The checkbox carries its own caption, so no label is made and only the box enters orderOnly.
    add(5, 2, QString(), cbClientForeigner, true);
    edtClientEIK = NamedEdit(this, "edtClientEIK", 15);
    add(6, 0, QStringLiteral("ЕИК / ЕГН:"), edtClientEIK, true);
    edtClientPayment = NamedEdit(this, "edtClientPayment", 6);
    add(6, 2, QStringLiteral("Вид плащане:"), edtClientPayment, true);

    edtSum = NamedEdit(this, "edtSum", 9);
    cbCurrency = NamedCombo(this, "cbCurrency", PaymentCurrencyItems(), false);
    add(7, 0, QStringLiteral("Сума:"), Boxed(this, {edtSum, cbCurrency}), false);
    edtReason = NamedEdit(this, "edtReason", 30);
    add(8, 0, QStringLiteral("Основание:"), edtReason, false);
    edtNotes = NamedEdit(this, "edtNotes", 30);
    add(8, 2, QStringLiteral("Пояснение:"), edtNotes, true);

    edtCompanyName = NamedEdit(this, "edtCompanyName", 80);
    lblCompany = add(9, 0, QStringLiteral("Вносител:"), edtCompanyName, false, 3);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    edtCompanyEIK = NamedEdit(this, "edtCompanyEIK", 15);
    add(10, 0, QStringLiteral("ЕИК / ЕГН:"), edtCompanyEIK, false);
    edtCompanyPhone = NamedEdit(this, "edtCompanyPhone", 30);
    add(10, 2, QStringLiteral("Телефон:"), edtCompanyPhone, false);
    cbCompanyIBAN = NamedCombo(this, "cbCompanyIBAN", {}, true);
    // Same 30-character limit as the payee IBAN field.
    cbCompanyIBAN->lineEdit()->setMaxLength(30);
    imgCompanyIBAN = Named(new QLabel(this), "imgCompanyIBAN");
    add(11, 0, QStringLiteral("IBAN (сметка):"), Boxed(this, {cbCompanyIBAN, imgCompanyIBAN}), true);
    cbCompanyForeigner = Named(new QCheckBox(QStringLiteral("Чужденец"), this), "cbCompanyForeigner");
    add(11, 2, QString(), cbCompanyForeigner, true);
    edtCompanyPayment = NamedEdit(this, "edtCompanyPayment", 6);
    add(12, 0, QStringLiteral("Вид плащане:"), edtCompanyPayment, true);
    cbBankTax = NamedCombo(this, "cbBankTax", BankTaxItems(), false);
    add(13, 0, QStringLiteral("Банкова такса:"), cbBankTax, true);
    cbPaymentSystem = NamedCombo(this, "cbPaymentSystem", PaymentSystemItems(), false);
    add(13, 2, QStringLiteral("Платежна система:"), cbPaymentSystem, true);
    auto *fees = Named(new QLabel(QString::fromUtf8(kFeesText), this), "lblFees");
    auto *kinds = Named(new QLabel(QString::fromUtf8(kKindsText), this), "lblKinds");
    for (QLabel *footer : {fees, kinds}) {
        footer->setWordWrap(true);
        footer->setStyleSheet(QStringLiteral("color: #505050; font-size: 8pt;"));
        footer->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        orderOnly << footer;
    }
    grid->addWidget(fees, 14, 0, 1, 2);
    grid->addWidget(kinds, 14, 2, 1, 2);
    // The stretch below the last row keeps the fields at the top of a tall window.
    grid->setRowStretch(15, 1);

    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("calendar"));
    // As a popup it closes on a click outside; both a click and activation on a date end in
    // DateChosen.
    calendar->setWindowFlags(Qt::Popup);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->hide();
    connect(calendar, &QCalendarWidget::clicked, this, &TPaymentDocumentForm::DateChosen);
    connect(calendar, &QCalendarWidget::activated, this, &TPaymentDocumentForm::DateChosen);

    // Both marks start invalid until an IBAN text arrives.
    SetIbanMark(imgClientIBAN, false);
    SetIbanMark(imgCompanyIBAN, false);
    // These fields get the key filtering in eventFilter.
    for (QLineEdit *field : {edtSum, edtClientPayment, edtCompanyPayment})
        field->installEventFilter(this);
    // currentTextChanged fires while the user types as well as on a choice, so BankChanged sees
    // partial names too.
    connect(cbBanks, &QComboBox::currentTextChanged, this, [this] { Guarded([this] { BankChanged(); }); });
    // activated fires only on a user choice, so Show setting the office text never overwrites the
    // stored address.
    connect(cbOffices, &QComboBox::activated, this, &TPaymentDocumentForm::OfficeChosen);
    connect(edtClientIBAN, &QLineEdit::textChanged, this, [this] { NormaliseIBAN(edtClientIBAN, imgClientIBAN); });
    connect(cbCompanyIBAN, &QComboBox::editTextChanged, this,
            [this] { NormaliseIBAN(cbCompanyIBAN->lineEdit(), imgCompanyIBAN); });
    connect(edtSum, &QLineEdit::textChanged, this, [this] { NumberChanged(edtSum, false); });
    connect(edtClientPayment, &QLineEdit::textChanged, this, [this] { NumberChanged(edtClientPayment, true); });
    connect(edtCompanyPayment, &QLineEdit::textChanged, this, [this] { NumberChanged(edtCompanyPayment, true); });
    connect(edtDate, &QLineEdit::textChanged, this, &TPaymentDocumentForm::UpdateWeekdays);
    connect(edtDateStart, &QLineEdit::textChanged, this, &TPaymentDocumentForm::UpdateWeekdays);
}

void TPaymentDocumentForm::SetType(TPaymentType newType)
{
    // The type is kept for Read, which decides by it which fields to take.
    type = newType;
    const bool order = type == TPaymentType::Order;
    SetVisible(orderOnly, order);
    lblCompany->setText(order ? QStringLiteral("Наредител:") : QStringLiteral("Вносител:"));
    // The order's form has a narrower box for the company EIK.
    edtCompanyEIK->setMaximumWidth(order ? 160 : QWIDGETSIZE_MAX);
}

void TPaymentDocumentForm::FillBanks()
{
    // After the refill no bank is selected, so the edit box starts empty.
    banks.clear();
    cbBanks->clear();
    for (const auto &item : LoadBankNames(db).Items) {
        banks.append(item.Object);
        cbBanks->addItem(item.Text);
    }
    cbBanks->setCurrentIndex(-1);
}

void TPaymentDocumentForm::FillOffices(qint64 bankId)
{
    // The typed office text survives the refill; with bankId 0 the list stays empty and only that
    // text remains.
    const QString text = cbOffices->currentText();
    offices.clear();
    cbOffices->clear();
    if (bankId > 0) {
        for (const auto &item : LoadOffices(db, bankId).Items) {
            offices.append(item.Object);
            cbOffices->addItem(item.Text);
        }
    }
    SetComboText(cbOffices, text);
}

void TPaymentDocumentForm::FillAccounts(bool selectSettingsAccount)
{
    const QString text = cbCompanyIBAN->currentText();
    // Signals are blocked while the list is rebuilt, so the IBAN handler runs once, explicitly, at
    // the end.
    const QSignalBlocker blocker(cbCompanyIBAN);
    accounts.clear();
    cbCompanyIBAN->clear();
    for (const auto &item : LoadAccounts(db, 0, false).Items) {
        accounts.append(item.Object);
        cbCompanyIBAN->addItem(item.Object.IBAN);
    }
    SetComboText(cbCompanyIBAN, text);
    if (selectSettingsAccount) {
        for (int i = 0; i < accounts.size(); ++i) {
            // The loop runs to the end, so with duplicate ids the last matching account is
            // selected.
            if (accounts[i].ID == SysSettings.bankdocs_company_account_id)
                cbCompanyIBAN->setCurrentIndex(i);
        }
    }
    NormaliseIBAN(cbCompanyIBAN->lineEdit(), imgCompanyIBAN);
}

void TPaymentDocumentForm::BankChanged()
{
    // Skipped while Show sets the stored bank, so the stored office and address are not cleared.
    if (loading)
        return;
    // The placeholder shows during the office load and is cleared again once the list is filled.
    cbOffices->setEditText(QStringLiteral("Зареждане ..."));
    edtAddress->clear();
    const int index = cbBanks->findText(cbBanks->currentText(), Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Only a typed name that matches an item exactly gets its offices and a suggested own account;
    // any other text leaves the office list empty.
    if (index >= 0 && index < banks.size()) {
        SelectAccountAt(banks[index].ID);
        FillOffices(banks[index].ID);
    } else {
        FillOffices(0);
    }
    cbOffices->setCurrentIndex(-1);
    cbOffices->setEditText(QString());
    // A name longer than kMaxBankName only warns and returns focus to the bank box; the text is
    // kept.
    if (cbBanks->currentText().size() > kMaxBankName) {
        ShowSysMessage(kLongBankName);
        cbBanks->setFocus();
    }
}

void TPaymentDocumentForm::SelectAccountAt(qint64 bankId)
{
    QString message;
    // An own IBAN that already passes CheckIBAN is never replaced.
    if (CheckIBAN(cbCompanyIBAN->currentText(), message))
        return;
    // Otherwise the first account whose IBAN belongs to the chosen bank is selected; with none the
    // combo is left as it is.
    for (int i = 0; i < accounts.size(); ++i) {
        if (BankByIBAN(db, accounts[i].IBAN).ID == bankId) {
            cbCompanyIBAN->setCurrentIndex(i);
            return;
        }
    }
}

void TPaymentDocumentForm::OfficeChosen(int index)
{
    // The index is checked against offices because it arrives from the combo, whose items were
    // filled from the same list.
    if (index >= 0 && index < offices.size())
        edtAddress->setText(offices[index].Address);
}

void TPaymentDocumentForm::NormaliseIBAN(QLineEdit *field, QLabel *mark)
{
    const QString clean = CleanIBAN(field->text());
    // The blocker keeps the rewrite from firing textChanged into this handler again, and the
    // cursor is put at the end of the cleaned text.
    if (clean != field->text()) {
        const QSignalBlocker blocker(field);
        field->setText(clean);
        field->setCursorPosition(int(clean.size()));
    }
    QString message;
    // The mark is updated even when cleaning changed nothing.
    SetIbanMark(mark, CheckIBAN(clean, message));
}

void TPaymentDocumentForm::NumberChanged(QLineEdit *field, bool digits)
{
    // The payment-kind fields take only digits; the sum goes through NormaliseEntry instead.
    const TPasteCheck check = digits ? CheckPastedDigits(field->text()) : NormaliseEntry(field->text(), true);
    // Rewriting under a blocker avoids a second pass; a non-empty message is shown after the text
    // is corrected.
    if (check.Text != field->text()) {
        const QSignalBlocker blocker(field);
        field->setText(check.Text);
    }
    if (!check.Message.isEmpty())
        ShowSysMessage(check.Message);
}

void TPaymentDocumentForm::ShowCalendar(QLineEdit *field)
{
    // A second request for the same field while the popup is open closes it instead.
    if (calendar->isVisible() && calendarTarget == field) {
        calendar->hide();
        return;
    }
    calendarTarget = field;
    const QDate date = ParseDate(field->text());
    // An empty or unreadable date opens the calendar on today.
    calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    // The popup is placed in global coordinates just below the field's left edge.
    calendar->move(field->mapToGlobal(QPoint(0, field->height())));
    calendar->show();
}

void TPaymentDocumentForm::DateChosen(const QDate &date)
{
    // qobject_cast yields null when no field has opened the calendar yet, and then only the popup
    // is hidden.
    if (auto *field = qobject_cast<QLineEdit *>(calendarTarget))
        field->setText(FormatDate(date));
    calendar->hide();
}

void TPaymentDocumentForm::HideCalendar()
{
    calendar->hide();
}

void TPaymentDocumentForm::UpdateWeekdays()
{
    // Both labels follow their date fields' text on every change.
    lblDateWeekday->setText(WeekdayLabel(edtDate->text()));
    lblDateStartWeekday->setText(WeekdayLabel(edtDateStart->text()));
}

bool TPaymentDocumentForm::eventFilter(QObject *watched, QEvent *event)
{
    auto *field = qobject_cast<QLineEdit *>(watched);
    // A double-click opens the calendar only on the four date fields and is consumed, so the text
    // is not selected.
    if (field && event->type() == QEvent::MouseButtonDblClick
        && (field == edtDate || field == edtDateFrom || field == edtDateTo || field == edtDateStart)) {
        ShowCalendar(field);
        return true;
    }
    if (field && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter, Return or F3 in the payee name asks for a client pick and is consumed.
        if (field == edtClientName && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter
                                       || key->key() == Qt::Key_F3)) {
            emit clientPickRequested();
            return true;
        }
        // A sum key is swallowed unless FilterNumberKey answers Pass.
        if (field == edtSum)
            return FilterNumberKey(field, key, false) != TNumberKey::Pass;
        // In the payment-kind fields only a single printable character typed without Ctrl is
        // checked; it is swallowed when DigitKeyFilter returns a null character, and every other
        // key passes.
        if ((field == edtClientPayment || field == edtCompanyPayment) && key->text().size() == 1
            && key->text().at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier))
            return DigitKeyFilter(key->text().at(0)).isNull();
    }
    return QWidget::eventFilter(watched, event);
}

void TPaymentDocumentForm::Show(const TPaymentDocumentObject &d, bool isNew)
{
    // The type is set first so the right rows are visible and Read picks the right fields later.
    SetType(PaymentTypeFromCode(d.DocumentType));
    // The flag keeps BankChanged from clearing the office and address while the stored bank is put
    // in.
    loading = true;
    SetComboText(cbBanks, d.Bank);
    loading = false;
    const int bank = cbBanks->findText(d.Bank, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // The old office text is cleared first because FillOffices keeps whatever text the combo
    // holds.
    cbOffices->setEditText(QString());
    // The offices are filled here because BankChanged was suppressed; an unknown bank name leaves
    // them empty.
    FillOffices(bank >= 0 && bank < banks.size() ? banks[bank].ID : 0);
    SetComboText(cbOffices, d.Office);
    edtAddress->setText(d.Address);
    edtDate->setText(d.DateSend);
    edtDateFrom->setText(d.DateFrom);
    edtDateTo->setText(d.DateTo);
    edtDateStart->setText(d.DateStart);
    edtClientName->setText(d.ClientName);
    edtClientIBAN->setText(d.ClientIBAN);
    // Called explicitly because setText with the same text emits no change, which would leave the
    // mark stale.
    NormaliseIBAN(edtClientIBAN, imgClientIBAN);
    cbClientForeigner->setChecked(d.ClientForeigner == 1);
    edtClientEIK->setText(d.ClientEIK);
    edtClientPayment->setText(d.ClientPayment);
    edtSum->setText(d.DocumentSum);
    // Stored indexes are clamped to the combo, so a code outside the list shows the nearest end
    // item.
    cbCurrency->setCurrentIndex(qBound(0, d.DocumentCurrency, cbCurrency->count() - 1));
    edtReason->setText(d.Reason);
    edtNotes->setText(d.Notes);
    edtCompanyName->setText(d.CompanyName);
    edtCompanyEIK->setText(d.CompanyEIK);
    cbCompanyIBAN->setEditText(d.CompanyIBAN);
    cbCompanyForeigner->setChecked(d.CompanyForeigner == 1);
    edtCompanyPhone->setText(d.CompanyPhone);
    edtCompanyPayment->setText(d.CompanyPayment);
    cbBankTax->setCurrentIndex(qBound(0, d.BankTax, cbBankTax->count() - 1));
    cbPaymentSystem->setCurrentIndex(qBound(0, d.PaymentSystem, cbPaymentSystem->count() - 1));
    // Own accounts are loaded only for an order; a new order also selects the account named in the
    // settings.
    if (type == TPaymentType::Order)
        FillAccounts(isNew);
    UpdateWeekdays();
}

TPaymentDocumentObject TPaymentDocumentForm::Read() const
{
    TPaymentDocumentObject d;
    const bool order = type == TPaymentType::Order;
    d.DocumentType = TypeCode(type);
    d.Bank = cbBanks->currentText();
    d.Office = cbOffices->currentText();
    d.Address = edtAddress->text();
    d.DateSend = edtDate->text();
    d.ClientName = edtClientName->text();
    d.ClientIBAN = edtClientIBAN->text();
    d.DocumentSum = edtSum->text();
    d.DocumentCurrency = cbCurrency->currentIndex();
    d.Reason = edtReason->text();
    d.CompanyName = edtCompanyName->text();
    d.CompanyEIK = edtCompanyEIK->text();
    d.CompanyPhone = edtCompanyPhone->text();
    // A note keeps none of the order's fields, whatever the hidden boxes hold.
    if (order) {
        d.DateFrom = edtDateFrom->text();
        d.DateTo = edtDateTo->text();
        d.DateStart = edtDateStart->text();
        d.ClientForeigner = cbClientForeigner->isChecked() ? 1 : 0;
        d.ClientEIK = edtClientEIK->text();
        d.ClientPayment = edtClientPayment->text();
        d.Notes = edtNotes->text();
        d.CompanyIBAN = cbCompanyIBAN->currentText();
        d.CompanyForeigner = cbCompanyForeigner->isChecked() ? 1 : 0;
        d.CompanyPayment = edtCompanyPayment->text();
        d.BankTax = cbBankTax->currentIndex();
        d.PaymentSystem = cbPaymentSystem->currentIndex();
    }
    return d;
}

void TPaymentDocumentForm::ApplyBankSettings(const TPaymentDocumentObject &defaults)
{
    // Setting the bank runs BankChanged, which clears the address and refills the offices, so the
    // office and address must be set after it.
    SetComboText(cbBanks, defaults.Bank);
    SetComboText(cbOffices, defaults.Office);
    edtAddress->setText(defaults.Address);
    edtCompanyName->setText(defaults.CompanyName);
    cbCompanyIBAN->setEditText(defaults.CompanyIBAN);
    edtCompanyEIK->setText(defaults.CompanyEIK);
    edtCompanyPhone->setText(defaults.CompanyPhone);
}

void TPaymentDocumentForm::SetClient(const QString &name, const QString &eik, const QString &iban)
{
    edtClientName->setText(name);
    edtClientEIK->setText(eik);
    // Setting the IBAN fires textChanged, which cleans it and updates its mark.
    edtClientIBAN->setText(iban);
}

void TPaymentDocumentForm::ClearPayee()
{
    // Only name, IBAN and reason are cleared; the payee EIK stays.
    edtClientName->clear();
    edtClientIBAN->clear();
    edtReason->clear();
}

QString TPaymentDocumentForm::ClientNameText() const
{
    return edtClientName->text();
}

void TPaymentDocumentForm::FocusField(TPaymentField field)
{
    QWidget *target = nullptr;
    // TPaymentField::None leaves the focus where it is.
    switch (field) {
    case TPaymentField::Bank: target = cbBanks; break;
    case TPaymentField::ClientName: target = edtClientName; break;
    case TPaymentField::ClientIBAN: target = edtClientIBAN; break;
    case TPaymentField::Sum: target = edtSum; break;
    case TPaymentField::Reason: target = edtReason; break;
    case TPaymentField::CompanyName: target = edtCompanyName; break;
    case TPaymentField::CompanyIBAN: target = cbCompanyIBAN; break;
    case TPaymentField::CompanyPhone: target = edtCompanyPhone; break;
    case TPaymentField::DateFrom: target = edtDateFrom; break;
    case TPaymentField::DateTo: target = edtDateTo; break;
    case TPaymentField::DateStart: target = edtDateStart; break;
    case TPaymentField::None: break;
    }
    if (target)
        target->setFocus();
}
