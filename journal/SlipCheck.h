// "Vérifier un bordereau…": a closing's number and the check code its
// paper prints, held against the journal. The journal window asks it; the
// rule and its French answer are here.
#pragma once

#include <QString>

namespace kassando::journal {

class Journal;

class SlipCheck
{
public:
    enum class Verdict
    {
        Conforming,   // the journal holds that closing, and the code is its own
        Different,    // the journal holds that closing, with another code
        NotInJournal, // no closing has that number
        BadNumber,    // not a closing's number
        BadCode,      // not a check code's form
    };
    struct Answer
    {
        Verdict verdict;
        QString text; // the French sentence shown
    };

    // Throws the journal's error when it cannot be read.
    static Answer check(const Journal &journal, const QString &number, const QString &code);
};

} // namespace kassando::journal
