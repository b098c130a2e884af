/*
 * Shows the document's goods rows as TfrmArticleRow widgets stacked in a scrolling box, under a
 * header line with the measures, add and enlarge buttons. The rows list keeps the rows in layout
 * order; ShowModel rebuilds them from the model and ReadModel writes them back in that order.
 * AddRow is where each row is made and wired. Adding or deleting a row emits Changed so the totals
 * follow. The add button is enabled only below kMaxDocumentRows, and RowDelete refuses to delete
 * the last remaining row.
 */
#include "documents/DocumentRows.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "documents/ArticleRow.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentStore.h"
#include "documents/EditorWidgets.h"
#include "domain/CatalogNotices.h"
#include "domain/Catalogs.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kRowsMaximize = QStringLiteral("▲");
const QString kRowsRestore = QStringLiteral("▼");

} // namespace

TfrmDocumentRows::TfrmDocumentRows(TDB &db, TDocumentModel &model, QWidget *parent)
    : QWidget(parent), db(db), model(model)
{
    setObjectName(QStringLiteral("frmDocumentRows"));
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    auto *rowsHeader = new QHBoxLayout;
    btnAddRow = Named(new QPushButton(QStringLiteral("Добавяне на ред"), this), "btnAddRow");
    lblRowsHeader = Named(new QLabel(QStringLiteral("Стоки / услуги"), this), "lblRowsHeader");
    imgMeasures = Picture(this, "imgMeasures", QStringLiteral("⚖"), QStringLiteral("Мерни единици"));
    imgRowsMaximize = Picture(this, "imgRowsMaximize", kRowsMaximize, QStringLiteral("Увеличаване на редовете"));
    rowsHeader->addWidget(lblRowsHeader);
    rowsHeader->addWidget(imgMeasures);
    rowsHeader->addStretch();
    rowsHeader->addWidget(btnAddRow);
    rowsHeader->addWidget(imgRowsMaximize);
    top->addLayout(rowsHeader);
    sbRows = Named(new QScrollArea(this), "sbRows");
    sbRows->setWidgetResizable(true);
    rowsBox = new QWidget(sbRows);
    rowsLayout = new QVBoxLayout(rowsBox);
    rowsLayout->setContentsMargins(0, 0, 0, 0);
    rowsLayout->setSpacing(0);
    // The trailing stretch keeps the rows packed at the top of the box.
    rowsLayout->addStretch();
    sbRows->setWidget(rowsBox);
    top->addWidget(sbRows, 1);

    // A change to the measures catalog reloads the list and hands it to every row.
    connect(&TCatalogNotices::Instance(), &TCatalogNotices::MeasuresChanged, this, &TfrmDocumentRows::ReloadMeasures);
    connect(btnAddRow, &QPushButton::clicked, this, [this] {
        if (TfrmArticleRow *row = AddRow())
            row->FocusName();
    });
    connect(imgMeasures, &QToolButton::clicked, this, &TfrmDocumentRows::MeasuresRequested);
    connect(imgRowsMaximize, &QToolButton::clicked, this, &TfrmDocumentRows::EnlargeRequested);
    // Double-clicking the header acts like the enlarge button; see eventFilter.
    lblRowsHeader->installEventFilter(this);
}

void TfrmDocumentRows::ShowModel()
{
    RemoveAllRows();
    // Loops over a copy, so a slot reached through Changed from AddRow can touch model.Rows
    // without disturbing the loop.
    const QList<TDocumentRow> shown = model.Rows;
    for (const TDocumentRow &data : shown) {
        TfrmArticleRow *row = AddRow();
        row->SetData(data);
    }
    // A new document's lone row is not deletable; a stored document's first row is marked
    // deletable, though RowDelete still refuses the last row.
    if (!rows.isEmpty())
        rows.first()->SetDeletable(rows.size() > 1 || !model.IsNew());
    // More than four rows keep the scroll bar on for good.
    SetScrollBarOn(rows.size() > 4);
}

void TfrmDocumentRows::ReadModel()
{
    model.Rows.clear();
    for (TfrmArticleRow *row : rows)
        model.Rows.append(row->Data());
}

