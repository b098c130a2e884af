/*
 * Builds the settings dialog from a fixed table of fifteen pages: the list on the left and the
 * stacked page widgets get one row each, in table order, with the page number of each row kept in
 * numbers. Page numbers are not row numbers, since the last row has number 15. Every page widget
 * is created up front, but a page is filled only the first time it is shown, and that first
 * showing records it as visited. Confirming writes the visited pages in kWriteOrder and stops at
 * the first failed check or error, leaving earlier pages written; cancelling writes nothing.
 */
#include "shell/Settings.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "shell/Help.h"
#include "shell/SettingsBankDocsPage.h"
#include "shell/SettingsContactPage.h"
#include "shell/SettingsDefaultsPage.h"
#include "shell/SettingsInterfacePage.h"
#include "shell/SettingsLanguagePage.h"
#include "shell/SettingsMailPage.h"
#include "shell/SettingsNumberingPage.h"
#include "shell/SettingsPrintPage.h"
#include "shell/SettingsProfilePage.h"
#include "shell/SettingsReportsPage.h"
#include "shell/SettingsSecurityPage.h"
#include "shell/SettingsShortcutsPage.h"
#include "shell/SettingsSupportPage.h"
#include "shell/SettingsSystemInfoPage.h"
#include "shell/SettingsTermsPage.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <array>

namespace {

// One row of the settings list: its page number, its list title, the help topic and a factory for
// its widget.
struct TPageEntry
{
    int number;
    const char *title;
    const char *help; // the help page of the topic
    std::function<TSettingsPage *(QWidget *)> make;
};

// Gives each table row a factory for its own page type, so the table can hold all fifteen pages in
// one array.
template <typename T>
std::function<TSettingsPage *(QWidget *)> Make()
{
    return [](QWidget *parent) { return new T(parent); };
}

// The array order is the list order, so PageAtRow, ShowHelp and the constructor all index it by
// row. Because the last row has number 15, PageAtRow(14) gives kTerms.
const std::array<TPageEntry, 15> &PageEntries()
{
    // The first word's last letter is a Latin "a", as the users know the entry.
    static const std::array<TPageEntry, 15> entries = {{
        {TfrmSettings::kProfile, "Фирмен профил", "index.html", Make<TSettingsProfilePage>()},
        {TfrmSettings::kContact, "Информация за контакт", "index.html", Make<TSettingsContactPage>()},
        {TfrmSettings::kLanguage, "Чуждоезикови настройки", "printing.html", Make<TSettingsLanguagePage>()},
        {TfrmSettings::kNumbering, "Автоматичнa номерация", "documents.html", Make<TSettingsNumberingPage>()},
        {TfrmSettings::kDefaults, "Автоматичен избор", "documents.html", Make<TSettingsDefaultsPage>()},
        {TfrmSettings::kInterface, "Програмен интерфейс", "index.html", Make<TSettingsInterfacePage>()},
        {TfrmSettings::kBankDocs, "Банкови документи", "index.html", Make<TSettingsBankDocsPage>()},
        {TfrmSettings::kPrint, "Възможности при печат", "printing.html", Make<TSettingsPrintPage>()},
        {TfrmSettings::kReports, "Справки и статистики", "index.html", Make<TSettingsReportsPage>()},
        {TfrmSettings::kShortcuts, "Клавишни комбинации", "index.html", Make<TSettingsShortcutsPage>()},
        {TfrmSettings::kSupport, "Поддръжка и обновяване", "index.html", Make<TSettingsSupportPage>()},
        {TfrmSettings::kSystemInfo, "Системна информация", "index.html", Make<TSettingsSystemInfoPage>()},
        {TfrmSettings::kMail, "E-mail настройки", "index.html", Make<TSettingsMailPage>()},
        {TfrmSettings::kSecurity, "Защита на данни", "backups.html", Make<TSettingsSecurityPage>()},
        {TfrmSettings::kTerms, "Условия за ползване", "index.html", Make<TSettingsTermsPage>()},
    }};
    // Built once on first use and shared by every window.
    return entries;
}

// The pages that store something, in the order they are written.
constexpr std::array<int, 13> kWriteOrder = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13};

} // namespace

// Creates all page widgets in the same loop as the list items, so a list row and its stacked
// widget always have the same index.
TfrmSettings::TfrmSettings(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("НАСТРОЙКИ"));
    resize(900, 600);

    lstPages = new QListWidget(this);
    lstPages->setObjectName(QStringLiteral("lstPages"));
    lstPages->setMaximumWidth(230);
    stkPages = new QStackedWidget(this);
    stkPages->setObjectName(QStringLiteral("stkPages"));
    for (const TPageEntry &entry : PageEntries()) {
        lstPages->addItem(QString::fromUtf8(entry.title));
        numbers.append(entry.number);
        stkPages->addWidget(entry.make(stkPages));
    }

    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);
    lblExplanation = new QLabel(this);
    lblExplanation->setObjectName(QStringLiteral("lblExplanation"));
    lblExplanation->setWordWrap(true);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("Потвърждаване"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("btnCancel"));
    QPushButton *help = buttons->addButton(QStringLiteral("Помощ"), QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("btnHelp"));
    connect(ok, &QPushButton::clicked, this, &TfrmSettings::Confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, &TfrmSettings::ShowHelp);

    auto *right = new QVBoxLayout;
    right->addWidget(lblTitle);
    right->addWidget(lblExplanation);
    right->addWidget(stkPages, 1);
    auto *body = new QHBoxLayout;
    body->addWidget(lstPages);
    body->addLayout(right, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    connect(lstPages, &QListWidget::currentRowChanged, this, &TfrmSettings::PageChosen);
}

