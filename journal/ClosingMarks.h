// What the paper says of a closing's place in the journal, said once for
// the closing window, the journal window, the bordereau and its copy: its
// number, the mark of a reprint, and the links between a correction and
// the closing it corrects.
#pragma once

#include "journal/ClosingNumber.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kassando::journal {

struct RecordedClosing;

class ClosingMarks
{
public:
    // "Copie de la clôture n° 2027-000042", on a reprint or a recopy.
    static QString copyOf(const ClosingNumber &number);
    // "Corrige la clôture n° 2027-000041", on a correction.
    static QString corrects(const ClosingNumber &number);
    // "Corrigée par la clôture n° 2027-000043", on a corrected closing.
    static QString correctedBy(const ClosingNumber &number);

    // "Code de contrôle : K7QM-2XTA-9PLC" (CheckCode), on the bordereau and its copies.
    static QString checkCode(const QString &code);

    // The lines under the number: what it corrects, then what corrects it.
    static QStringList links(const std::optional<ClosingNumber> &corrects,
                             const std::optional<ClosingNumber> &correctedBy);
    // A recorded closing's links, then its check code.
    static QStringList links(const RecordedClosing &recorded);
};

} // namespace kassando::journal
