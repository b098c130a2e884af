#include "shell/Main.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Startup.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/Docs.h"
#include "documents/Document.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"
#include "domain/Numbering.h"
#include "print/PrintPlan.h"
#include "print/PrinterSetup.h"
#include "shell/Help.h"
#include "shell/ShortcutText.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>


TfrmMain::TfrmMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowIcon(QIcon(QStringLiteral(":/APP_ICON")));
    resize(1016, 701);

    pnlMain = new QStackedWidget(this);
    pnlMain->setObjectName(QStringLiteral("pnlMain"));
    setCentralWidget(pnlMain);

    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    BuildHomePage();
    UpdateTitles();
    LoadShortcuts();
    SetUpTray();
    BuildRecentMenus();
    RefreshNotices();
    ShowHome();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QAction *TfrmMain::AddCommand(QMenu *menu, const QString &name, const QString &caption)
{
    auto *action = new QAction(caption, this);
    action->setObjectName(name);
    menu->addAction(action);
    actions.insert(name, action);
    // Commands whose windows are not part of this build stay visible but cannot be chosen.
    action->setEnabled(false);
    return action;
}

QAction *TfrmMain::Action(const QString &name) const
{
    return actions.value(name);
}

void TfrmMain::BuildMenus()
{
    QMenuBar *bar = menuBar();

    QMenu *documents = bar->addMenu(QStringLiteral("Документи"));
    QMenu *newDocument = documents->addMenu(QStringLiteral("Нов документ"));
    const QPair<QString, QString> newDocuments[] = {
        {QStringLiteral("miInvoice"), QStringLiteral("Фактура / известие")},
        {QStringLiteral("miProInvoice"), QStringLiteral("Проформа-фактура")},
        {QStringLiteral("miReceipt"), QStringLiteral("Стокова разписка")},
        {QStringLiteral("miProtocol"), QStringLiteral("Протокол")},
    };
    for (int type = 0; type < 4; ++type) {
        QAction *command = AddCommand(newDocument, newDocuments[type].first, newDocuments[type].second);
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, [this, type] { Guarded([&] { EditDocument(type); }); });
    }
    newDocument->addSeparator();
    AddCommand(newDocument, QStringLiteral("miCashNote"), QStringLiteral("Вносна бележка"));
    AddCommand(newDocument, QStringLiteral("miPaymentOrder"), QStringLiteral("Платежно нареждане"));
    QMenu *issued = documents->addMenu(QStringLiteral("Издадени документи"));
    const QPair<QString, QString> lists[] = {
        {QStringLiteral("miInvoices"), QStringLiteral("Фактури / известия")},
        {QStringLiteral("miProInvoices"), QStringLiteral("Проформа-фактури")},
        {QStringLiteral("miReceipts"), QStringLiteral("Стокови разписки")},
        {QStringLiteral("miProtocols"), QStringLiteral("Протоколи")},
    };
    for (int type = 0; type < 4; ++type) {
        QAction *command = AddCommand(issued, lists[type].first, lists[type].second);
        command->setEnabled(true);
        connect(command, &QAction::triggered, this, [this, type] { Guarded([&] { ShowDocumentsList(type); }); });
    }
    AddCommand(issued, QStringLiteral("miPaymentDocuments"), QStringLiteral("Банкови документи"));
    QMenu *recent = documents->addMenu(QStringLiteral("Последно издадени"));
    for (const QString &caption : {QStringLiteral("Фактури / известия"), QStringLiteral("Проформа-фактури"),
                                   QStringLiteral("Стокови разписки"), QStringLiteral("Протоколи")})
        recentMenus.append(recent->addMenu(caption));
    documents->addSeparator();
    QAction *printerSetup =
        AddCommand(documents, QStringLiteral("miPrinterSetup"), QStringLiteral("Настройки на принтера ..."));
    printerSetup->setEnabled(true);
    connect(printerSetup, &QAction::triggered, this, [] { Guarded([] { ShowPrinterSetup(); }); });
    documents->addSeparator();
    QAction *exit = AddCommand(documents, QStringLiteral("miProgramExit"), QStringLiteral("Изход от програмата"));
    exit->setEnabled(true);
    connect(exit, &QAction::triggered, this, &TfrmMain::ProgramExit);

    QMenu *articles = bar->addMenu(QStringLiteral("Стоки / Услуги"));
    AddCommand(articles, QStringLiteral("miArticlesList"), QStringLiteral("Списък с артикули"));
    AddCommand(articles, QStringLiteral("miArticle"), QStringLiteral("Добавяне на артикул"));
    articles->addSeparator();
    AddCommand(articles, QStringLiteral("miGroupsList"), QStringLiteral("Списък с търговски групи"));
    AddCommand(articles, QStringLiteral("miGroup"), QStringLiteral("Добавяне на търговска група"));
    articles->addSeparator();
    AddCommand(articles, QStringLiteral("miSuppliersList"), QStringLiteral("Списък с доставчици"));
    AddCommand(articles, QStringLiteral("miSupplier"), QStringLiteral("Добавяне на доставчик"));

    QMenu *clients = bar->addMenu(QStringLiteral("Клиенти"));
    AddCommand(clients, QStringLiteral("miClientsList"), QStringLiteral("Списък с клиенти"));
    AddCommand(clients, QStringLiteral("miClient"), QStringLiteral("Добавяне на клиент"));
    clients->addSeparator();
    AddCommand(clients, QStringLiteral("miClientsImport"), QStringLiteral("Внасяне на клиенти"));
    AddCommand(clients, QStringLiteral("miClientsExport"), QStringLiteral("Извличане на клиенти"));

    QMenu *store = bar->addMenu(QStringLiteral("Склад"));
    AddCommand(store, QStringLiteral("miStore"), QStringLiteral("Складови движения"));
    store->addSeparator();
    AddCommand(store, QStringLiteral("miStockNow"), QStringLiteral("Текущи складови наличности"));
    AddCommand(store, QStringLiteral("miStockQuantities"), QStringLiteral("Количествена справка"));
    AddCommand(store, QStringLiteral("miStockState"), QStringLiteral("Търговско състояние на склада"));
    store->addSeparator();
    AddCommand(store, QStringLiteral("miDeliveries"), QStringLiteral("Справка доставки"));
    AddCommand(store, QStringLiteral("miWriteOffs"), QStringLiteral("Справка изписвания"));
    AddCommand(store, QStringLiteral("miProfit"), QStringLiteral("Справка печалба"));

    QMenu *other = bar->addMenu(QStringLiteral("Други номенклатури"));
    AddCommand(other, QStringLiteral("miAccountsList"), QStringLiteral("Списък с банкови сметки"));
    AddCommand(other, QStringLiteral("miAccount"), QStringLiteral("Добавяне на банкова сметка"));
    other->addSeparator();
    AddCommand(other, QStringLiteral("miMeasures"), QStringLiteral("Мерни единици"));
    AddCommand(other, QStringLiteral("miPlaces"), QStringLiteral("Място на сделката"));
    AddCommand(other, QStringLiteral("miCreators"), QStringLiteral("Съставители"));
    AddCommand(other, QStringLiteral("miFaces"), QStringLiteral("Материално-отговорни лица"));
    AddCommand(other, QStringLiteral("miReasons"), QStringLiteral("Основания и пояснения"));

    QMenu *reports = bar->addMenu(QStringLiteral("Справки"));
    AddCommand(reports, QStringLiteral("miReportDocs"), QStringLiteral("Справка - издадени документи"));
    AddCommand(reports, QStringLiteral("miReportDocsCount"), QStringLiteral("Брой издадени документи"));

    QMenu *backups = bar->addMenu(QStringLiteral("Архиви"));
    AddCommand(backups, QStringLiteral("miBackupsList"), QStringLiteral("Списък с архиви"));
    backups->addSeparator();
    AddCommand(backups, QStringLiteral("miDBBackup"), QStringLiteral("Архивиране на данните"));
    AddCommand(backups, QStringLiteral("miFullBackup"), QStringLiteral("Архивиране на програмата"));
    AddCommand(backups, QStringLiteral("miBackupRestore"), QStringLiteral("Възстановяване от архив"));
    backups->addSeparator();
    AddCommand(backups, QStringLiteral("miBackupsFolder"), QStringLiteral("Разлистване на архивите"));

    QMenu *settings = bar->addMenu(QStringLiteral("Настройки"));
    AddCommand(settings, QStringLiteral("miSettings"), QStringLiteral("Общи настройки"));
    miNumbering = settings->addMenu(QStringLiteral("Текуща номерация"));
    miNumbering->setObjectName(QStringLiteral("miNumbering"));
    BuildNumberingMenu();
    miCompanies = settings->addMenu(QStringLiteral("Избор на фирма"));
    miCompanies->setObjectName(QStringLiteral("miCompanies"));
    connect(miCompanies, &QMenu::aboutToShow, this, &TfrmMain::BuildCompaniesMenu);
    BuildCompaniesMenu();
    settings->addSeparator();
    QAction *help = AddCommand(settings, QStringLiteral("miHelp"), QStringLiteral("Помощ"));
    help->setEnabled(true);
    connect(help, &QAction::triggered, this, [] { OpenHelp(); });
    AddCommand(settings, QStringLiteral("miUpdate"), QStringLiteral("Обновяване"));
    AddCommand(settings, QStringLiteral("miAbout"), QStringLiteral("За програмата"));

    for (const QString &caption : {QStringLiteral("Печат - оригинал"), QStringLiteral("Печат - копие"),
                                   QStringLiteral("PDF - оригинал"), QStringLiteral("PDF - копие")}) {
        auto *action = new QAction(caption, this);
        action->setEnabled(false);
        const int command = int(printActions.size());
        connect(action, &QAction::triggered, this, [this, command] { Guarded([&] { RunPrintAction(command); }); });
        printActions.append(action);
    }
}

