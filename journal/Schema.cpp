/*
 * Writes the SQL of the journal for both dialects, as text alone: nothing here runs a statement.
 * Private helpers give the closing table, its indexes and triggers, the identity and the version,
 * and create(), guards() and upgrade() put them together. Because guards() draws on the same
 * helpers as create(), a guard's text is the text the journal was made with. The order within each
 * list matters, since later statements name tables and functions made by earlier ones. columns()
 * fixes the column order that canonicalText() follows, and the digests with it.
 */
#include "journal/Schema.h"

#include "closing/Closing.h"

#include <QUuid>

namespace kassando::journal {

namespace {

// "1c" ... "50c", "1e" ... "500e": the denominations' column suffixes.
QString suffix(std::size_t row)
{
    // 50 cents gives "50c" and 200 cents gives "2e"; the letter keeps 1 cent and 1 euro apart.
    const std::int64_t cents = closing::faceCents(row);
    return cents < 100 ? QString::number(cents) + u'c' : QString::number(cents / 100) + u'e';
}

// PostgreSQL's INTEGER has 32 bits, so 64-bit values need BIGINT there. SQLite's INTEGER already
// holds 64 bits, and PRIMARY KEY makes a column of exactly that type the table's rowid.
QString integerType(Dialect dialect)
{
    return dialect == Dialect::SQLite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
}

// A text of a given shape: YYYY-MM-DD, or YYYY-MM-DDTHH:MM:SS.zzzZ.
QString dayCheck(Dialect dialect)
{
    // The pattern alone would let 2027-02-30 through; date() turns it into 2027-03-02, which
    // differs from the text, so the row is refused.
    if (dialect == Dialect::SQLite)
        return QStringLiteral(
            "CHECK (day GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date(day) = day)");
    // Here an impossible day makes the cast itself fail, which refuses the row as well.
    return QStringLiteral(
        "CHECK (day ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND to_char(day::date, 'YYYY-MM-DD') = day)");
}

// The fixed width and the final Z make the text order of two stamps their time order, and put the
// year in the first four characters, where StoreBackend::copyRows reads it.
QString stampCheck(Dialect dialect)
{
    if (dialect == Dialect::SQLite)
        return QStringLiteral(
            "CHECK (recorded_at GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:"
            "[0-9][0-9].[0-9][0-9][0-9]Z')");
    return QStringLiteral(
        "CHECK (recorded_at ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z$')");
}

// Takes the naming function as a pointer, so that one loop serves the counted, kept and banked
// pieces. The result reads "c_1c * 1 + ... + c_2e * 200 + ...", an amount in cents.
QString weightedSum(QString (*column)(std::size_t))
{
    QStringList terms;
    for (std::size_t row = 0; row < kRowCount; ++row)
        terms << column(row) + u" * " + QString::number(closing::faceCents(row));
    return terms.join(QStringLiteral(" + "));
}

// The name also goes into the reference of corrects, which points back into the same table. SQLite
// keeps this statement word for word and guards() returns it again, so even a change of spacing
// here makes it differ from the text kept by journals already made.
QString closingTable(Dialect dialect, const QString &name)
{
    const QString integer = integerType(dialect);
    // A CHECK passes when its result is NULL, so corrects, near_below and near_above may stay
    // empty without a clause for it. corrects < serial lets a correction point only to an earlier
    // closing. No near_below fits under a float of 0, so such a float can only be recorded with
    // has_split = 1. expected and ecart have no bounds, as ecart goes negative when less was
    // counted than expected.
    QStringList lines = {
        u"serial " + integer + u" PRIMARY KEY CHECK (serial >= 1)",
        u"number_year " + integer + u" NOT NULL CHECK (number_year BETWEEN 1 AND 9999)",
        QStringLiteral("save_key TEXT NOT NULL UNIQUE CHECK (length(save_key) = 36)"),
        u"corrects " + integer + u" REFERENCES " + name + u" (serial) CHECK (corrects < serial)",
        u"recorded_at TEXT NOT NULL " + stampCheck(dialect),
        u"recorded_offset " + integer + u" NOT NULL CHECK (recorded_offset BETWEEN -64800 AND 64800)",
        QStringLiteral("program_version TEXT NOT NULL CHECK (program_version <> '')"),
        QStringLiteral("shop TEXT NOT NULL"),
        QStringLiteral("till TEXT NOT NULL"),
        u"day TEXT NOT NULL " + dayCheck(dialect),
        QStringLiteral("counted_by TEXT NOT NULL"),
        QStringLiteral("verified_by TEXT NOT NULL"),
        QStringLiteral("observations TEXT NOT NULL"),
        u"float_to_keep " + integer + u" NOT NULL CHECK (float_to_keep >= 0)",
        u"expected " + integer + u" NOT NULL",
        u"counted_total " + integer + u" NOT NULL",
        u"kept_total " + integer + u" NOT NULL",
        u"bank_total " + integer + u" NOT NULL",
        u"ecart " + integer + u" NOT NULL",
        u"has_split " + integer + u" NOT NULL CHECK (has_split IN (0, 1))",
        u"near_below " + integer + u" CHECK (near_below >= 0 AND near_below < float_to_keep)",
        u"near_above " + integer + u" CHECK (near_above > float_to_keep)",
    };
    for (std::size_t row = 0; row < kRowCount; ++row) {
        // Counted, kept, banked, row by row: the order of columns(). The upper bound also keeps
        // the weighted sums well within 64 bits: 2147483647 pieces of 500 euros come to about
        // 1.07e14 cents, against a limit of about 9.2e18.
        for (const QString &column :
             {Schema::countedColumn(row), Schema::keptColumn(row), Schema::bankColumn(row)})
            lines << column + u' ' + integer + u" NOT NULL CHECK (" + column + u" BETWEEN 0 AND 2147483647)";
    }
    // The last column, as in columns(); 64 is the length of a SHA-256 in hexadecimal. SQLite
    // accepts table constraints only after all the columns, so the checks on several columns
    // follow from here.
    lines << QStringLiteral("digest TEXT NOT NULL CHECK (length(digest) = 64)");
    // The float split, when the float can be made exactly of the pieces
    // counted; otherwise nothing kept, nothing banked, and the nearest
    // amounts that can be made.
    for (std::size_t row = 0; row < kRowCount; ++row) {
        const QString c = Schema::countedColumn(row), k = Schema::keptColumn(row),
                      b = Schema::bankColumn(row);
        // With 5 pieces counted, 3 kept and 2 banked pass when has_split is 1; when it is 0, only
        // 0 and 0 pass, whatever was counted.
        lines << u"CHECK ((has_split = 1 AND " + k + u" + " + b + u" = " + c + u") OR (has_split = 0 AND " +
                     k + u" = 0 AND " + b + u" = 0))";
    }
    lines << QStringLiteral("CHECK ((has_split = 1 AND near_below IS NULL AND near_above IS NULL) OR "
                            "(has_split = 0 AND near_below IS NOT NULL AND near_above IS NOT NULL))")
          << QStringLiteral("CHECK (has_split = 0 OR kept_total = float_to_keep)");
    // The database works out each total again from its pieces: three of c_2e and one of c_50c need
    // a counted_total of 650. With 700 expected, ecart must then be -50.
    lines << u"CHECK (counted_total = " + weightedSum(&Schema::countedColumn) + u')'
          << u"CHECK (kept_total = " + weightedSum(&Schema::keptColumn) + u')'
          << u"CHECK (bank_total = " + weightedSum(&Schema::bankColumn) + u')'
          << QStringLiteral("CHECK (ecart = counted_total - expected)");
    return u"CREATE TABLE " + name + u" (\n    " + lines.join(QStringLiteral(",\n    ")) + u"\n)";
}

// serial ends the first two keys, so the closings of a day, or of a till's day, can be read in
// number order without a sort.
QStringList indexes()
{
    return {
        QStringLiteral("CREATE INDEX closing_by_day ON closing (day, serial)"),
        QStringLiteral("CREATE INDEX closing_by_till ON closing (till, day, serial)"),
        Schema::correctionIndex(),
    };
}

// A closing is never changed or removed, and takes the next number: one
// more than the newest, in a year that never goes back.
QStringList sqliteTriggers()
{
    // With 41 of 2027 as the newest, only 42 is taken, in 2027 or a later year. In an empty
    // journal max(serial) is NULL, coalesce makes it 0, and the first number is 1. IS NOT compares
    // a NULL too, where <> would give NULL and let the row pass. ABORT undoes the statement but
    // leaves the transaction open for the caller to roll back.
    return {
        QStringLiteral(
            "CREATE TRIGGER closing_in_sequence BEFORE INSERT ON closing\n"
            "WHEN NEW.serial IS NOT coalesce((SELECT max(serial) FROM closing), 0) + 1\n"
            "  OR NEW.number_year < coalesce((SELECT number_year FROM closing ORDER BY serial DESC "
            "LIMIT 1), 0)\n"
            "BEGIN SELECT RAISE(ABORT, 'numéro de clôture hors de la séquence'); END"),
        QStringLiteral("CREATE TRIGGER closing_never_updated BEFORE UPDATE ON closing\n"
                       "BEGIN SELECT RAISE(ABORT, 'une clôture enregistrée ne se modifie pas'); END"),
        QStringLiteral("CREATE TRIGGER closing_never_deleted BEFORE DELETE ON closing\n"
                       "BEGIN SELECT RAISE(ABORT, 'une clôture enregistrée ne s\u2019efface pas'); END"),
    };
}

// The functions come before the triggers that name them. On an empty table SELECT INTO leaves both
// variables NULL, which coalesce turns into 0. RETURN NEW is what lets the row in: a BEFORE
// trigger that returns NULL skips it silently. TRUNCATE fires no row trigger, hence the separate
// one for each statement.
QStringList postgresTriggers()
{
    return {
        QStringLiteral("CREATE FUNCTION closing_in_sequence() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                       "DECLARE last_serial bigint; last_year bigint;\n"
                       "BEGIN\n"
                       "  SELECT serial, number_year INTO last_serial, last_year FROM closing\n"
                       "    ORDER BY serial DESC LIMIT 1;\n"
                       "  IF NEW.serial IS DISTINCT FROM coalesce(last_serial, 0) + 1\n"
                       "     OR NEW.number_year < coalesce(last_year, 0) THEN\n"
                       "    RAISE EXCEPTION 'numéro de clôture hors de la séquence\u202F: %', NEW.serial;\n"
                       "  END IF;\n"
                       "  RETURN NEW;\n"
                       "END $$"),
        QStringLiteral(
            "CREATE FUNCTION closing_never_changed() RETURNS trigger LANGUAGE plpgsql AS $$\n"
            "BEGIN RAISE EXCEPTION 'une clôture enregistrée ne se modifie ni ne s\u2019efface'; END $$"),
        QStringLiteral("CREATE TRIGGER closing_in_sequence BEFORE INSERT ON closing\n"
                       "FOR EACH ROW EXECUTE FUNCTION closing_in_sequence()"),
        QStringLiteral("CREATE TRIGGER closing_never_changed BEFORE UPDATE OR DELETE ON closing\n"
                       "FOR EACH ROW EXECUTE FUNCTION closing_never_changed()"),
        QStringLiteral("CREATE TRIGGER closing_never_truncated BEFORE TRUNCATE ON closing\n"
                       "FOR EACH STATEMENT EXECUTE FUNCTION closing_never_changed()"),
    };
}

// The journal's identity, made once with it and never changed: each till
// keeps, under it, the newest closing it recorded or saw there.
QStringList identityTable()
{
    // Each call makes a new identity, so the result must be run once for a journal and never
    // compared with one. Without braces the UUID has the 36 characters that the CHECK asks for;
    // with them it would have 38.
    return {QStringLiteral(
                "CREATE TABLE journal_identity (id TEXT NOT NULL PRIMARY KEY CHECK (length(id) = 36))"),
            u"INSERT INTO journal_identity (id) VALUES ('" +
                QUuid::createUuid().toString(QUuid::WithoutBraces) + u"')"};
}

QStringList identityTriggers(Dialect dialect)
{
    if (dialect == Dialect::SQLite)
        return {
            QStringLiteral("CREATE TRIGGER journal_identity_never_changed BEFORE UPDATE ON journal_identity\n"
                           "BEGIN SELECT RAISE(ABORT, 'l\u2019identité du journal ne change pas'); END"),
            QStringLiteral(
                "CREATE TRIGGER journal_identity_never_deleted BEFORE DELETE ON journal_identity\n"
                "BEGIN SELECT RAISE(ABORT, 'l\u2019identité du journal ne s\u2019efface pas'); END")};
    // These reuse closing_never_changed(), so the statements of postgresTriggers() must have run
    // before, in create() just ahead or when a version 1 journal was made.
    return {
        QStringLiteral("CREATE TRIGGER journal_identity_never_changed BEFORE UPDATE OR DELETE ON "
                       "journal_identity\nFOR EACH ROW EXECUTE FUNCTION closing_never_changed()"),
        QStringLiteral("CREATE TRIGGER journal_identity_never_truncated BEFORE TRUNCATE ON journal_identity\n"
                       "FOR EACH STATEMENT EXECUTE FUNCTION closing_never_changed()")};
}

QStringList versionStatements(Dialect dialect)
{
    if (dialect == Dialect::SQLite)
        return {u"PRAGMA application_id = " + QString::number(Schema::kSqliteApplicationId),
                u"PRAGMA user_version = " + QString::number(Schema::kVersion)};
    return {QStringLiteral("CREATE TABLE IF NOT EXISTS journal_schema (version INTEGER NOT NULL)"),
            QStringLiteral("DELETE FROM journal_schema"),
            u"INSERT INTO journal_schema (version) VALUES (" + QString::number(Schema::kVersion) + u')'};
}

} // namespace

QString Schema::countedColumn(std::size_t row)
{
    return u"c_" + suffix(row);
}

QString Schema::keptColumn(std::size_t row)
{
    return u"k_" + suffix(row);
}

QString Schema::bankColumn(std::size_t row)
{
    return u"b_" + suffix(row);
}

// Does nothing when the index is there, so create(), upgrade() and
// StoreBackend::addCorrectionIndex can all use it.
QString Schema::correctionIndex()
{
    return QStringLiteral("CREATE INDEX IF NOT EXISTS closing_by_corrects ON closing (corrects)");
}

// Built once, at the first call. The order is part of every digest: moving a column changes
// canonicalText(), and the digests already recorded would no longer come out the same. The digest
// must stay last, because copyRows computes it from the values gathered before it.
const QStringList &Schema::columns()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name :
             {"serial",          "number_year",     "save_key",     "corrects",      "recorded_at",
              "recorded_offset", "program_version", "shop",         "till",          "day",
              "counted_by",      "verified_by",     "observations", "float_to_keep", "expected",
              "counted_total",   "kept_total",      "bank_total",   "ecart",         "has_split",
              "near_below",      "near_above"})
            list << QString::fromLatin1(name);
        for (std::size_t row = 0; row < kRowCount; ++row)
            list << countedColumn(row) << keptColumn(row) << bankColumn(row);
        list << QStringLiteral("digest");
        return list;
    }();
    return names;
}

