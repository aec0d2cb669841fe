/*
 * Turns the current closings of a period into numbered accounting entries and writes them to a
 * device as delimited text. write gathers and sorts the rows, then passes them one by one to
 * entriesOf, which makes the balanced lines and advances the shared entry number; line formats
 * them and put sends the buffered bytes. The journal is read to its end before the first write, so
 * a failed read leaves the device untouched.
 */
#include "journal/browse/CashEntries.h"

#include "base/Error.h"
#include "journal/Journal.h"

#include <QIODevice>

#include <algorithm>

namespace kassando::journal {

namespace {

const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
// Checked after a whole closing, so the buffer may pass 65536 bytes before it is written.
constexpr qsizetype kFlushBytes = 1 << 16;

QString dateText(QDate day)
{
    return day.isValid() ? day.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// A text field: no separator, no line break, no leading or trailing space.
QString textField(QString text)
{
    // Both separators are replaced whichever one the file uses, and simplified then joins runs of
    // spaces: " A|B\t" becomes "A B".
    for (QChar &c : text)
        if (c == u'\t' || c == u'|' || c == u'\r' || c == u'\n')
            c = u' ';
    return text.simplified();
}

// The first match wins: if two roles share an account number, the earlier name here is used. An
// account that matches none gets an empty name.
QString accountName(const QString &account, const FollowUpSettings &s)
{
    if (account == s.cashAccount)
        return QStringLiteral("Caisse");
    if (account == s.transferAccount)
        return QStringLiteral("Virements internes");
    if (account == s.shortageAccount)
        return QStringLiteral("Charges diverses de gestion courante");
    if (account == s.surplusAccount)
        return QStringLiteral("Produits divers de gestion courante");
    return QString();
}

void put(QIODevice &device, const QByteArray &bytes, const QString &fileName)
{
    // A short write counts as a failure just as -1 does, since the rest of the bytes would be
    // missing from the file.
    if (device.write(bytes) != bytes.size())
        throw Error(QStringLiteral("Impossible d’écrire dans le fichier «") + QChar(0x202F) + fileName +
                    QChar(0x202F) + QStringLiteral("» (") + device.errorString() + QStringLiteral(")."));
}

} // namespace

QStringList CashEntries::titles()
{
    return {QStringLiteral("JournalCode"),  QStringLiteral("JournalLib"),    QStringLiteral("EcritureNum"),
            QStringLiteral("EcritureDate"), QStringLiteral("CompteNum"),     QStringLiteral("CompteLib"),
            QStringLiteral("CompAuxNum"),   QStringLiteral("CompAuxLib"),    QStringLiteral("PieceRef"),
            QStringLiteral("PieceDate"),    QStringLiteral("EcritureLib"),   QStringLiteral("Debit"),
            QStringLiteral("Credit"),       QStringLiteral("EcritureLet"),   QStringLiteral("DateLet"),
            QStringLiteral("ValidDate"),    QStringLiteral("Montantdevise"), QStringLiteral("Idevise")};
}

std::vector<CashEntryLine> CashEntries::entriesOf(const JournalRow &row, const FollowUpSettings &s,
                                                  std::int64_t &next)
{
    std::vector<CashEntryLine> lines;
    const QString piece = row.number.text();
    const QString where = textField(row.till.isEmpty() ? row.shop : row.till);
    // Falls back on the business day when the closing has no valid time of recording.
    const QDate validated = row.recordedAt.isValid() ? row.recordedAt.date() : row.day;
    // Makes one entry as two lines with the same number and amount, debit first, and moves next on
    // only once both exist. With next at 5 and a deposit of 12000, both lines carry 5, one with
    // debit 12000, the other with credit 12000, and next becomes 6.
    const auto entry = [&](const QString &debitAccount, const QString &creditAccount, Cents amount,
                           const QString &label) {
        const QString text = label + QStringLiteral(", ") + where;
        lines.push_back(
            {next, row.day, debitAccount, accountName(debitAccount, s), piece, text, amount, 0, validated});
        lines.push_back(
            {next, row.day, creditAccount, accountName(creditAccount, s), piece, text, 0, amount, validated});
        ++next;
    };
    // A deposit and an écart are independent, so a closing gives none, one or two entries; zero
    // amounts give none.
    if (row.bank > 0)
        entry(s.transferAccount, s.cashAccount, row.bank, QStringLiteral("Remise en banque"));
    // A shortage is a negative écart, but debit and credit hold positive amounts: -350 becomes 350
    // debited to the shortage account and credited to cash.
    if (row.ecart < 0)
        entry(s.shortageAccount, s.cashAccount, -row.ecart, QStringLiteral("Manquant de caisse"));
    else if (row.ecart > 0)
        entry(s.cashAccount, s.surplusAccount, row.ecart, QStringLiteral("Excédent de caisse"));
    return lines;
}

QString CashEntries::line(const CashEntryLine &l, const FollowUpSettings &s, Separator separator)
{
    // The order must match titles() value for value. The empty strings hold the places of columns
    // left blank; dropping one would shift those after it.
    const QStringList fields{textField(s.journalCode),
                             textField(s.journalName),
                             QString::number(l.entry),
                             dateText(l.day),
                             textField(l.account),
                             textField(l.accountName),
                             QString(),
                             QString(),
                             textField(l.pieceRef),
                             dateText(l.day),
                             textField(l.label),
                             plainDecimal(l.debit, u','),
                             plainDecimal(l.credit, u','),
                             QString(),
                             QString(),
                             dateText(l.validated),
                             QString(),
                             QString()};
    return fields.join(separator == Separator::Tab ? u'\t' : u'|');
}

CashEntries::Written CashEntries::write(const Journal &journal, QDate from, QDate to,
                                        const QStringList &tills, const FollowUpSettings &settings,
                                        Separator separator, QIODevice &device, const QString &fileName)
{
    const QChar sep = separator == Separator::Tab ? u'\t' : u'|';
    JournalFilter filter;
    filter.from = from;
    filter.to = to;
    filter.scope = JournalFilter::Scope::Current;
    // The filter takes a single till; with several, it stays open and the test on the row below
    // picks them.
    if (tills.size() == 1)
        filter.till = tills.front();
    // Oldest first, as the entries are numbered: the rows come newest first.
    std::vector<JournalRow> rows;
    journal.forEachRow(filter, [&](const JournalRow &row) {
        if (row.isCurrent() && (tills.isEmpty() || tills.contains(row.till)))
            rows.push_back(row);
    });
    // Must come before entriesOf, which numbers in this order. The day goes first, so a closing
    // with a high number for an earlier day still takes its place in that day.
    std::sort(rows.begin(), rows.end(), [](const JournalRow &a, const JournalRow &b) {
        return a.day != b.day ? a.day < b.day : a.number < b.number;
    });
    Written written;
    QByteArray buffer = titles().join(sep).toUtf8() + kLineEnd;
    std::int64_t next = 1;
    for (const JournalRow &row : rows) {
        const std::vector<CashEntryLine> lines = entriesOf(row, settings, next);
        // Counts a closing even when it gave no entry.
        ++written.closings;
        for (const CashEntryLine &l : lines)
            buffer += line(l, settings, separator).toUtf8() + kLineEnd;
        if (buffer.size() >= kFlushBytes) {
            put(device, buffer, fileName);
            buffer.clear();
        }
    }
    // next is the number the following entry would take: three entries leave it at 4.
    written.entries = next - 1;
    // Sends what remains. Without any closing this is the header line alone; after a flush on the
    // last row it is empty, which put accepts.
    put(device, buffer, fileName);
    return written;
}

} // namespace kassando::journal
