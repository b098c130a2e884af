/*
 * Builds the document editor around one TDocumentModel, which the header, rows and payment parts
 * show and read back, while TDocumentStore loads and saves it and TDocumentMenus builds the print
 * and context menus. Opening loads into temporaries under Guarded, replaces the model, lets
 * ShowModel fill the parts, then reads the screen back and takes a snapshot. Calculations, saves
 * and modification checks first call ReadScreen, so they work on what is typed. The loading flag
 * stops the parts' change signals from recalculating while the parts are filled. The static hooks
 * are set from outside; AutoBackup is checked before it is called.
 */
#include "documents/Document.h"

#include "app/Errors.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/StatusNotice.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/AccountsPopup.h"
#include "documents/ArticleRow.h"
#include "documents/ArticlesPopup.h"
#include "documents/ClientsPopup.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentHeader.h"
#include "documents/DocumentMenus.h"
#include "documents/DocumentPayment.h"
#include "documents/DocumentRows.h"
#include "documents/EditorWidgets.h"
#include "domain/Catalogs.h"
#include "domain/Dates.h"
#include "domain/Formats.h"
#include "domain/SellerProfile.h"
#include "print/PrintPlan.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

TfrmDocument::TDialogHook TfrmDocument::PlacesWindow;
TfrmDocument::TDialogHook TfrmDocument::CreatorsWindow;
TfrmDocument::TDialogHook TfrmDocument::MeasuresWindow;
std::function<bool(QWidget *, int)> TfrmDocument::SettingsWindow;
std::function<void()> TfrmDocument::AutoBackup;
std::function<bool(QWidget *, TDocType, qint64)> TfrmDocument::MailWindow;
// PrintOutput and OpenUrl come with working defaults. The window hooks start empty.
TfrmDocument::TPrintOutput TfrmDocument::PrintOutput = [](TDocType type, qint64 id, bool original, bool withPrices,
                                                          TPrintLanguage language, bool pdf) {
    RunPrintRequest(type, id, TPrintRequest{original, withPrices, language, pdf});
};
std::function<bool(const QUrl &)> TfrmDocument::OpenUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

TfrmDocument::TfrmDocument(TDB &db, QWidget *parent) : QWidget(parent), db(db), store(db)
{
    setObjectName(QStringLiteral("frmDocument"));
    // The parts must exist before ConnectParts wires their signals.
    BuildScreen();
    ConnectParts();
}

void TfrmDocument::BuildScreen()
{
    auto *top = new QVBoxLayout(this);
    header = new TfrmDocumentHeader(db, model, this);
    rows = new TfrmDocumentRows(db, model, this);
    payment = new TfrmDocumentPayment(model, this);
    top->addWidget(header);
    top->addWidget(rows, 1);
    top->addWidget(payment);

    auto *buttons = new QHBoxLayout;
    btnPrevious = Named(new QPushButton(QStringLiteral("< Предишен"), this), "btnPrevious");
    btnNext = Named(new QPushButton(QStringLiteral("Следващ >"), this), "btnNext");
    btnNewDocument = Named(new QPushButton(QStringLiteral("Нов док.   "), this), "btnNewDocument");
    btnNewDocument->setVisible(false);
    btnPrintOriginal = Named(new QPushButton(this), "btnPrintOriginal");
    btnPrintCopy = Named(new QPushButton(this), "btnPrintCopy");
    btnSave = Named(new QPushButton(QStringLiteral("Запис"), this), "btnSave");
    btnClose = Named(new QPushButton(QStringLiteral("Затваряне"), this), "btnClose");
    buttons->addWidget(btnPrevious);
    buttons->addWidget(btnNext);
    buttons->addWidget(btnNewDocument);
    buttons->addStretch();
    buttons->addWidget(btnPrintOriginal);
    buttons->addWidget(btnPrintCopy);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    top->addLayout(buttons);

    calendar = Named(new QCalendarWidget(this), "calendar");
    // As a Qt::Popup it is its own top-level window and closes on a click outside it.
    calendar->setWindowFlags(Qt::Popup);
    // A click on the picture that opened it only closes it.
    calendar->setAttribute(Qt::WA_NoMouseReplay);
    calendar->setGridVisible(true);
    calendar->hide();

    // The menus come last because they take the finished header, rows and payment parts.
    menus = new TDocumentMenus(*this, db, store, model, texts, *header, *rows, *payment);
}

