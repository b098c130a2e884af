/*
 * The main window. A stacked panel holds the home page, one current list page, the document editor
 * and one folder editor, switched by menus and toolbar built from the command registry. Pages come
 * with TPageHooks and folder editors with TEditorHooks, which the window calls to reload, print or
 * ask to leave. Before a page, editor, company or the program changes, LeaveBothEditors lets a
 * modified document or folder editor ask to save. The window also enables the print actions for
 * what is shown, returns from an editor with Back, switches companies, opens a document sent by a
 * second start, and confirms closing.
 */
#include "shell/Main.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Startup.h"
#include "app/StatusNotice.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "catalogs/CatalogHelp.h"
#include "catalogs/CatalogsRegistration.h"
#include "catalogs/Companies.h"
#include "documents/Document.h"
#include "documents/DocumentsRegistration.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"
#include "domain/Numbering.h"
#include "payments/PaymentsRegistration.h"
#include "print/PrintPlan.h"
#include "shell/BackupsRegistration.h"
#include "shell/ClientsImportRegistration.h"
#include "shell/EInvoiceBesidePdf.h"
#include "shell/ExportRegistration.h"
#include "shell/Help.h"
#include "shell/MainCommands.h"
#include "shell/MainMenu.h"
#include "shell/OnlineActions.h"
#include "shell/Settings.h"
#include "shell/SettingsRegistration.h"
#include "store/DocsReportRegistration.h"
#include "store/HomeSummary.h"
#include "store/ReportsRegistration.h"
#include "store/StoreRegistration.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


// Each Register function adds its commands to the same registry. RegisterEInvoiceBesidePdf instead
// sets a global hook, and nothing of it goes into the registry.
TCommandRegistry TfrmMain::Commands()
{
    TCommandRegistry registry;
    RegisterMainMenu(registry);
    RegisterDocumentsCommands(registry);
    RegisterCatalogsCommands(registry);
    RegisterStoreCommands(registry);
    RegisterReportsCommands(registry);
    RegisterPaymentsCommands(registry);
    RegisterSettingsCommands(registry);
    RegisterBackupsCommands(registry);
    RegisterOnlineCommands(registry);
    RegisterClientsImportCommands(registry);
    RegisterExportCommands(registry);
    RegisterEInvoiceBesidePdf();
    return registry;
}

// The default window uses the full registry. The second constructor accepts any registry, for
// example a smaller one.
TfrmMain::TfrmMain(QWidget *parent)
    : TfrmMain(Commands(), parent)
{
}

