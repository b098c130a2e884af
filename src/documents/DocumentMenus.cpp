/*
 * Builds the editor's pop-up menus and carries out their commands: catalogs of places and
 * creators, standard reasons and payment notes, zero-VAT reasons, numbering series, price
 * conversions, VAT cent steps, the context menu and the print buttons. The constructor wires the
 * request signals of the header, rows and payment parts to these builders, and PopUp shows each
 * menu at the cursor and then deletes it. Commands write back through those parts or the shared
 * model, with database work run inside Guarded. Print, mail and invoice-making commands first pass
 * ReadyToPrint, which can save the document.
 */
#include "documents/DocumentMenus.h"

#include "app/Companies.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/Document.h"
#include "documents/DocumentCommands.h"
#include "documents/DocumentHeader.h"
#include "documents/DocumentModel.h"
#include "documents/DocumentPayment.h"
#include "documents/DocumentRows.h"
#include "documents/DocumentStore.h"
#include "domain/CatalogNotices.h"
#include "domain/Currency.h"
#include "domain/DocumentLiteObject.h"
#include "domain/DocumentOperations.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>

// Parented to the editor, so Qt deletes this object together with it; the referenced parts must
// live at least as long.
TDocumentMenus::TDocumentMenus(TfrmDocument &editor, TDB &db, TDocumentStore &store, TDocumentModel &model,
                               const TStandardTexts &texts, TfrmDocumentHeader &header, TfrmDocumentRows &rows,
                               TfrmDocumentPayment &payment)
    : QObject(&editor), editor(editor), db(db), store(store), model(model), texts(texts), header(header), rows(rows),
      payment(payment)
{
    connect(&header, &TfrmDocumentHeader::PlacesMenuRequested, this, [this] { PopUp(PlacesMenu()); });
    connect(&header, &TfrmDocumentHeader::CreatorsMenuRequested, this, [this] { PopUp(CreatorsMenu()); });
    connect(&header, &TfrmDocumentHeader::ReasonsMenuRequested, this, [this] { PopUp(ReasonsMenu()); });
    connect(&header, &TfrmDocumentHeader::SeriesMenuRequested, this, [this] { PopUp(SeriesMenu()); });
    connect(&header, &TfrmDocumentHeader::NumberingSettingsRequested, this, &TDocumentMenus::OpenNumberingSettings);
    connect(&header, &TfrmDocumentHeader::CompanySettingsRequested, this, &TDocumentMenus::OpenCompanySettings);
    connect(&payment, &TfrmDocumentPayment::PaymentNotesMenuRequested, this, [this] { PopUp(PaymentNotesMenu()); });
    connect(&payment, &TfrmDocumentPayment::NullValuesMenuRequested, this, [this] { PopUp(NullValuesMenu()); });
    connect(&payment, &TfrmDocumentPayment::VatMenuRequested, this, [this] { PopUp(VatMenu()); });
    connect(&rows, &TfrmDocumentRows::PriceMenuRequested, this, [this](QLineEdit *edit) { PopUp(PriceMenu(edit)); });
    connect(&rows, &TfrmDocumentRows::MeasuresRequested, this, &TDocumentMenus::OpenMeasures);
}

// A null menu means the builder has already dealt with the case, such as a failed load or an empty
// catalog that was opened instead. exec blocks until the menu closes, so the menu can be deleted
// straight after.
void TDocumentMenus::PopUp(QMenu *menu)
{
    if (!menu)
        return;
    menu->exec(QCursor::pos());
    delete menu;
}

// The button's sign is set again on each load, so it follows the catalog. With no places, the
// catalog opens at once instead of an empty menu; the last item opens it as well.
QMenu *TDocumentMenus::PlacesMenu()
{
    QStringList places;
    if (!Guarded([&] { places = LoadPlaces(db); }))
        return nullptr;
    header.SetPlacesEmpty(places.isEmpty());
    if (places.isEmpty()) {
        OpenPlaces();
        return nullptr;
    }
    // Each place is captured by value, so its action keeps the text after the list is gone.
    auto *menu = new QMenu(&editor);
    for (const QString &place : places)
        connect(menu->addAction(place), &QAction::triggered, this, [this, place] { header.SetDealPlace(place); });
    connect(menu->addAction(QStringLiteral("Друго ...")), &QAction::triggered, this, &TDocumentMenus::OpenPlaces);
    return menu;
}