void TfrmMain::BuildNumberingMenu()
{
    numberingGroup = new QActionGroup(this);
    numberingGroup->setExclusive(true);
    for (int series = 0; series < 5; ++series) {
        QAction *item = miNumbering->addAction(SeriesName(series));
        item->setObjectName(QStringLiteral("miNumbering%1").arg(series));
        item->setCheckable(true);
        item->setData(series);
        numberingGroup->addAction(item);
        connect(item, &QAction::triggered, this, [this, series] {
            SysSettings.used_numbers = series;
            WriteSettingInteger(kMainSection, QStringLiteral("used_numbers"), series);
            if (auto *docs = qobject_cast<TfrmDocs *>(currentPage))
                Guarded([&] { docs->LoadDocumentsList(); });
        });
    }
    connect(miNumbering, &QMenu::aboutToShow, this, [this] {
        for (QAction *item : numberingGroup->actions())
            item->setChecked(item->data().toInt() == SysSettings.used_numbers);
    });
}

void TfrmMain::BuildCompaniesMenu()
{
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
    mine->setVisible(LocalDatabase);
    mine->setEnabled(false);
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
    struct TTool
    {
        const char *name;
        const char *command;
        const char *caption;
        const char *hint;
    };
    const TTool tools[] = {
        {"btnArticles", "miArticlesList", "Артикули", "Списък със стоки/услуги"},
        {"btnClients", "miClientsList", "Клиенти", "Списък с клиенти"},
        {"btnStore", "miStore", "Склад", "Складови движения"},
        {"btnReports", "miReportDocs", "Справки", "Справки"},
        {"btnBackups", "miBackupsList", "Архиви", "Списък с архиви"},
        {"btnSettings", "miSettings", "Настройки", "Настройки"},
        {"btnGroups", "miGroupsList", "Групи", "Списък с търговски групи"},
    };
    for (const TTool &tool : tools) {
        QAction *command = actions.value(QString::fromLatin1(tool.command));
        auto *button = new QToolButton(bar);
        button->setObjectName(QString::fromLatin1(tool.name));
        button->setText(QString::fromUtf8(tool.caption));
        button->setToolTip(QString::fromUtf8(tool.hint));
        button->setEnabled(command->isEnabled());
        connect(command, &QAction::changed, button, [button, command] { button->setEnabled(command->isEnabled()); });
        connect(button, &QToolButton::clicked, command, &QAction::trigger);
        bar->addWidget(button);
    }
    bar->addSeparator();

    auto *documentButton = new QToolButton(bar);
    documentButton->setText(QStringLiteral("  Документ"));
    documentButton->setPopupMode(QToolButton::InstantPopup);
    auto *documentMenu = new QMenu(documentButton);
    for (const char *name : {"miInvoice", "miProInvoice", "miReceipt", "miProtocol"})
        documentMenu->addAction(actions.value(QString::fromLatin1(name)));
    documentMenu->addSeparator();
    documentMenu->addAction(actions.value(QStringLiteral("miCashNote")));
    documentMenu->addAction(actions.value(QStringLiteral("miPaymentOrder")));
    documentButton->setMenu(documentMenu);
    bar->addWidget(documentButton);

    auto *listButton = new QToolButton(bar);
    listButton->setText(QStringLiteral("Списък"));
    listButton->setPopupMode(QToolButton::InstantPopup);
    auto *listMenu = new QMenu(listButton);
    for (const char *name : {"miInvoices", "miProInvoices", "miReceipts", "miProtocols", "miPaymentDocuments"})
        listMenu->addAction(actions.value(QString::fromLatin1(name)));
    listButton->setMenu(listMenu);
    bar->addWidget(listButton);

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
    printMenu->addSeparator();
    printMenu->addAction(actions.value(QStringLiteral("miPrinterSetup")));
    printButton->setMenu(printMenu);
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
    edtSearch->setEnabled(false);
    bar->addWidget(edtSearch);
    bar->addWidget(new QLabel(QStringLiteral(" в "), bar));
    cbSearchIn = new QComboBox(bar);
    cbSearchIn->setObjectName(QStringLiteral("cbSearchIn"));
    cbSearchIn->addItems({QStringLiteral("Документи"), QStringLiteral("Редове на документи")});
    cbSearchIn->setEnabled(false);
    bar->addWidget(cbSearchIn);
}

