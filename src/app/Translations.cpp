#include "app/Translations.h"

#include "app/JFCLogFile.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

bool InstallQtTranslations()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qt_bg is the catalogue that pulls in qtbase_bg and the other modules' texts.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QLocale(QLocale::Bulgarian, QLocale::Bulgaria), QStringLiteral("qt"), QStringLiteral("_"),
                          folder)) {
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
