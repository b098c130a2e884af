#include "shell/SettingsTermsPage.h"

#include "app/AppPaths.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QVBoxLayout>

TSettingsTermsPage::TSettingsTermsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgTerms"));

    memTerms = new QPlainTextEdit(this);
    memTerms->setObjectName(QStringLiteral("memTerms"));
    memTerms->setReadOnly(true);
    memTerms->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memTerms);
}

QString TSettingsTermsPage::Explanation() const
{
    return QStringLiteral("Условията, при които можете да ползвате програмата.");
}

void TSettingsTermsPage::Fill()
{
    QFile file(AppDir + QStringLiteral("terms.txt"));
    memTerms->setPlainText(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
}

std::optional<TSettingsFailure> TSettingsTermsPage::Write()
{
    return std::nullopt;
}
