/*
 * Keeps one mark per journal identity in the till's settings and replaces it only by one with a
 * higher serial. remember reads through of before writing, so an entry that cannot be parsed
 * counts as none and is overwritten.
 */
#include "journal/TillAnchor.h"

#include "base/UserSettings.h"

#include <QStringList>

namespace kassando::journal {

namespace {

// journalAnchors/<identity> = "<serial> <year> <digest>".
QString keyOf(const QString &identity)
{
    return u"journalAnchors/" + identity;
}

} // namespace

std::optional<TillAnchor::Mark> TillAnchor::of(const QString &identity)
{
    if (identity.isEmpty())
        return std::nullopt;
    const QStringList parts =
        UserSettings::open().value(keyOf(identity)).toString().split(u' ', Qt::SkipEmptyParts);
    // Exactly three parts: a digest holding a space would make the mark unreadable.
    if (parts.size() != 3)
        return std::nullopt;
    bool serialOk = false, yearOk = false;
    Mark mark{{parts[0].toLongLong(&serialOk), parts[1].toInt(&yearOk)}, parts[2]};
    if (!serialOk || !yearOk || mark.number.serial < 1)
        return std::nullopt;
    return mark;
}

void TillAnchor::remember(const QString &identity, const Mark &mark)
{
    if (identity.isEmpty())
        return;
    const std::optional<Mark> known = of(identity);
    // Serials alone are compared: the same serial with another digest leaves the first digest in
    // place.
    if (known && known->number.serial >= mark.number.serial)
        return;
    QSettings settings = UserSettings::open();
    settings.setValue(keyOf(identity), QString(QString::number(mark.number.serial) + u' ' +
                                               QString::number(mark.number.year) + u' ' + mark.digest));
    // Writes the mark out now instead of leaving it to a later moment.
    settings.sync();
}

} // namespace kassando::journal