void TfrmDocument::ConnectParts()
{
    connect(header, &TfrmDocumentHeader::ClientPickerRequested, this, &TfrmDocument::PickClient);
    connect(header, &TfrmDocumentHeader::ClientGroupChanged, rows, &TfrmDocumentRows::SetClientGroup);
    connect(header, &TfrmDocumentHeader::MailRequested, this, [this] {
        QUrl url;
        url.setScheme(QStringLiteral("mailto"));
        // The client's mail goes in as the mailto path, for the desktop's mail handler.
        url.setPath(model.Client.Mail);
        OpenUrl(url);
    });
    connect(header, &TfrmDocumentHeader::CalendarRequested, this, [this](QLineEdit *target) { ShowCalendar(target); });
    connect(rows, &TfrmDocumentRows::Changed, this, &TfrmDocument::RecalculateTotals);
    connect(rows, &TfrmDocumentRows::ArticlePickerRequested, this, &TfrmDocument::PickArticle);
    connect(rows, &TfrmDocumentRows::EnlargeRequested, this, &TfrmDocument::ToggleRowsArea);
    connect(payment, &TfrmDocumentPayment::VatRateChanged, this, &TfrmDocument::cbDDSChange);
    connect(payment, &TfrmDocumentPayment::AccountPickerRequested, this, &TfrmDocument::PickAccount);
    connect(payment, &TfrmDocumentPayment::CalendarRequested, this, &TfrmDocument::ShowCalendar);
    connect(menus, &TDocumentMenus::NavigationChanged, this, &TfrmDocument::ShowNavigation);

    connect(btnSave, &QPushButton::clicked, this, &TfrmDocument::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, [this] {
        // Hides and announces the close only when the current changes were saved or dropped.
        if (!LeaveDocument())
            return;
        hide();
        emit OnClose();
    });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { OpenNeighbour(true); });
    connect(btnNext, &QPushButton::clicked, this, [this] { OpenNeighbour(false); });
    connect(btnPrintOriginal, &QPushButton::clicked, menus, &TDocumentMenus::FirstPrintButton);
    connect(btnPrintCopy, &QPushButton::clicked, menus, &TDocumentMenus::SecondPrintButton);
    connect(btnNewDocument, &QPushButton::clicked, this, &TfrmDocument::NewDocumentClick);
    connect(calendar, &QCalendarWidget::clicked, this, [this](QDate day) {
        // The field that asked for the calendar gets the picked day as text. Activation, by double
        // click or Enter, only hides it.
        if (calendarTarget)
            calendarTarget->setText(FormatDate(day));
        calendar->hide();
    });
    connect(calendar, &QCalendarWidget::activated, calendar, &QWidget::hide);
}

const TDocumentModel &TfrmDocument::Model()
{
    // Reads the screen first, so the model returned holds what is typed now.
    ReadScreen();
    return model;
}

QList<TfrmArticleRow *> TfrmDocument::Rows() const
{
    return rows->Rows();
}

bool TfrmDocument::EIKValid() const
{
    return header->EIKValid();
}

void TfrmDocument::OpenDocument(TDocType type, qint64 id, qint64 clientId, bool closeAfter)
{
    closeAfterSave = closeAfter;
    TDocumentModel opened;
    TStandardTexts openedTexts;
    // Everything loads into locals. If Guarded reports a failure, the shown model and texts stay
    // as they were.
    if (!Guarded([&] {
            rows->SetMeasures(LoadMeasures(db, false));
            store.OpenDocument(opened, type, id, clientId);
            openedTexts = LoadStandardTexts(db, opened.DocType);
        }))
        return;
    model = opened;
    texts = openedTexts;
    // The default reason and payment note go only into new documents.
    if (model.IsNew())
        ApplyDefaultTexts();
    ShowModel();
}