void TfrmMain::BuildStatusBar()
{
    auto panel = [this](const QString &name, const QString &text) {
        auto *label = new QLabel(text, this);
        label->setObjectName(name);
        label->setFrameShape(QFrame::StyledPanel);
        statusBar()->addPermanentWidget(label);
        return label;
    };
    lblDate = panel(QStringLiteral("lblDate"), TodayText() + QStringLiteral(" г."));
    lblNum = panel(QStringLiteral("lblNum"), QStringLiteral(" NUM"));
    lblCaps = panel(QStringLiteral("lblCaps"), QStringLiteral(" CAPS"));
    lblIns = panel(QStringLiteral("lblIns"), QStringLiteral(" INS"));
    lblActiveCompany = panel(QStringLiteral("lblActiveCompany"), QString());
    // A company name is the user's text, never markup.
    lblActiveCompany->setTextFormat(Qt::PlainText);
    // A click on the active company offers the other companies.
    lblActiveCompany->setCursor(Qt::PointingHandCursor);
    lblActiveCompany->installEventFilter(this);
    RefreshIndicators();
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
    const QPair<QString, QString> quick[] = {
        {QStringLiteral("Нова фактура / известие"), QStringLiteral("miInvoice")},
        {QStringLiteral("Списък с фактури / известия"), QStringLiteral("miInvoices")},
        {QStringLiteral("Нова проформа-фактура"), QStringLiteral("miProInvoice")},
        {QStringLiteral("Списък с проформа-фактури"), QStringLiteral("miProInvoices")},
        {QStringLiteral("Нова стокова разписка"), QStringLiteral("miReceipt")},
        {QStringLiteral("Нов протокол"), QStringLiteral("miProtocol")},
        {QStringLiteral("Нова вносна бележка"), QStringLiteral("miCashNote")},
        {QStringLiteral("Ново платежно нареждане"), QStringLiteral("miPaymentOrder")},
        {QStringLiteral("Справки и статистики »"), QStringLiteral("miReportDocs")},
    };
    int row = 0;
    for (const auto &[caption, name] : quick) {
        auto *link = new QCommandLinkButton(caption, pnlHome);
        QAction *command = actions.value(name);
        link->setEnabled(command->isEnabled());
        connect(command, &QAction::changed, link, [link, command] { link->setEnabled(command->isEnabled()); });
        connect(link, &QCommandLinkButton::clicked, command, &QAction::trigger);
        links->addWidget(link, row / 2, row % 2);
        ++row;
    }
    layout->addLayout(links);

    lblSystemNotice = new QLabel(pnlHome);
    lblSystemNotice->setObjectName(QStringLiteral("lblSystemNotice"));
    lblSystemNotice->setWordWrap(true);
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

void TfrmMain::SetUpTray()
{
    if (!(SysSettings.show_tray_icon || SysSettings.show_both_icons) || !QSystemTrayIcon::isSystemTrayAvailable())
        return;
    tray = new QSystemTrayIcon(windowIcon(), this);
    tray->setToolTip(QStringLiteral("Велморантис"));
    auto *menu = new QMenu(this);
    QAction *about = menu->addAction(QStringLiteral("За програмата"));
    about->setEnabled(false);
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Изход от програмата")), &QAction::triggered, this, &TfrmMain::ProgramExit);
    tray->setContextMenu(menu);
    connect(tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason != QSystemTrayIcon::Trigger)
            return;
        if (isVisible() && !isMinimized())
            hide();
        else
            BringToFront();
    });
    connect(tray, &QSystemTrayIcon::messageClicked, this, [] {
        SysSettings.show_tray_hint = false;
        WriteSettingBool(kMainSection, QStringLiteral("show_tray_hint"), false);
    });
    tray->show();
}

void TfrmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !tray || !isMinimized())
        return;
    if (SysSettings.show_tray_hint)
        tray->showMessage(QStringLiteral("ВЕЛМОРАНТИС е все още включено!"),
                          QStringLiteral("Програмата е активна и в готовност за работа. Посочете иконата с мишката за "
                                         "да я възстановите. Кликнете върху това съобщение за да не ви пречи "
                                         "занапред."),
                          QSystemTrayIcon::Information, 10000);
    // Minimising goes to the tray only when the window has no taskbar button of its own.
    if (SysSettings.show_tray_icon && !SysSettings.show_both_icons)
        hide();
}

void TfrmMain::LoadShortcuts()
{
    ApplyShortcuts();
}

void TfrmMain::ApplyShortcuts()
{
    const QStringList &names = ShortcutCommands();
    for (int i = 0; i < names.size(); ++i) {
        QAction *command = actions.value(names[i]);
        if (!command)
            continue;
        command->setShortcut(command->isVisible() ? ShortcutFromText(SysSettings.shortcuts.value(i))
                                                  : QKeySequence());
    }
}

void TfrmMain::RefreshIndicators()
{
    lblDate->setText(TodayText() + QStringLiteral(" г."));
}

void TfrmMain::RefreshNotices()
{
    const bool incomplete = CompanyProfile.name.trimmed().isEmpty() || CompanyProfile.company_place.trimmed().isEmpty()
                            || CompanyProfile.address.trimmed().isEmpty() || CompanyProfile.face.trimmed().isEmpty();
    lblSystemNotice->setText(incomplete ? QStringLiteral("<b style=\"color:#c00000\">Фирменият ви профил не е "
                                                         "попълнен.</b><br>Попълнете името, населеното място, адреса "
                                                         "и МОЛ на фирмата, за да се отпечатват на документите.")
                                        : QString());
    lblSystemNotice->setVisible(incomplete);
}

