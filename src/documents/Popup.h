#pragma once

#include <QDialog>

#include <functional>
#include <memory>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class TAlphabetStrip;
class TPickerLogic;
class TPickerModel;

// A catalogue's editor as the pickers open it: id 0 adds a record. True when the user saved.
using TRecordEditor = std::function<bool(QWidget *parent, qint64 id)>;

// What the three pickers share: the header with the search box, the alphabet strip, the list
// of matches, the history, the context menu and the keys. A picker is made for one choice.
class TfrmPopup : public QDialog
{
    Q_OBJECT
public:
    // Loads the history and shows the dialog; the list must have been loaded as the picker wants.
    int Run();

    // Loads the list again from the current search and sort state.
    void LoadList();
    // Chooses an entry of the list (its choose_date is updated) or of the history (it is not).
    void ChooseFromList(int row);
    void ChooseFromHistory(int row);
    // Runs the context menu's delete on the selected entries, after the question.
    void DeleteSelected();
    QMenu *BuildContextMenu();

    QLabel *lblTitle = nullptr;
    QLineEdit *edtSearch = nullptr;
    QPushButton *btnSearch = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnAdd = nullptr;
    QHBoxLayout *pnlExtra = nullptr;
    TAlphabetStrip *imgAlphabet = nullptr;
    QTableView *lvList = nullptr;
    QLabel *lblHistory = nullptr;
    QTableView *lvHistory = nullptr;

protected:
    TfrmPopup(std::unique_ptr<TPickerLogic> pickerLogic, const QString &title, const QString &historyCaption,
              bool alphabet, QWidget *parent);
    ~TfrmPopup() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The record behind an entry becomes the result.
    virtual void KeepResult(int row, bool fromHistory) = 0;
    // The catalogue's editor, when one has been installed.
    virtual TRecordEditor Editor() const = 0;
    virtual QString AskAddText() const = 0;
    // The search button and Enter: the box's text becomes the search text.
    virtual void ApplySearchBox();
    // The clear-filter button: besides the text.
    virtual void ClearExtraFilter() {}
    // After a load, for widths that follow the number of entries.
    virtual void ListLoaded() {}

    void SetColumnWidths(const QList<int> &widths);
    void ReloadGuarded();

    std::unique_ptr<TPickerLogic> ownedLogic;
    TPickerLogic &logic;
    TPickerModel *listModel = nullptr;
    TPickerModel *historyModel = nullptr;

private:
    void Search();
    void Clear();
    void AddRecord();
    void EditSelected();
    void HeaderClick(int column);
    QList<int> SelectedRows() const;
};
