#include "app/LocalTimeZone.h"

#include <QFileInfo>
#include <QtGlobal>

#include <ctime>

void PinLocalTimeZone()
{
    static const char *const kZoneFile = "/etc/localtime";
    if (qEnvironmentVariableIsSet("TZ") || !QFileInfo::exists(QString::fromLatin1(kZoneFile)))
        return;
    // The leading colon is the form both the C library and Qt read as "this zone file".
    qputenv("TZ", QByteArray(":") + kZoneFile);
    tzset();
}