bool TfrmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblActiveCompany && event->type() == QEvent::MouseButtonRelease) {
        BuildCompaniesMenu();
        miCompanies->popup(QCursor::pos());
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfrmMain::ToggleIndicator(QLabel *panel)
{
    const bool grey = panel->property("grey").toBool();
    panel->setProperty("grey", !grey);
    panel->setStyleSheet(grey ? QString() : QStringLiteral("color: grey;"));
}

void TfrmMain::keyReleaseEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_CapsLock:
        ToggleIndicator(lblCaps);
        break;
    case Qt::Key_NumLock:
        ToggleIndicator(lblNum);
        break;
    case Qt::Key_Insert:
        ToggleIndicator(lblIns);
        break;
    default:
        break;
    }
    QMainWindow::keyReleaseEvent(event);
}

void TfrmMain::UpdateTitles()
{
    const TMyCompany *company = CurrentCompany();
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
    SetPrintActionsEnabled(false);
}

bool TfrmMain::ShowPage(QWidget *page)
{
    if (!LeaveEditors()) {
        delete page;
        return false;
    }
    if (currentPage) {
        pnlMain->removeWidget(currentPage);
        currentPage->deleteLater();
    }
    currentPage = page;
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
    if (auto *docs = qobject_cast<TfrmDocs *>(currentPage))
        docs->LoadDocumentsList();
    pnlMain->setCurrentWidget(currentPage);
}

