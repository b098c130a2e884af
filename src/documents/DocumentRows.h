#pragma once

#include "documents/DocumentField.h"
#include "documents/DocumentRow.h"
#include "domain/ChoiceList.h"
#include "domain/IDObject.h"

#include <QList>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class TDB;
class TfrmArticleRow;
struct TDocumentModel;

// The goods rows of the document editor: up to kMaxDocumentRows rows stacked in a scrolling
// box, with the add button and the header line above them.
class TfrmDocumentRows : public QWidget
{
    Q_OBJECT

public:
    TfrmDocumentRows(TDB &db, TDocumentModel &model, QWidget *parent = nullptr);

    // The model's rows onto the screen, and back.
    void ShowModel();
    void ReadModel();
    // Adds an empty row under the maximum; nullptr when the document is full.
    TfrmArticleRow *AddRow();
    // Nothing when the rows would pass the maximum.
    void AddEmptyRows(int count);
    void RemoveAllRows();
    // The rows take these values, new rows added at the end as needed.
    void FillRows(const QList<TDocumentRow> &filled);
    QList<TfrmArticleRow *> Rows() const { return rows; }
    // Kept for the rows added from now on; the rows there keep theirs.
    void SetMeasures(const TChoiceList<TIDObject> &list) { measures = list; }
    void SetClientGroup(qint64 groupId);
    void SetScrollBarOn(bool on);
    bool Focus(TDocumentField field, int row);
    void EnsureVisible(int row);
    void SetEnlarged(bool enlarged);

signals:
    // A row was added, removed or changed: the totals follow.
    void Changed();
    void ArticlePickerRequested(TfrmArticleRow *row, const QString &text);
    void PriceMenuRequested(QLineEdit *edit);
    void EnlargeRequested();
    void MeasuresRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ReloadMeasures();
    void LayoutRows();
    void RowDelete(TfrmArticleRow *row);
    void RowEnterKey();

    TDB &db;
    TDocumentModel &model;
    TChoiceList<TIDObject> measures;
    QList<TfrmArticleRow *> rows;

    QLabel *lblRowsHeader;
    QToolButton *imgMeasures;
    QPushButton *btnAddRow;
    QToolButton *imgRowsMaximize;
    QScrollArea *sbRows;
    QWidget *rowsBox;
    QVBoxLayout *rowsLayout;
};
