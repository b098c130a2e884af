/*
 * Makes Qt's texts, the default QLocale and the C library's date locale Bulgarian. A small
 * built-in translator supplies two file-dialog words that Qt's catalogue lacks, and the catalogue
 * itself loads from Qt's translations folder. LC_TIME is set only when the user chose no locale
 * that covers dates and the system can build the Bulgarian one.
 */
#include "app/Translations.h"

#include "app/JFCLogFile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>
#include <locale.h>

namespace {

// Texts of Qt's file dialogs that its Bulgarian catalogue lacks.
class TMissingQtTexts : public QTranslator
{
public:
    using QTranslator::QTranslator;

    // Answers only these two words in that context. An empty result lets Qt go on to its other
    // translators and then to the source text.
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        if (qstrcmp(sourceText, "Folder") == 0)
            return QStringLiteral("Папка");
        if (qstrcmp(sourceText, "Drive") == 0)
            return QStringLiteral("Диск");
        return QString();
    }

    // A QTranslator with no loaded file reports itself empty; this one has texts without any file.
    bool isEmpty() const override { return false; }
};

} // namespace

bool InstallQtTranslations()
{
    // Qt searches translators in reverse order of installation, so installing this one first lets
    // qt_bg answer first and this one only where it has nothing.
    QCoreApplication::installTranslator(new TMissingQtTexts(QCoreApplication::instance()));
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qt_bg is the catalogue that pulls in qtbase_bg and the other modules' texts.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QStringLiteral("qt"), QStringLiteral("_"),
                          folder)) {
        // Freed at once, so a failed translator is not left as a child of the application.
        delete translator;
        Log.Write(QStringLiteral("Преводите на Qt на български (qt_bg.qm) липсват в %1.").arg(folder));
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

void UseBulgarianLocale()
{
    QLocale::setDefault(QLocale(QLocale::Bulgarian, QLocale::Bulgaria));
}

void UseBulgarianSystemDates()
{
    // A set LC_ALL overrides LC_TIME anyway, so nothing is changed.
    if (!qEnvironmentVariableIsEmpty("LC_ALL"))
        return;
    // LC_TIME, when set, decides over LANG. For example, with only LANG=bg_BG.UTF-8 the dates are
    // already Bulgarian, so nothing is changed.
    const QByteArray time = qEnvironmentVariableIsEmpty("LC_TIME") ? qgetenv("LANG") : qgetenv("LC_TIME");
    if (time.startsWith("bg"))
        return;
    // Without the locale on the system the C library would refuse the whole environment.
    locale_t bulgarian = newlocale(LC_TIME_MASK, "bg_BG.UTF-8", locale_t(0));
    if (!bulgarian)
        return;
    // The locale was made only to test that it exists.
    freelocale(bulgarian);
    qputenv("LC_TIME", "bg_BG.UTF-8");
}
