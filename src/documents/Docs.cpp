/*
 * Shows the stored documents of one type as a filterable, sortable table with footer totals, a
 * shared calendar popup and a context menu of document commands. TDocsList holds the type, period,
 * search text, sort and loaded entries, and TDocsModel presents that list to the view. Each reload
 * copies the date fields into the list, reloads the model, then refreshes the footer and button
 * states. Commands that change data run inside Guarded, while opening, creating, exporting,
 * mailing and notes are only emitted for the main window. The settingControls flag keeps
 * programmatic combo changes from causing a second reload.
 */
#include "documents/Docs.h"

#include "app/AppPaths.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "db/DB.h"
#include "documents/DesktopLink.h"
#include "documents/DocsModel.h"
#include "documents/ListRowDelegate.h"
#include "domain/Dates.h"
#include "domain/DocumentTypes.h"
#include "print/ListPrint.h"
#include "print/PrintPlan.h"

#include <QActionGroup>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const QString kBadDate = QStringLiteral("Не сте въвели коректна дата!");
const QString kAskNewDocument = QStringLiteral("Желаете ли да издадете нов документ?");
const QString kLinkCreated = QStringLiteral("Връзката към документа е създадена успешно на вашия десктоп!");

// Compared with CompanyProfile.protocol_type in AddPrintMenu; only when they are equal does a
// protocol list offer printing without prices.
constexpr int kProtocolWithoutPrices = 50;

// Indexed by int(TDocType) in the convert and new-document menus, so the order of captions follows
// the enum's values.
const QStringList kTypeCaptions = {QStringLiteral("Фактура"), QStringLiteral("Проформа-фактура"),
                                   QStringLiteral("Стокова разписка"), QStringLiteral("Протокол")};

QString ListTitle(TDocType type)
{
    switch (type) {
    case TDocType::Invoice:
        return QStringLiteral("Фактури");
    case TDocType::Proforma:
        return QStringLiteral("Проформа-фактури");
    case TDocType::Receipt:
        return QStringLiteral("Стокови разписки");
    // Any type other than the first three falls to this title, Protocol included.
    default:
        return QStringLiteral("Протоколи");
    }
}

QAction *AddItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

} // namespace

// list is built over the shared database before the model, and the model exists before
// BuildControls hands it to the table view.
TfrmDocs::TfrmDocs(QWidget *parent) : QWidget(parent), list(*DB)
{
    setObjectName(QStringLiteral("frmDocs"));
    model = new TDocsModel(list, this);
    BuildControls();
}

