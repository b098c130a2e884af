/*
 * Builds the file in memory chunks of about 1 MiB. Each line draws its name, legal form, towns and
 * street from small fixed lists through TRandom, so a seed always gives the same file. The lists
 * are encoded to Windows-1251 once, before the loop, and after that only bytes are appended.
 */
#include "NapFileWriter.h"

#include "CompanyGenerator.h"

#include "app/Cp1251.h"
#include "app/Errors.h"

#include <QFile>
#include <QList>

namespace {

// Keeps the order of the texts, so an index drawn with Below picks the same entry in the encoded
// list.
QList<QByteArray> Encoded(const QStringList &texts)
{
    QList<QByteArray> out;
    for (const QString &t : texts)
        out.append(ToCp1251(t));
    return out;
}

} // namespace

qint64 TNapFileWriter::Write(const QString &path, qint64 bytes, quint64 seed)
{
    const QList<QByteArray> names = Encoded({QStringLiteral("Строител"), QStringLiteral("Агро"), QStringLiteral("Транс"),
                                             QStringLiteral("Мебели"), QStringLiteral("Електро"), QStringLiteral("Хранителни стоки"),
                                             QStringLiteral("Консулт"), QStringLiteral("Медикал")});
    const QList<QByteArray> forms = Encoded({QStringLiteral(" ЕООД"), QStringLiteral(" ООД"), QStringLiteral(" АД"),
                                             QStringLiteral(" ЕТ")});
    const QList<QByteArray> towns = Encoded({QStringLiteral("София"), QStringLiteral("Пловдив"), QStringLiteral("Варна"),
                                             QStringLiteral("Бургас"), QStringLiteral("Русе"), QStringLiteral("Велико Търново")});
    const QList<QByteArray> streets = Encoded({QStringLiteral("ул. \"Иван Вазов\" № "), QStringLiteral("бул. \"България\" № "),
                                               QStringLiteral("ж.к. \"Младост\" бл. "), QStringLiteral("ул. \"Шипка\" № ")});
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw EFileError(path + QStringLiteral(": ") + file.errorString());
    TRandom random(seed);
    QByteArray chunk;
    chunk.reserve(1 << 20);
    qint64 written = 0;
    qint64 lines = 0;
    // Stops once the flushed bytes reach the target, so the file overshoots by less than one line.
    // With bytes at zero or below, no line is written and the file is left empty.
    while (written < bytes) {
        const QByteArray eik = QByteArray::number(kFirstEIK + lines);
        chunk += eik;
        chunk += '^';
        chunk += names[random.Below(names.size())];
        chunk += ' ';
        chunk += QByteArray::number(lines);
        chunk += forms[random.Below(forms.size())];
        chunk += '^';
        chunk += towns[random.Below(towns.size())];
        chunk += '^';
        chunk += streets[random.Below(streets.size())];
        chunk += QByteArray::number(1 + random.Below(300));
        chunk += ", ";
        chunk += towns[random.Below(towns.size())];
        chunk += '^';
        // About six lines in ten get a VAT number; the others keep a single space, so the field is
        // never empty.
        if (random.Chance(0.6)) {
            chunk += "BG";
            chunk += eik;
        } else {
            chunk += ' ';
        }
        chunk += "\r\n";
        ++lines;
        // Flushes at 1 MiB, or when the chunk would reach the target, so the last partial chunk is
        // written before the loop ends.
        if (chunk.size() >= (1 << 20) || written + chunk.size() >= bytes) {
            if (file.write(chunk) != chunk.size())
                throw EFileError(path + QStringLiteral(": ") + file.errorString());
            written += chunk.size();
            chunk.clear();
        }
    }
    return lines;
}
