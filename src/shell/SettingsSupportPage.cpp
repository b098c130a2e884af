#include "shell/SettingsSupportPage.h"

#include "app/Version.h"

#include <QLabel>
#include <QVBoxLayout>

TSettingsSupportPage::TSettingsSupportPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgSupport"));

    auto *version = new QLabel(QStringLiteral("Работна версия: %1. Версия на база с данни: %2.")
                                   .arg(ProgramVersion(), DB_VERSION_TEXT),
                               this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto *update = new QLabel(QStringLiteral("Проверката за нова версия и обновяването на програмата ще бъдат "
                                             "достъпни с онлайн услугите на програмата."),
                              this);
    update->setObjectName(QStringLiteral("lblUpdate"));
    update->setWordWrap(true);
    // The regional and display settings belong to the desktop, which has its own tools for them.
    auto *desktop = new QLabel(QStringLiteral("Регионалните настройки (десетичен знак, формат на дата) и "
                                              "екранните настройки се променят от настройките на вашата "
                                              "работна среда."),
                               this);
    desktop->setObjectName(QStringLiteral("lblDesktop"));
    desktop->setWordWrap(true);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(version);
    layout->addSpacing(12);
    layout->addWidget(update);
    layout->addSpacing(12);
    layout->addWidget(desktop);
    layout->addStretch(1);
}

QString TSettingsSupportPage::Explanation() const
{
    return QStringLiteral("Версията на програмата и нейното обновяване.");
}

void TSettingsSupportPage::Fill()
{
}

std::optional<TSettingsFailure> TSettingsSupportPage::Write()
{
    return std::nullopt;
}
