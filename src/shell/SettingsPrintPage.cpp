/*
 * Shows and stores the print settings and the company logo. Fill loads SysSettings and
 * CompanyProfile, and starts pendingLogo at the stored logo path. Choosing or deleting a logo
 * changes only pendingLogo and the preview. Write copies a changed logo first, and a failure there
 * stops it before anything else is written. Write then stores the printing values in the settings
 * file and the leva and e-invoice flags as company options.
 */
#include "shell/SettingsPrintPage.h"

#include "app/AppPaths.h"
#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/SystemSettings.h"
#include "db/CompanyProfile.h"
#include "documents/EditorWidgets.h"
#include "shell/LogoChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// The picture the user chose last, where the next choice starts.
QString lastLogoChoice;

// The settings file keeps flags as the text "1" or "0".
QString Flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// An empty logo_file means there is no logo; otherwise the name is joined to DataDir.
QString StoredLogoPath()
{
    return CompanyProfile.logo_file.isEmpty() ? QString() : DataDir + CompanyProfile.logo_file;
}

} // namespace

TSettingsPrintPage::TSettingsPrintPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgPrint"));

    auto *colours = new QGroupBox(this);
    rbColorPrint = Named(new QRadioButton(QStringLiteral("Цветен"), colours), "rbColorPrint");
    rbPrintGray = Named(new QRadioButton(QStringLiteral("Черно-бял"), colours), "rbPrintGray");
    auto *coloursLayout = new QHBoxLayout(colours);
    coloursLayout->addWidget(rbColorPrint);
    coloursLayout->addWidget(rbPrintGray);
    coloursLayout->addStretch(1);
    cbShowCipher = Named(new QCheckBox(QStringLiteral("Печат на шифър с код"), this), "cbShowCipher");

    auto *logo = new QGroupBox(QStringLiteral("Печат на фирмено лого"), this);
    imgLogo = Named(new QLabel(logo), "imgLogo");
    // The frame leaves 4 pixels beyond the largest allowed logo.
    imgLogo->setFixedSize(kLogoMaxWidth + 4, kLogoMaxHeight + 4);
    imgLogo->setFrameShape(QFrame::StyledPanel);
    imgLogo->setAlignment(Qt::AlignCenter);
    btnLogoChoice = Named(new QPushButton(QStringLiteral("Избор на ново лого"), logo), "btnLogoChoice");
    btnLogoDel = Named(new QPushButton(QStringLiteral("Изтриване"), logo), "btnLogoDel");
    auto *logoButtons = new QVBoxLayout;
    logoButtons->addWidget(btnLogoChoice);
    logoButtons->addWidget(btnLogoDel);
    logoButtons->addStretch(1);
    auto *logoLayout = new QHBoxLayout(logo);
    logoLayout->addWidget(imgLogo);
    logoLayout->addLayout(logoButtons);
    logoLayout->addStretch(1);

    cbPrintTemplateIndex = Named(new QComboBox(this), "cbPrintTemplateIndex");
    cbPrintTemplateIndex->addItems(
        {QStringLiteral("Разширен шаблон"), QStringLiteral("Олекотен шаблон"), QStringLiteral("Компактен шаблон")});
    cbPrintCopies = Named(new QComboBox(this), "cbPrintCopies");
    cbPrintCopies->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                             QStringLiteral("5")});
    cbPrintDirect = Named(new QCheckBox(QStringLiteral("Директен печат без предварителен преглед на документа"), this),
                          "cbPrintDirect");
    cbShowPrintDialog = Named(
        new QCheckBox(QStringLiteral("Показване на диалог за настройки и избор на принтер преди печат"), this),
        "cbShowPrintDialog");
    cbShowReceiverCreator =
        Named(new QCheckBox(QStringLiteral("Показване на получател и съставител при печат на документ"), this),
              "cbShowReceiverCreator");
    // For customers who still ask for the leva figure of a euro document.
    cbPrintLeva = Named(new QCheckBox(QStringLiteral("Печат на равностойността в лева на документите в евро"), this),
                        "cbPrintLeva");

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Избор на шаблон при печат на документ:"), cbPrintTemplateIndex);
    form->addRow(QStringLiteral("Брой копия на документи при разпечатване на дубликати:"), cbPrintCopies);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(colours);
    layout->addWidget(cbShowCipher);
    layout->addWidget(logo);
    layout->addLayout(form);
    layout->addWidget(cbPrintDirect);
    layout->addWidget(cbShowPrintDialog);
    layout->addWidget(cbShowReceiverCreator);
    layout->addWidget(cbPrintLeva);
    cbEInvoiceXml = Named(new QCheckBox(QStringLiteral("Електронна фактура (XML) до PDF файла на фактурите и известията "
                                                       "за отбелязаните клиенти"),
                                        this),
                          "cbEInvoiceXml");
    layout->addWidget(cbEInvoiceXml);
    layout->addStretch(1);

    connect(btnLogoChoice, &QPushButton::clicked, this, &TSettingsPrintPage::AskLogo);
    connect(btnLogoDel, &QPushButton::clicked, this, &TSettingsPrintPage::DeleteLogo);
}

QString TSettingsPrintPage::Explanation() const
{
    return QStringLiteral("Как се отпечатват документите: цветове, шаблон, копия, диалог за принтер и фирменото лого "
                          "(до %1 x %2 пиксела).")
        .arg(kLogoMaxWidth)
        .arg(kLogoMaxHeight);
}

