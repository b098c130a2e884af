/*
 * Shows the licence notice, a short Bulgarian summary of what the licence allows, and the full
 * licence text read from the Qt resource :/LICENSE. The text is loaded again on every Fill, and
 * Write has nothing to store.
 */
#include "shell/SettingsTermsPage.h"

#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// The licence's English text binds; the summary only tells a user what it means for them.
const char *const kSummary =
    "<p>Накратко лицензът ви позволява:</p><ul>"
    "<li>да ползвате програмата за всякаква цел, също и в търговска дейност, без да плащате за нея;</li>"
    "<li>да разглеждате и променяте изходния ѝ код според нуждите си;</li>"
    "<li>да давате копия на други, също и променени, стига да ги давате под същия лиценз и с изходния "
    "им код.</li></ul>"
    "<p>Програмата се предоставя без каквато и да е гаранция. Обвързващ е английският текст на лиценза по-долу.</p>";

} // namespace

TSettingsTermsPage::TSettingsTermsPage(QWidget *parent) : TSettingsPage(parent)
{
    setObjectName(QStringLiteral("pgTerms"));

    auto *notice = new QLabel(LicenceNotice(), this);
    notice->setObjectName(QStringLiteral("lblNotice"));
    notice->setWordWrap(true);
    // The summary is HTML in UTF-8, so it is decoded from UTF-8 and shown as rich text.
    lblSummary = new QLabel(QString::fromUtf8(kSummary), this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    lblSummary->setTextFormat(Qt::RichText);
    memTerms = new QPlainTextEdit(this);
    memTerms->setObjectName(QStringLiteral("memTerms"));
    memTerms->setReadOnly(true);
    // The licence is laid out in columns of fixed-width text.
    memTerms->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Wrapping at the widget width keeps long lines visible without scrolling sideways.
    memTerms->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(notice);
    layout->addWidget(lblSummary);
    layout->addWidget(memTerms, 1);
}

// Static, so the notice can be had without building the page.
QString TSettingsTermsPage::LicenceNotice()
{
    return QStringLiteral("ВЕЛМОРАНТИС е свободен софтуер: можете да го разпространявате и да го променяте при "
                          "условията на Общия публичен лиценз на GNU (GNU General Public License), публикуван от "
                          "Free Software Foundation, версия 3 на лиценза или (по ваш избор) всяка по-късна версия.");
}

QString TSettingsTermsPage::Explanation() const
{
    return QStringLiteral("Условията, при които можете да ползвате програмата.");
}

void TSettingsTermsPage::Fill()
{
    QFile file(QStringLiteral(":/LICENSE"));
    // If the resource cannot be opened, the view is left empty rather than showing an error.
    memTerms->setPlainText(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
}

std::optional<TSettingsFailure> TSettingsTermsPage::Write()
{
    return std::nullopt;
}
