/*
 * Reads a typed day in two steps: the text is folded to plain lower-case letters and single
 * spaces, then matched against a form in figures and a form with the month's name. The numbers
 * found must then make a real date, agree with the day's name if one was typed, and not pass the
 * latest day. The first check that fails ends the reading with its message, which quotes the text
 * as typed and not its folded form.
 */
#include "closing/DayText.h"

#include "closing/ClosingWords.h"
#include "closing/Messages.h"

#include <QLocale>
#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace kassando::closing {

namespace {

const QString kExamples = QStringLiteral("par exemple 31/12/2026 ou 31 décembre 2026");

// The text with its letters in lower case and without their accents, its
// spaces (no-break ones included) one ordinary space each.
QString folded(const QString &text)
{
    QString plain;
    // Form D splits an accented letter into the letter and a separate mark, and the mark is then
    // skipped: "Déc." becomes "dec.".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing)
            continue;
        plain += c.isSpace() ? QChar(u' ') : c.toLower();
    }
    return plain.simplified();
}

// The month a word names, 1 to 12, or 0: its full name or its usual short
// form, with or without the point.
int monthOf(QString word)
{
    if (word.endsWith(u'.'))
        word.chop(1);
    // Compared with folded words, so these names must stay in lower case and without accents; an
    // accented entry would never match.
    static const std::array<QStringList, 12> names = {{
        {QStringLiteral("janvier"), QStringLiteral("janv")},
        {QStringLiteral("fevrier"), QStringLiteral("fevr"), QStringLiteral("fev")},
        {QStringLiteral("mars")},
        {QStringLiteral("avril"), QStringLiteral("avr")},
        {QStringLiteral("mai")},
        {QStringLiteral("juin")},
        {QStringLiteral("juillet"), QStringLiteral("juil")},
        {QStringLiteral("aout")},
        {QStringLiteral("septembre"), QStringLiteral("sept")},
        {QStringLiteral("octobre"), QStringLiteral("oct")},
        {QStringLiteral("novembre"), QStringLiteral("nov")},
        {QStringLiteral("decembre"), QStringLiteral("dec")},
    }};
    for (std::size_t m = 0; m < names.size(); ++m)
        if (names[m].contains(word))
            return int(m) + 1;
    return 0;
}

// The day of the week a word names, 1 (Monday) to 7, or 0.
int weekdayOf(const QString &word)
{
    // The locale's own names are folded too, so that both sides compare alike.
    const QLocale french(QLocale::French);
    for (int d = 1; d <= 7; ++d)
        if (folded(french.dayName(d)) == word)
            return d;
    return 0;
}

// Two digits belong to this century: "26" gives 2026 and "99" gives 2099. Four digits are taken as
// they are.
int yearOf(const QString &digits)
{
    const int year = digits.toInt();
    return digits.size() == 2 ? 2000 + year : year;
}

QString unreadable(const QString &text)
{
    return messages::quoted(text.trimmed()) + QStringLiteral(" n’est pas une journée\u202F: tapez-la, ") +
           kExamples + u'.';
}

} // namespace

DayText::Reading DayText::read(const QString &text, const QDate &latest)
{
    const QString plain = folded(text);
    if (plain.isEmpty())
        return {std::nullopt, QStringLiteral("La journée est vide\u202F: tapez-la, ") + kExamples + u'.'};

    // The \2 asks for the same separator twice, so "31/12.26" is refused. The year has two or four
    // digits, never three.
    static const QRegularExpression figures(
        QStringLiteral("^(\\d{1,2}) ?([/.-]) ?(\\d{1,2}) ?\\2 ?(\\d{4}|\\d{2})$"));
    // The day's name is optional, with or without a comma after it, and the year needs its four
    // digits. The pattern takes any word for the names; weekdayOf and monthOf decide whether they
    // mean something.
    static const QRegularExpression words(
        QStringLiteral("^(?:(\\p{L}+),? )?(\\d{1,2})(?:er)? (\\p{L}+\\.?) (\\d{4})$"));
    int day = 0;
    int month = 0;
    int year = 0;
    // Zero means that no day's name was typed, which skips the comparison further down.
    int weekday = 0;
    if (const auto m = figures.match(plain); m.hasMatch()) {
        day = m.captured(1).toInt();
        month = m.captured(3).toInt();
        year = yearOf(m.captured(4));
    } else if (const auto w = words.match(plain); w.hasMatch()) {
        if (w.hasCaptured(1)) {
            weekday = weekdayOf(w.captured(1));
            if (weekday == 0)
                return {std::nullopt, unreadable(text)};
        }
        day = w.captured(2).toInt();
        month = monthOf(w.captured(3));
        year = w.captured(4).toInt();
        if (month == 0)
            return {std::nullopt, unreadable(text)};
    } else {
        return {std::nullopt, unreadable(text)};
    }

    // QDate does not carry over: 31/02/2026 makes an invalid date, not one in March. The year
    // limit refuses a text such as 01/01/0026, which would otherwise be a valid date in the year
    // 26.
    const QDate date(year, month, day);
    if (!date.isValid() || year < 1000)
        return {std::nullopt, messages::quoted(text.trimmed()) +
                                  QStringLiteral(" n’est pas un jour du calendrier\u202F: tapez-la, ") +
                                  kExamples + u'.'};
    // "vendredi 31 décembre 2026" is refused, that day being a Thursday; the message gives the
    // date and both names.
    if (weekday != 0 && weekday != date.dayOfWeek()) {
        const QLocale french(QLocale::French);
        QString said = ClosingWords::day(date);
        said = said.mid(said.indexOf(u' ') + 1); // the date without its day's name
        return {std::nullopt, QStringLiteral("Le ") + said + QStringLiteral(" est un ") +
                                  french.dayName(date.dayOfWeek()) + QStringLiteral(", pas un ") +
                                  french.dayName(weekday) + u'.'};
    }
    // The latest day itself is accepted, and an invalid latest sets no limit.
    if (latest.isValid() && date > latest)
        return {std::nullopt, QStringLiteral("La journée ne peut venir après aujourd’hui, ") +
                                  ClosingWords::day(latest) + u'.'};
    return {date, QString()};
}

} // namespace kassando::closing