TSettingsPage *TfrmSettings::Page(int page) const
{
    // Translates a page number to its row; an unknown number gives a null page.
    const qsizetype row = numbers.indexOf(page);
    return row < 0 ? nullptr : static_cast<TSettingsPage *>(stkPages->widget(int(row)));
}

int TfrmSettings::CurrentPage() const
{
    const int row = stkPages->currentIndex();
    // Gives -1 both when no widget is current and when the row is beyond the table.
    return row < 0 ? -1 : numbers.value(row, -1);
}

void TfrmSettings::ShowPage(int page)
{
    // An unknown page number falls back to the first row, the profile page.
    qsizetype row = numbers.indexOf(page);
    if (row < 0)
        row = 0;
    if (lstPages->currentRow() != row) {
        // The list's signal comes back here through PageChosen.
        const QSignalBlocker block(lstPages);
        lstPages->setCurrentRow(int(row));
    }
    // Read back from the row, so an unknown number is handled from here on as the profile page.
    const int number = numbers.at(row);
    TSettingsPage *target = Page(number);
    // Filled once only, so returning to a page keeps what the user typed there; the visited set
    // also decides which pages WriteVisited writes.
    if (!visited.contains(number)) {
        visited.insert(number);
        target->Fill();
    }
    stkPages->setCurrentWidget(target);
    lblTitle->setText(lstPages->item(int(row))->text());
    lblExplanation->setText(target->Explanation());
    // A page without an explanation hides the label, so the page gets its space.
    lblExplanation->setVisible(!target->Explanation().isEmpty());
}

void TfrmSettings::PageChosen(int row)
{
    // The list emits -1 when it has no current row; that and any out-of-range row are ignored.
    if (row < 0 || row >= numbers.size())
        return;
    Guarded([&] {
        ShowPage(numbers.at(row));
        // The window opens on the page the user chose last.
        SysSettings.settings_page = row;
        // The row, not the page number, is stored; PageAtRow turns it back into a number.
        WriteSettingInteger(QStringLiteral("main"), QStringLiteral("settings_page"), row);
    });
}

bool TfrmSettings::WriteVisited()
{
    // Runs by page number, not by row. Numbers 11 and 15, the system info and terms pages, are not
    // in kWriteOrder, so they are never written even when visited.
    for (const int number : kWriteOrder) {
        if (!visited.contains(number))
            continue;
        std::optional<TSettingsFailure> failure;
        // An error thrown by a page's Write is handled by Guarded and stops the loop with false,
        // like a failed check.
        if (!Guarded([&] { failure = Page(number)->Write(); }))
            return false;
        if (failure) {
            ShowPage(number);
            ShowSysMessage(failure->Message);
            if (failure->Field)
                failure->Field->setFocus();
            return false;
        }
        // Applies the new shortcuts right after their page is written, before any later page is
        // written.
        if (number == kShortcuts && shortcutsChanged)
            shortcutsChanged();
    }
    return true;
}

void TfrmSettings::Confirm()
{
    // On a failed write the window stays open on the page at fault, so the user can correct it and
    // confirm again.
    if (WriteVisited())
        accept();
}

void TfrmSettings::ShowHelp()
{
    const int row = lstPages->currentRow();
    // Uses the current row as an index into the table; with no current row the general help page
    // opens.
    OpenHelp(row < 0 ? QStringLiteral("index.html") : QString::fromLatin1(PageEntries().at(row).help));
}

int TfrmSettings::PageAtRow(int row)
{
    // An unknown row, for instance a stored settings_page beyond the list, falls back to the
    // profile page.
    return row >= 0 && row < int(PageEntries().size()) ? PageEntries().at(row).number : kProfile;
}

bool TfrmSettings::Open(QWidget *parent, int page, const std::function<void()> &shortcutsChanged, QSet<int> *visited)
{
    TfrmSettings window(parent);
    window.shortcutsChanged = shortcutsChanged;
    // Shown before exec, so the chosen page is already filled when the window appears. This path
    // does not store settings_page, since the list's signal is blocked in ShowPage.
    window.ShowPage(page);
    const bool confirmed = window.exec() == QDialog::Accepted;
    // The visited pages are copied out whether the window was confirmed or cancelled.
    if (visited)
        *visited = window.Visited();
    return confirmed;
}
