/*
 * Edits how the program shows itself, along with a few input checks, and the digit counts used for
 * prices, row totals and quantities, all held in SysSettings. Fill maps the stored values onto
 * radio buttons, check boxes and combo indexes, and Write maps them back. Write then reinstalls
 * the hints filter and saves every value as text under kMainSection. The digit combos relate to
 * stored counts by fixed offsets: the price and total lists start at one digit, so index = count −
 * 1, while the quantity list starts at zero, so index = count.
 */
#include "shell/SettingsInterfacePage.h"

#include "app/HintsFilter.h"
#include "app/SystemSettings.h"
#include "documents/EditorWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// "1 цифра", "2 цифри" ... for the counts from first to last.
QStringList DigitCounts(int first, int last)
{
    // For example, DigitCounts(0, 2) gives "0 цифри", "1 цифра", "2 цифри"; only n == 1 takes the
    // singular.
    QStringList items;
    for (int n = first; n <= last; ++n)
        items.append(QString::number(n) + (n == 1 ? QStringLiteral(" цифра") : QStringLiteral(" цифри")));
    return items;
}

// A stored count outside the list shows the nearest entry.
void SelectCount(QComboBox *box, int index)
{
    // qBound clamps to the list. For example, a stored 12 price digits gives index 11, which shows
    // index 8 ("9 цифри"); a stored 0 gives -1, which shows index 0.
    box->setCurrentIndex(qBound(0, index, box->count() - 1));
}

QString Flag(bool on)
{
    // Booleans are stored as "1" or "0".
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

TSettingsInterfacePage::TSettingsInterfacePage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgInterface"));

    // The three radio buttons share the group box as parent, which makes them mutually exclusive.
    auto *mode = new QGroupBox(QStringLiteral("Работен режим на програмата"), this);
    rbTaskBarIcon = Named(new QRadioButton(QStringLiteral("В работната лента"), mode), "rbTaskBarIcon");
    rbTrayIcon = Named(new QRadioButton(QStringLiteral("При часовника"), mode), "rbTrayIcon");
    rbBothIcons = Named(new QRadioButton(QStringLiteral("На двете места"), mode), "rbBothIcons");
    auto *modeLayout = new QVBoxLayout(mode);
    modeLayout->addWidget(rbTaskBarIcon);
    modeLayout->addWidget(rbTrayIcon);
    modeLayout->addWidget(rbBothIcons);

    // The item index itself is stored as start_page, so the order of this list is part of the
    // stored format.
    cbStartPage = Named(new QComboBox(this), "cbStartPage");
    cbStartPage->addItems({QStringLiteral("Главна страница"), QStringLiteral("Нова фактура"),
                           QStringLiteral("Списък с фактури"), QStringLiteral("Списък с проформа-фактури"),
                           QStringLiteral("Списък със стокови разписки"),
                           QStringLiteral("Списък с приемо-предавателни протоколи"),
                           QStringLiteral("Списък с банкови документи"), QStringLiteral("Нова вносна бележка"),
                           QStringLiteral("Ново платежно нареждане"), QStringLiteral("Складови движения")});
    cbShowCloseMsg = Named(new QCheckBox(QStringLiteral("Предупреждение при изход от програмата"), this),
                           "cbShowCloseMsg");
    cbShowHints = Named(new QCheckBox(QStringLiteral("Показване на подсказките"), this), "cbShowHints");
    cbCheckClientEIK = Named(new QCheckBox(QStringLiteral("Проверка при въвеждане на ЕИК/ЕГН "), this),
                             "cbCheckClientEIK");
    cbCheckDuplicateClients =
        Named(new QCheckBox(QStringLiteral("Проверка за съществуващи клиенти по ЕИК при добавяне"), this),
              "cbCheckDuplicateClients");
    cbCurrencyDecimals = Named(new QComboBox(this), "cbCurrencyDecimals");
    cbCurrencyDecimals->addItems(DigitCounts(1, 9));
    cbCurrencyDecimalsTotal = Named(new QComboBox(this), "cbCurrencyDecimalsTotal");
    cbCurrencyDecimalsTotal->addItems(DigitCounts(1, 6));
    cbQuantityDecimals = Named(new QComboBox(this), "cbQuantityDecimals");
    cbQuantityDecimals->addItems(DigitCounts(0, 5));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Стартов прозорец:"), cbStartPage);
    form->addRow(cbShowCloseMsg);
    form->addRow(cbShowHints);
    form->addRow(cbCheckClientEIK);
    form->addRow(cbCheckDuplicateClients);
    form->addRow(QStringLiteral("Цифри след десетичната запетая за цени:"), cbCurrencyDecimals);
    form->addRow(QStringLiteral("Цифри след десетичната запетая за стойност:"), cbCurrencyDecimalsTotal);
    form->addRow(QStringLiteral("Цифри след десетичната запетая за количествата:"), cbQuantityDecimals);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mode);
    layout->addLayout(form);
    layout->addStretch(1);
}

