// Where the journal lives, as the user's settings say: by default one SQLite
// file in the user's data folder; a PostgreSQL connection URI when the shop
// shares one journal between its tills. A password never comes from here:
// libpq finds it itself (~/.pgpass, PGPASSWORD, PGPASSFILE).
#pragma once

#include <QString>

class QSettings;

namespace kassando::journal {

struct StoreLocation
{
    enum class Kind
    {
        SQLite,
        PostgreSQL
    };

    Kind kind = Kind::SQLite;
    QString sqliteFile;  // absolute path of the SQLite file
    QString postgresUri; // "postgresql://serveur/caisse?sslmode=require"

    // The settings keys, said once.
    static constexpr const char *kPostgresKey = "journal/postgresql"; // a connection URI
    static constexpr const char *kFileKey = "journal/fichier";        // another SQLite file

    // From the user's settings: the URI if one is set, else the file named
    // there, else journal.sqlite in QStandardPaths::AppDataLocation.
    static StoreLocation fromSettings(const QSettings &settings);
    static StoreLocation sqlite(const QString &file);
    static StoreLocation postgres(const QString &uri);

    // The default file: <AppDataLocation>/journal.sqlite.
    static QString defaultFile();

    // How a message names it: « /home/…/journal.sqlite » or « serveur/caisse »
    // (the URI without any password or option).
    QString displayName() const;
};

} // namespace kassando::journal
