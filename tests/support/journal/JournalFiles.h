// Journals for the suites that read one: a real SQLite file in a temporary
// folder, filled with closings whose figures the test chose, so that what a
// window or an export shows can be checked against figures computed here.
#pragma once

#include "journal/Journal.h"

#include <QDate>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace kassando::test {

// What a test writes of a closing, and what every reader must show of it.
struct ClosingFigures
{
    QString shop;
    QString till;
    QDate day;
    Cents counted = 0;
    Cents expected = 0;
    Cents floatKept = 0;
    QString countedBy = QStringLiteral("Camille"); // "Compté par"
    Cents ecart() const { return counted - expected; }
    Cents bank() const { return counted - floatKept; }
};

// The closing these figures stand for: the float kept in 1-cent coins, the
// rest in 10-euro notes, 10-cent and 1-cent coins, banked.
closing::Closing closingOf(const ClosingFigures &figures);

class JournalFile
{
public:
    JournalFile();
    QString path() const { return m_path; }
    journal::StoreLocation location() const;
    std::unique_ptr<journal::Journal> open() const;

    // Records each closing in order; returns their numbers.
    std::vector<journal::ClosingNumber> record(const std::vector<ClosingFigures> &closings) const;

private:
    QTemporaryDir m_folder;
    QString m_path;
};

} // namespace kassando::test