// Follows the same steps as PlacesMenu, for the creators catalog.
QMenu *TDocumentMenus::CreatorsMenu()
{
    QStringList creators;
    if (!Guarded([&] { creators = LoadCreators(db); }))
        return nullptr;
    header.SetCreatorsEmpty(creators.isEmpty());
    if (creators.isEmpty()) {
        OpenCreators();
        return nullptr;
    }
    auto *menu = new QMenu(&editor);
    for (const QString &creator : creators)
        connect(menu->addAction(creator), &QAction::triggered, this, [this, creator] { header.SetCreator(creator); });
    connect(menu->addAction(QStringLiteral("Друг съставител ...")), &QAction::triggered, this,
            &TDocumentMenus::OpenCreators);
    return menu;
}

// PlacesWindow is an optional hook; nothing happens if it is unset or returns false. After a true
// result the deal place becomes the current company's default, not the place picked before.
void TDocumentMenus::OpenPlaces()
{
    if (!TfrmDocument::PlacesWindow || !TfrmDocument::PlacesWindow(&editor))
        return;
    header.SetDealPlace(DocumentDefaults(CurrentCompany(), CompanyProfile).Place);
}

// After a true result the creator becomes the current company's default creator.
void TDocumentMenus::OpenCreators()
{
    if (!TfrmDocument::CreatorsWindow || !TfrmDocument::CreatorsWindow(&editor))
        return;
    header.SetCreator(DocumentDefaults(CurrentCompany(), CompanyProfile).Creator);
}

// Each standard text is shown by its Name and inserts its Description.
QMenu *TDocumentMenus::ReasonsMenu()
{
    auto *menu = new QMenu(&editor);
    for (const TTextObject &text : texts.Reasons) {
        connect(menu->addAction(text.Name), &QAction::triggered, this,
                [this, d = text.Description] { header.SetReason(d); });
    }
    return menu;
}

QMenu *TDocumentMenus::PaymentNotesMenu()
{
    auto *menu = new QMenu(&editor);
    for (const TTextObject &text : texts.PaymentNotes) {
        connect(menu->addAction(text.Name), &QAction::triggered, this,
                [this, d = text.Description] { payment.SetPaymentNote(d); });
    }
    return menu;
}

// Each line of the company's zero-VAT reasons becomes an item, and the chosen line is turned back
// into a reason by ZeroVatReasonFromLine.
QMenu *TDocumentMenus::NullValuesMenu()
{
    auto *menu = new QMenu(&editor);
    for (const QString &line : ZeroVatReasonLines(CompanyProfile.null_values)) {
        connect(menu->addAction(line), &QAction::triggered, this,
                [this, line] { payment.SetNullValue(ZeroVatReasonFromLine(line)); });
    }
    return menu;
}

// Three fixed series, numbered 0 to 2; the one in SysSettings.used_numbers is checked, since every
// item is checkable only to show that mark.
QMenu *TDocumentMenus::SeriesMenu()
{
    auto *menu = new QMenu(&editor);
    const QStringList names = {QStringLiteral("Основна номерация"), QStringLiteral("Втора номерация"),
                               QStringLiteral("Трета номерация")};
    for (int i = 0; i < names.size(); ++i) {
        QAction *action = menu->addAction(names[i]);
        action->setCheckable(true);
        action->setChecked(SysSettings.used_numbers == i);
        connect(action, &QAction::triggered, this, [this, i] { SelectSeries(i); });
    }
    menu->addSeparator();
    connect(menu->addAction(QStringLiteral("Настройка")), &QAction::triggered, this,
            &TDocumentMenus::OpenNumberingSettings);
    return menu;
}

