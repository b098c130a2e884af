#pragma once

#include <QHash>
#include <QMainWindow>

#include <functional>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QStackedWidget;
class QSystemTrayIcon;
class QToolButton;
struct TMyCompany;

// The program's main window: menus, toolbar, status bar and one main panel that shows the home
// page, a list page or an editor.
class TfrmMain : public QMainWindow
{
    Q_OBJECT
public:
    explicit TfrmMain(QWidget *parent = nullptr);

    // Reopens the database of another company; set by the program once the database exists.
    std::function<void(const TMyCompany &company)> reconnectCompany;

    // A menu command by its name (miInvoice, miSettings, ...); nullptr for an unknown name.
    QAction *Action(const QString &name) const;

    void BringToFront();
    void UpdateTitles();
    void LoadShortcuts();
    void ApplyShortcuts();
    void RefreshIndicators();
    void ShowHome();
    // A note on the home page, for example that the company database is not available.
    void SetHomeNotice(const QString &text);
    // The four print commands: enabled only while something printable is shown.
    void SetPrintActionsEnabled(bool enabled);

    QStackedWidget *pnlMain = nullptr;
    QWidget *pnlHome = nullptr;
    QLabel *lblDate = nullptr;
    QLabel *lblNum = nullptr;
    QLabel *lblCaps = nullptr;
    QLabel *lblIns = nullptr;
    QLabel *lblActiveCompany = nullptr;
    QLabel *lblNotice = nullptr;
    QMenu *miCompanies = nullptr;
    QMenu *miNumbering = nullptr;
    QLineEdit *edtSearch = nullptr;
    QComboBox *cbSearchIn = nullptr;
    QToolButton *btnBack = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QAction *AddCommand(QMenu *menu, const QString &name, const QString &caption);
    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildHomePage();
    void BuildCompaniesMenu();
    void BuildNumberingMenu();
    void SetUpTray();
    void ToggleIndicator(QLabel *panel);
    void ProgramExit();

    QHash<QString, QAction *> actions;
    QList<QAction *> printActions;
    QActionGroup *numberingGroup = nullptr;
    QSystemTrayIcon *tray = nullptr;
    bool exiting = false;
};
