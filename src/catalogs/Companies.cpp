/*
 * Builds the "МОИТЕ ФИРМИ" dialog and wires its widgets to a TCompaniesEdit, which holds the
 * working list; the widgets show that list and pass the user's actions on to it. The left group
 * takes a name and an EIK, and the arrow either adds them or, in edit mode, renames the entry
 * being edited. The list's selection decides which buttons are enabled, and every change rebuilds
 * the list through ShowList. "Потвърждаване" asks once more when entries were removed, then calls
 * Apply and accepts only when Apply succeeded.
 */
#include "catalogs/Companies.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "documents/EditorWidgets.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kEditCaption = QStringLiteral("Редакция");
const QString kNewCaption = QStringLiteral("Нова фирма");

QPushButton *NamedButton(QWidget *parent, const char *name, const QString &caption)
{
    return Named(new QPushButton(caption, parent), name);
}

} // namespace

TfrmCompanies::TfrmCompanies(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCompanies"));
    setWindowTitle(QStringLiteral("МОИТЕ ФИРМИ"));

    auto *addBox = Named(new QGroupBox(QStringLiteral("Добавяне на фирма"), this), "gbAdd");
    edtName = NamedEdit(addBox, "edtName", 100);
    edtEIK = NamedEdit(addBox, "edtEIK", 15);
    btnAdd = NamedButton(addBox, "btnAdd", QStringLiteral("►"));
    btnAdd->setToolTip(QStringLiteral("Добавяне на фирмата в списъка"));
    btnAdd->setFixedSize(44, 48);
    auto *addLayout = new QGridLayout(addBox);
    addLayout->addWidget(new QLabel(QStringLiteral("Име на фирма:"), addBox), 0, 0);
    addLayout->addWidget(edtName, 1, 0);
    addLayout->addWidget(new QLabel(QStringLiteral("ЕИК (ЕГН):"), addBox), 2, 0);
    addLayout->addWidget(edtEIK, 3, 0);
    addLayout->addWidget(btnAdd, 1, 1, 3, 1);
    addLayout->setRowStretch(4, 1);
    addLayout->setColumnMinimumWidth(0, 220);

    auto *listBox = Named(new QGroupBox(QStringLiteral("Допълнителни фирми"), this), "gbCompanies");
    lbCompanies = Named(new QListWidget(listBox), "lbCompanies");
    lbCompanies->setContextMenuPolicy(Qt::CustomContextMenu);
    lbCompanies->setMinimumWidth(420);
    btnEdit = NamedButton(listBox, "btnEdit", kEditCaption);
    btnDel = NamedButton(listBox, "btnDel", QStringLiteral("Изтриване"));
    auto *listButtons = new QHBoxLayout;
    listButtons->addStretch(1);
    listButtons->addWidget(btnEdit);
    listButtons->addWidget(btnDel);
    auto *listLayout = new QVBoxLayout(listBox);
    listLayout->addWidget(new QLabel(QStringLiteral("Активни допълнителни фирми:"), listBox));
    listLayout->addWidget(lbCompanies, 1);
    listLayout->addLayout(listButtons);

    auto *buttons = new QDialogButtonBox(this);
    btnOK = NamedButton(this, "btnOK", QStringLiteral("Потвърждаване"));
    btnCancel = NamedButton(this, "btnCancel", QStringLiteral("Отказ"));
    btnHelp = NamedButton(this, "btnHelp", QStringLiteral("Помощ"));
    buttons->addButton(btnOK, QDialogButtonBox::AcceptRole);
    buttons->addButton(btnCancel, QDialogButtonBox::RejectRole);
    buttons->addButton(btnHelp, QDialogButtonBox::HelpRole);
    // Without autoDefault these buttons do not become the dialog's default when they have focus,
    // so Enter does not press them through QDialog's own handling.
    btnAdd->setAutoDefault(false);
    btnEdit->setAutoDefault(false);
    btnDel->setAutoDefault(false);

    auto *sides = new QHBoxLayout;
    sides->addWidget(addBox);
    sides->addWidget(listBox, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(sides, 1);
    layout->addWidget(buttons);

    connect(btnAdd, &QPushButton::clicked, this, [this] { Guarded([this] { AddClicked(); }); });
    // Enter in either field clicks the arrow and takes the same add path as a mouse click.
    connect(edtName, &QLineEdit::returnPressed, btnAdd, &QPushButton::click);
    connect(edtEIK, &QLineEdit::returnPressed, btnAdd, &QPushButton::click);
    connect(btnEdit, &QPushButton::clicked, this, [this] { EditClicked(); });
    connect(btnDel, &QPushButton::clicked, this, [this] { DeleteClicked(); });
    connect(lbCompanies, &QListWidget::itemDoubleClicked, this, [this] { ListDoubleClicked(); });
    // Both signals are watched because SelectedRow needs a current row that is also selected, and
    // either can change without the other.
    connect(lbCompanies, &QListWidget::currentRowChanged, this, [this] { UpdateButtons(); });
    connect(lbCompanies, &QListWidget::itemSelectionChanged, this, [this] { UpdateButtons(); });
    connect(lbCompanies, &QListWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        menu.setObjectName(QStringLiteral("pmCompanies"));
        QAction *remove = menu.addAction(QStringLiteral("Изтриване"));
        remove->setObjectName(QStringLiteral("miDelete"));
        // Without a selected row the menu's delete is disabled; DeleteClicked would refuse it
        // anyway through CheckRemove.
        remove->setEnabled(SelectedRow() >= 0);
        connect(remove, &QAction::triggered, this, [this] { DeleteClicked(); });
        menu.exec(lbCompanies->viewport()->mapToGlobal(pos));
    });
    // OK is routed through Confirm rather than accept, because Confirm may ask a question, fail,
    // or reject instead.
    connect(btnOK, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        if (openHelp)
            Guarded([this] { openHelp(); });
    });
    UpdateButtons();
    resize(860, 380);
}