bool TfrmDocument::OpenNoteTo(qint64 invoiceId, TDocKind kind)
{
    // The current document's changes are settled before the note replaces it.
    if (!LeaveDocument())
        return false;
    TDocumentModel note;
    TStandardTexts noteTexts;
    TOutcome outcome;
    if (!Guarded([&] {
            rows->SetMeasures(LoadMeasures(db, false));
            outcome = store.OpenNoteTo(note, invoiceId, kind);
            noteTexts = LoadStandardTexts(db, TDocType::Invoice);
        }))
        return false;
    if (!outcome) {
        ShowSysMessage(outcome.Message);
        return false;
    }
    model = note;
    texts = noteTexts;
    const TDocumentObject unchanged = model.Snapshot;
    ShowModel();
    // ShowModel takes a snapshot from the screen. Putting back the store's snapshot makes later
    // change checks compare against what the store recorded for the note.
    model.Snapshot = unchanged;
    return true;
}

void TfrmDocument::ApplyDefaultTexts()
{
    if (texts.DefaultReason)
        model.Reason = *texts.DefaultReason;
    if (texts.DefaultPaymentNote)
        model.PaymentNote = *texts.DefaultPaymentNote;
}

void TfrmDocument::ShowModel()
{
    // While loading is set, RecalculateTotals and cbDDSChange return at once, so filling the parts
    // triggers no recalculation.
    loading = true;
    calendar->hide();
    rows->RemoveAllRows();
    header->ShowModel();
    const TPrintPlan plan = menus->PrintPlan();
    btnPrintOriginal->setText(plan.FirstButtonCaption());
    btnPrintCopy->setText(plan.SecondButtonCaption());
    payment->ShowModel();
    rows->ShowModel();
    ShowAnnulled();
    ShowNavigation();
    SendPrintState(!model.IsNew());
    loading = false;
    // The screen is read back before the snapshot, so the snapshot holds the values as the parts
    // show them and an untouched document counts as unchanged.
    ReadScreen();
    model.TakeSnapshot();
}

// An annulled document is read only; restoring it makes it editable again.
void TfrmDocument::ShowAnnulled()
{
    header->ShowAnnulled();
    rows->setEnabled(!model.Annulled);
    payment->setEnabled(!model.Annulled);
    btnSave->setEnabled(!model.Annulled);
}

void TfrmDocument::ShowNavigation()
{
    btnPrevious->setEnabled(model.HasPrevious);
    btnNext->setEnabled(model.HasNext);
}

void TfrmDocument::ReadScreen()
{
    header->ReadModel();
    payment->ReadModel();
    rows->ReadModel();
}

void TfrmDocument::SendPrintState(bool stored)
{
    // The copy and PDF copy commands are enabled only for a stored document whose print plan has
    // copies. The originals need only a stored document.
    const bool copies = menus->PrintPlan().HasCopies();
    btnPrintOriginal->setEnabled(stored);
    btnPrintCopy->setEnabled(stored);
    emit OnPrintActionsState({TPrintCommand::Original, TPrintCommand::Copy, TPrintCommand::PdfOriginal,
                              TPrintCommand::PdfCopy},
                             {stored, stored && copies, stored, stored && copies});
}

void TfrmDocument::RecalculateTotals()
{
    if (loading)
        return;
    ReadScreen();
    model.RecalculateTotals();
    payment->ShowTotals();
}

void TfrmDocument::UpdateVatAndTotal(bool recomputeVat)
{
    ReadScreen();
    model.UpdateVatAndTotal(recomputeVat);
    payment->ShowTotals();
}

bool TfrmDocument::IsDocumentModified()
{
    ReadScreen();
    return model.IsDocumentModified();
}

TfrmArticleRow *TfrmDocument::AddRow()
{
    return rows->AddRow();
}

void TfrmDocument::AddEmptyRows(int count)
{
    rows->AddEmptyRows(count);
}

