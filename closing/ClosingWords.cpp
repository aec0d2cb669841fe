/*
 * Puts a closing's data into French sentences, each function building its text from its arguments
 * alone. Missing data never throws here: an empty shop or till and an invalid day read "non
 * renseigné", while an invalid moment or a closing without near amounts gives an empty text.
 */
#include "closing/ClosingWords.h"

#include "closing/Messages.h"
#include "closing/MoneyText.h"

#include <QLocale>

namespace kassando::closing {

namespace {

// The narrow no-break space keeps the colon on the same line as the word before it.
const QString kColon = QStringLiteral("\u202F: ");
const QString kUnset = QStringLiteral("non renseigné");

QString orUnset(const QString &text)
{
    return text.isEmpty() ? kUnset : text;
}

} // namespace

QString ClosingWords::shopAndTill(const Entry &entry)
{
    return QStringLiteral("Établissement") + kColon + orUnset(entry.shop) + QStringLiteral(" — Caisse") +
           kColon + orUnset(entry.till);
}

QString ClosingWords::day(const QDate &day)
{
    if (!day.isValid())
        return kUnset;
    // Named outright, so the day and month names stay French whatever the system's language.
    const QLocale french(QLocale::French);
    const QString dayOfMonth = day.day() == 1 ? QStringLiteral("1er") : QString::number(day.day());
    return french.dayName(day.dayOfWeek()) + u' ' + dayOfMonth + u' ' + french.monthName(day.month()) + u' ' +
           QString::number(day.year());
}

QString ClosingWords::moment(const QDateTime &moment)
{
    if (!moment.isValid())
        return QString();
    // The h stands in quotes because the format would otherwise read it as the hour. A bare H has
    // no leading zero while mm has one, so 9:05 gives "9 h 05".
    return QStringLiteral("Établi le ") + day(moment.date()) + QStringLiteral(" à ") +
           QLocale(QLocale::French).toString(moment.time(), QStringLiteral("H'\u202Fh\u202F'mm"));
}

QString ClosingWords::noExactFloat(const Closing &closing)
{
    const QString wanted = formatMoney(closing.entry().floatToKeep);
    if (!closing.near())
        return QString();
    return QStringLiteral("Les pièces et billets comptés ne font pas exactement ") + wanted +
           QStringLiteral("\u202F; au plus près, ") + formatMoney(closing.near()->below) +
           QStringLiteral(" ou ") + formatMoney(closing.near()->above) + QStringLiteral(".");
}

QString ClosingWords::settledAt(const Closing &closing)
{
    return messages::ofWords(QStringLiteral("Arrêté la présente caisse à la somme de "),
                             amountInWords(closing.counted())) +
           QStringLiteral(".");
}

} // namespace kassando::closing
