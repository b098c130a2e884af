#pragma once

#include <QString>

#include <functional>

class QWidget;

// Declared in domain/DocumentTypes.h and print/PrintPlan.h; the host only passes them on.
enum class TDocKind;
enum class TDocType;
enum class TPrintCommand;

// What a page shown in the main window hands over with it.
struct TPageHooks
{
    // Runs when the page comes back into view after an editor, or when what it lists has changed.
    std::function<void()> reload;
    // The four print commands of the main window.
    std::function<void(TPrintCommand command)> print;
};

// What an editor of a folder (the payment document editor) hands over when it is shown.
struct TEditorHooks
{
    std::function<bool()> modified;
    // A modified document asks to be saved; false when it must stay.
    std::function<bool()> leave;
    std::function<void(TPrintCommand command)> print;
};

// What a registered command may ask of the main window. The main window lives in the shell,
// above every folder that registers commands, so they see it only through this.
class TCommandHost
{
public:
    virtual ~TCommandHost() = default;

    // The page takes the place of the current one once the editors are left. When they cannot
    // be left the page is deleted and the answer is false.
    virtual bool ShowPage(QWidget *page, const TPageHooks &hooks) = 0;
    // A page that closes itself: when it is the current page, the home page comes instead.
    virtual void ClosePage(QWidget *page) = 0;
    // Whether the page is what the main window shows now.
    virtual bool IsShown(const QWidget *page) const = 0;
    // The document editor with a stored document (id > 0) or a new one of the type; false when
    // the document in the editor could not be left.
    virtual bool EditDocument(TDocType type, bool closeAfterSave, qint64 clientId, qint64 id) = 0;
    // The document editor with a new, unsaved credit or debit note to a stored invoice; false
    // when the document in the editor could not be left or the note could not be prepared.
    virtual bool EditNoteTo(qint64 invoiceId, TDocKind kind) = 0;
    // A modified document asks to be saved first; false when it must stay.
    virtual bool LeaveEditors() = 0;
    // Shows a folder's editor in place of the page once the document editor is left; the main
    // window keeps it until the company changes. False when the document editor must stay.
    virtual bool ShowEditor(QWidget *editor, const TEditorHooks &hooks) = 0;
    // The editor closed itself: the page it was opened from comes back, loaded again.
    virtual void EditorClosed(QWidget *editor) = 0;
    virtual void SetPrintActionEnabled(TPrintCommand command, bool enabled) = 0;
    virtual void SetCommandEnabled(const QString &name, bool enabled) = 0;
    // The menus filled from data are filled again, as after a document was stored.
    virtual void RefreshMenus() = 0;
    // What the settings window wrote takes effect on the main window: shortcuts, tray, titles,
    // notices, the start page.
    virtual void ApplySettings() = 0;
    virtual void ProgramExit() = 0;
};
