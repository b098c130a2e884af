/*
 * A catalog page for bank payment documents. The list is filtered by search text and by a date
 * range typed or picked from a popup calendar. Reload fills documents and the rows in the same
 * order, so a view row index is also an index into documents. Delete, edit and clone act through
 * that index. Opening and changing documents is reported through the signals openDocument and
 * dataChanged.
 */
#include "payments/PaymentDocs.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "db/DB.h"
#include "db/Query.h"
#include "documents/EditorWidgets.h"
#include "domain/Dates.h"
#include "domain/DocumentOperations.h"
#include "domain/ExportSource.h"
#include "print/PaymentDocumentPrint.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace {

TCatalogPageSetup PaymentDocsSetup()
{
    TCatalogPageSetup setup;
    setup.title = QStringLiteral("Банкови документи");
    setup.listName = QStringLiteral("lvPaymentDocs");
    setup.columns = TPaymentDocsList::Columns();
    setup.columnWidths = {90, 300, 260, 70, 110, 160};
    setup.numberColumns = {4};
    setup.scrollColumn = 1;
    const QStringList menuTexts = {QStringLiteral("Дата"),   QStringLiteral("Получател"), QStringLiteral("Банка"),
                                   QStringLiteral("Валута"), QStringLiteral("Сума"),      QStringLiteral("Тип документ")};
    const QStringList fields = TPaymentDocsList::SortFieldNames();
    // Sort menu texts are paired with SortFieldNames by position, so menuTexts must have at least
    // as many entries as there are fields.
    for (int i = 0; i < fields.size(); ++i)
        setup.sortChoices.append({fields[i], menuTexts[i]});
    setup.headerSort = {0, 1, 2, 3, 4, 5};
    setup.printButton = false;
    setup.askAdd = QStringLiteral("Желаете ли да издадете нов документ?");
    return setup;
}

} // namespace

TfrmPaymentDocs::TfrmPaymentDocs(QWidget *parent) : TCatalogPage(PaymentDocsSetup(), parent)
{
    setObjectName(QStringLiteral("frmPaymentDocs"));
    EnableExport([this] {
        TQuery query(*DB);
        TPaymentDocsList(*DB).Prepare(query, Filter());
        return TExportSource::FromQuery(TExportKind::PaymentDocuments, query);
    });
    auto addDate = [this](const QString &caption, const char *name, const char *button) {
        FilterBar()->addWidget(new QLabel(caption, this));
        QLineEdit *field = NamedEdit(this, name, 10);
        field->setMaximumWidth(100);
        // Installed so that a double-click in the field opens the calendar (see eventFilter).
        field->installEventFilter(this);
        FilterBar()->addWidget(field);
        QToolButton *icon = Picture(this, button, QString(), kCalendarHint);
        connect(icon, &QToolButton::clicked, this, [this, field] { ShowCalendar(field); });
        connect(field, &QLineEdit::returnPressed, this, [this] { Search(); });
        FilterBar()->addWidget(icon);
        return field;
    };
    // The dates stand before the search buttons.
    const int buttons = FilterBar()->count() - 2;
    QLayoutItem *search = FilterBar()->takeAt(buttons);
    QLayoutItem *clear = FilterBar()->takeAt(buttons);
    edtDateFrom = addDate(QStringLiteral("от"), "edtDateFrom", "btnDateFromCalendar");
    edtDateTo = addDate(QStringLiteral("до"), "edtDateTo", "btnDateToCalendar");
    FilterBar()->addItem(search);
    FilterBar()->addItem(clear);

    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("calendar"));
    // As a popup it closes by itself on a click outside it.
    calendar->setWindowFlags(Qt::Popup);
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->hide();
    auto chosen = [this](const QDate &date) {
        if (calendarTarget)
            calendarTarget->setText(FormatDate(date));
        calendar->hide();
    };
    // clicked covers the mouse; activated also covers Enter and double-click. Both fill the field
    // that opened the calendar.
    connect(calendar, &QCalendarWidget::clicked, this, chosen);
    connect(calendar, &QCalendarWidget::activated, this, chosen);

    SetSort(0, true);
    Guarded([this] { SetDefaultPeriod(); });
}

void TfrmPaymentDocs::SetDefaultPeriod()
{
    // Kept in period so that ClearFilters restores these dates instead of emptying the fields.
    period = TPaymentDocsList(*DB).DefaultPeriod(QDate::currentDate());
    edtDateFrom->setText(period.From());
    edtDateTo->setText(period.LastDate);
}

TPaymentDocsFilter TfrmPaymentDocs::Filter() const
{
    TPaymentDocsFilter filter;
    filter.Search = SearchText();
    // A date that is not valid is left empty in the filter instead of being passed on as typed.
    filter.DateFrom = IsValidDate(edtDateFrom->text()) ? edtDateFrom->text().trimmed() : QString();
    filter.DateTo = IsValidDate(edtDateTo->text()) ? edtDateTo->text().trimmed() : QString();
    filter.SortField = SortChoice();
    filter.Descending = Descending();
    return filter;
}