bool TfrmMain::ShowDocumentsList(int type)
{
    auto *page = new TfrmDocs;
    page->setObjectName(QStringLiteral("frmDocs"));
    if (!ShowPage(page))
        return false;
    connect(page, &TfrmDocs::openDocument, this,
            [this](int docType, qint64 id) { Guarded([&] { EditDocument(docType, false, 0, id); }); });
    connect(page, &TfrmDocs::createDocument, this,
            [this](int docType, qint64 clientId) { Guarded([&] { EditDocument(docType, false, clientId, 0); }); });
    connect(page, &TfrmDocs::printActionsState, this, [this, page](bool originals, bool copies) {
        if (pnlMain->currentWidget() != page)
            return;
        printActions[0]->setEnabled(originals);
        printActions[2]->setEnabled(originals);
        printActions[1]->setEnabled(copies);
        printActions[3]->setEnabled(copies);
    });
    connect(page, &TfrmDocs::dataChanged, this, [this] { Guarded([&] { BuildRecentMenus(); }); });
    connect(page, &TfrmDocs::closeRequested, this, [this, page] {
        if (currentPage != page)
            return;
        pnlMain->removeWidget(page);
        page->deleteLater();
        currentPage = nullptr;
        ShowHome();
    });
    // Windows that come later: say so instead of doing nothing.
    const auto notYet = [] {
        ShowSysMessage(QStringLiteral("Тази функция все още не е налична в програмата."));
    };
    connect(page, &TfrmDocs::mailRequested, this, notYet);
    connect(page, &TfrmDocs::exportRequested, this, notYet);
    connect(page, &TfrmDocs::reportRequested, this, notYet);
    page->SetListType(type);
    page->LoadDocumentsList();
    return true;
}

void TfrmMain::GoBack()
{
    if (!LeaveEditors())
        return;
    ShowCurrentPage();
}

bool TfrmMain::EditDocument(int type, bool closeAfterSave, qint64 clientId, qint64 id)
{
    if (!LeaveDocumentEditor())
        return false;
    if (currentPage)
        btnBack->setEnabled(true);
    if (!frmDocument) {
        frmDocument = new TfrmDocument(*DB, pnlMain);
        frmDocument->setObjectName(QStringLiteral("frmDocument"));
        pnlMain->addWidget(frmDocument);
        connect(frmDocument, &TfrmDocument::OnPrintActionsState, this,
                [this](const QList<int> &commands, const QList<bool> &enabled) {
                    for (int i = 0; i < commands.size() && i < enabled.size(); ++i) {
                        if (QAction *action = printActions.value(commands[i]))
                            action->setEnabled(enabled[i]);
                    }
                });
        connect(frmDocument, &TfrmDocument::OnDocumentStored, this, [this] { Guarded([&] { BuildRecentMenus(); }); });
        connect(frmDocument, &TfrmDocument::OnPickerClosed, this, &TfrmMain::RefreshIndicators);
        connect(frmDocument, &TfrmDocument::OnClose, this, &TfrmMain::DocumentEditorClosed);
    }
    SetPrintActionsEnabled(id > 0);
    frmDocument->OpenDocument(type, id, clientId, closeAfterSave);
    pnlMain->setCurrentWidget(frmDocument);
    return true;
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

bool TfrmMain::LeaveEditors()
{
    if (!LeaveDocumentEditor())
        return false;
    if (frmDocument && pnlMain->currentWidget() == frmDocument)
        ShowCurrentPage();
    return true;
}

void TfrmMain::RunPrintAction(int command)
{
    if (auto *docs = qobject_cast<TfrmDocs *>(pnlMain->currentWidget())) {
        const TPrintRequest request = CommandRequest(TPrintCommand(command));
        docs->PrintSelected(request.original, request.pdf);
        return;
    }
    // The editor asks to save a new or changed document before it prints.
    if (frmDocument && pnlMain->currentWidget() == frmDocument)
        frmDocument->PrintCommand(command);
}

void TfrmMain::ShowStartPage(const QStringList &arguments)
{
    if (const auto start = StartDocumentFromArguments(arguments)) {
        if (const auto type = TypeFromStem(start->stem)) {
            EditDocument(*type, false, 0, start->id);
            return;
        }
    }
    const int page = SysSettings.start_page;
    if (page == 1)
        EditDocument(kInvoice);
    else if (page >= 2 && page <= 5)
        ShowDocumentsList(page - 2);
    else
        ShowHome();
}

void TfrmMain::OpenFromSecondStart(const QStringList &arguments)
{
    BringToFront();
    const auto start = StartDocumentFromArguments(arguments);
    if (!start || !TypeFromStem(start->stem))
        return;
    pendingSecondStart = arguments;
    if (!secondStartTimer) {
        secondStartTimer = new QTimer(this);
        secondStartTimer->setInterval(200);
        connect(secondStartTimer, &QTimer::timeout, this, &TfrmMain::OpenPendingSecondStart);
    }
    OpenPendingSecondStart();
}

void TfrmMain::OpenPendingSecondStart()
{
    // A modal window or a menu runs its own loop over code that may hold the editor's rows.
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget()) {
        secondStartTimer->start();
        return;
    }
    secondStartTimer->stop();
    if (pendingSecondStart.isEmpty())
        return;
    const auto start = StartDocumentFromArguments(pendingSecondStart);
    pendingSecondStart.clear();
    const auto type = start ? TypeFromStem(start->stem) : std::nullopt;
    if (type)
        Guarded([&] { EditDocument(*type, false, 0, start->id); });
}

