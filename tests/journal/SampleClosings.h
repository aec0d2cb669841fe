// Closings made up for the journal's tests, the same for the test and for
// the child programs it starts: closing `index` of run `run` at till `till`
// is always the same closing, and its save key names it, so that whatever a
// child reported recorded can be rebuilt and compared whole.
#pragma once

#include "journal/ClosingValue.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimeZone>
#include <QUuid>

namespace kassando::test {

inline QUuid sampleKey(int run, int index, int till = 1)
{
    return QUuid(static_cast<uint>(run), static_cast<ushort>(till), static_cast<ushort>(0x4000), 0x80, 0, 0, 0,
                 static_cast<uchar>(index >> 24), static_cast<uchar>(index >> 16), static_cast<uchar>(index >> 8),
                 static_cast<uchar>(index));
}

inline journal::ClosingValue sampleClosing(int run, int index, int till = 1)
{
    QRandomGenerator random(static_cast<quint32>(run * 1000003 + index * 7919 + till * 104729));
    journal::ClosingValue closing;
    closing.shop = QStringLiteral("Boulangerie Éloïse");
    closing.till = QStringLiteral("Caisse %1").arg(till);
    closing.day = QDate(2026, 1, 1).addDays(index % 365);
    closing.moment = QDateTime(closing.day, QTime(19, 30).addSecs(index % 3600), QTimeZone(3600));
    for (std::size_t row = 0; row < closing.counted.size(); ++row) {
        const std::int64_t counted = random.bounded(0, 60);
        const std::int64_t kept = counted == 0 ? 0 : random.bounded(0, static_cast<int>(counted) + 1);
        closing.counted.at(row) = counted;
        closing.kept.at(row) = kept;
        closing.bank.at(row) = counted - kept;
    }
    closing.floatToKeep = random.bounded(0, 30000);
    closing.expected = random.bounded(0, 2000000);
    closing.countedBy = QStringLiteral("Zoé Lefèvre");
    closing.verifiedBy = index % 3 == 0 ? QString() : QStringLiteral("Anaïs Müller");
    closing.observations = QStringLiteral("Run %1, clôture %2 : «\u202Ftout va bien\u202F».").arg(run).arg(index);
    return closing;
}

} // namespace kassando::test
