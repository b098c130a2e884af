/*
 * Maps VAT categories to their standard codes and Bulgarian titles, and works out the category of
 * a zero-VAT reason. A stored user choice for the same reason line comes first; otherwise the
 * article of the VAT law that the text cites decides; otherwise the category is exempt. Stored
 * choices are text of "code<TAB>reason" lines, written by WriteZeroVatCategoryChoices and read by
 * ReadZeroVatCategoryChoices. ZeroVatCategoriesOfLines joins those choices with the company's list
 * of reasons, and ZeroVatCategoryOfReason matches a document's reason against the result.
 */
#include "domain/VatCategory.h"

#include <QRegularExpression>

QString VatCategoryCode(TVatCategory category)
{
    switch (category) {
    case TVatCategory::Exempt:
        return QStringLiteral("E");
    case TVatCategory::NotSubject:
        return QStringLiteral("O");
    case TVatCategory::ReverseCharge:
        return QStringLiteral("AE");
    case TVatCategory::IntraCommunity:
        return QStringLiteral("K");
    case TVatCategory::Export:
        return QStringLiteral("G");
    case TVatCategory::Standard:
        // Standard leaves the switch to the final return of "S", which also covers any value
        // outside the listed enumerators.
        break;
    }
    return QStringLiteral("S");
}

std::optional<TVatCategory> VatCategoryFromCode(const QString &code)
{
    // The code is trimmed and upper-cased, so " ae" reads as AE; an empty or unknown code gives
    // nullopt.
    const QString c = code.trimmed().toUpper();
    // Each category is compared against its own VatCategoryCode, so this lookup reads back exactly
    // the codes VatCategoryCode writes.
    for (TVatCategory category : {TVatCategory::Standard, TVatCategory::Exempt, TVatCategory::NotSubject,
                                  TVatCategory::ReverseCharge, TVatCategory::IntraCommunity, TVatCategory::Export})
        if (VatCategoryCode(category) == c)
            return category;
    return std::nullopt;
}

const QList<TVatCategory> &ZeroVatCategories()
{
    static const QList<TVatCategory> categories = {TVatCategory::Exempt, TVatCategory::ReverseCharge,
                                                   TVatCategory::IntraCommunity, TVatCategory::Export,
                                                   TVatCategory::NotSubject};
    return categories;
}

QString VatCategoryTitle(TVatCategory category)
{
    switch (category) {
    case TVatCategory::Exempt:
        return QStringLiteral("E – освободена доставка");
    case TVatCategory::NotSubject:
        return QStringLiteral("O – извън обхвата на ДДС (нерегистрирано лице)");
    case TVatCategory::ReverseCharge:
        return QStringLiteral("AE – обратно начисляване");
    case TVatCategory::IntraCommunity:
        return QStringLiteral("K – вътреобщностна доставка на стоки");
    case TVatCategory::Export:
        return QStringLiteral("G – износ извън ЕС");
    case TVatCategory::Standard:
        break;
    }
    return QStringLiteral("S – облагаема доставка");
}

std::optional<TVatCategory> ZeroVatCategoryByLaw(const QString &reason)
{
    // "чл. 163а", "чл.21, ал.2", "Чл. 113 ал. 9": the article, its letter and the paragraph after it.
    static const QRegularExpression article(
        QStringLiteral("чл\\.?\\s*(\\d+)\\s*([а-я])?(?![а-я])(?:\\s*,?\\s*ал\\.?\\s*(\\d+))?"));
    // The pattern knows only lower-case Cyrillic, so "Чл." must become "чл." first.
    const QString text = reason.toLower();
    // Citations are tried in text order; the first one that meets a rule decides, and later ones
    // are ignored.
    for (auto it = article.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // The lookahead in the pattern keeps the "а" of a following "ал." from being taken as the
        // article's letter, so "чл. 28 ал. 2" has an empty letter.
        const int number = m.captured(1).toInt();
        const QString letter = m.captured(2);
        // With no paragraph, toInt of the empty capture gives 0.
        const int paragraph = m.captured(3).toInt();
        // For example, "Чл. 113 ал. 9" gives 113, no letter and paragraph 9, so NotSubject; "чл.
        // 163а" gives 163 with letter "а", so ReverseCharge.
        if (number == 113 && paragraph == 9 && letter.isEmpty())
            return TVatCategory::NotSubject;
        if ((number == 21 && paragraph == 2 && letter.isEmpty()) || (number == 82 && letter.isEmpty())
            || (number == 163 && letter == QStringLiteral("а")))
            return TVatCategory::ReverseCharge;
        if (number == 53 && letter.isEmpty())
            return TVatCategory::IntraCommunity;
        if (number == 28 && letter.isEmpty())
            return TVatCategory::Export;
        // Here any letter or paragraph is accepted, so "чл. 45а" also counts as exempt.
        if (number >= 39 && number <= 50)
            return TVatCategory::Exempt;
    }
    return std::nullopt;
}