// A negative GroupID means the client has no group.
void TfrmDocument::AddGroupRows(TGroupOrder order)
{
    const qint64 group = model.Client.GroupID;
    if (group < 0)
        return;
    qint64 count = 0;
    QList<TArticleObject> articles;
    if (!Guarded([&] { count = CountGroupArticles(db, group); }))
        return;
    // The count is checked before any article is loaded. For example, 10 rows plus a group of 95
    // articles is refused when the total exceeds kMaxDocumentRows.
    if (rows->Rows().size() + count > kMaxDocumentRows) {
        ShowSysMessage(kTooManyGroupArticles);
        return;
    }
    if (!Guarded([&] { articles = LoadGroupArticles(db, group, order); }))
        return;
    for (TArticleObject &article : articles)
        article = ArticleInCurrency(article, model.Currency);
    ReadScreen();
    const QList<TDocumentRow> filled = RowsWithArticles(model.Rows, articles, TDocumentStore::NewRow(),
                                                        SysSettings.auto_fill_article_code_in_document == 1);
    // Filling is done with loading set, so the totals are recalculated once afterwards rather than
    // on every row.
    loading = true;
    rows->FillRows(filled);
    loading = false;
    rows->SetScrollBarOn(articles.size() > 4);
    RecalculateTotals();
}

void TfrmDocument::cbDDSChange()
{
    if (loading)
        return;
    UpdateVatAndTotal(true);
    // The zero-VAT rule runs after the VAT and total update, and its result is then shown.
    model.ApplyZeroVatRule();
    payment->ShowZeroVat();
}

void TfrmDocument::Focus(const TCheckFailure &failure)
{
    const TDocumentField field = failure.Focus;
    // The parts are tried in order, and the first that takes the field wins. The row is scrolled
    // into view only when a part took focus.
    if (header->Focus(field) || rows->Focus(field, failure.Row) || payment->Focus(field))
        rows->EnsureVisible(failure.Row);
}

bool TfrmDocument::SaveDocument(bool ask)
{
    ReadScreen();
    // The store changes the model only after the transaction committed; a failure leaves the
    // screen with everything that was typed.
    TDocumentModel saving = model;
    TSaveResult result;
    if (!Guarded([&] { result = store.SaveDocument(saving, ask); }))
        return false;
    if (result.Failure) {
        Focus(*result.Failure);
        return false;
    }
    if (!result.Saved)
        return false;
    // Only now does the editor take the stored model, with its number.
    model = saving;
    ShowStatusNotice(DocumentStoredMessage(model.DocType, model.Kind, model.Number));
    if (const auto warning = SellerProfileWarning(model.DocType, CompanyProfile))
        ShowSysMessage(*warning);
    header->ShowNumber();
    // Only a first save announces the new document and turns printing on.
    if (result.WasNew) {
        emit OnDocumentStored();
        SendPrintState(true);
    }
    if (AutoBackup)
        Guarded([] { AutoBackup(); });
    return true;
}

void TfrmDocument::btnSaveClick()
{
    // A stored document with no changes is not saved again. The save asks the user, since ask is
    // true.
    const bool needed = model.IsNew() || IsDocumentModified();
    const bool saved = needed && SaveDocument(true);
    // Closing after a failed check would lose what was typed: the editor stays open then.
    if (closeAfterSave && (saved || !needed)) {
        hide();
        emit OnClose();
    }
}

bool TfrmDocument::LeaveDocument()
{
    if (!IsDocumentModified())
        return true;
    // Yes saves without asking again and leaves only if the save succeeded. Cancel keeps the
    // editor where it is.
    switch (AskSysYesNoCancel(kChangedQuestion)) {
    case TAnswer::Yes:
        return SaveDocument(false);
    case TAnswer::No:
        // Dropped: whatever comes next opens another document, and nothing asks about these again.
        model.TakeSnapshot();
        return true;
    case TAnswer::Cancel:
        break;
    }
    return false;
}

void TfrmDocument::OpenNeighbour(bool previous)
{
    if (!LeaveDocument())
        return;
    qint64 id = 0;
    if (!Guarded([&] { id = previous ? store.PreviousId(model) : store.NextId(model); }))
        return;
    // The neighbour opens with the same type and the same close-after-save setting.
    OpenDocument(model.DocType, id, 0, closeAfterSave);
}

