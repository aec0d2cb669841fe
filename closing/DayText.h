// The closing's day as a cashier types it, read whole: "31/12/2026",
// "31.12.26", "31 décembre 2026", "jeudi 31 décembre 2026", "1er janvier
// 2027", with or without accents and capitals. A text that cannot be read,
// a day the calendar does not have, a day's name that is not the date's or
// a day after the latest one allowed is refused with a French message,
// never read as another date.
#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace kassando::closing {

class DayText
{
public:
    struct Reading
    {
        std::optional<QDate> day; // the day read, when the text says one
        QString error;            // why it cannot be taken, otherwise
    };

    // latest: the last day the text may say (today, for a closing).
    static Reading read(const QString &text, const QDate &latest);
};

} // namespace kassando::closing