void TfrmMain::BuildRecentMenus()
{
    if (!DB)
        return;
    for (int type = 0; type < recentMenus.size(); ++type) {
        QMenu *menu = recentMenus[type];
        menu->clear();
        TQuery query(*DB);
        query.Open(QStringLiteral("SELECT id, doc_number, doc_date, added FROM %1 ORDER BY added DESC LIMIT 5")
                       .arg(HeaderTable(type)));
        while (!query.Eof()) {
            const qint64 id = query.FieldAsInteger(QStringLiteral("id"));
            const QString caption = FormatDateTime(query.FieldAsDateTime(QStringLiteral("added")))
                                    + QStringLiteral(" > ") + DocTypeName(type, true) + QStringLiteral(" № ")
                                    + PadDocNumber(query.FieldAsString(QStringLiteral("doc_number")));
            connect(menu->addAction(caption), &QAction::triggered, this,
                    [this, type, id] { Guarded([&] { EditDocument(type, false, 0, id); }); });
            query.Next();
        }
        menu->setEnabled(!menu->isEmpty());
    }
}

bool TfrmMain::SwitchToCompany(int index)
{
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
        if (currentPage) {
            pnlMain->removeWidget(currentPage);
            delete currentPage;
            currentPage = nullptr;
        }
        ShowHome();
    };
    hooks.setTitles = [this](const QString &) { UpdateTitles(); };
    hooks.reconnect = reconnectCompany;
    if (!SwitchCompany(index, hooks))
        return false;
    BuildRecentMenus();
    RefreshNotices();
    return true;
}

void TfrmMain::SetPrintActionsEnabled(bool enabled)
{
    for (QAction *action : printActions)
        action->setEnabled(enabled);
}

void TfrmMain::SetHomeNotice(const QString &text)
{
    lblNotice->setText(text);
    lblNotice->setVisible(!text.isEmpty());
}

void TfrmMain::BringToFront()
{
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

void TfrmMain::ProgramExit()
{
    // Quits at once: no closing question and no closing line, but a changed document is not
    // dropped without asking.
    bool left = false;
    Guarded([&] { left = LeaveDocumentEditor(); });
    if (!left)
        return;
    exiting = true;
    QApplication::quit();
}

void TfrmMain::closeEvent(QCloseEvent *event)
{
    if (exiting) {
        event->accept();
        return;
    }
    if (SysSettings.show_close_msg
        && !AskSysConfirm(QStringLiteral("   Ако сте сигурни, че искате да излезете от програмата: натиснете "
                                         "\"Да\".   Ако искате да продължите: натиснете \"Не\""))) {
        event->ignore();
        return;
    }
    // A changed document is not dropped on the way out.
    bool left = false;
    Guarded([&] { left = LeaveDocumentEditor(); });
    if (!left) {
        event->ignore();
        return;
    }
    Log.Write(QStringLiteral("ЗАТВАРЯНЕ на ВЕЛМОРАНТИС"));
    event->accept();
}
