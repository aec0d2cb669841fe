// The journal's tables, said once for both stores: one row per closing, its
// fifteen counts, kept and banked pieces as columns, with constraints that
// tie every total to its counts, triggers that refuse any change or removal
// and any number out of sequence, and the upgrade from each earlier layout.
//
// Versions (SQLite: PRAGMA user_version; PostgreSQL: table journal_schema):
//   0  the pre-release layout: the closing table without its save key,
//      its number's year, the clock's offset, its digest, and with none of
//      the constraints or triggers;
//   1  the closing table, its indexes and triggers;
//   2  the layout below: version 1 and the journal's identity (a table of
//      one row, made with the journal, never changed).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

namespace kassando::journal {

enum class Dialect
{
    SQLite,
    PostgreSQL
};

class Schema
{
public:
    static constexpr int kVersion = 2;
    // PRAGMA application_id of a Kassando journal: "KaSs".
    static constexpr std::int32_t kSqliteApplicationId = 0x4B615373;

    // The statements that make an empty database a journal of this version
    // (the version itself included), to be run in one transaction.
    static QStringList create(Dialect dialect);
    // The road from an earlier version to this one, run in one transaction:
    // the statements before, then every row of the table copyFrom recorded
    // again in number order into today's table (with its save key, year and
    // digest made by the journal), then the statements after. No statement
    // at all: there is no road from that version.
    struct Upgrade
    {
        QStringList before;
        QString copyFrom;
        QStringList after;
    };
    static Upgrade upgrade(Dialect dialect, int fromVersion);

    // An expression of a closing row that the database itself works out:
    // every column but the digest, each as its length in UTF-8 bytes, ':',
    // its text and ';', or "-;" when it has no value. The digest of a row is
    // the SHA-256 of the digest before it (in hexadecimal) and this text.
    static QString canonicalText(Dialect dialect);

    // The guards a journal of a version carries, each as the database
    // keeps its text: its name and the statement (SQLite: the closing
    // table, with its checks, and its triggers; PostgreSQL: the triggers'
    // functions as their bodies, and the triggers). A journal lacking one,
    // or with one changed, cannot be trusted to refuse a change.
    struct Guard
    {
        QString name;
        QString text;
        bool isFunction = false; // PostgreSQL: a trigger's function, its body
    };
    static QList<Guard> guards(Dialect dialect, int version = kVersion);

    // The index that finds the closings correcting a closing, and so tells
    // the current closings from the corrected ones. A journal made before it
    // gets it at its first save; reading works without it, more slowly.
    static QString correctionIndex();

    // The closing table's columns in their order, the digest last.
    static const QStringList &columns();
    // The names of one denomination's three columns: "c_1c", "k_1c", "b_1c".
    static QString countedColumn(std::size_t row);
    static QString keptColumn(std::size_t row);
    static QString bankColumn(std::size_t row);
};

} // namespace kassando::journal