// The choice is kept in memory and written to the settings under main/used_numbers. Only an
// unstored document takes a new number from the chosen series; a stored one keeps its number.
void TDocumentMenus::SelectSeries(int series)
{
    SysSettings.used_numbers = series;
    WriteSettingInteger(QStringLiteral("main"), QStringLiteral("used_numbers"), series);
    if (!model.IsNew())
        return;
    Guarded([&] { model.Number = store.NextDocumentNumber(model.DocType); });
    header.ShowNumber();
}

// Nothing more happens unless the settings window returns true and the document is new. The number
// is then taken again, and the rows are rebuilt when the initial count for the type differs from
// the current count and is at most kMaxDocumentRows: with 3 rows and a wanted count of 10, all
// rows are removed, 10 empty ones are added and the totals are recalculated.
void TDocumentMenus::OpenNumberingSettings()
{
    if (!TfrmDocument::SettingsWindow
        || !TfrmDocument::SettingsWindow(&editor, TfrmDocument::kSettingsNumberingPage) || !model.IsNew())
        return;
    Guarded([&] { model.Number = store.NextDocumentNumber(model.DocType); });
    header.ShowNumber();
    const int wanted = TDocumentStore::InitialRowCount(model.DocType);
    if (wanted != rows.Rows().size() && wanted <= kMaxDocumentRows) {
        rows.RemoveAllRows();
        rows.AddEmptyRows(wanted);
        editor.RecalculateTotals();
    }
}

// The company line and the VAT rates always follow the settings; the default creator and VAT rate
// are applied again only to a new document.
void TDocumentMenus::OpenCompanySettings()
{
    if (!TfrmDocument::SettingsWindow || !TfrmDocument::SettingsWindow(&editor, TfrmDocument::kSettingsFirstPage))
        return;
    header.ShowCompany();
    payment.ReloadVatRates();
    if (!model.IsNew())
        return;
    header.SetCreator(DocumentDefaults(CurrentCompany(), CompanyProfile).Creator);
    payment.SelectRate(CompanyProfile.dds_percent);
}

// MeasuresChanged goes out to all listeners only when the measures window returns true.
void TDocumentMenus::OpenMeasures()
{
    if (TfrmDocument::MeasuresWindow && TfrmDocument::MeasuresWindow(&editor))
        emit TCatalogNotices::Instance().MeasuresChanged();
}