TfrmMain::TfrmMain(const TCommandRegistry &registry, QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(QIcon(QStringLiteral(":/APP_ICON")));
    resize(1016, 701);

    pnlMain = new QStackedWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    setCentralWidget(pnlMain);
    // commands must exist before BuildMenus and BuildToolBar, which take their menus, actions and
    // tool buttons from it.
    commands = new TMainCommands(registry, *this, this);

    // BuildMenus creates printActions before BuildToolBar puts them into the print button's menu.
    // BuildHomePage creates homeSummary, which ShowHome reloads at the end of this sequence.
    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildHomePage();
    UpdateTitles();
    LoadShortcuts();
    SetUpTray();
    RefreshMenus();
    RefreshNotices();
    ShowHome();

    // These globals let settings, status notices and catalog help reach this window. The
    // destructor clears the notice sink.
    TfrmDocument::SettingsWindow = [this](QWidget *parent, int page) { return OpenSettings(parent, page); };
    SetStatusNoticeSink([this](const QString &text, const QString &file) { StatusNotice(text, file); });
    connect(&TVersionNotice::Instance(), &TVersionNotice::Changed, this, &TfrmMain::RefreshNotices);
    CatalogHelpHook = [](const QString &page) { OpenHelp(page); };

    // The window is centred on the primary screen's free area when there is a primary screen.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfrmMain::~TfrmMain()
{
    SetStatusNoticeSink(nullptr);
}

QAction *TfrmMain::Action(const QString &name) const
{
    return commands->Action(name);
}

void TfrmMain::BuildMenus()
{
    commands->BuildMenuBar(menuBar());
    miNumbering = commands->Menu(QStringLiteral("miNumbering"));
    BuildNumberingMenu();
    miCompanies = commands->Menu(QStringLiteral("miCompanies"));
    connect(miCompanies, &QMenu::aboutToShow, this, &TfrmMain::BuildCompaniesMenu);
    BuildCompaniesMenu();

    // In the order of the commands, which index printActions.
    const QList<std::pair<TPrintCommand, QString>> printItems = {
        {TPrintCommand::Original, QStringLiteral("Печат - оригинал")},
        {TPrintCommand::Copy, QStringLiteral("Печат - копие")},
        {TPrintCommand::PdfOriginal, QStringLiteral("PDF - оригинал")},
        {TPrintCommand::PdfCopy, QStringLiteral("PDF - копие")}};
    for (const auto &item : printItems) {
        auto *action = new QAction(item.second, this);
        action->setEnabled(false);
        const TPrintCommand command = item.first;
        // command is captured by value, so each action prints its own kind. The inner lambda runs
        // at once inside Guarded, so capturing by reference is enough.
        connect(action, &QAction::triggered, this, [this, command] { Guarded([&] { RunPrintAction(command); }); });
        printActions.append(action);
    }
}

void TfrmMain::BuildNumberingMenu()
{
    numberingGroup = new QActionGroup(this);
    numberingGroup->setExclusive(true);
    // Five series, 0 to 4, each carrying its number as data. The group lets only one be checked at
    // a time.
    for (int series = 0; series < 5; ++series) {
        QAction *item = miNumbering->addAction(SeriesName(series));
        item->setObjectName(QStringLiteral("miNumbering%1").arg(series));
        item->setCheckable(true);
        item->setData(series);
        numberingGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, series] {
            // The choice goes into the running settings and the stored main section. Then the
            // current page, if it has a reload hook, loads again to show the other series'
            // numbers.
            SysSettings.used_numbers = series;
            WriteSettingInteger(kMainSection, QStringLiteral("used_numbers"), series);
            if (currentPage && pageHooks.reload)
                Guarded([&] { pageHooks.reload(); });
        });
    }
    // The check marks are set from SysSettings each time the menu opens, since used_numbers can
    // also change outside this menu.
    connect(miNumbering, &QMenu::aboutToShow, this, [this] {
        for (QAction *item : numberingGroup->actions())
            item->setChecked(item->data().toInt() == SysSettings.used_numbers);
    });
}

void TfrmMain::BuildCompaniesMenu()
{
    // The menu is rebuilt from Companies each time it opens, so new names and the current mark
    // appear. A company without a name shows its file name, and entry 0 is marked as the main
    // company.
    miCompanies->clear();
    for (int i = 0; i < Companies.size(); ++i) {
        QString caption = Companies[i].Name.isEmpty() ? Companies[i].FileName : Companies[i].Name;
        if (i == 0)
            caption += QStringLiteral(" (основна фирма)");
        QAction *item = miCompanies->addAction(caption);
        item->setCheckable(true);
        item->setChecked(i == CurrentCompanyIndex);
        connect(item, &QAction::triggered, this, [this, i] { Guarded([&] { SwitchToCompany(i); }); });
    }
    miCompanies->addSeparator();
    QAction *mine = miCompanies->addAction(QStringLiteral("Моите фирми ..."));
    mine->setObjectName(QStringLiteral("miMyCompanies"));
    connect(mine, &QAction::triggered, this, [this] {
        // When the companies window returns false, the menu and titles stay as they are.
        if (!TfrmCompanies::Execute(this, [] { OpenHelp(QStringLiteral("catalogs.html")); }))
            return;
        // Later: this menu's own entry is still being handled.
        QMetaObject::invokeMethod(this, [this] {
            BuildCompaniesMenu();
            UpdateTitles();
        }, Qt::QueuedConnection);
    });
}

