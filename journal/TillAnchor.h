// The newest end of a journal, as this till knows it: for each journal (by
// the identity it was made with), the newest closing this till recorded or
// saw there, with that closing's digest, kept in the till's own settings
// (base/UserSettings.h). A journal that no longer holds that closing with
// that digest has lost closings at its newest end, or had them changed and
// chained again: the journal's core opens it read-only and says so.
#pragma once

#include "journal/ClosingNumber.h"

#include <QString>

#include <optional>

namespace kassando::journal {

class TillAnchor
{
public:
    struct Mark
    {
        ClosingNumber number;
        QString digest;
    };

    // What this till knows of the journal with that identity; none when it
    // has never recorded or seen a closing there.
    static std::optional<Mark> of(const QString &identity);
    // Remembers a newer closing; an older or the same one changes nothing.
    static void remember(const QString &identity, const Mark &mark);
};

} // namespace kassando::journal
