/*
 * Turns journal rows into CSV text and sends it to a device in chunks. write() fills a buffer with
 * the byte-order mark, the heading and one line() per row, and passes it to put() whenever it is
 * large enough, then once more at the end. The device must already be open for writing; it is
 * neither flushed nor closed here. An error part way leaves the chunks already sent in the device.
 */
#include "journal/browse/JournalCsv.h"

#include "base/Error.h"
#include "journal/Journal.h"
#include "journal/browse/JournalTexts.h"
#include "numbers/Money.h"

#include <QIODevice>

namespace kassando::journal {

namespace {

const QChar kSeparator = u';';
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QChar kDecimalComma = u',';
constexpr qsizetype kFlushBytes = 1 << 16;

// A text cell: quoted when it must be, guarded when it would start a formula.
QString textCell(QString text)
{
    // The guard comes before the quoting, so that the apostrophe lands inside the quotes: =A1;B
    // becomes '=A1;B, then "'=A1;B".
    if (!text.isEmpty() && (text.front() == u'=' || text.front() == u'+' || text.front() == u'-' ||
                            text.front() == u'@' || text.front() == u'\t' || text.front() == u'\r'))
        text.prepend(u'\'');
    if (text.contains(kSeparator) || text.contains(u'"') || text.contains(u'\n') || text.contains(u'\r')) {
        // Inner quotes are doubled before the outer pair is added: Bar "Sud" gives "Bar ""Sud""".
        text.replace(QStringLiteral("\""), QStringLiteral("\"\""));
        return u'"' + text + u'"';
    }
    return text;
}

// An amount in quotes: a spreadsheet that also splits at commas (LibreOffice
// offers the comma beside the semicolon by default) keeps it whole, and
// still reads it as a number.
QString amountCell(Cents amount)
{
    // Amounts bypass textCell(), whose guard would put an apostrophe before a leading "-" and make
    // the number a text.
    return u'"' + plainDecimal(amount, kDecimalComma) + u'"';
}

void put(QIODevice &device, const QByteArray &bytes, const QString &fileName)
{
    // A short write counts as a failure, as does the −1 that QIODevice returns on error.
    if (device.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Impossible d’écrire dans le fichier «") + QChar(0x202F) + fileName +
                    QChar(0x202F) + QStringLiteral("» (") + device.errorString() + QStringLiteral(")."));
}

} // namespace

const QByteArray &JournalCsv::byteOrderMark()
{
    static const QByteArray bom = QByteArrayLiteral("\xEF\xBB\xBF");
    return bom;
}

QStringList JournalCsv::titles()
{
    // The order must match the cells of line(), fourteen in both; nothing checks it.
    return {QStringLiteral("N°"),
            QStringLiteral("Journée"),
            QStringLiteral("Établissement"),
            QStringLiteral("Caisse"),
            QStringLiteral("Compté"),
            QStringLiteral("Attendu"),
            QStringLiteral("Écart"),
            QStringLiteral("Constat"),
            QStringLiteral("Fond conservé"),
            QStringLiteral("Remise en banque"),
            QStringLiteral("Corrige"),
            QStringLiteral("Corrigée par"),
            QStringLiteral("Enregistrée le"),
            QStringLiteral("Hors tolérance")};
}

QString JournalCsv::line(const JournalRow &row, Cents tolerance)
{
    // Shop and till go through textCell(), being free text. FollowUpSettings{tolerance} fills the
    // struct's first field, so the tolerance must stay declared first there.
    const QStringList cells{
        row.number.text(),
        row.day.toString(Qt::ISODate),
        textCell(row.shop),
        textCell(row.till),
        amountCell(row.counted),
        amountCell(row.expected),
        amountCell(row.ecart),
        JournalTexts::ecartWord(row.ecart),
        amountCell(row.floatKept),
        amountCell(row.bank),
        row.corrects ? row.corrects->text() : QString(),
        row.correctedBy ? row.correctedBy->text() : QString(),
        // The moment recorded, in this computer's time, as ISO 8601 with a
        // space, which a spreadsheet reads as a date and time.
        row.recordedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        FollowUpSettings{tolerance}.beyondTolerance(row.ecart) ? QStringLiteral("oui") : QString(),
    };
    return cells.join(kSeparator);
}

std::int64_t JournalCsv::write(const Journal &journal, const JournalFilter &filter, QIODevice &device,
                               const QString &fileName, Cents tolerance)
{
    // With the mark and the heading in the buffer from the start, a filter that selects nothing
    // still gives a file with its header line.
    QByteArray buffer = byteOrderMark();
    QStringList heading;
    for (const QString &title : titles())
        heading << textCell(title);
    buffer += heading.join(kSeparator).toUtf8() + kLineEnd;
    std::int64_t written = 0;
    journal.forEachRow(filter, [&](const JournalRow &row) {
        buffer += line(row, tolerance).toUtf8();
        buffer += kLineEnd;
        ++written;
        // Tested after a whole line is added, so a chunk ends at a line end: from 65,500 bytes, a
        // line of 120 brings the buffer to 65,620, past 65,536, and it is sent.
        if (buffer.size() >= kFlushBytes) {
            put(device, buffer, fileName);
            buffer.clear();
        }
    });
    // Sends what is left below the threshold; the buffer may be empty here when the last row set
    // off a flush.
    put(device, buffer, fileName);
    return written;
}

} // namespace kassando::journal
