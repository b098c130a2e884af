#include "shell/Main.h"

#include "app/Errors.h"
#include "app/Messages.h"
#include "db/CompanyProfile.h"
#include "online/OnlineServices.h"
#include "shell/Settings.h"
#include "shell/OnlineActions.h"

#include <QLabel>

// The notices panel of the home page.

void TfrmMain::RefreshNotices()
{
    const bool incomplete = CompanyProfile.name.trimmed().isEmpty() || CompanyProfile.company_place.trimmed().isEmpty()
                            || CompanyProfile.address.trimmed().isEmpty() || CompanyProfile.face.trimmed().isEmpty();
    const QString offered = TVersionNotice::Instance().Offered();
    // The profile comes first: one notice at a time.
    QString text;
    if (incomplete)
        text = QStringLiteral("<b style=\"color:#c00000\">Фирменият ви профил не е попълнен.</b><br><a "
                              "href=\"profile\">Попълнете</a> името, населеното място, адреса и МОЛ на фирмата, за "
                              "да се отпечатват на документите.");
    else if (!offered.isEmpty())
        text = QStringLiteral("<b style=\"color:#c00000\">Налична е нова версия на софтуера.</b><br>Обновете "
                              "вашия софтуер безплатно, като използвате <a href=\"version\">указанията за "
                              "обновяване</a>.");
    lblSystemNotice->setText(text);
    lblSystemNotice->setVisible(!text.isEmpty());
}

void TfrmMain::NoticeLinkActivated(const QString &link)
{
    // The program is installed by the package manager or from source: the notice says where to
    // get the new version instead of replacing the program's files.
    if (link == QLatin1String("version"))
        ShowSysMessage(NewVersionText(TVersionNotice::Instance().Offered()));
    else
        Guarded([&] { OpenSettings(this, TfrmSettings::kProfile); });
}