// Choosing a client is always offered; annulling, converting and cloning need a stored document.
QMenu *TDocumentMenus::ContextMenu()
{
    auto *menu = new QMenu(&editor);
    const bool stored = !model.IsNew();
    const TDocType type = model.DocType;
    connect(menu->addAction(QStringLiteral("Избор на клиент")), &QAction::triggered, this,
            [this] { editor.PickClient(header.ClientSearchText()); });
    if (stored) {
        connect(menu->addAction(model.Annulled ? QStringLiteral("Възстановяване") : QStringLiteral("Анулиране")),
                &QAction::triggered, this, &TDocumentMenus::ToggleAnnulled);
        const QList<TDocType> targets = ConversionTargets(type);
        if (!targets.isEmpty()) {
            QMenu *convert = menu->addMenu(QStringLiteral("Преобразуване към"));
            // Indexed by int(target), so the first four TDocType values must keep this order.
            const QStringList captions = {QStringLiteral("Фактура"), QStringLiteral("Проформа-фактура"),
                                          QStringLiteral("Стокова разписка"), QStringLiteral("Протокол")};
            for (TDocType target : targets)
                connect(convert->addAction(captions[int(target)]), &QAction::triggered, this,
                        [this, target] { ConvertTo(target); });
        }
        connect(menu->addAction(QStringLiteral("Клониране на документа")), &QAction::triggered, this,
                &TDocumentMenus::CloneDocument);
    }
    if (type == TDocType::Invoice) {
        // Notes are issued to what was saved as an invoice, not to a kind changed on screen.
        const bool invoice = stored && model.Snapshot.DocKind == TDocKind::Invoice;
        const QList<QPair<QString, TDocKind>> notes = {
            {QStringLiteral("Кредитно известие към фактурата"), TDocKind::CreditNote},
            {QStringLiteral("Дебитно известие към фактурата"), TDocKind::DebitNote}};
        // Both note items are always listed for invoices but are enabled only for a stored plain
        // invoice; each opens a new note to this document's ID.
        for (const auto &[caption, kind] : notes) {
            QAction *action = menu->addAction(caption);
            action->setEnabled(invoice);
            connect(action, &QAction::triggered, this, [this, k = kind] { editor.OpenNoteTo(model.DocumentID, k); });
        }
    }
    QMenu *print = menu->addMenu(QStringLiteral("Печат"));
    // With a single print language each command is a plain item printing in Bulgarian; with more,
    // each command gets a submenu of languages.
    const TPrintPlan plan = PrintPlan();
    const QList<TPrintLanguage> languages = plan.Languages();
    for (const TPrintCommand command : plan.Commands()) {
        if (languages.size() == 1) {
            connect(print->addAction(PrintCommandCaption(command)), &QAction::triggered, this,
                    [this, command] { PrintCommand(command, TPrintLanguage::Bulgarian); });
            continue;
        }
        QMenu *sub = print->addMenu(PrintCommandCaption(command));
        for (const TPrintLanguage language : languages)
            connect(sub->addAction(PrintLanguageCaption(language)), &QAction::triggered, this,
                    [this, command, language] { PrintCommand(command, language); });
    }
    QAction *send = menu->addAction(QStringLiteral("Изпращане"));
    send->setObjectName(QStringLiteral("miSend"));
    // Sending needs a stored document and a mail hook.
    send->setEnabled(stored && TfrmDocument::MailWindow);
    connect(send, &QAction::triggered, this, &TDocumentMenus::SendByMail);
    QMenu *add = menu->addMenu(QStringLiteral("Добавяне на редове"));
    for (int n : {1, 5, 10})
        connect(add->addAction(QString::number(n)), &QAction::triggered, this, [this, n] { editor.AddEmptyRows(n); });
    // Rows from the client's group are offered only when GroupID is zero or more.
    if (model.Client.GroupID >= 0) {
        QMenu *group = add->addMenu(QStringLiteral("Продуктите от групата подредени по"));
        const QList<QPair<QString, TGroupOrder>> orders = {{QStringLiteral("ред на добавяне"), TGroupOrder::Added},
                                                           {QStringLiteral("азбучен ред"), TGroupOrder::Name},
                                                           {QStringLiteral("код"), TGroupOrder::Code},
                                                           {QStringLiteral("цена"), TGroupOrder::Price}};
        for (const auto &[caption, order] : orders)
            connect(group->addAction(caption), &QAction::triggered, this,
                    [this, o = order] { editor.AddGroupRows(o); });
    }
    return menu;
}

// The record carries the saved kind for invoices and the current annulled state. After a
// successful ToggleAnnul the model takes whatever document.Annulled then holds, and the editor
// redraws the annulled state.
void TDocumentMenus::ToggleAnnulled()
{
    if (model.IsNew())
        return;
    TDocumentLiteObject document;
    document.ID = model.DocumentID;
    document.Annulled = model.Annulled;
    document.DocType = model.DocType;
    document.DocKind = model.DocType == TDocType::Invoice ? model.Snapshot.DocKind : TDocKind::Invoice;
    document.Number = model.Number;
    if (!AskSysConfirm(AnnulQuestion(document.DocType, document.DocKind, document.Number, document.Annulled)))
        return;
    TOutcome outcome;
    if (!Guarded([&] { outcome = ToggleAnnul(db, document); }))
        return;
    if (!outcome) {
        ShowSysMessage(outcome.Message);
        return;
    }
    model.Annulled = document.Annulled;
    editor.ShowAnnulled();
}

// The new document is made in the database; only a message appears, either the conversion text or
// the failure's message.
void TDocumentMenus::ConvertTo(TDocType targetType)
{
    if (model.IsNew())
        return;
    TOutcome outcome;
    if (Guarded([&] { outcome = CreateDocumentFrom(db, model.DocType, model.DocumentID, ConversionMode(targetType)); }))
        ShowSysMessage(outcome ? ConvertedMessage(targetType) : outcome.Message);
}

