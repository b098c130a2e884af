/*
 * Builds the about dialog: the program name, program and database versions, a licence notice, and
 * buttons that open the settings dialog on its system-information or terms page. Each widget is
 * created with the dialog as its parent and placed in one vertical column, with a row of buttons
 * at the bottom. OpenSettings hands the member shortcutsChanged to TfrmSettings::Open, then calls
 * settingsClosed, when it is set, after Open returns.
 */
#include "shell/About.h"

#include "app/Version.h"
#include "shell/Settings.h"
#include "shell/SettingsTermsPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("За програмата"));

    auto *name = new QLabel(QStringLiteral("ВЕЛМОРАНТИС"), this);
    QFont nameFont = name->font();
    nameFont.setBold(true);
    // The name is shown at twice the dialog's default font size, in bold.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2);
    name->setFont(nameFont);
    // The arguments fill the placeholders in order: the program version first, then the database
    // version.
    auto *version = new QLabel(QStringLiteral("Работна версия: %1. Версия на база с данни: %2.")
                                   .arg(ProgramVersion(), DB_VERSION_TEXT),
                               this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *distributor = new QLabel(QStringLiteral("Официален софтуерен разпространител:"), this);
    auto *program = new QLabel(QStringLiteral("Програма за фактуриране, склад и банкови документи на малкия бизнес."), this);
    program->setWordWrap(true);

    auto *copyright = new QLabel(QStringLiteral("© 2026 Разработчиците на ВЕЛМОРАНТИС"), this);
    copyright->setObjectName(QStringLiteral("lblCopyright"));
    auto *licence = new QLabel(TSettingsTermsPage::LicenceNotice()
                                   + QStringLiteral(" Програмата се предоставя без каквато и да е гаранция; "
                                                    "условията са в \"Условия за ползване\"."),
                               this);
    licence->setObjectName(QStringLiteral("lblLicence"));
    licence->setWordWrap(true);

    auto *sysInfo = new QPushButton(QStringLiteral("Системна информация"), this);
    sysInfo->setObjectName(QStringLiteral("btnSystemInfo"));
    auto *terms = new QPushButton(QStringLiteral("Условия за ползване"), this);
    terms->setObjectName(QStringLiteral("btnTerms"));
    auto *close = new QPushButton(QStringLiteral("Затвори"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    // As the default button, Close accepts the dialog when Enter is pressed.
    close->setDefault(true);
    connect(sysInfo, &QPushButton::clicked, this, [this] { OpenSettings(TfrmSettings::kSystemInfo); });
    connect(terms, &QPushButton::clicked, this, [this] { OpenSettings(TfrmSettings::kTerms); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(sysInfo);
    buttons->addWidget(terms);
    buttons->addStretch(1);
    buttons->addWidget(close);
    // Building the layout with this installs it on the dialog. The button row gets its parent when
    // it is added below.
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(name);
    layout->addWidget(program);
    layout->addWidget(version);
    layout->addWidget(distributor);
    layout->addSpacing(12);
    layout->addWidget(copyright);
    layout->addWidget(licence);
    // The stretch takes the spare height, so the buttons stay at the bottom when the dialog is
    // enlarged.
    layout->addStretch(1);
    layout->addLayout(buttons);
}

void TfrmAbout::OpenSettings(int page)
{
    TfrmSettings::Open(this, page, shortcutsChanged);
    // The callback is called only when it is set.
    if (settingsClosed)
        settingsClosed();
}