void TSettingsPrintPage::Fill()
{
    const TSystemSettings &s = SysSettings;
    (s.gray_print ? rbPrintGray : rbColorPrint)->setChecked(true);
    cbShowCipher->setChecked(s.show_cipher);
    // Stored templates 2 and 3 map to indexes 1 and 2; every other value, 1 included, shows the
    // first template. Write stores the index plus one, so 1 to 3.
    cbPrintTemplateIndex->setCurrentIndex(s.print_template_index == 2 || s.print_template_index == 3
                                              ? s.print_template_index - 1
                                              : 0);
    // Copies outside 1 to 5 are clamped: 0 shows 1 copy and 9 shows 5.
    cbPrintCopies->setCurrentIndex(qBound(0, s.print_copies - 1, cbPrintCopies->count() - 1));
    cbPrintDirect->setChecked(s.print_direct);
    cbShowPrintDialog->setChecked(s.show_print_dialog);
    cbShowReceiverCreator->setChecked(s.show_signatures);
    cbPrintLeva->setChecked(CompanyProfile.print_leva);
    cbEInvoiceXml->setChecked(CompanyProfile.einvoice_xml);
    // pendingLogo is the logo the page shows; it is committed only when Write finds that it
    // differs from the stored path.
    pendingLogo = StoredLogoPath();
    ShowLogo();
}

void TSettingsPrintPage::ShowLogo()
{
    // With no logo, or a file that fails to load, the pixmap is null and the preview is blank.
    const QPixmap picture = pendingLogo.isEmpty() ? QPixmap() : QPixmap(pendingLogo);
    imgLogo->setPixmap(picture);
    btnLogoDel->setEnabled(!pendingLogo.isEmpty());
}

void TSettingsPrintPage::AskLogo()
{
    const QString path = QFileDialog::getOpenFileName(
        this, QStringLiteral("Отваряне на снимка"), lastLogoChoice,
        QStringLiteral("Всички позволени формати (*.jpg *.jpeg *.bmp *.png);;"
                       "Joint Photographic Experts Group (*.jpg *.jpeg);;Bitmap File Format (*.bmp);;"
                       "Portable Network Graphics (*.png)"));
    // A cancelled dialog changes nothing.
    if (path.isEmpty())
        return;
    // Kept at file scope, so the next dialog of any print page starts from this path.
    lastLogoChoice = path;
    ChooseLogo(path);
}

// The path is logged before the check. A refused picture shows its message, returns false and
// leaves pendingLogo as it was.
bool TSettingsPrintPage::ChooseLogo(const QString &path)
{
    Log.Write(QStringLiteral("Зареждане на ново лого. Име на файл: ") + path);
    const QString refusal = CheckLogoPicture(path);
    if (!refusal.isEmpty()) {
        ShowSysMessage(refusal);
        return false;
    }
    // An absolute path, so that a pick of the already stored file compares equal to StoredLogoPath
    // in Write.
    pendingLogo = QFileInfo(path).absoluteFilePath();
    ShowLogo();
    return true;
}

void TSettingsPrintPage::DeleteLogo()
{
    // An empty pendingLogo differs from a stored logo, so Write passes the empty path on to
    // StoreLogo.
    pendingLogo.clear();
    ShowLogo();
}

std::optional<TSettingsFailure> TSettingsPrintPage::Write()
{
    if (pendingLogo != StoredLogoPath()) {
        const TMyCompany *company = CurrentCompany();
        QString name;
        // Without a current company, an empty EIK is passed. On failure, nothing of the page is
        // stored and the focus goes to the choice button.
        if (!StoreLogo(pendingLogo, CompanyProfile.logo_file, DataDir, company ? company->EIK : QString(), name))
            return TSettingsFailure{QStringLiteral("Логото не можа да бъде копирано в папката с данни %1. Проверете "
                                                   "дали в нея може да се записва и изберете логото отново.")
                                        .arg(DataDir),
                                    btnLogoChoice};
        SetOptionText(QStringLiteral("logo_file"), name);
        CompanyProfile.logo_file = name;
        // Recomputed from the new name, so a second Write finds no change and does not copy the
        // logo again.
        pendingLogo = StoredLogoPath();
    }

    TSystemSettings &s = SysSettings;
    s.gray_print = rbPrintGray->isChecked();
    s.show_cipher = cbShowCipher->isChecked();
    // Index plus one turns back into the stored template and copy numbers that Fill reads.
    s.print_template_index = cbPrintTemplateIndex->currentIndex() + 1;
    s.print_copies = cbPrintCopies->currentIndex() + 1;
    s.print_direct = cbPrintDirect->isChecked();
    s.show_print_dialog = cbShowPrintDialog->isChecked();
    s.show_signatures = cbShowReceiverCreator->isChecked();
    WriteSettingTexts(kMainSection,
                      {QStringLiteral("gray_print"), QStringLiteral("show_cipher"),
                       QStringLiteral("print_template_index"), QStringLiteral("print_copies"),
                       QStringLiteral("print_direct"), QStringLiteral("show_print_dialog"),
                       QStringLiteral("show_signatures")},
                      {Flag(s.gray_print), Flag(s.show_cipher), QString::number(s.print_template_index),
                       QString::number(s.print_copies), Flag(s.print_direct), Flag(s.show_print_dialog),
                       Flag(s.show_signatures)});
    // These two flags are company options, unlike the settings-file values above.
    CompanyProfile.print_leva = cbPrintLeva->isChecked();
    SetOptionInteger(QStringLiteral("print_leva"), CompanyProfile.print_leva ? 1 : 0);
    CompanyProfile.einvoice_xml = cbEInvoiceXml->isChecked();
    SetOptionInteger(QStringLiteral("einvoice_xml"), CompanyProfile.einvoice_xml ? 1 : 0);
    return std::nullopt;
}