// The lengths keep neighbouring values apart: "ab" and "c" give "2:ab;1:c;", while "a" and "bc"
// give "1:a;2:bc;". An empty text gives "0:;", distinct from the "-;" of NULL.
QString Schema::canonicalText(Dialect dialect)
{
    QStringList parts;
    for (const QString &column : columns()) {
        if (column == u"digest")
            continue;
        const bool sqlite = dialect == Dialect::SQLite;
        const QString text = sqlite ? QString(u"CAST(" + column + u" AS TEXT)") : QString(column + u"::text");
        // SQLite's length() counts characters in a text but bytes in a blob, hence the cast: "é"
        // must count as 2 in both stores.
        const QString bytes = sqlite ? QString(u"length(CAST(" + column + u" AS BLOB))")
                                     : QString(u"octet_length(" + text + u')');
        // The CASE is needed because NULL || text is NULL: one column without a value would
        // otherwise empty the whole expression.
        parts << u"CASE WHEN " + column + u" IS NULL THEN '-;' ELSE " + bytes + u" || ':' || " + text +
                     u" || ';' END";
    }
    return parts.join(QStringLiteral(" || "));
}

QStringList Schema::create(Dialect dialect)
{
    QStringList statements = {closingTable(dialect, QStringLiteral("closing"))};
    // The closing triggers stand ahead of the identity's, which need their function in PostgreSQL.
    // The identity row can go in at any time, since its triggers refuse only changes and removals.
    statements << indexes() << (dialect == Dialect::SQLite ? sqliteTriggers() : postgresTriggers())
               << identityTable() << identityTriggers(dialect) << versionStatements(dialect);
    return statements;
}