void TfrmDocs::BuildControls()
{
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    lblTitle = new QLabel(this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    lblTitle->setFont(titleFont);
    top->addWidget(lblTitle, 1);
    btnClose = new QPushButton(QStringLiteral("Затваряне"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    top->addWidget(btnClose);
    layout->addLayout(top);

    auto *filter = new QHBoxLayout;
    filter->addWidget(new QLabel(QStringLiteral("Търсене"), this));
    edtSearch = new QLineEdit(this);
    edtSearch->setObjectName(QStringLiteral("edtSearch"));
    filter->addWidget(edtSearch, 2);
    // Both date fields are built alike: a 10-character field sized for "00.00.00000", plus a
    // calendar button named after the field with "Calendar" appended. The form is installed as
    // event filter, so double clicks and focus loss reach eventFilter.
    auto addDate = [&](const QString &caption, const QString &name, QLineEdit *&field, QToolButton *&button) {
        filter->addWidget(new QLabel(caption, this));
        field = new QLineEdit(this);
        field->setObjectName(name);
        field->setMaxLength(10);
        field->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
        filter->addWidget(field);
        button = new QToolButton(this);
        button->setObjectName(name + QStringLiteral("Calendar"));
        button->setIcon(QIcon(QStringLiteral(":/CALENDAR")));
        button->setToolTip(QStringLiteral("Календар"));
        filter->addWidget(button);
        field->installEventFilter(this);
        // field is captured by value after the lambda has assigned it, so each button opens the
        // calendar on its own field.
        connect(button, &QToolButton::clicked, this, [this, field] { ShowCalendar(field); });
    };
    addDate(QStringLiteral("от"), QStringLiteral("edtFrom"), edtFrom, btnFromCalendar);
    addDate(QStringLiteral("до"), QStringLiteral("edtTo"), edtTo, btnToCalendar);
    btnSearch = new QPushButton(QStringLiteral("Търсене"), this);
    btnSearch->setObjectName(QStringLiteral("btnSearch"));
    filter->addWidget(btnSearch);
    btnClear = new QPushButton(QStringLiteral("Изчистване"), this);
    btnClear->setObjectName(QStringLiteral("btnClear"));
    filter->addWidget(btnClear);
    layout->addLayout(filter);

    auto *order = new QHBoxLayout;
    order->addWidget(new QLabel(QStringLiteral("Подредба по"), this));
    cbSortField = new QComboBox(this);
    cbSortField->setObjectName(QStringLiteral("cbSortField"));
    cbSortField->addItems(TDocsList::SortFieldNames());
    order->addWidget(cbSortField);
    cbDirection = new QComboBox(this);
    cbDirection->setObjectName(QStringLiteral("cbDirection"));
    cbDirection->addItems(TDocsList::DirectionNames());
    order->addWidget(cbDirection);
    order->addStretch(1);
    btnExport = new QPushButton(QStringLiteral("Експорт"), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnPrint = new QPushButton(QStringLiteral("Печат"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    btnReports = new QPushButton(QStringLiteral("Справки"), this);
    btnReports->setObjectName(QStringLiteral("btnReports"));
    order->addWidget(btnExport);
    order->addWidget(btnPrint);
    order->addWidget(btnReports);
    layout->addLayout(order);

    lvDocs = new QTableView(this);
    lvDocs->setObjectName(QStringLiteral("lvDocs"));
    lvDocs->setModel(model);
    lvDocs->setItemDelegate(new TListRowDelegate(lvDocs));
    lvDocs->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvDocs->setSelectionMode(QAbstractItemView::SingleSelection);
    lvDocs->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvDocs->setContextMenuPolicy(Qt::CustomContextMenu);
    lvDocs->setWordWrap(false);
    lvDocs->verticalHeader()->hide();
    lvDocs->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    lvDocs->horizontalHeader()->setSectionsClickable(true);
    lvDocs->horizontalHeader()->setHighlightSections(false);
    // The amounts leave room for a currency sign.
    const QList<int> widths = {95, 80, 200, 115, 95, 110, 75, 175};
    for (int column = 0; column < widths.size(); ++column)
        lvDocs->setColumnWidth(column, widths[column]);
    lvDocs->installEventFilter(this);
    layout->addWidget(lvDocs, 1);

    auto *footer = new QHBoxLayout;
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblSums = new QLabel(this);
    lblSums->setObjectName(QStringLiteral("lblSums"));
    footer->addWidget(lblCount);
    footer->addStretch(1);
    footer->addWidget(lblSums);
    layout->addLayout(footer);

    // One calendar serves both date fields, and calendarTarget names the field it writes into.
    // Qt::Popup makes it a top-level window that closes when the user clicks outside it.
    calendar = new QCalendarWidget(this);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setWindowFlags(Qt::Popup);
    calendar->hide();
    // clicked comes from a user's click on a date, so setSelectedDate in ShowCalendar never writes
    // back into the field.
    connect(calendar, &QCalendarWidget::clicked, this, [this](QDate date) {
        if (calendarTarget)
            calendarTarget->setText(FormatDate(date));
        calendar->hide();
    });

    connect(btnSearch, &QPushButton::clicked, this, [this] { Guarded([this] { btnSearchClick(); }); });
    connect(btnClear, &QPushButton::clicked, this, [this] { Guarded([this] { btnClearClick(); }); });
    // textEdited comes only from typing, so the setText calls in SetListType, btnClearClick and
    // cloning leave edtFrom alone.
    connect(edtSearch, &QLineEdit::textEdited, this, [this](const QString &text) {
        // A text search covers every date from the beginning.
        if (!text.isEmpty())
            edtFrom->clear();
    });
    for (QLineEdit *field : {edtSearch, edtFrom, edtTo})
        connect(field, &QLineEdit::returnPressed, this, [this] { Guarded([this] { btnSearchClick(); }); });
    connect(cbSortField, &QComboBox::currentIndexChanged, this, [this] { SortChanged(); });
    connect(cbDirection, &QComboBox::currentIndexChanged, this, [this] { SortChanged(); });
    connect(lvDocs->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) { HeaderClick(column); });
    connect(lvDocs, &QTableView::doubleClicked, this, [this] { OpenSelected(); });
    // The selection model exists only once setModel has run above, so this connection has to stay
    // after it.
    connect(lvDocs->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { ApplySelectionRule(); });
    connect(lvDocs, &QTableView::customContextMenuRequested, this, [this](const QPoint &pos) {
        // exec blocks until the menu closes, so any chosen action has already run when deleteLater
        // frees the menu and its actions.
        QMenu *menu = BuildContextMenu();
        menu->exec(lvDocs->viewport()->mapToGlobal(pos));
        menu->deleteLater();
    });
    connect(btnExport, &QPushButton::clicked, this, [this] { emit exportRequested(list.Type()); });
    connect(btnReports, &QPushButton::clicked, this, [this] { emit reportRequested(); });
    connect(btnClose, &QPushButton::clicked, this, [this] { emit closeRequested(); });
    // The printout is built from the model's display text of every row and of kColumnCount
    // columns, so it follows the table's current filter and order.
    connect(btnPrint, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            TListItems items;
            for (int row = 0; row < model->rowCount(); ++row) {
                QStringList line;
                for (int column = 0; column < TDocsModel::kColumnCount; ++column)
                    line << model->index(row, column).data().toString();
                items << line;
            }
            PrintDocumentsList(items, cbSortField->currentText(), cbDirection->currentText());
        });
    });
    // Runs after the combos are filled and connected, so they show the list's stored sort without
    // triggering a reload.
    SetSortControls();
}

// The page does not reload here; the caller runs LoadDocumentsList to fill the table for the new
// type.
void TfrmDocs::SetListType(TDocType type)
{
    list.SetListType(type);
    lblTitle->setText(ListTitle(type));
    edtFrom->setText(list.DateFrom);
    edtTo->setText(list.DateTo);
}

void TfrmDocs::LoadDocumentsList()
{
    // Dates are taken as typed; only btnSearchClick checks them beforehand, while sort changes
    // reload with whatever text the fields hold.
    list.DateFrom = edtFrom->text().trimmed();
    list.DateTo = edtTo->text().trimmed();
    model->Reload();
    // Room for the scroll bar once the list is long.
    lvDocs->setColumnWidth(TDocsModel::colNote, list.Count() < 30 ? 175 : 160);
    ShowFooter();
    ApplySelectionRule();
}

void TfrmDocs::ShowFooter()
{
    lblCount->setText(list.FooterCount());
    lblSums->setText(list.FooterSums());
}

int TfrmDocs::SelectedRow() const
{
    // In single-selection row mode at most one row is selected, so the first index is the only
    // one.
    const QModelIndexList rows = lvDocs->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

void TfrmDocs::SelectRow(int row)
{
    // Any index outside 0 to rowCount - 1, such as -1, clears the selection instead of selecting.
    if (row < 0 || row >= model->rowCount())
        lvDocs->clearSelection();
    else
        lvDocs->selectRow(row);
}

void TfrmDocs::ApplySelectionRule()
{
    // Export and list printing need at least one entry. The per-document print commands need a
    // selected row, and the copy commands also need the list to have copies.
    const bool any = list.Count() > 0;
    btnExport->setEnabled(any);
    btnPrint->setEnabled(any);
    const bool selected = SelectedRow() >= 0;
    emit printActionsState(selected, selected && list.HasCopies());
}

void TfrmDocs::SetSortControls()
{
    // While the flag is set, SortChanged returns at once, so copying the list's sort into the
    // combos does not reload.
    settingControls = true;
    cbSortField->setCurrentIndex(list.SortField);
    cbDirection->setCurrentIndex(list.Descending ? 1 : 0);
    settingControls = false;
}

void TfrmDocs::btnSearchClick()
{
    for (QLineEdit *field : {edtFrom, edtTo}) {
        // An empty field is allowed. The first non-empty invalid field, From before To, stops the
        // search and takes the focus.
        if (!field->text().trimmed().isEmpty() && !IsValidDate(field->text())) {
            ShowSysMessage(kBadDate);
            field->setFocus();
            return;
        }
    }
    // Search text reaches the list only here, so text typed without a search leaves later sort
    // reloads unaffected.
    list.SearchText = edtSearch->text();
    LoadDocumentsList();
}

void TfrmDocs::btnClearClick()
{
    edtSearch->clear();
    list.SearchText.clear();
    // Search text and period are reset; the list's sort fields are not touched here.
    list.SetDefaultPeriod();
    edtFrom->setText(list.DateFrom);
    edtTo->setText(list.DateTo);
    LoadDocumentsList();
}

void TfrmDocs::SortChanged()
{
    if (settingControls)
        return;
    list.SortField = cbSortField->currentIndex();
    // Index 1 of the direction combo means descending, matching SetSortControls.
    list.Descending = cbDirection->currentIndex() == 1;
    // A sort change on an empty list is only stored; it takes effect on the next load.
    if (list.Count() > 0)
        Guarded([this] { LoadDocumentsList(); });
}

void TfrmDocs::HeaderClick(int column)
{
    // Clicks on an empty list, and on columns whose SortFieldOfColumn is below 0, are ignored.
    if (list.Count() == 0 || TDocsList::SortFieldOfColumn(column) < 0)
        return;
    list.SortByColumn(column);
    // The combos are updated under the guard flag, so the reload below is the only one.
    SetSortControls();
    Guarded([this] { LoadDocumentsList(); });
}

void TfrmDocs::OpenSelected()
{
    const int row = SelectedRow();
    if (row >= 0) {
        // Entries are indexed by the table row, so this relies on the model's rows following
        // list.Entries in order.
        emit openDocument(list.Type(), list.Entries()[row].Document.ID);
    } else if (AskSysConfirm(kAskNewDocument)) {
        // With nothing selected, opening asks whether to start a new document of the list's type,
        // with client id 0.
        emit createDocument(list.Type(), 0);
    }
}

void TfrmDocs::DeleteSelected()
{
    const int row = SelectedRow();
    // The list decides whether the row may go, and receives -1 when nothing is selected. Footer,
    // buttons and the main window are updated only when the model reports a successful delete.
    if (!list.CanDelete(row))
        return;
    Guarded([&] {
        if (model->DeleteEntry(row)) {
            ShowFooter();
            ApplySelectionRule();
            emit dataChanged();
        }
    });
}

bool TfrmDocs::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvDocs && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Enter and Delete on the table are consumed, so the view never handles these keys itself.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            OpenSelected();
            return true;
        }
        if (key == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
    }
    // Showing the popup takes focus from the field with Qt::PopupFocusReason. That focus loss is
    // ignored, or the calendar would close as soon as it opened; any other focus loss of a date
    // field hides it.
    if (watched == edtFrom || watched == edtTo) {
        // The double click still goes on to the field after the calendar is shown.
        if (event->type() == QEvent::MouseButtonDblClick)
            ShowCalendar(static_cast<QLineEdit *>(watched));
        else if (event->type() == QEvent::FocusOut
                 && static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
            calendar->hide();
    }
    return QWidget::eventFilter(watched, event);
}

void TfrmDocs::ShowCalendar(QLineEdit *field)
{
    // A second request for the same field while the popup is open closes it. A request for the
    // other field retargets the popup and moves it there.
    if (calendar->isVisible() && calendarTarget == field) {
        calendar->hide();
        return;
    }
    calendarTarget = field;
    const QDate date = ParseDate(field->text());
    // An empty or unparsable field opens the calendar on today.
    calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
    // Mapping (0, height) to global coordinates places the popup's top-left corner at the field's
    // bottom-left.
    calendar->move(field->mapToGlobal(QPoint(0, field->height())));
    calendar->show();
}

void TfrmDocs::PrintSelected(bool original, bool pdf)
{
    const int row = SelectedRow();
    // The main window's commands always print with prices and in Bulgarian; choosing a language is
    // only possible from the context menu.
    if (row >= 0)
        PrintRow(row, original, pdf, true, TPrintLanguage::Bulgarian);
}

void TfrmDocs::PrintRow(int row, bool original, bool pdf, bool withPrices, TPrintLanguage language)
{
    const qint64 id = list.Entries()[row].Document.ID;
    const TDocType type = list.Type();
    // The request's fields follow TPrintRequest's order: original, with prices, language, PDF.
    Guarded([&] { RunPrintRequest(type, id, TPrintRequest{original, withPrices, language, pdf}); });
}

void TfrmDocs::AddPrintMenu(QMenu *menu, int row)
{
    QMenu *print = menu->addMenu(QStringLiteral("Печат"));
    print->setObjectName(QStringLiteral("miPrint"));
    const bool copies = list.HasCopies();
    struct TItem
    {
        QString name;
        QString caption;
        bool original;
        bool pdf;
    };
    QList<TItem> items;
    // With copies the menu offers original and copy, each on paper or as PDF. Without copies it
    // offers only the original, captioned as plain print.
    if (copies) {
        items = {{QStringLiteral("miPrintOriginal"), QStringLiteral("Печат на оригинал"), true, false},
                 {QStringLiteral("miPrintCopy"), QStringLiteral("Печат на копие"), false, false},
                 {QStringLiteral("miPdfOriginal"), QStringLiteral("Печат PDF оригинал"), true, true},
                 {QStringLiteral("miPdfCopy"), QStringLiteral("Печат PDF копие"), false, true}};
    } else {
        items = {{QStringLiteral("miPrintOriginal"), QStringLiteral("Печат"), true, false},
                 {QStringLiteral("miPdfOriginal"), QStringLiteral("Печат PDF"), true, true}};
    }
    for (const TItem &item : items) {
        // When English printing is on, each item becomes a submenu with one action per entry of
        // kPrintLanguages, captioned from languages by the language's integer value.
        if (CompanyProfile.english_on) {
            QMenu *sub = print->addMenu(item.caption);
            sub->setObjectName(item.name);
            const QStringList languages = {QStringLiteral("на български език"), QStringLiteral("на английски език")};
            for (TPrintLanguage language : kPrintLanguages) {
                // row, the item and the language are copied into the lambda, since the actions run
                // after this loop has ended.
                connect(sub->addAction(languages[int(language)]), &QAction::triggered, this,
                        [=, this] { PrintRow(row, item.original, item.pdf, true, language); });
            }
        } else {
            connect(AddItem(print, item.name, item.caption), &QAction::triggered, this,
                    [=, this] { PrintRow(row, item.original, item.pdf, true, TPrintLanguage::Bulgarian); });
        }
    }
    // Printing without prices appears only in the protocol list when the company's protocol type
    // equals kProtocolWithoutPrices. It always prints an original on paper.
    if (list.Type() == TDocType::Protocol && CompanyProfile.protocol_type == kProtocolWithoutPrices) {
        print->addSeparator();
        connect(AddItem(print, QStringLiteral("miPrintWithoutPrices"), QStringLiteral("Печат без цени")),
                &QAction::triggered, this, [=, this] { PrintRow(row, true, false, false, TPrintLanguage::Bulgarian); });
    }
}

void TfrmDocs::CreateLink(int row)
{
    const TDocumentLiteObject &d = list.Entries()[row].Document;
    const QString folder = DesktopFolder();
    // The link starts this executable in the application folder, with the type's stem and the
    // document id as arguments.
    const QString path =
        CreateDesktopLink(folder, list.Type(), d.ID, d.Number, QCoreApplication::applicationFilePath(), AppDir);
    // An empty path means the folder or the file could not be written, so the message names the
    // folder.
    if (path.isEmpty())
        ShowSysMessage(QStringLiteral("Връзката към документа не може да бъде записана в ") + folder + QLatin1Char('.'));
    else
        ShowSysMessage(kLinkCreated);
}

QMenu *TfrmDocs::BuildContextMenu()
{
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("pmDocs"));
    // The row is fixed when the menu is built; every action uses that row, not whatever is
    // selected when it is chosen.
    const int row = SelectedRow();
    const bool selected = row >= 0;
    const TDocType type = list.Type();

    if (selected) {
        // d is a copy taken while the menu is built; the paid checks and the annul caption come
        // from it.
        const TDocumentLiteObject d = list.Entries()[row].Document;
        connect(AddItem(menu, QStringLiteral("miEdit"), QStringLiteral("Редакция")), &QAction::triggered, this,
                [this] { OpenSelected(); });

        QMenu *paid = menu->addMenu(QStringLiteral("Плащане"));
        paid->setObjectName(QStringLiteral("miPaid"));
        const QStringList paidCaptions = {QStringLiteral("Не"), QStringLiteral("Да"), QStringLiteral("Частично")};
        // Each paid state gets a checkable action named miPaid plus its integer value, with the
        // current state checked. A successful SetPaid refreshes only that row.
        for (TPaidState value : kPaidStates) {
            QAction *action = paid->addAction(paidCaptions[int(value)]);
            action->setObjectName(QStringLiteral("miPaid%1").arg(int(value)));
            action->setCheckable(true);
            action->setChecked(d.Paid == value);
            connect(action, &QAction::triggered, this, [=, this] {
                Guarded([&] {
                    if (list.SetPaid(row, value))
                        model->EntryChanged(row);
                });
            });
        }

        // Delete is listed only for rows the list allows to delete, the same check DeleteSelected
        // repeats.
        if (list.CanDelete(row))
            connect(AddItem(menu, QStringLiteral("miDelete"), QStringLiteral("Изтриване")), &QAction::triggered, this,
                    [this] { DeleteSelected(); });

        // One action toggles annulment: its caption offers restoring for an annulled document and
        // annulling otherwise.
        connect(AddItem(menu, QStringLiteral("miAnnul"),
                        d.Annulled ? QStringLiteral("Възстановяване") : QStringLiteral("Анулиране")),
                &QAction::triggered, this, [=, this] {
                    Guarded([&] {
                        if (list.ToggleAnnul(row))
                            model->EntryChanged(row);
                    });
                });
    }
    // Deleting every document is offered only when the system setting allows it, with or without a
    // selection.
    if (SysSettings.delete_all_documents) {
        connect(AddItem(menu, QStringLiteral("miDeleteAll"), QStringLiteral("Изтриване на всички")),
                &QAction::triggered, this, [this] {
                    Guarded([this] {
                        if (model->DeleteAll()) {
                            ShowFooter();
                            ApplySelectionRule();
                            emit dataChanged();
                        }
                    });
                });
    }
    if (selected) {
        AddPrintMenu(menu, row);
        const qint64 id = list.Entries()[row].Document.ID;
        connect(AddItem(menu, QStringLiteral("miSend"), QStringLiteral("Изпращане")), &QAction::triggered, this,
                [=, this] { emit mailRequested(type, id); });
    }
    if (list.Count() > 0) {
        menu->addSeparator();
        QMenu *sortBy = menu->addMenu(QStringLiteral("Подредба по"));
        sortBy->setObjectName(QStringLiteral("miSortBy"));
        for (int field = 0; field < TDocsList::kSortFieldCount; ++field) {
            QAction *action = sortBy->addAction(TDocsList::SortFieldNames()[field]);
            action->setCheckable(true);
            action->setChecked(list.SortField == field);
            // The sort items only set the combos; currentIndexChanged then runs SortChanged, which
            // stores the sort and reloads. Choosing the item that is already checked changes no
            // index and does nothing.
            connect(action, &QAction::triggered, this, [=, this] { cbSortField->setCurrentIndex(field); });
        }
        QMenu *direction = menu->addMenu(QStringLiteral("Ред на подредба"));
        direction->setObjectName(QStringLiteral("miSortDirection"));
        for (int d = 0; d < 2; ++d) {
            QAction *action = direction->addAction(TDocsList::DirectionNames()[d]);
            action->setCheckable(true);
            action->setChecked(list.Descending == (d == 1));
            connect(action, &QAction::triggered, this, [=, this] { cbDirection->setCurrentIndex(d); });
        }
    }
    if (selected) {
        menu->addSeparator();
        connect(AddItem(menu, QStringLiteral("miClone"), QStringLiteral("Клониране")), &QAction::triggered, this,
                [=, this] {
                    Guarded([&] {
                        QString message;
                        // Any message is shown whether or not the clone succeeded. On success the
                        // period returns to the default and the list reloads, so the new document
                        // can appear.
                        const bool cloned = list.Clone(row, message);
                        if (!message.isEmpty())
                            ShowSysMessage(message);
                        if (!cloned)
                            return;
                        list.SetDefaultPeriod();
                        edtFrom->setText(list.DateFrom);
                        edtTo->setText(list.DateTo);
                        LoadDocumentsList();
                    });
                });
        QMenu *convert = menu->addMenu(QStringLiteral("Преобразуване към"));
        convert->setObjectName(QStringLiteral("miConvert"));
        // Conversion offers every type except the list's own, and the list is not reloaded after
        // it.
        for (TDocType target : kDocTypes) {
            if (target == type)
                continue;
            QAction *action = convert->addAction(kTypeCaptions[int(target)]);
            action->setObjectName(QStringLiteral("miConvert%1").arg(int(target)));
            connect(action, &QAction::triggered, this, [=, this] {
                Guarded([&] {
                    QString message;
                    list.Convert(row, target, message);
                    if (!message.isEmpty())
                        ShowSysMessage(message);
                });
            });
        }
        const TDocumentLiteObject &invoice = list.Entries()[row].Document;
        // Credit and debit notes appear only in the invoice list, on documents whose kind is a
        // plain invoice. The action only emits noteRequested with the invoice id.
        if (type == TDocType::Invoice && invoice.DocKind == TDocKind::Invoice) {
            const qint64 invoiceId = invoice.ID;
            const std::pair<const char *, TDocKind> notes[] = {
                {"Кредитно известие към фактурата", TDocKind::CreditNote},
                {"Дебитно известие към фактурата", TDocKind::DebitNote}};
            for (const auto &[caption, kind] : notes) {
                QAction *action = AddItem(menu, QStringLiteral("miNote%1").arg(int(kind)), QString::fromUtf8(caption));
                connect(action, &QAction::triggered, this, [=, this] { emit noteRequested(invoiceId, kind); });
            }
        }
        connect(AddItem(menu, QStringLiteral("miDesktopLink"), QStringLiteral("Връзка на десктопа")),
                &QAction::triggered, this, [=, this] { Guarded([&] { CreateLink(row); }); });
    }
    menu->addSeparator();
    QMenu *create = menu->addMenu(QStringLiteral("Нов документ"));
    create->setObjectName(QStringLiteral("miNewDocument"));
    // The new-document submenu lists every type, the current one too, and is present even with an
    // empty list.
    for (TDocType target : kDocTypes) {
        connect(create->addAction(kTypeCaptions[int(target)]), &QAction::triggered, this,
                [=, this] { emit createDocument(target, 0); });
    }
    return menu;
}