// Returns true only when exec ended in accept, and only Confirm calls accept, after Apply
// succeeded.
bool TfrmCompanies::Execute(QWidget *parent, const std::function<void()> &help)
{
    TfrmCompanies dialog(parent);
    dialog.SetHelp(help);
    dialog.Load();
    return dialog.exec() == QDialog::Accepted;
}

void TfrmCompanies::Load()
{
    // The edit keeps every company but the first one, and ShowList(-1) leaves no row current.
    edit.Load(Companies);
    ShowList(-1);
}

int TfrmCompanies::SelectedRow() const
{
    const int row = lbCompanies->currentRow();
    // A current row that is not selected counts as none, so the buttons that need a selection stay
    // disabled.
    return row >= 0 && lbCompanies->item(row)->isSelected() ? row : -1;
}

void TfrmCompanies::ShowList(int select)
{
    lbCompanies->clear();
    for (const TMyCompany &company : edit.Entries()) {
        lbCompanies->addItem(TCompaniesEdit::EntryText(company));
        // A long name is read whole in its hint.
        lbCompanies->item(lbCompanies->count() - 1)->setToolTip(TCompaniesEdit::EntryText(company));
    }
    // With -1 the freshly cleared list keeps no current row.
    if (select >= 0)
        lbCompanies->setCurrentRow(select);
    UpdateButtons();
}

void TfrmCompanies::UpdateButtons()
{
    const bool selected = SelectedRow() >= 0;
    // In edit mode the button is "Нова фирма", which leaves edit mode whatever is selected.
    btnEdit->setEnabled(edit.EditMode() || selected);
    btnDel->setEnabled(selected);
}

