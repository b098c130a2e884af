#pragma once

#include <QDialog>
#include <QSet>

#include <functional>

class QLabel;
class QListWidget;
class QStackedWidget;
class TSettingsPage;

// The one window of the company profile and the installation settings. A page is filled the
// first time it is shown; "Потвърждаване" writes only the pages shown, in a fixed order, each
// after its own checks; "Отказ" writes nothing.
class TfrmSettings : public QDialog
{
    Q_OBJECT
public:
    // The page numbers callers open the window on.
    enum TPageNumber {
        kProfile = 0,
        kContact = 1,
        kLanguage = 2,
        kNumbering = 3,
        kDefaults = 4,
        kInterface = 5,
        kBankDocs = 6,
        kPrint = 7,
        kReports = 8,
        kShortcuts = 9,
        kSupport = 10,
        kSystemInfo = 11,
        kMail = 12,
        kSecurity = 13,
        kTerms = 15,
    };

    explicit TfrmSettings(QWidget *parent = nullptr);

    // Shows a page, filling it on its first showing; an unknown number shows the first page.
    void ShowPage(int page);
    int CurrentPage() const;
    TSettingsPage *Page(int page) const;
    const QSet<int> &Visited() const { return visited; }

    // Writes the visited pages in their order. On a failed check the window shows that page
    // with its message and the focus on its field; the pages written before it stay written.
    bool WriteVisited();

    // Called after the shortcuts page was written, to apply the new shortcuts to the commands.
    std::function<void()> shortcutsChanged;

    // The page number of a row of the list (the settings_page setting keeps the row).
    static int PageAtRow(int row);

    // Opens the window modally on a page; true when it was closed with "Потвърждаване".
    static bool Open(QWidget *parent, int page, const std::function<void()> &shortcutsChanged = {},
                     QSet<int> *visited = nullptr);

private:
    void PageChosen(int row);
    void Confirm();
    void ShowHelp();

    QListWidget *lstPages = nullptr;
    QStackedWidget *stkPages = nullptr;
    QLabel *lblTitle = nullptr;
    QLabel *lblExplanation = nullptr;
    QList<int> numbers; // page number of each list row
    QSet<int> visited;
};