TfrmArticleRow *TfrmDocumentRows::AddRow()
{
    // At the maximum nothing is made; callers test for nullptr.
    if (rows.size() >= kMaxDocumentRows)
        return nullptr;
    auto *row = new TfrmArticleRow(db, rowsBox);
    row->SetMeasures(measures);
    row->SetData(TDocumentStore::NewRow());
    row->SetCurrency(model.Currency);
    row->ClientGroupID = model.Client.GroupID;
    rows.append(row);
    // count() - 1 is the position of the stretch, so each new row lands below the others and above
    // it.
    rowsLayout->insertWidget(rowsLayout->count() - 1, row);
    row->SetNumber(int(rows.size()));
    // A lone row is not deletable; once a second arrives, the first becomes deletable again.
    if (rows.size() == 1)
        row->SetDeletable(false);
    else
        rows.first()->SetDeletable(true);
    connect(row, &TfrmArticleRow::OnChange, this, &TfrmDocumentRows::Changed);
    connect(row, &TfrmArticleRow::OnEnterKey, this, &TfrmDocumentRows::RowEnterKey);
    connect(row, &TfrmArticleRow::OnDelete, this, &TfrmDocumentRows::RowDelete);
    connect(row, &TfrmArticleRow::OnArticlePickerRequested, this, &TfrmDocumentRows::ArticlePickerRequested);
    connect(row, &TfrmArticleRow::OnPriceMenuRequested, this, &TfrmDocumentRows::PriceMenuRequested);
    btnAddRow->setEnabled(rows.size() < kMaxDocumentRows);
    emit Changed();
    return row;
}

void TfrmDocumentRows::AddEmptyRows(int count)
{
    // All or nothing: with two rows left below the maximum, asking for three adds none.
    if (rows.size() + count > kMaxDocumentRows)
        return;
    for (int i = 0; i < count; ++i)
        AddRow();
}

void TfrmDocumentRows::RemoveAllRows()
{
    // Deleting the widgets takes them out of the layout; no Changed is emitted here.
    for (TfrmArticleRow *row : rows)
        delete row;
    rows.clear();
    btnAddRow->setEnabled(true);
}

void TfrmDocumentRows::FillRows(const QList<TDocumentRow> &filled)
{
    // AddRow stops the loop at the maximum, so extra values are dropped; rows past the end of
    // filled keep what they had.
    while (rows.size() < filled.size() && AddRow()) {
    }
    for (int i = 0; i < rows.size() && i < filled.size(); ++i)
        rows[i]->SetData(filled[i]);
}

void TfrmDocumentRows::SetClientGroup(qint64 groupId)
{
    // Rows added later take model.Client.GroupID in AddRow instead.
    for (TfrmArticleRow *row : rows)
        row->ClientGroupID = groupId;
}

void TfrmDocumentRows::SetScrollBarOn(bool on)
{
    sbRows->setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
}

bool TfrmDocumentRows::Focus(TDocumentField field, int row)
{
    // An index outside the rows gives false.
    return row >= 0 && row < rows.size() && rows[row]->Focus(field);
}

void TfrmDocumentRows::EnsureVisible(int row)
{
    if (row >= 0 && row < rows.size())
        sbRows->ensureWidgetVisible(rows[row]);
}

void TfrmDocumentRows::SetEnlarged(bool enlarged)
{
    imgRowsMaximize->setText(enlarged ? kRowsRestore : kRowsMaximize);
    imgRowsMaximize->setToolTip(enlarged ? QStringLiteral("Възстановяване на редовете")
                                         : QStringLiteral("Увеличаване на редовете"));
}

bool TfrmDocumentRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblRowsHeader && event->type() == QEvent::MouseButtonDblClick) {
        emit EnlargeRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmDocumentRows::ReloadMeasures()
{
    // When Guarded reports a failure, the rows keep their old list.
    if (!Guarded([&] { measures = LoadMeasures(db, false); }))
        return;
    for (TfrmArticleRow *row : rows)
        row->SetMeasures(measures);
}

void TfrmDocumentRows::LayoutRows()
{
    for (int i = 0; i < rows.size(); ++i)
        rows[i]->SetNumber(i + 1);
    btnAddRow->setEnabled(rows.size() < kMaxDocumentRows);
}

void TfrmDocumentRows::RowEnterKey()
{
    // At the maximum, Enter does nothing; otherwise the new row gets the focus and the box scrolls
    // to its end.
    if (TfrmArticleRow *row = AddRow()) {
        row->FocusName();
        sbRows->verticalScrollBar()->setValue(sbRows->verticalScrollBar()->maximum());
    }
}

void TfrmDocumentRows::RowDelete(TfrmArticleRow *row)
{
    // A document keeps at least one row.
    if (rows.size() <= 1) {
        ShowSysMessage(QStringLiteral("Документът трябва да има един или повече редове!"));
        return;
    }
    rows.removeOne(row);
    // deleteLater, since the row emitted OnDelete and is still inside that call; deleting it now
    // would destroy the sender.
    row->deleteLater();
    rowsLayout->removeWidget(row);
    // Renumbers from 1 and re-enables the add button now that the count is below the maximum.
    LayoutRows();
    emit Changed();
}
