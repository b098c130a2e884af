#include "db/CompanyLock.h"

#include "app/JFCLogFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

TCompanyLock::TCompanyLock(const QString &databaseFile) : databaseFile(databaseFile) {}

TCompanyLock::~TCompanyLock()
{
    if (fd >= 0)
        ::close(fd);
}

QString TCompanyLock::LockFileOf(const QString &databaseFile)
{
    const QFileInfo file(databaseFile);
    // Hidden, so that the full archive and the lists of files leave it out.
    return file.absolutePath() + QStringLiteral("/.") + file.fileName() + QStringLiteral(".lock");
}

bool TCompanyLock::Set(short type)
{
    if (fd < 0) {
        const QByteArray path = QFile::encodeName(LockFileOf(databaseFile));
        fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0) {
            // A folder that takes no lock file cannot tell us about other copies; it must not
            // keep the company closed either.
            Log.Write(QStringLiteral("Файлът %1 не може да бъде отворен: %2")
                          .arg(QString::fromLocal8Bit(path), QString::fromLocal8Bit(std::strerror(errno))));
            return true;
        }
    }
    // Open file description locks: a change from shared to alone happens in one step or not at
    // all, and never lets go of the lock held before.
    struct flock lock = {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 0;
    while (::fcntl(fd, F_OFD_SETLK, &lock) != 0) {
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        Log.Write(QStringLiteral("Заключването на %1 не успя: %2")
                      .arg(LockFileOf(databaseFile), QString::fromLocal8Bit(std::strerror(errno))));
        return true;
    }
    return true;
}

bool TCompanyLock::Share()
{
    return Set(F_RDLCK);
}

bool TCompanyLock::Exclusive()
{
    return Set(F_WRLCK);
}
