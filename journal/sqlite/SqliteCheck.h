// The check of a SQLite journal: SQLite's own (quick_check), then the
// digest that chains each closing to the one before it, read row by row and
// hashed here. An existing file is checked on a thread of its own with a
// connection of its own, so that the journal reads at once.
#pragma once

#include "journal/Connection.h"
#include "journal/JournalError.h"
#include "journal/StoreLocation.h"

#include <atomic>
#include <optional>
#include <thread>

namespace kassando::journal {

class SqliteCheck
{
public:
    // How the file is read: as usual, or as it stands, when its folder
    // leaves no room for the write-ahead log's index.
    enum class Reading
    {
        Normal,
        AsItStands,
    };

    // Opens a connection to the file as the journal reads it, or for writing.
    static void connect(Connection &connection, const StoreLocation &location, bool forWriting,
                        Reading reading);

    // Runs both checks on the connection; the reason the journal is
    // damaged, or none. Stops early, with none, once stop is set.
    static std::optional<QString> run(const Connection &connection, const JournalMessages &messages,
                                      const std::atomic<bool> *stop = nullptr);

    // The check on a thread of its own.
    SqliteCheck(const StoreLocation &location, Reading reading);
    ~SqliteCheck();
    SqliteCheck(const SqliteCheck &) = delete;
    SqliteCheck &operator=(const SqliteCheck &) = delete;

    bool isDone() const { return m_done; }
    // Waits for the end; then what it found.
    void join();
    const std::optional<QString> &damage() const { return m_damage; }
    const std::optional<JournalError> &error() const { return m_error; }

private:
    std::thread m_thread;
    std::atomic<bool> m_done{false};
    std::atomic<bool> m_stop{false};
    std::optional<QString> m_damage;     // why the file failed, once done
    std::optional<JournalError> m_error; // the check could not run
};

} // namespace kassando::journal