void TfrmMain::BuildToolBar()
{
    QToolBar *bar = addToolBar(QStringLiteral("Лента"));
    bar->setObjectName(QStringLiteral("tbMain"));
    bar->setMovable(false);

    QAction *home = bar->addAction(QStringLiteral("Начало"));
    home->setObjectName(QStringLiteral("btnHome"));
    home->setToolTip(QStringLiteral("Начална страница"));
    connect(home, &QAction::triggered, this, &TfrmMain::ShowHome);
    commands->AddToolButtons(bar);
    bar->addSeparator();
    commands->AddToolMenus(bar);

    auto *printButton = new QToolButton(bar);
    printButton->setObjectName(QStringLiteral("btnPrint"));
    printButton->setText(QStringLiteral("  Печат"));
    printButton->setPopupMode(QToolButton::MenuButtonPopup);
    auto *printMenu = new QMenu(printButton);
    printMenu->addAction(printActions[0]);
    printMenu->addAction(printActions[1]);
    printMenu->addSeparator();
    printMenu->addAction(printActions[2]);
    printMenu->addAction(printActions[3]);
    // The printer setup entry joins the print menu only when the registry has that command.
    if (QAction *printerSetup = Action(QStringLiteral("miPrinterSetup"))) {
        printMenu->addSeparator();
        printMenu->addAction(printerSetup);
    }
    printButton->setMenu(printMenu);
    // A click on the button's main part prints the original, printActions[0]; the arrow opens the
    // menu.
    connect(printButton, &QToolButton::clicked, printActions[0], &QAction::trigger);
    bar->addWidget(printButton);

    btnBack = new QToolButton(bar);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnBack->setText(QStringLiteral("Назад"));
    btnBack->setEnabled(false);
    connect(btnBack, &QToolButton::clicked, this, [this] { Guarded([&] { GoBack(); }); });
    bar->addWidget(btnBack);
    bar->addSeparator();

    bar->addWidget(new QLabel(QStringLiteral(" Търсене: "), bar));
    edtSearch = new QLineEdit(bar);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    edtSearch->setMaximumWidth(160);
    connect(edtSearch, &QLineEdit::returnPressed, this, &TfrmMain::RunSearch);
    // Escape in the field closes the window as the close command does.
    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), edtSearch, nullptr, nullptr, Qt::WidgetShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::close);
    bar->addWidget(edtSearch);
    bar->addWidget(new QLabel(QStringLiteral(" в "), bar));
    cbSearchIn = new QComboBox(bar);
    cbSearchIn->setObjectName(QStringLiteral("cbSearchIn"));
    cbSearchIn->addItems({QStringLiteral("Документи"), QStringLiteral("Редове на документи")});
    cbSearchIn->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cbSearchIn->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    bar->addWidget(cbSearchIn);
    btnSearch = new QToolButton(bar);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    btnSearch->setText(QStringLiteral("Търси"));
    btnSearch->setToolTip(QStringLiteral("Търсене в документите"));
    connect(btnSearch, &QToolButton::clicked, this, &TfrmMain::RunSearch);
    bar->addWidget(btnSearch);
    // The search part must not fall behind the toolbar's overflow arrow: wider when the screen
    // has room for it.
    const int needed = bar->sizeHint().width() + 16;
    // Example: with a 1200-pixel hint and a 1016-pixel window, the width becomes 1216, or the
    // screen's free width if that is smaller.
    if (needed > width() && screen())
        resize(qMin(needed, screen()->availableGeometry().width()), height());
}

void TfrmMain::RunSearch()
{
    // The disabled button guards against re-entry. While ShowDocsSearch runs, a second Enter or
    // click returns here at once.
    if (!btnSearch->isEnabled())
        return;
    btnSearch->setEnabled(false);
    Guarded([this] { ShowDocsSearch(*this, edtSearch->text().trimmed(), cbSearchIn->currentIndex()); });
    btnSearch->setEnabled(true);
}