void TfrmDocument::PrintCommand(TPrintCommand command, TPrintLanguage language)
{
    menus->PrintCommand(command, language);
}

void TfrmDocument::ShowCalendar(QLineEdit *target, bool above)
{
    // A second request from the same field closes the calendar instead of moving it.
    if (calendar->isVisible() && calendarTarget == target) {
        calendar->hide();
        return;
    }
    calendarTarget = target;
    // A field without a valid date opens the calendar on today.
    const QDate shown = IsValidDate(target->text()) ? ParseDate(target->text()) : QDate::currentDate();
    calendar->setSelectedDate(shown);
    calendar->adjustSize();
    // With above, the calendar is placed so that its bottom edge meets the field's top. Otherwise
    // it hangs below the field.
    const QPoint at = above ? target->mapToGlobal(QPoint(0, -calendar->height()))
                            : target->mapToGlobal(QPoint(0, target->height()));
    calendar->move(at);
    calendar->show();
}

void TfrmDocument::ToggleRowsArea()
{
    rowsEnlarged = !rowsEnlarged;
    header->SetEnlarged(rowsEnlarged);
    payment->SetEnlarged(rowsEnlarged);
    rows->SetEnlarged(rowsEnlarged);
}

void TfrmDocument::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu is built fresh for each right click and deleted once exec returns.
    QMenu *menu = menus->ContextMenu();
    menu->exec(event->globalPos());
    delete menu;
}

void TfrmDocument::mousePressEvent(QMouseEvent *event)
{
    // Any click on the editor closes an open calendar before the normal handling.
    calendar->hide();
    QWidget::mousePressEvent(event);
}

void TfrmDocument::showEvent(QShowEvent *event)
{
    // The main window's print commands follow whatever editor comes into view.
    SendPrintState(!model.IsNew());
    QWidget::showEvent(event);
}

bool TfrmDocument::PickClient(const QString &searchText)
{
    bool chosen = false;
    {
        // Each popup lives in an inner block, so it is destroyed before OnPickerClosed is emitted.
        TfrmClientsPopup popup(this);
        popup.SetSearchText(searchText);
        if (popup.Run() == QDialog::Accepted) {
            TClientObject client;
            // The client is shown and logged only when the read succeeded and found the client.
            if (Guarded([&] { chosen = ReadClient(db, popup.ClientID(), client); }) && chosen) {
                header->ShowClient(client);
                Log.Write(QStringLiteral("Избран клиент: ") + client.EIK + QLatin1Char(' ') + client.Name);
            }
        }
    }
    emit OnPickerClosed();
    return chosen;
}

void TfrmDocument::PickAccount()
{
    payment->SelectBank();
    {
        TfrmAccountsPopup popup(this);
        popup.SetSearchText(payment->AccountSearchText());
        if (popup.Run() == QDialog::Accepted) {
            model.Account = popup.Account();
            payment->ShowAccount();
        }
    }
    emit OnPickerClosed();
}

void TfrmDocument::PickArticle(TfrmArticleRow *row, const QString &text)
{
    {
        TfrmArticlesPopup popup(this);
        popup.SetSearch(text, row->ClientGroupID);
        // The article is taken only if the row still belongs to the rows part when the popup
        // returns.
        if (popup.Run() == QDialog::Accepted && rows->Rows().contains(row))
            row->TakeArticle(popup.Article());
    }
    emit OnPickerClosed();
}

void TfrmDocument::NewDocumentClick()
{
    if (!LeaveDocument())
        return;
    ClearDocument(true);
}

void TfrmDocument::ClearDocument(bool openNew)
{
    calendar->hide();
    // Clearing runs with loading set, followed by a single recalculation of the totals.
    loading = true;
    header->Clear();
    payment->Clear();
    rows->RemoveAllRows();
    loading = false;
    RecalculateTotals();
    if (openNew)
        OpenDocument(model.DocType, 0, 0, closeAfterSave);
}