QList<Schema::Guard> Schema::guards(Dialect dialect, int version)
{
    QList<Guard> list;
    // PostgreSQL does not keep the text of a CREATE TABLE, so the table is a guard in SQLite
    // alone.
    if (dialect == Dialect::SQLite)
        list.append({QStringLiteral("closing"), closingTable(dialect, QStringLiteral("closing"))});
    QStringList triggers = dialect == Dialect::SQLite ? sqliteTriggers() : postgresTriggers();
    if (version >= 2)
        triggers << identityTriggers(dialect);
    for (const QString &statement : triggers) {
        // The name is the third word, cut at a parenthesis: "CREATE FUNCTION closing_in_sequence()
        // RETURNS" gives "closing_in_sequence". A statement starting with "CREATE OR REPLACE"
        // would give a wrong name. In PostgreSQL a function and a trigger share that name, and
        // isFunction tells them apart.
        const QString name = statement.section(u' ', 2, 2).section(u'(', 0, 0);
        const bool function = statement.startsWith(u"CREATE FUNCTION");
        // PostgreSQL keeps a function's body, the text between its $$.
        list.append({name, function ? statement.section(QStringLiteral("$$"), 1, 1) : statement, function});
    }
    return list;
}

Schema::Upgrade Schema::upgrade(Dialect dialect, int fromVersion)
{
    if (fromVersion == 1) {
        // Version 1 had no identity: it gets one; its closings stay as they are.
        Upgrade steps;
        // copyFrom stays empty, so no row is written again and the digests stand.
        steps.before = identityTable() + identityTriggers(dialect) + versionStatements(dialect);
        return steps;
    }
    // An empty before is the sign of no road, which StoreBackend::upgradeFrom tests; today's own
    // version ends here too.
    if (dialect != Dialect::SQLite || fromVersion != 0)
        return {};
    // The pre-release table had today's columns but the save key, the
    // number's year and the digest, and none of the constraints or triggers.
    Upgrade steps;
    // The old table gives up its name first, so that the new one is created as "closing". Renaming
    // it afterwards would make SQLite rewrite its kept text, which would then differ from
    // guards().
    steps.before = {QStringLiteral("ALTER TABLE closing RENAME TO closing_v0"),
                    closingTable(dialect, QStringLiteral("closing"))};
    steps.copyFrom = QStringLiteral("closing_v0");
    steps.after = {QStringLiteral("DROP TABLE closing_v0")};
    // The triggers come after the copy, so copied rows do not pass closing_in_sequence: numbers 1,
    // 2 and 4 stay as they are, gap included.
    steps.after << indexes() << sqliteTriggers() << identityTable() << identityTriggers(dialect)
                << versionStatements(dialect);
    return steps;
}

} // namespace kassando::journal
