/*
 * Carries the follow-up settings between a QSettings store and a plain struct. load() starts from
 * the struct's defaults and replaces a field only when the stored value is usable, so it needs no
 * earlier save(). save() writes the fields as they stand, without trimming or checking; what
 * load() refuses falls back to its default at the next reading.
 */
#include "journal/browse/FollowUpSettings.h"

namespace kassando::journal {

namespace {

// These keys are the stored format: with one renamed, values already saved under it are no longer
// found and the default comes back.
const QString kTolerance = QStringLiteral("suivi/tolerance_cents");
const QString kJournalCode = QStringLiteral("suivi/journal_code");
const QString kJournalName = QStringLiteral("suivi/journal_name");
const QString kCash = QStringLiteral("suivi/account_cash");
const QString kTransfer = QStringLiteral("suivi/account_transfer");
const QString kShortage = QStringLiteral("suivi/account_shortage");
const QString kSurplus = QStringLiteral("suivi/account_surplus");
const QString kSeparator = QStringLiteral("suivi/separator"); // "tab" or "|"

QString textOr(const QSettings &settings, const QString &key, const QString &fallback)
{
    // A text that is empty or only spaces counts as missing, so an account cannot be kept blank
    // across a save and a load.
    const QString text = settings.value(key).toString().trimmed();
    return text.isEmpty() ? fallback : text;
}

} // namespace

FollowUpSettings FollowUpSettings::load(const QSettings &settings)
{
    FollowUpSettings s;
    bool ok = false;
    const qlonglong tolerance = settings.value(kTolerance).toLongLong(&ok);
    // Zero is accepted, and then an écart of one cent is already beyond; text that is no number,
    // or a negative one, leaves the default of 100 cents.
    if (ok && tolerance >= 0)
        s.tolerance = tolerance;
    s.journalCode = textOr(settings, kJournalCode, s.journalCode);
    s.journalName = textOr(settings, kJournalName, s.journalName);
    s.cashAccount = textOr(settings, kCash, s.cashAccount);
    s.transferAccount = textOr(settings, kTransfer, s.transferAccount);
    s.shortageAccount = textOr(settings, kShortage, s.shortageAccount);
    s.surplusAccount = textOr(settings, kSurplus, s.surplusAccount);
    // Any stored text but "|" means a tab, a missing key included.
    s.barSeparator = settings.value(kSeparator).toString().trimmed() == QStringLiteral("|");
    return s;
}

void FollowUpSettings::save(QSettings &settings) const
{
    settings.setValue(kTolerance, static_cast<qlonglong>(tolerance));
    settings.setValue(kJournalCode, journalCode);
    settings.setValue(kJournalName, journalName);
    settings.setValue(kCash, cashAccount);
    settings.setValue(kTransfer, transferAccount);
    settings.setValue(kShortage, shortageAccount);
    settings.setValue(kSurplus, surplusAccount);
    // The tab is stored as a word, since trimming on load would strip a real one.
    settings.setValue(kSeparator, barSeparator ? QStringLiteral("|") : QStringLiteral("tab"));
}

} // namespace kassando::journal