// After a successful clone HasNext is set and NavigationChanged is emitted; ClonedMessage is told
// whether Next had been off before.
void TDocumentMenus::CloneDocument()
{
    if (model.IsNew())
        return;
    TOutcome outcome;
    if (!Guarded([&] { outcome = CreateDocumentFrom(db, model.DocType, model.DocumentID, kCloneDocument); }))
        return;
    if (!outcome) {
        ShowSysMessage(outcome.Message);
        return;
    }
    const bool nextWasDisabled = !model.HasNext;
    model.HasNext = true;
    emit NavigationChanged();
    ShowSysMessage(ClonedMessage(model.DocType, nextWasDisabled));
}

// An unstored document cannot print. A changed one asks first: Yes prints only if the save
// succeeds, and Cancel stops.
bool TDocumentMenus::ReadyToPrint()
{
    switch (PrintReadiness(!model.IsNew(), editor.IsDocumentModified())) {
    case TPrintReadiness::NotStored:
        ShowSysMessage(kStoreBeforePrint);
        return false;
    case TPrintReadiness::Changed:
        // "No" prints the stored version and keeps the changes on the screen.
        switch (AskSysYesNoCancel(kChangedQuestion)) {
        case TAnswer::Yes:
            return editor.SaveDocument(false);
        case TAnswer::No:
            return true;
        case TAnswer::Cancel:
            return false;
        }
        // Reached only for an answer outside the three cases, which stops printing.
        return false;
    case TPrintReadiness::Ready:
        return true;
    }
    return true;
}

// Built afresh on each call from the document type and the company's English and protocol
// settings.
TPrintPlan TDocumentMenus::PrintPlan() const
{
    return TPrintPlan(model.DocType, CompanyProfile.english_on, CompanyProfile.protocol_type);
}

// Only the type and the ID are passed, so the output comes from the stored document and not from
// the screen.
void TDocumentMenus::Print(const TPrintRequest &request)
{
    const TDocType type = model.DocType;
    const qint64 id = model.DocumentID;
    Guarded([&] {
        TfrmDocument::PrintOutput(type, id, request.original, request.withPrices, request.language, request.pdf);
    });
}

// The plan may give no request for a command and language pair; readiness is asked only when a
// request exists.
void TDocumentMenus::PrintCommand(TPrintCommand command, TPrintLanguage language)
{
    const std::optional<TPrintRequest> request = PrintPlan().Request(command, language);
    if (!request || !ReadyToPrint())
        return;
    Print(*request);
}

void TDocumentMenus::SendByMail()
{
    if (!TfrmDocument::MailWindow || !ReadyToPrint())
        return;
    TfrmDocument::MailWindow(&editor, model.DocType, model.DocumentID);
}

// Items come from the plan's button menu for this mode. Readiness is not asked again, since
// PrintButton has already asked before showing the menu.
QMenu *TDocumentMenus::PrintMenu(int mode)
{
    auto *menu = new QMenu(&editor);
    for (const TPrintMenuItem &item : PrintPlan().ButtonMenu(mode)) {
        if (item.separatorBefore)
            menu->addSeparator();
        connect(menu->addAction(item.caption), &QAction::triggered, this,
                [this, request = item.request] { Print(request); });
    }
    return menu;
}

// MakeInvoice goes straight to ConvertToInvoice, which asks for readiness itself.
void TDocumentMenus::PrintButton(const TPrintButton &button)
{
    if (button.action == TPrintButtonAction::MakeInvoice) {
        ConvertToInvoice();
        return;
    }
    if (!ReadyToPrint())
        return;
    if (button.action == TPrintButtonAction::ShowMenu)
        PopUp(PrintMenu(button.menuMode));
    else
        Print(button.request);
}

void TDocumentMenus::FirstPrintButton()
{
    PrintButton(PrintPlan().FirstButton());
}

void TDocumentMenus::SecondPrintButton()
{
    PrintButton(PrintPlan().SecondButton());
}