QString TSettingsInterfacePage::Explanation() const
{
    return QStringLiteral("Как програмата се показва и стартира, кои проверки прави при въвеждане на клиенти и с "
                          "колко цифри след десетичната запетая показва цените, стойностите и количествата.");
}

void TSettingsInterfacePage::Fill()
{
    // show_both_icons wins over show_tray_icon; with neither set, the task bar option is chosen.
    if (SysSettings.show_both_icons)
        rbBothIcons->setChecked(true);
    else if (SysSettings.show_tray_icon)
        rbTrayIcon->setChecked(true);
    else
        rbTaskBarIcon->setChecked(true);
    SelectCount(cbStartPage, SysSettings.start_page);
    cbShowCloseMsg->setChecked(SysSettings.show_close_msg);
    cbShowHints->setChecked(SysSettings.show_hints);
    cbCheckClientEIK->setChecked(SysSettings.check_client_eik);
    cbCheckDuplicateClients->setChecked(SysSettings.check_duplicate_clients);
    // Price and total counts are shifted down by one to get the index; the quantity count is used
    // as the index directly.
    SelectCount(cbCurrencyDecimals, SysSettings.currency_decimals - 1);
    SelectCount(cbCurrencyDecimalsTotal, SysSettings.currency_row_total_decimals - 1);
    SelectCount(cbQuantityDecimals, SysSettings.quantity_decimals);
}

std::optional<TSettingsFailure> TSettingsInterfacePage::Write()
{
    TSystemSettings &s = SysSettings;
    // The money formats read these counts each time they format, so the new ones show at once;
    // the main window shows or hides the tray icon when the window closes.
    s.show_tray_icon = rbTrayIcon->isChecked();
    // The task bar mode is stored as both flags false.
    s.show_both_icons = rbBothIcons->isChecked();
    s.start_page = cbStartPage->currentIndex();
    s.show_close_msg = cbShowCloseMsg->isChecked();
    s.show_hints = cbShowHints->isChecked();
    s.check_client_eik = cbCheckClientEIK->isChecked();
    s.check_duplicate_clients = cbCheckDuplicateClients->isChecked();
    // The index is shifted back by one because these lists start at one digit.
    s.currency_decimals = cbCurrencyDecimals->currentIndex() + 1;
    s.currency_row_total_decimals = cbCurrencyDecimalsTotal->currentIndex() + 1;
    s.quantity_decimals = cbQuantityDecimals->currentIndex();
    // Runs after show_hints has been updated in SysSettings.
    InstallHintsFilter();
    // Names and values are parallel lists, so their order must match entry by entry.
    WriteSettingTexts(kMainSection,
                      {QStringLiteral("show_tray_icon"), QStringLiteral("show_both_icons"),
                       QStringLiteral("start_page"), QStringLiteral("show_close_msg"), QStringLiteral("show_hints"),
                       QStringLiteral("check_client_eik"), QStringLiteral("check_duplicate_clients"),
                       QStringLiteral("currency_decimals"), QStringLiteral("currency_row_total_decimals"),
                       QStringLiteral("quantity_decimals")},
                      {Flag(s.show_tray_icon), Flag(s.show_both_icons), QString::number(s.start_page),
                       Flag(s.show_close_msg), Flag(s.show_hints), Flag(s.check_client_eik),
                       Flag(s.check_duplicate_clients), QString::number(s.currency_decimals),
                       QString::number(s.currency_row_total_decimals), QString::number(s.quantity_decimals)});
    return std::nullopt;
}
