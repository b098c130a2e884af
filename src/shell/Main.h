#pragma once

#include "domain/DocumentTypes.h"

#include "app/CommandHost.h"
#include "app/CommandRegistry.h"

#include <QMainWindow>
#include <QPointer>

#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QSystemTrayIcon;
class QTimer;
class QToolButton;
class THomeSummary;
class TMainCommands;
class TfrmDocument;
struct TMyCompany;

// The program's main window: menus, toolbar, status bar and one main panel that shows the home
// page, a list page or an editor. The folders add their commands through the registry.
class TfrmMain : public QMainWindow, public TCommandHost
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);
    explicit TfrmMain(const TCommandRegistry &registry, QWidget *parent = nullptr);
    ~TfrmMain() override;

    // The commands of every folder; a new folder adds its registration here.
    static TCommandRegistry Commands();

    // Reopens the database of another company; set by the program once the database exists.
    std::function<void(const TMyCompany &company)> reconnectCompany;

    // A menu command by its name (miInvoice, miSettings, ...); nullptr for an unknown name.
    QAction *Action(const QString &name) const;

    void BringToFront();
    void UpdateTitles();
    void LoadShortcuts();
    void ApplyShortcuts();
    void RefreshIndicators();
    // The notices panel of the home page: what the user should still do.
    void RefreshNotices();
    void ShowHome();

    // Shows the document editor with a stored document (id > 0) or a new one of that type; false
    // when the document in the editor could not be left.
    bool EditDocument(TDocType type, bool closeAfterSave = false, qint64 clientId = 0, qint64 id = 0) override;
    bool EditNoteTo(qint64 invoiceId, TDocKind kind) override;
    // Leaves the editors: a modified document asks to be saved first. False when the save failed
    // and whatever wanted to leave must not go on.
    bool LeaveEditors() override;
    bool ShowEditor(QWidget *editor, const TEditorHooks &hooks) override;
    void EditorClosed(QWidget *editor) override;
    bool ShowPage(QWidget *page, const TPageHooks &hooks) override;
    void ClosePage(QWidget *page) override;
    bool IsShown(const QWidget *page) const override;
    void SetPrintActionEnabled(TPrintCommand command, bool enabled) override;
    void SetCommandEnabled(const QString &name, bool enabled) override;
    // The last issued documents and the other menus filled from data.
    void RefreshMenus() override;
    void ApplySettings() override;
    // Quits at once: no closing question and no closing line, but a changed document is not
    // dropped without asking.
    void ProgramExit() override;
    // What the window shows first: the document of the command line, or the start page.
    void ShowStartPage(const QStringList &arguments);
    // A second start of the program: this window comes to the front and opens the document that
    // the second start was given. While a modal window or a menu is open the request waits, so
    // that the editor is not replaced under the code that runs it; a later request replaces it.
    void OpenFromSecondStart(const QStringList &arguments);
    // The company switch of the companies menu: the editors are left first.
    bool SwitchToCompany(int index);
    TfrmDocument *DocumentEditor() const { return frmDocument; }
    // Back from an editor to the page it was opened from.
    void GoBack();
    QWidget *CurrentPage() const { return currentPage; }
    // A note on the home page, for example that the company database is not available.
    void SetHomeNotice(const QString &text);
    // The four print commands: enabled only while something printable is shown.
    void SetPrintActionsEnabled(bool enabled);
    QAction *PrintAction(TPrintCommand command) const { return printActions.value(int(command)); }

    QStackedWidget *pnlMain = nullptr;
    QWidget *pnlHome = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblNum = nullptr;
    QLabel *lblCaps = nullptr;
    QLabel *lblIns = nullptr;
    QLabel *lblActiveCompany = nullptr;
    // What was just done: a save, a PDF with a link to its folder.
    QLabel *lblStatusNotice = nullptr;
    QLabel *lblNotice = nullptr;
    QLabel *lblSystemNotice = nullptr;
    QMenu *miCompanies = nullptr;
    QMenu *miNumbering = nullptr;
    QLineEdit *edtSearch = nullptr;
    QComboBox *cbSearchIn = nullptr;
    QToolButton *btnSearch = nullptr;
    QToolButton *btnBack = nullptr;
    THomeSummary *homeSummary = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildHomePage();
    void BuildCompaniesMenu();
    void BuildNumberingMenu();
    void SetUpTray();
    void ToggleIndicator(QLabel *panel);
    void StatusNotice(const QString &text, const QString &file);
    void NoticeLinkActivated(const QString &link);

    // The one way out of the document editor: a changed document asks to be saved, shown on the
    // screen while it asks. False when it must stay.
    bool LeaveDocumentEditor();
    // The same for a folder's editor, then both: false when one must stay.
    bool LeaveFolderEditor();
    bool LeaveBothEditors() { return LeaveDocumentEditor() && LeaveFolderEditor(); }
    // The exit question (when the settings ask for it), then the editors' changes; false: stay.
    bool AgreeToLeave();
    // The settings window on a page; what it wrote takes effect here when it closes.
    bool OpenSettings(QWidget *parent, int page);
    // The one document editor, made on first use; Back returns to the page shown before it.
    void MakeDocumentEditor();
    void OpenPendingSecondStart();

    void RunPrintAction(TPrintCommand command);
    // The toolbar's search through the documents report; its page shows only with results.
    void RunSearch();
    void DocumentEditorClosed();
    void ShowCurrentPage();

    TMainCommands *commands = nullptr;
    QList<QAction *> printActions;
    TfrmDocument *frmDocument = nullptr;
    QPointer<QWidget> folderEditor;
    TEditorHooks folderEditorHooks;
    QWidget *currentPage = nullptr;
    TPageHooks pageHooks;
    QActionGroup *numberingGroup = nullptr;
    QSystemTrayIcon *tray = nullptr;
    QTimer *secondStartTimer = nullptr;
    QStringList pendingSecondStart;
    bool exiting = false;
};