void TfrmPaymentDocs::Reload()
{
    Log.Write(QStringLiteral("Зареждане на списък с банкови документи"));
    DB->Banks();
    documents = TPaymentDocsList(*DB).Load(Filter());
    QList<TCatalogRow> rows;
    rows.reserve(documents.size());
    // Rows are appended in the order of documents, which keeps the two lists parallel.
    for (const TPaymentDocumentLiteObject &d : documents)
        rows.append({d.ID, TPaymentDocsList::Cells(d)});
    ShowRows(std::move(rows));
}

bool TfrmPaymentDocs::FiltersValid()
{
    for (QLineEdit *field : {edtDateFrom, edtDateTo}) {
        // An empty field is allowed; only text that is not a date blocks the search, and focus
        // goes to that field.
        if (!field->text().trimmed().isEmpty() && !IsValidDate(field->text())) {
            ShowSysMessage(QStringLiteral("Не сте въвели коректна дата!"));
            field->setFocus();
            return false;
        }
    }
    return true;
}

void TfrmPaymentDocs::ClearFilters()
{
    edtDateFrom->setText(period.From());
    edtDateTo->setText(period.LastDate);
}

TPaymentDocumentLiteObject TfrmPaymentDocs::Selected() const
{
    const int row = SelectedRow();
    // Out of range gives a default object, which callers reject by checking ID > 0.
    return row >= 0 && row < documents.size() ? documents[row] : TPaymentDocumentLiteObject();
}

void TfrmPaymentDocs::AddRecord()
{
    // A new document always opens as a Note, with ID 0.
    emit openDocument(TPaymentType::Note, 0);
}

void TfrmPaymentDocs::EditRecord(int row)
{
    emit openDocument(PaymentTypeFromCode(documents[row].DocumentType), documents[row].ID);
}

void TfrmPaymentDocs::DeleteRows(const QList<int> &rows)
{
    for (int row : rows) {
        // The database row, documents and the model row are removed at the same index, so the
        // lists stay parallel. dataChanged is emitted once, after all of them.
        DeletePaymentDocument(*DB, documents[row].ID);
        documents.removeAt(row);
        Model()->RemoveRow(row);
    }
    emit dataChanged();
}

void TfrmPaymentDocs::PrintSelected()
{
    const TPaymentDocumentLiteObject d = Selected();
    if (d.ID > 0)
        PrintPaymentDocument(d.DocumentType, d.ID, true);
}

void TfrmPaymentDocs::PdfSelected()
{
    const TPaymentDocumentLiteObject d = Selected();
    if (d.ID > 0)
        ExportPaymentDocumentPdf(d.DocumentType, d.ID);
}

void TfrmPaymentDocs::CloneSelected()
{
    const TPaymentDocumentLiteObject d = Selected();
    // No selection or a failed clone leaves the page as it was.
    if (d.ID <= 0 || !ClonePaymentDocument(*DB, d))
        return;
    ShowSysMessage(QStringLiteral("Документът е клониран и записан успешно!"));
    // The dates are reset to the default period before the list is reloaded.
    SetDefaultPeriod();
    Reload();
    emit dataChanged();
}

void TfrmPaymentDocs::AddMenuEntries(QMenu *menu, int row)
{
    // No entries when the menu was opened outside any row.
    if (row < 0)
        return;
    QMenu *print = menu->addMenu(QStringLiteral("Печат"));
    print->setObjectName(QStringLiteral("miPrintMenu"));
    QAction *paper = print->addAction(QStringLiteral("Печат"));
    paper->setObjectName(QStringLiteral("miPrint"));
    // The actions run on Selected(), not on the row passed in, and each one goes through Guarded.
    connect(paper, &QAction::triggered, this, [this] { Guarded([this] { PrintSelected(); }); });
    QAction *pdf = print->addAction(QStringLiteral("Печат PDF"));
    pdf->setObjectName(QStringLiteral("miPrintPdf"));
    connect(pdf, &QAction::triggered, this, [this] { Guarded([this] { PdfSelected(); }); });
    menu->addSeparator();
    QAction *clone = menu->addAction(QStringLiteral("Клониране"));
    clone->setObjectName(QStringLiteral("miClone"));
    connect(clone, &QAction::triggered, this, [this] { Guarded([this] { CloneSelected(); }); });
}

void TfrmPaymentDocs::ShowCalendar(QLineEdit *field)
{
    // Asking again for the field that is already showing the calendar closes it.
    if (calendar->isVisible() && calendarTarget == field) {
        calendar->hide();
        return;
    }
    calendarTarget = field;
    const QDate date = ParseDate(field->text());
    // Text that is not a date opens the calendar at today.
    calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    // Placed just below the field's left edge.
    calendar->move(field->mapToGlobal(QPoint(0, field->height())));
    calendar->show();
}

bool TfrmPaymentDocs::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == edtDateFrom || watched == edtDateTo) && event->type() == QEvent::MouseButtonDblClick) {
        ShowCalendar(static_cast<QLineEdit *>(watched));
        // The double-click is consumed so the line edit does not handle it as well; every other
        // event goes to the base class.
        return true;
    }
    return TCatalogPage::eventFilter(watched, event);
}
