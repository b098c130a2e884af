/*
 * A modal window that collects an import's settings and hands them, with the open database, to
 * ImportClients. The settings are the file kind, the path, and the delete-all and replace choices.
 * The constructor builds the widgets and routes the browse and import buttons through Guarded.
 * Browsing only fills the path field. Importing checks the path, asks before deleting, runs under
 * a wait cursor and reports the result. The window does not close after an import, and a
 * successful run sets imported, which the caller reads after exec.
 */
#include "shell/ClientsImport.h"

#include "app/AppPaths.h"
#include "app/Errors.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/DB.h"
#include "interchange/ClientsImport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmClientsImport::TfrmClientsImport(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmClientsImport"));
    setWindowTitle(QStringLiteral("ВНАСЯНЕ НА КЛИЕНТИ ОТ XML ФАЙЛ"));

    cbImportType = new QComboBox(this);
    cbImportType->setObjectName(QStringLiteral("cbImportType"));
    cbImportType->addItems({QStringLiteral("Универсален XML формат"),
                            QStringLiteral("Excel файл в XML Spreadsheet формат ")});
    edtFile = new QLineEdit(this);
    edtFile->setObjectName(QStringLiteral("edtFile"));
    btnBrowse = new QToolButton(this);
    btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
    btnBrowse->setText(QStringLiteral("..."));
    btnBrowse->setToolTip(QStringLiteral("Избор на файл"));
    cbDellAllClients = new QCheckBox(QStringLiteral("Изтриване на старите клиенти от базата"), this);
    cbDellAllClients->setObjectName(QStringLiteral("cbDellAllClients"));
    cbDellAllClients->setToolTip(
        QStringLiteral("Изтриване на информацията за всички съществуващи клиенти от базата с данни"));
    cbOverrideClients = new QCheckBox(QStringLiteral("Презапис на клиентска информация ако се дублират ЕИК"), this);
    cbOverrideClients->setObjectName(QStringLiteral("cbOverrideClients"));
    cbOverrideClients->setChecked(true);
    cbOverrideClients->setToolTip(QStringLiteral("Ако не сте избрали тази опция и има стари клиенти\n"
                                                 "с ЕИК номера съществуващи във файла тяхната\n"
                                                 "информация не се унищожава,а информацията\n"
                                                 "от файлът за тези клиенти не се добавя"));
    btnImport = new QPushButton(QStringLiteral("Импорт"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setDefault(true);
    btnClose = new QPushButton(QStringLiteral("Отказ"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));

    auto *fileRow = new QHBoxLayout;
    fileRow->addWidget(edtFile, 1);
    fileRow->addWidget(btnBrowse);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Тип импорт:"), this));
    layout->addWidget(cbImportType);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Изберете име на файл:"), this));
    layout->addLayout(fileRow);
    layout->addSpacing(6);
    layout->addWidget(new QLabel(QStringLiteral("Допълнителни настройки:"), this));
    layout->addWidget(cbDellAllClients);
    layout->addWidget(cbOverrideClients);
    layout->addStretch(1);
    layout->addLayout(buttons);
    resize(520, 280);

    // Checking delete-all disables the replace box, since no old client is left to clash with.
    // btnImportClick also ignores the box in that case.
    connect(cbDellAllClients, &QCheckBox::toggled, cbOverrideClients, &QCheckBox::setDisabled);
    connect(btnBrowse, &QToolButton::clicked, this, [this] { Guarded([this] { btnBrowseClick(); }); });
    connect(btnImport, &QPushButton::clicked, this, [this] { Guarded([this] { btnImportClick(); }); });
    connect(btnClose, &QPushButton::clicked, this, &TfrmClientsImport::reject);
}

void TfrmClientsImport::btnBrowseClick()
{
    const QString current = edtFile->text().trimmed();
    // With an empty field the file dialog opens in DataDir; otherwise it starts from the typed
    // path.
    const QString start = current.isEmpty() ? DataDir : current;
    const QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Отваряне на файл"), start,
                                                        QStringLiteral("XML файлове (*.xml)"));
    if (!chosen.isEmpty())
        edtFile->setText(chosen);
}

void TfrmClientsImport::btnImportClick()
{
    // Without a database object the click does nothing and shows no message.
    if (!DB)
        return;
    const QString path = edtFile->text().trimmed();
    // A folder, a missing file or a blank field is refused before any option is read, and focus
    // returns to the path.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        ShowSysMessage(QStringLiteral("Моля изберете съществуващ файл!"));
        edtFile->setFocus();
        return;
    }
    TClientsImportOptions options;
    // Only index 1 selects the spreadsheet format; any other index, including -1 with no
    // selection, means the universal format.
    options.Kind = cbImportType->currentIndex() == 1 ? TClientsFileKind::SpreadsheetXml
                                                     : TClientsFileKind::UniversalXml;
    options.DeleteAll = cbDellAllClients->isChecked();
    // Replace is false whenever DeleteAll is set, even though the disabled box may still show a
    // check mark.
    options.Replace = !options.DeleteAll && cbOverrideClients->isChecked();
    // The duplicate check comes from the system settings, not from this window.
    options.CheckDuplicates = SysSettings.check_duplicate_clients;
    // Only delete-all asks for confirmation; declining returns with nothing changed.
    if (options.DeleteAll
        && !AskSysConfirm(QStringLiteral("Изтриване на всички клиенти на фирмата и внасяне на клиентите от файла? "
                                         "Изтритите клиенти не могат да бъдат възстановени.")))
        return;

    QApplication::setOverrideCursor(Qt::WaitCursor);
    TClientsImportResult result;
    // The catch restores the cursor before rethrowing, so an exception from ImportClients does not
    // leave the wait cursor on while it travels up to the Guarded call around the click.
    try {
        result = ImportClients(*DB, path, options);
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // A failed import shows the result's own message. Focus goes back to the path only for
    // FileMissing or Unreadable, the faults about the file itself.
    if (!result.Ok()) {
        ShowSysMessage(result.Error);
        if (result.Fault == TClientsImportFault::FileMissing || result.Fault == TClientsImportFault::Unreadable)
            edtFile->setFocus();
        return;
    }
    // Once set, imported stays true even if a later import in the same window fails, so the caller
    // reloads after any successful run.
    imported = true;
    ShowSysMessage(kClientsImportDone + QLatin1Char('\n') + ClientsImportSummary(result));
}