void TfrmCompanies::AddClicked()
{
    // Read before Add because Add in edit mode calls LeaveEdit, so EditMode is already false
    // afterwards, yet the fields and caption still have to be reset.
    const bool renaming = edit.EditMode();
    const TCompanyAddResult result = edit.Add(edtName->text(), edtEIK->text());
    if (!result.Ok) {
        // A refused duplicate EIK carries the existing entry's row, so that entry is shown
        // selected behind the message.
        if (result.Select >= 0)
            lbCompanies->setCurrentRow(result.Select);
        ShowSysMessage(result.Message);
        if (result.Focus == TCompanyField::Name)
            edtName->setFocus();
        else if (result.Focus == TCompanyField::EIK)
            edtEIK->setFocus();
        return;
    }
    // On success Select is the new or renamed row, and ShowList makes it current.
    ShowList(result.Select);
    if (renaming)
        LeaveEditMode();
    edtName->clear();
    edtEIK->clear();
    edtName->setFocus();
}

void TfrmCompanies::EditClicked()
{
    // In edit mode this button reads "Нова фирма" and ends the edit without changing the entry.
    if (edit.EditMode()) {
        edit.LeaveEdit();
        LeaveEditMode();
        return;
    }
    const int row = SelectedRow();
    // BeginEdit refuses -1 (nothing selected) with a message, so row is a valid index below.
    const TOutcome started = edit.BeginEdit(row);
    if (!started) {
        ShowSysMessage(started.Message);
        return;
    }
    edtName->setText(edit.Entries()[row].Name);
    edtEIK->setText(edit.Entries()[row].EIK);
    // Add in edit mode changes only the name, so the EIK field is locked to match.
    edtEIK->setReadOnly(true);
    btnEdit->setText(kNewCaption);
    UpdateButtons();
    edtName->setFocus();
}

void TfrmCompanies::LeaveEditMode()
{
    edtEIK->setReadOnly(false);
    edtName->clear();
    edtEIK->clear();
    btnEdit->setText(kEditCaption);
    UpdateButtons();
}

void TfrmCompanies::ListDoubleClicked()
{
    // A fresh start for the fields; an edit that was going on is given up.
    edit.LeaveEdit();
    LeaveEditMode();
}

void TfrmCompanies::DeleteClicked()
{
    const int row = SelectedRow();
    // CheckRemove refuses both no selection and the company that is open at the moment.
    const TOutcome allowed = edit.CheckRemove(row);
    if (!allowed) {
        ShowSysMessage(allowed.Message);
        return;
    }
    const TMyCompany &company = edit.Entries().at(row);
    if (!AskSysConfirm(QStringLiteral("Изтриване на фирма „%1“ (ЕИК %2) и всичката информация, свързана с нея?")
                           .arg(company.Name, company.EIK)))
        return;
    // Remove leaves edit mode when the edited row itself goes, and moves editRow down when an
    // earlier row goes; only the first case needs the fields reset.
    const bool wasEditing = edit.EditMode();
    edit.Remove(row);
    // The row now at the removed place is selected, or the last row if the last one went: removing
    // row 2 of three entries leaves two and selects row 1, and removing the only entry gives -1.
    ShowList(qMin(row, int(edit.Entries().size()) - 1));
    if (wasEditing && !edit.EditMode())
        LeaveEditMode();
}

void TfrmCompanies::Confirm()
{
    // The wording follows Apply: in local mode the files of removed companies are deleted, while
    // in remote mode they only leave the list.
    if (edit.AnyRemoved()) {
        const QString question =
            LocalDatabase ? QStringLiteral("Информацията за всички изтрити фирми ще бъде унищожена. Сигурни ли сте, "
                                           "че искате да продължите?")
                          : QStringLiteral("Изтритите фирми ще бъдат премахнати от списъка. Базите им данни на "
                                           "сървъра остават и само администраторът на сървъра може да ги изтрие. "
                                           "Сигурни ли сте, че искате да продължите?");
        if (!AskSysConfirm(question)) {
            // Declining here rejects the whole dialog, so additions and renames are dropped
            // together with the removals.
            reject();
            return;
        }
    }
    TOutcome applied;
    // When Guarded reports failure, the dialog stays open with nothing accepted.
    if (!Guarded([&] { applied = edit.Apply(); }))
        return;
    // A server that refuses to create a database comes back here as a failed outcome, and the
    // dialog stays open.
    if (!applied) {
        ShowSysMessage(applied.Message);
        return;
    }
    accept();
}