void TfrmMain::BuildHomePage()
{
    pnlHome = new QWidget(pnlMain);
    pnlHome->setObjectName(QStringLiteral("pnlHome"));
    auto *layout = new QVBoxLayout(pnlHome);
    auto *header = new QLabel(QStringLiteral("Работа с документи"), pnlHome);
    header->setObjectName(QStringLiteral("lblHomeHeader"));
    QFont headerFont = header->font();
    headerFont.setPixelSize(22);
    headerFont.setBold(true);
    header->setFont(headerFont);
    layout->addWidget(header);

    auto *links = new QGridLayout;
    commands->AddHomeLinks(links, pnlHome);
    layout->addLayout(links);

    homeSummary = new THomeSummary(pnlHome);
    // The summary's overdue link opens the overdue documents list through this window.
    homeSummary->OpenOverdue = [this] { ShowDocsOverdue(*this); };
    layout->addSpacing(12);
    layout->addWidget(homeSummary);

    lblSystemNotice = new QLabel(pnlHome);
    lblSystemNotice->setObjectName(QStringLiteral("lblSystemNotice"));
    lblSystemNotice->setWordWrap(true);
    // Links in the system notice are handled by NoticeLinkActivated.
    connect(lblSystemNotice, &QLabel::linkActivated, this, &TfrmMain::NoticeLinkActivated);
    lblSystemNotice->hide();
    layout->addWidget(lblSystemNotice);

    lblNotice = new QLabel(pnlHome);
    lblNotice->setObjectName(QStringLiteral("lblNotice"));
    lblNotice->setWordWrap(true);
    lblNotice->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    lblNotice->hide();
    layout->addWidget(lblNotice);
    layout->addStretch();
    pnlMain->addWidget(pnlHome);
}

void TfrmMain::LoadShortcuts()
{
    ApplyShortcuts();
}

void TfrmMain::ApplyShortcuts()
{
    commands->ApplyShortcuts();
}

bool TfrmMain::OpenSettings(QWidget *parent, int page)
{
    // The callback applies shortcuts while the settings window is still open. ApplySettings runs
    // after it closes, whether or not the user confirmed.
    const bool confirmed = TfrmSettings::Open(parent, page, [this] { ApplyShortcuts(); });
    ApplySettings();
    return confirmed;
}

void TfrmMain::ApplySettings()
{
    ApplyShortcuts();
    UpdateTitles();
    RefreshIndicators();
    RefreshNotices();
    // The tray icon is created only the first time it is wanted; after that it is only shown or
    // hidden.
    const bool wantTray = SysSettings.show_tray_icon || SysSettings.show_both_icons;
    if (tray)
        tray->setVisible(wantTray);
    else if (wantTray)
        SetUpTray();
    // A page shows what the settings shape (the VAT column, the formats): it loads again.
    if (currentPage && pageHooks.reload && pnlMain->currentWidget() == currentPage)
        Guarded([this] { pageHooks.reload(); });
    // The company's data may have changed under the home page too: a restore, the changeover.
    homeSummary->Reload(DB && DB->IsOpen() ? DB.get() : nullptr);
}

void TfrmMain::UpdateTitles()
{
    const TMyCompany *company = CurrentCompany();
    // A chosen company other than the main one (index > 0) is shown. Otherwise the main company
    // Companies[0] is shown, or nothing when the list is empty.
    const TMyCompany *shown = company && CurrentCompanyIndex > 0 ? company
                              : Companies.isEmpty()                ? nullptr
                                                                   : &Companies[0];
    const QString title = CompanyTitle(shown);
    QApplication::setApplicationDisplayName(title);
    setWindowTitle(title);
    lblActiveCompany->setText(shown ? QStringLiteral(" ") + shown->Name : QString());
}

void TfrmMain::ShowHome()
{
    pnlMain->setCurrentWidget(pnlHome);
    // The summary gets a null database when none is open.
    homeSummary->Reload(DB && DB->IsOpen() ? DB.get() : nullptr);
    SetPrintActionsEnabled(false);
}

