/*
 * Checks the syntax of an e-mail address in one pass, with a state machine over the characters.
 * Each character is first mapped to its Windows-1251 byte, so Cyrillic letters count as atom
 * characters in the local part, while a character the code page lacks ends the check. The local
 * part is built from dotted atoms or quoted strings, and "@" moves the machine to the domain
 * states. The address is accepted only when it ends inside a domain label after at least one dot.
 */
#include "domain/UtilsEmail.h"

#include "app/Cp1251.h"

namespace {

// The character as a Windows-1251 byte; -1 when the code page cannot hold it.
int CodePageByte(QChar ch)
{
    if (ch.unicode() < 0x80)
        return ch.unicode();
    const QByteArray b = ToCp1251(QString(ch));
    // A literal "?" is below 0x80 and returns earlier, so a "?" here can only mean the character
    // could not be converted.
    if (b.size() != 1 || b.at(0) == '?')
        return -1;
    return static_cast<unsigned char>(b.at(0));
}

bool IsControl(int c)
{
    return c < 32 || c == 127;
}

bool IsAtom(int c)
{
    if (c < 33 || c == 127)
        return false;
    static const char specials[] = "(),./:;<>@[\\]\"";
    for (const char *p = specials; *p; ++p) {
        if (c == *p)
            return false;
    }
    return true;
}

bool IsDomainChar(int c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

// Hyphen is the state after one or more "-" inside a label. The label must go on with a letter or
// digit, so no label can end with "-", and DomainStart keeps any label from starting with one.
enum class TState { Begin, Atom, Quoted, QuotedEscape, QuoteClosed, LocalDot, DomainStart, Domain, Hyphen };

} // namespace

bool CheckEmailAddress(const QString &address)
{
    TState state = TState::Begin;
    int labels = 1;
    for (QChar ch : address) {
        const int c = CodePageByte(ch);
        if (c < 0 || IsControl(c))
            return false;
        switch (state) {
        case TState::Begin:
        case TState::LocalDot:
            if (c == '"')
                state = TState::Quoted;
            else if (IsAtom(c))
                state = TState::Atom;
            else
                return false;
            break;
        case TState::Atom:
            if (c == '@')
                state = TState::DomainStart;
            else if (c == '.')
                state = TState::LocalDot;
            else if (!IsAtom(c))
                return false;
            break;
        case TState::Quoted:
            // Inside quotes every non-control byte is accepted, "@" and blanks included.
            if (c == '"')
                state = TState::QuoteClosed;
            else if (c == '\\')
                state = TState::QuotedEscape;
            break;
        case TState::QuotedEscape:
            // The escaped byte is taken as it is, even a quote, so "\"" does not close the string.
            state = TState::Quoted;
            break;
        case TState::QuoteClosed:
            if (c == '@')
                state = TState::DomainStart;
            else if (c == '.')
                state = TState::LocalDot;
            else
                return false;
            break;
        case TState::DomainStart:
            if (!IsDomainChar(c))
                return false;
            state = TState::Domain;
            break;
        case TState::Domain:
            if (c == '-') {
                state = TState::Hyphen;
            } else if (c == '.') {
                state = TState::DomainStart;
                ++labels;
            } else if (!IsDomainChar(c)) {
                return false;
            }
            break;
        case TState::Hyphen:
            if (IsDomainChar(c))
                state = TState::Domain;
            else if (c != '-')
                return false;
            break;
        }
    }
    // Ending in Quoted, DomainStart, Hyphen or any local-part state fails. Empty text stays in
    // Begin and fails as well.
    return state == TState::Domain && labels >= 2;
}
