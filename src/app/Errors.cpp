/*
 * Turns errors into log entries and user messages. HandleCurrentException rethrows the exception
 * in flight to sort it into the program's own errors, standard exceptions or anything else. It
 * then passes a class name and a message to HandleError, which logs the error on the GUI thread.
 * HandleError then shows the text that ErrorReportText picks: a fixed explanation for known
 * database and file faults, nothing for socket errors, or the raw message tagged with the program
 * and database versions.
 */
#include "app/Errors.h"

#include "app/Companies.h"
#include "app/JFCLogFile.h"
#include "app/Messages.h"
#include "app/Version.h"

#include <cxxabi.h>
#include <cstdlib>
#include <exception>
#include <typeinfo>

std::optional<QString> ErrorReportText(const QString &message, const QString &currentFileName)
{
    // Checks run in order and the first match wins; these four and the socket check match
    // case-sensitively, while the disk checks ignore case.
    if (message.contains(QLatin1String("opened exclusively")))
        return QStringLiteral("Базата с данни е отворена. Моля затворете я и стартирайте програмата отново!");
    if (message.contains(QLatin1String("file already in use")))
        return QStringLiteral("Файлът %1 е отворен в момента от друга програма. Моля затворете го и стартирайте "
                              "програмата отново!")
            .arg(currentFileName);
    if (message.contains(QLatin1String("There are no more endpoints available")))
        return QStringLiteral(
            "Няма повече налични крайни точки. Моля влезте в меню \"Start\" > \"Control Panel\" > \"Administrative "
            "Tools\"  > \"Services\" и се уверете, че услугата \"Remote Procedure Call (RPC)\" е стартирана. За "
            "повече детайли се обърнете към системния си администратор.");
    if (message.contains(QLatin1String("Cannot access")))
        return QStringLiteral("Достъпът до този файл е ограничен. Моля проверете неговото състояние и опитайте "
                              "отново.");
    // SQLite and MariaDB say a full or write-protected disk in their own words; the write
    // was rolled back, so the user is told that nothing changed and what frees the way.
    static const char *const full[] = {"database or disk is full", "No space left on device", "errno: 28",
                                       "Disk got full", "Disk full"};
    // Each driver phrase is tried in turn, so a message holding errno: 28 and one saying Disk full
    // get the same text.
    for (const char *text : full) {
        if (message.contains(QLatin1String(text), Qt::CaseInsensitive))
            return QStringLiteral("Няма свободно място на диска, на който е базата с данни. Промяната не е записана "
                                  "и базата е останала както преди нея. Освободете място на диска и опитайте отново.");
    }
    static const char *const readOnly[] = {"attempt to write a readonly database", "Read-only file system",
                                           "errno: 30", "--read-only option"};
    for (const char *text : readOnly) {
        if (message.contains(QLatin1String(text), Qt::CaseInsensitive))
            return QStringLiteral("Базата с данни %1 може само да се чете: файлът или дискът, на който е, не позволява "
                                  "запис. Промяната не е записана и базата е останала както преди нея. Разрешете "
                                  "записа във файла (или преместете базата на диск, на който може да се пише) и "
                                  "опитайте отново.")
                .arg(currentFileName);
    }
    // Socket errors give nothing: HandleError logs them but shows no box.
    if (message.contains(QLatin1String("Socket Error")))
        return std::nullopt;
    // Any other message is shown as it came, with the program and database versions added in
    // parentheses.
    return message + QStringLiteral(" (") + ProgramVersion() + QStringLiteral(", ") + DB_VERSION_TEXT
           + QLatin1Char(')');
}

void HandleError(const QString &className, const QString &message)
{
    // The handler's state and its box belong to the GUI thread; a worker's error waits there.
    RunOnGuiThread([&] {
        // An error inside the handler is not handled again.
        Log.SetEnabled(true);
        // The error is written before the busy check, so a nested error is still logged even
        // though it shows no box.
        Log.Write(className + QLatin1Char(' ') + message);
        // busy is static and shared by every call; it stays set while the report is built and
        // shown.
        static bool busy = false;
        if (busy)
            return;
        busy = true;
        // Anything thrown while building or showing the report is swallowed, and busy is then
        // reset, so the next error is reported again.
        try {
            const TMyCompany *company = CurrentCompany();
            // With no open company the file name is empty, so the texts that name a file name
            // none.
            const auto text = ErrorReportText(message, company ? company->FileName : QString());
            if (text)
                ShowErrorReport(*text);
        } catch (...) {
        }
        busy = false;
    });
}

namespace {

QString TypeName(const std::type_info &type)
{
    // __cxa_demangle returns a malloc'd buffer, which is released with free; on failure it returns
    // null and the mangled name is used instead.
    int status = 0;
    char *readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    const QString name = QString::fromLatin1(status == 0 && readable ? readable : type.name());
    std::free(readable);
    return name;
}

} // namespace

void HandleCurrentException()
{
    try {
        // Rethrowing inside try lets the exception in flight be caught by type; with no exception
        // in flight, throw; calls std::terminate.
        throw;
    } catch (const EVelError &e) {
        HandleError(e.ClassName(), e.Message());
    } catch (const std::exception &e) {
        // The what() text is decoded with the local 8-bit code page.
        HandleError(TypeName(typeid(e)), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        HandleError(QStringLiteral("Exception"), QStringLiteral("Непозната грешка"));
    }
}