QList<TZeroVatCategoryChoice> ReadZeroVatCategoryChoices(const QString &stored)
{
    QList<TZeroVatCategoryChoice> choices;
    for (QString line : stored.split(QLatin1Char('\n'))) {
        // Removing "\r" lets text with CRLF line ends read like LF text.
        line.remove(QLatin1Char('\r'));
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab < 0)
            continue;
        const std::optional<TVatCategory> category = VatCategoryFromCode(line.left(tab));
        const QString reason = line.mid(tab + 1).trimmed();
        // Lines with no tab, an unknown code, Standard or an empty reason are dropped; duplicate
        // reasons are kept in order.
        if (category && *category != TVatCategory::Standard && !reason.isEmpty())
            choices.append({reason, *category});
    }
    return choices;
}

QString WriteZeroVatCategoryChoices(const QList<TZeroVatCategoryChoice> &choices)
{
    QStringList lines;
    for (const TZeroVatCategoryChoice &c : choices)
        lines << VatCategoryCode(c.Category) + QLatin1Char('\t') + c.Reason.trimmed();
    return lines.join(QLatin1Char('\n'));
}

QList<TZeroVatCategoryChoice> ZeroVatCategoriesOfLines(const QString &nullValues, const QString &stored)
{
    const QList<TZeroVatCategoryChoice> set = ReadZeroVatCategoryChoices(stored);
    QList<TZeroVatCategoryChoice> lines;
    for (QString line : nullValues.split(QLatin1Char('\n'))) {
        line = line.remove(QLatin1Char('\r')).trimmed();
        if (line.isEmpty())
            continue;
        // A line starts with the law's category, or exempt when the law gives none.
        TZeroVatCategoryChoice choice{line, ZeroVatCategoryByLaw(line).value_or(TVatCategory::Exempt)};
        // The loop does not stop at a match, so the last stored choice with the exact same trimmed
        // reason wins.
        for (const TZeroVatCategoryChoice &s : set)
            if (s.Reason == line)
                choice.Category = s.Category;
        lines.append(choice);
    }
    return lines;
}

TZeroVatCategoryFound ZeroVatCategoryOfReason(const QString &documentReason, const QString &nullValues,
                                              const QString &stored)
{
    const QString text = documentReason.simplified();
    const TZeroVatCategoryChoice *best = nullptr;
    const QList<TZeroVatCategoryChoice> lines = ZeroVatCategoriesOfLines(nullValues, stored);
    for (const TZeroVatCategoryChoice &line : lines)
        if (text.contains(line.Reason.simplified(), Qt::CaseInsensitive)
            && (!best || line.Reason.size() > best->Reason.size()))
            best = &line;
    if (best) {
        bool set = false;
        for (const TZeroVatCategoryChoice &s : ReadZeroVatCategoryChoices(stored))
            set = set || s.Reason == best->Reason;
        // Guessed is set only when the matched line has no stored choice and cites no known
        // article, which is when its category fell back to exempt.
        return {best->Category, !set && !ZeroVatCategoryByLaw(best->Reason)};
    }
    // With no line matched, the document text's own citation decides; with none, the result is
    // exempt and marked as guessed.
    if (const std::optional<TVatCategory> byLaw = ZeroVatCategoryByLaw(text))
        return {*byLaw, false};
    return {TVatCategory::Exempt, true};
}
