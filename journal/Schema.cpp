#include "journal/Schema.h"

#include "numbers/Denominations.h"

#include <cmath>

namespace kassando::journal {

namespace {

// "1c" ... "50c", "1e" ... "500e": the denominations' column suffixes.
QString suffix(std::size_t row)
{
    const std::int64_t cents = Schema::faceCents().at(row);
    return cents < 100 ? QString::number(cents) + u'c' : QString::number(cents / 100) + u'e';
}

QString integerType(Dialect dialect)
{
    return dialect == Dialect::SQLite ? QStringLiteral("INTEGER") : QStringLiteral("BIGINT");
}

// A text of a given shape: YYYY-MM-DD, or YYYY-MM-DDTHH:MM:SS.zzzZ.
QString dayCheck(Dialect dialect)
{
    if (dialect == Dialect::SQLite)
        return QStringLiteral(
            "CHECK (day GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]' AND date(day) = day)");
    return QStringLiteral(
        "CHECK (day ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}$' AND to_char(day::date, 'YYYY-MM-DD') = day)");
}

QString stampCheck(Dialect dialect)
{
    if (dialect == Dialect::SQLite)
        return QStringLiteral(
            "CHECK (recorded_at GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]T[0-9][0-9]:[0-9][0-9]:"
            "[0-9][0-9].[0-9][0-9][0-9]Z')");
    return QStringLiteral(
        "CHECK (recorded_at ~ '^[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\\.[0-9]{3}Z$')");
}

QString weightedSum(QString (*column)(std::size_t))
{
    QStringList terms;
    for (std::size_t row = 0; row < kRowCount; ++row)
        terms << column(row) + u" * " + QString::number(Schema::faceCents().at(row));
    return terms.join(QStringLiteral(" + "));
}

QString closingTable(Dialect dialect, const QString &name)
{
    const QString integer = integerType(dialect);
    QStringList lines = {
        u"serial " + integer + u" PRIMARY KEY CHECK (serial >= 1)",
        u"number_year " + integer + u" NOT NULL CHECK (number_year BETWEEN 1 AND 9999)",
        QStringLiteral("save_key TEXT NOT NULL UNIQUE CHECK (length(save_key) = 36)"),
        u"corrects " + integer + u" REFERENCES " + name + u" (serial) CHECK (corrects < serial)",
        u"recorded_at TEXT NOT NULL " + stampCheck(dialect),
        QStringLiteral("program_version TEXT NOT NULL CHECK (program_version <> '')"),
        QStringLiteral("shop TEXT NOT NULL"),
        QStringLiteral("till TEXT NOT NULL"),
        u"day TEXT NOT NULL " + dayCheck(dialect),
        QStringLiteral("moment TEXT NOT NULL"),
        QStringLiteral("counted_by TEXT NOT NULL"),
        QStringLiteral("verified_by TEXT NOT NULL"),
        QStringLiteral("observations TEXT NOT NULL"),
        u"float_to_keep " + integer + u" NOT NULL CHECK (float_to_keep >= 0)",
        u"expected " + integer + u" NOT NULL",
        u"counted_total " + integer + u" NOT NULL",
        u"kept_total " + integer + u" NOT NULL",
        u"bank_total " + integer + u" NOT NULL",
        u"ecart " + integer + u" NOT NULL",
    };
    for (std::size_t row = 0; row < kRowCount; ++row) {
        for (const QString &column :
             {Schema::countedColumn(row), Schema::keptColumn(row), Schema::bankColumn(row)})
            lines << column + u' ' + integer + u" NOT NULL CHECK (" + column + u" BETWEEN 0 AND 2147483647)";
    }
    lines << QStringLiteral("digest TEXT NOT NULL CHECK (length(digest) = 64)");
    for (std::size_t row = 0; row < kRowCount; ++row)
        lines << u"CHECK (" + Schema::keptColumn(row) + u" + " + Schema::bankColumn(row) + u" = " +
                     Schema::countedColumn(row) + u')';
    lines << u"CHECK (counted_total = " + weightedSum(&Schema::countedColumn) + u')'
          << u"CHECK (kept_total = " + weightedSum(&Schema::keptColumn) + u')'
          << u"CHECK (bank_total = " + weightedSum(&Schema::bankColumn) + u')'
          << QStringLiteral("CHECK (ecart = counted_total - expected)");
    return u"CREATE TABLE " + name + u" (\n    " + lines.join(QStringLiteral(",\n    ")) + u"\n)";
}

QStringList indexes()
{
    return {
        QStringLiteral("CREATE INDEX closing_by_day ON closing (day, serial)"),
        QStringLiteral("CREATE INDEX closing_by_till ON closing (till, day, serial)"),
    };
}

// A closing is never changed or removed, and takes the next number: one
// more than the newest, in a year that never goes back.
QStringList sqliteTriggers()
{
    return {
        QStringLiteral(
            "CREATE TRIGGER closing_in_sequence BEFORE INSERT ON closing\n"
            "WHEN NEW.serial IS NOT coalesce((SELECT max(serial) FROM closing), 0) + 1\n"
            "  OR NEW.number_year < coalesce((SELECT number_year FROM closing ORDER BY serial DESC "
            "LIMIT 1), 0)\n"
            "BEGIN SELECT RAISE(ABORT, 'closing number out of sequence'); END"),
        QStringLiteral("CREATE TRIGGER closing_never_updated BEFORE UPDATE ON closing\n"
                       "BEGIN SELECT RAISE(ABORT, 'a recorded closing is never changed'); END"),
        QStringLiteral("CREATE TRIGGER closing_never_deleted BEFORE DELETE ON closing\n"
                       "BEGIN SELECT RAISE(ABORT, 'a recorded closing is never deleted'); END"),
    };
}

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
                       "    RAISE EXCEPTION 'closing number out of sequence: %', NEW.serial;\n"
                       "  END IF;\n"
                       "  RETURN NEW;\n"
                       "END $$"),
        QStringLiteral("CREATE FUNCTION closing_never_changed() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                       "BEGIN RAISE EXCEPTION 'a recorded closing is never changed or deleted'; END $$"),
        QStringLiteral("CREATE TRIGGER closing_in_sequence BEFORE INSERT ON closing\n"
                       "FOR EACH ROW EXECUTE FUNCTION closing_in_sequence()"),
        QStringLiteral("CREATE TRIGGER closing_never_changed BEFORE UPDATE OR DELETE ON closing\n"
                       "FOR EACH ROW EXECUTE FUNCTION closing_never_changed()"),
        QStringLiteral("CREATE TRIGGER closing_never_truncated BEFORE TRUNCATE ON closing\n"
                       "FOR EACH STATEMENT EXECUTE FUNCTION closing_never_changed()"),
    };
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

const std::array<std::int64_t, 15> &Schema::faceCents()
{
    static const std::array<std::int64_t, 15> cents = [] {
        std::array<std::int64_t, 15> values{};
        for (std::size_t row = 0; row < kRowCount; ++row)
            values.at(row) = std::llround(kDenominations.at(row).faceValue * 100.0L);
        return values;
    }();
    return cents;
}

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

const QStringList &Schema::columns()
{
    static const QStringList names = [] {
        QStringList list = {
            QStringLiteral("serial"),       QStringLiteral("number_year"),
            QStringLiteral("save_key"),     QStringLiteral("corrects"),
            QStringLiteral("recorded_at"),  QStringLiteral("program_version"),
            QStringLiteral("shop"),         QStringLiteral("till"),
            QStringLiteral("day"),          QStringLiteral("moment"),
            QStringLiteral("counted_by"),   QStringLiteral("verified_by"),
            QStringLiteral("observations"), QStringLiteral("float_to_keep"),
            QStringLiteral("expected"),     QStringLiteral("counted_total"),
            QStringLiteral("kept_total"),   QStringLiteral("bank_total"),
            QStringLiteral("ecart"),
        };
        for (std::size_t row = 0; row < kRowCount; ++row)
            list << countedColumn(row) << keptColumn(row) << bankColumn(row);
        list << QStringLiteral("digest");
        return list;
    }();
    return names;
}

QStringList Schema::create(Dialect dialect)
{
    QStringList statements = {closingTable(dialect, QStringLiteral("closing"))};
    statements << indexes() << (dialect == Dialect::SQLite ? sqliteTriggers() : postgresTriggers())
               << versionStatements(dialect);
    return statements;
}

Schema::Upgrade Schema::upgrade(Dialect dialect, int fromVersion)
{
    if (dialect != Dialect::SQLite || fromVersion != 0)
        return {};
    // The pre-release table had today's columns but the save key, the
    // number's year and the digest, and none of the constraints or triggers.
    Upgrade steps;
    steps.before = {QStringLiteral("ALTER TABLE closing RENAME TO closing_v0"),
                    closingTable(dialect, QStringLiteral("closing"))};
    steps.copyFrom = QStringLiteral("closing_v0");
    steps.after = {QStringLiteral("DROP TABLE closing_v0")};
    steps.after << indexes() << sqliteTriggers() << versionStatements(dialect);
    return steps;
}

} // namespace kassando::journal