bool TfrmMain::ShowPage(QWidget *page, const TPageHooks &hooks)
{
    // The page is deleted when an editor refuses to leave, so the caller hands over ownership
    // either way.
    if (!LeaveEditors()) {
        delete page;
        return false;
    }
    if (currentPage) {
        pnlMain->removeWidget(currentPage);
        // deleteLater is used because the old page may be running the code that called ShowPage.
        currentPage->deleteLater();
    }
    currentPage = page;
    pageHooks = hooks;
    pnlMain->addWidget(page);
    pnlMain->setCurrentWidget(page);
    SetPrintActionsEnabled(false);
    return true;
}

void TfrmMain::ShowCurrentPage()
{
    if (!currentPage) {
        ShowHome();
        return;
    }
    // The page reloads before it comes back into view, so it reflects edits made in an editor.
    if (pageHooks.reload)
        pageHooks.reload();
    pnlMain->setCurrentWidget(currentPage);
}

void TfrmMain::ClosePage(QWidget *page)
{
    // A page that is no longer the current one is ignored.
    if (!page || currentPage != page)
        return;
    pnlMain->removeWidget(page);
    page->deleteLater();
    currentPage = nullptr;
    pageHooks = {};
    ShowHome();
}

bool TfrmMain::IsShown(const QWidget *page) const
{
    return pnlMain->currentWidget() == page;
}

void TfrmMain::GoBack()
{
    // Back returns to the current page only after the editors agree to leave; ShowCurrentPage
    // falls back to home when there is no page.
    if (!LeaveEditors())
        return;
    ShowCurrentPage();
}

bool TfrmMain::EditDocument(TDocType type, bool closeAfterSave, qint64 clientId, qint64 id)
{
    // Both editors must agree to leave first. Printing starts enabled only for a stored document
    // (id > 0); the editor may change it later through OnPrintActionsState.
    if (!LeaveBothEditors())
        return false;
    MakeDocumentEditor();
    SetPrintActionsEnabled(id > 0);
    frmDocument->OpenDocument(type, id, clientId, closeAfterSave);
    pnlMain->setCurrentWidget(frmDocument);
    return true;
}

bool TfrmMain::EditNoteTo(qint64 invoiceId, TDocKind kind)
{
    if (!LeaveBothEditors())
        return false;
    MakeDocumentEditor();
    // When OpenNoteTo refuses, the editor is not brought into view and false is returned.
    if (!frmDocument->OpenNoteTo(invoiceId, kind))
        return false;
    SetPrintActionsEnabled(false);
    pnlMain->setCurrentWidget(frmDocument);
    return true;
}

void TfrmMain::MakeDocumentEditor()
{
    // Back is enabled only when there is a page to return to.
    if (currentPage)
        btnBack->setEnabled(true);
    if (!frmDocument) {
        // The document editor is created once, on first use, and kept; it needs DB to be set at
        // that moment.
        frmDocument = new TfrmDocument(*DB, pnlMain);
        frmDocument->setObjectName(QStringLiteral("frmDocument"));
        pnlMain->addWidget(frmDocument);
        connect(frmDocument, &TfrmDocument::OnPrintActionsState, this,
                [this](const QList<TPrintCommand> &commands, const QList<bool> &enabled) {
                    // The two lists are paired index by index, up to the shorter one.
                    for (int i = 0; i < commands.size() && i < enabled.size(); ++i)
                        SetPrintActionEnabled(commands[i], enabled[i]);
                });
        connect(frmDocument, &TfrmDocument::OnDocumentStored, this, [this] { Guarded([&] { RefreshMenus(); }); });
        connect(frmDocument, &TfrmDocument::OnPickerClosed, this, &TfrmMain::RefreshIndicators);
        connect(frmDocument, &TfrmDocument::OnClose, this, &TfrmMain::DocumentEditorClosed);
    }
}

void TfrmMain::DocumentEditorClosed()
{
    ShowCurrentPage();
}

