// Closings made up for the journal's tests, the same for the test and for
// the child programs it starts: closing `index` of run `run` at till `till`
// is always the same closing, and its save key names it, so that whatever a
// child reported recorded can be rebuilt and compared whole.
#pragma once

#include "closing/Closing.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QUuid>

namespace kassando::test {

inline QUuid sampleKey(int run, int index, int till = 1)
{
    return QUuid(static_cast<uint>(run), static_cast<ushort>(till), static_cast<ushort>(0x4000), 0x80, 0, 0,
                 0, static_cast<uchar>(index >> 24), static_cast<uchar>(index >> 16),
                 static_cast<uchar>(index >> 8), static_cast<uchar>(index));
}

inline closing::Closing sampleClosing(int run, int index, int till = 1)
{
    QRandomGenerator random(static_cast<quint32>(run * 1000003 + index * 7919 + till * 104729));
    closing::Entry entry;
    entry.shop = QStringLiteral("Boulangerie Éloïse");
    entry.till = QStringLiteral("Caisse %1").arg(till);
    entry.day = QDate(2026, 1, 1).addDays(index % 365);
    // The float: some of the pieces counted, so that it can be made
    // exactly; every seventh closing one cent without any 1-cent coin, so
    // that it cannot, and the nearest amounts are recorded instead.
    Cents floatToKeep = 0;
    for (std::size_t row = 0; row < entry.counts.size(); ++row) {
        const std::int64_t counted = random.bounded(0, 60);
        entry.counts.at(row) = counted;
        floatToKeep += random.bounded(0, static_cast<int>(counted) + 1) * closing::faceCents(row);
    }
    if (index % 7 == 3) {
        entry.counts.at(0) = 0;
        entry.counts.at(14) += 1;
        floatToKeep = 1;
    }
    entry.floatToKeep = floatToKeep;
    entry.expected = random.bounded(0, 2000000);
    entry.countedBy = QStringLiteral("Zoé Lefèvre");
    entry.verifiedBy = index % 3 == 0 ? QString() : QStringLiteral("Anaïs Müller");
    entry.observations =
        QStringLiteral("Run %1, clôture %2 : « tout va bien ».\nDeuxième ligne.").arg(run).arg(index);
    return closing::Closing(entry);
}

} // namespace kassando::test