// created receives the new invoice's number for the message.
void TDocumentMenus::ConvertToInvoice()
{
    if (!ReadyToPrint())
        return;
    TNewDocument created;
    TOutcome outcome;
    if (!Guarded([&] { outcome = CreateDocumentFrom(db, model.DocType, model.DocumentID, kMakeInvoice, &created); }))
        return;
    if (!outcome) {
        ShowSysMessage(outcome.Message);
        return;
    }
    ShowSysMessage(InvoiceCreatedMessage(created.Number, model.DocType, model.Number));
}

QMenu *TDocumentMenus::PriceMenu(QLineEdit *target)
{
    auto *menu = new QMenu(&editor);
    // ApplyPriceCommand gives no text when the command cannot apply to the current text, and the
    // field is then left as it is.
    auto priceCommand = [target](TPriceCommand command) {
        const auto text = ApplyPriceCommand(command, target->text(), SysSettings.currency_fixing_eur,
                                            CompanyProfile.dds_percent);
        if (!text)
            return;
        target->setText(*text);
        // The row takes the text as if it had been typed.
        emit target->textEdited(*text);
    };
    connect(menu->addAction(QStringLiteral("BGN към EUR")), &QAction::triggered, this,
            [priceCommand] { priceCommand(TPriceCommand::BgnToEur); });
    connect(menu->addAction(QStringLiteral("EUR към BGN")), &QAction::triggered, this,
            [priceCommand] { priceCommand(TPriceCommand::EurToBgn); });
    QAction *net = menu->addAction(QStringLiteral("Цена без ДДС"));
    net->setShortcut(QKeySequence(Qt::Key_F12));
    // The net-price item is hidden when the company VAT rate is 0; F12 is shown as its shortcut.
    net->setVisible(CompanyProfile.dds_percent != 0);
    connect(net, &QAction::triggered, this, [priceCommand] { priceCommand(TPriceCommand::NetPrice); });
    menu->addSeparator();
    // The usual edit commands act on the target field; cut, copy and delete appear only when text
    // is selected.
    const bool selected = target->hasSelectedText();
    QAction *undo = menu->addAction(QStringLiteral("Назад"));
    undo->setEnabled(target->isUndoAvailable());
    connect(undo, &QAction::triggered, target, &QLineEdit::undo);
    QAction *cut = menu->addAction(QStringLiteral("Изрязване"));
    cut->setVisible(selected);
    connect(cut, &QAction::triggered, target, &QLineEdit::cut);
    QAction *copy = menu->addAction(QStringLiteral("Копиране"));
    copy->setVisible(selected);
    connect(copy, &QAction::triggered, target, &QLineEdit::copy);
    QAction *del = menu->addAction(QStringLiteral("Изтриване"));
    del->setVisible(selected);
    connect(del, &QAction::triggered, target, &QLineEdit::del);
    QAction *paste = menu->addAction(QStringLiteral("Поставяне"));
    // Paste is enabled only when the clipboard holds text.
    paste->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    connect(paste, &QAction::triggered, target, &QLineEdit::paste);
    QAction *all = menu->addAction(QStringLiteral("Маркиране"));
    all->setEnabled(!target->text().isEmpty());
    connect(all, &QAction::triggered, target, &QLineEdit::selectAll);
    return menu;
}

QMenu *TDocumentMenus::VatMenu()
{
    auto *menu = new QMenu(&editor);
    const QString unit = UnitWord(model.Currency);
    // Two items, one for cents +1 and one for -1, step the VAT by one hundredth of the currency
    // unit named in the caption.
    for (int cents : {1, -1}) {
        const QString caption = (cents > 0 ? QStringLiteral("Увеличаване с 0.01 ") : QStringLiteral("Намаляване с 0.01 "))
                                + unit;
        connect(menu->addAction(caption), &QAction::triggered, this, [this, cents] {
            model.Vat = AdjustedVat(model.Vat, cents);
            // The VAT has already been changed in the model, so the editor only refreshes the VAT
            // and the total from it.
            editor.UpdateVatAndTotal(false);
        });
    }
    return menu;
}