bool TfrmMain::LeaveDocumentEditor()
{
    if (!frmDocument || !frmDocument->IsDocumentModified())
        return true;
    // The home page may hide a changed document: it comes back into view for the question.
    pnlMain->setCurrentWidget(frmDocument);
    return frmDocument->LeaveDocument();
}

bool TfrmMain::LeaveFolderEditor()
{
    // An editor without a modified hook counts as unchanged. When it reports a change, its leave
    // hook decides.
    if (!folderEditor || !folderEditorHooks.modified || !folderEditorHooks.modified())
        return true;
    pnlMain->setCurrentWidget(folderEditor);
    return folderEditorHooks.leave();
}

bool TfrmMain::LeaveEditors()
{
    if (!LeaveBothEditors())
        return false;
    QWidget *shown = pnlMain->currentWidget();
    // After leaving, an editor that was in view gives way to the current page.
    if ((frmDocument && shown == frmDocument) || (folderEditor && shown == folderEditor))
        ShowCurrentPage();
    return true;
}

bool TfrmMain::ShowEditor(QWidget *editor, const TEditorHooks &hooks)
{
    if (!LeaveBothEditors())
        return false;
    if (currentPage)
        btnBack->setEnabled(true);
    // A different editor replaces the old one, which is deleted at once. The same editor shown
    // again only gets new hooks.
    if (folderEditor != editor) {
        delete folderEditor;
        folderEditor = editor;
        pnlMain->addWidget(editor);
    }
    folderEditorHooks = hooks;
    pnlMain->setCurrentWidget(editor);
    SetPrintActionsEnabled(false);
    return true;
}

void TfrmMain::EditorClosed(QWidget *editor)
{
    // Only the current folder editor's close returns to the page; any other editor's close is
    // ignored.
    if (editor == folderEditor)
        ShowCurrentPage();
}

void TfrmMain::RunPrintAction(TPrintCommand command)
{
    // While a list page is in view, only its print hook is tried. The editors receive the command
    // only while they are the shown widget.
    if (currentPage && pnlMain->currentWidget() == currentPage) {
        if (pageHooks.print)
            pageHooks.print(command);
        return;
    }
    // The editors ask to save a new or changed document before they print.
    if (frmDocument && pnlMain->currentWidget() == frmDocument)
        frmDocument->PrintCommand(command);
    else if (folderEditor && pnlMain->currentWidget() == folderEditor && folderEditorHooks.print)
        folderEditorHooks.print(command);
}

void TfrmMain::ShowStartPage(const QStringList &arguments)
{
    // A document named in the arguments, with a stem that gives a type, opens in the editor.
    // Otherwise the start page from the settings is used, and home when RunStartPage returns
    // false.
    if (const auto start = StartDocumentFromArguments(arguments)) {
        if (const auto type = TypeFromStem(start->stem)) {
            EditDocument(*type, false, 0, start->id);
            return;
        }
    }
    if (!commands->RunStartPage(SysSettings.start_page))
        ShowHome();
}

void TfrmMain::OpenFromSecondStart(const QStringList &arguments)
{
    // The window comes to the front even when the arguments name no document.
    BringToFront();
    const auto start = StartDocumentFromArguments(arguments);
    if (!start || !TypeFromStem(start->stem))
        return;
    // Only the newest arguments are kept; a second start that arrives before the first is handled
    // replaces it.
    pendingSecondStart = arguments;
    if (!secondStartTimer) {
        secondStartTimer = new QTimer(this);
        // While a modal window or menu is open, the attempt is repeated every 200 ms.
        secondStartTimer->setInterval(200);
        connect(secondStartTimer, &QTimer::timeout, this, &TfrmMain::OpenPendingSecondStart);
    }
    OpenPendingSecondStart();
}

void TfrmMain::OpenPendingSecondStart()
{
    // A modal window or a menu runs its own loop over code that may hold the editor's rows.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        // The timer is restarted and keeps firing until a call finds no modal window or popup.
        secondStartTimer->start();
        return;
    }
    secondStartTimer->stop();
    // Nothing is left to open when an earlier call already handled the arguments.
    if (pendingSecondStart.isEmpty())
        return;
    const auto start = StartDocumentFromArguments(pendingSecondStart);
    pendingSecondStart.clear();
    const auto type = start ? TypeFromStem(start->stem) : std::nullopt;
    if (type)
        Guarded([&] { EditDocument(*type, false, 0, start->id); });
}

void TfrmMain::RefreshMenus()
{
    commands->FillMenus();
}

bool TfrmMain::SwitchToCompany(int index)
{
    // Choosing the current company, or an editor refusing to leave, returns false with nothing
    // switched.
    if (index == CurrentCompanyIndex || !LeaveEditors())
        return false;
    TCompanySwitchHooks hooks;
    hooks.leaveWindows = [this] {
        // Nothing typed for one company may later be saved into another.
        if (frmDocument) {
            pnlMain->removeWidget(frmDocument);
            delete frmDocument;
            frmDocument = nullptr;
        }
        delete folderEditor;
        folderEditorHooks = {};
        if (currentPage) {
            pnlMain->removeWidget(currentPage);
            delete currentPage;
            currentPage = nullptr;
            pageHooks = {};
        }
        // The home page's figures load once the other company's database is open.
        pnlMain->setCurrentWidget(pnlHome);
        SetPrintActionsEnabled(false);
    };
    hooks.setTitles = [this](const QString &) { UpdateTitles(); };
    // reconnectCompany is passed on as given to SwitchCompany.
    hooks.reconnect = reconnectCompany;
    if (!SwitchCompany(index, hooks))
        return false;
    // After the switch, menus and notices are rebuilt for the new company, and ShowHome loads its
    // summary from the newly opened database.
    RefreshMenus();
    RefreshNotices();
    ShowHome();
    return true;
}

void TfrmMain::SetPrintActionsEnabled(bool enabled)
{
    for (QAction *action : printActions)
        action->setEnabled(enabled);
}

void TfrmMain::SetPrintActionEnabled(TPrintCommand command, bool enabled)
{
    if (QAction *action = PrintAction(command))
        action->setEnabled(enabled);
}

void TfrmMain::SetCommandEnabled(const QString &name, bool enabled)
{
    commands->SetEnabled(name, enabled);
}

void TfrmMain::SetHomeNotice(const QString &text)
{
    lblNotice->setText(text);
    // An empty text hides the notice label.
    lblNotice->setVisible(!text.isEmpty());
}

void TfrmMain::BringToFront()
{
    // A minimized window is restored first, so that raise and activateWindow bring it into view.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool TfrmMain::AgreeToLeave()
{
    // The exit question is asked only when show_close_msg is set.
    if (SysSettings.show_close_msg
        && !AskSysConfirm(QStringLiteral("   Ако сте сигурни, че искате да излезете от програмата: натиснете "
                                         "\"Да\".   Ако искате да продължите: натиснете \"Не\"")))
        return false;
    // A changed document is not dropped on the way out.
    bool left = false;
    // left starts false, so leaving is refused unless LeaveBothEditors returns true inside
    // Guarded.
    Guarded([&] { left = LeaveBothEditors(); });
    return left;
}

void TfrmMain::ProgramExit()
{
    if (!AgreeToLeave())
        return;
    // exiting makes closeEvent accept at once when quit closes the window, so the user is not
    // asked twice.
    exiting = true;
    Log.Write(QStringLiteral("ЗАТВАРЯНЕ на ВЕЛМОРАНТИС"));
    QApplication::quit();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (exiting) {
        event->accept();
        return;
    }
    // Closing the window by its frame asks the same questions as the exit command, and refusing
    // keeps it open.
    if (!AgreeToLeave()) {
        event->ignore();
        return;
    }
    Log.Write(QStringLiteral("ЗАТВАРЯНЕ на ВЕЛМОРАНТИС"));
    event->accept();
}
