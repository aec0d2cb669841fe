/*
 * Keeps the store's state together with the reason it is read-only and the state a lost connection
 * interrupted. A change goes through to(), which asserts it against the table in allowed() and
 * then updates the three fields together, so that isReadOnly can answer for a lost store from what
 * was known before.
 */
#include "journal/StoreState.h"

#include <QtGlobal>

namespace kassando::journal {

bool StoreStatus::allowed(StoreState from, StoreState to)
{
    using S = StoreState;
    // Closing is allowed from every state, Closed included, so a caller need not look at the state
    // first.
    if (to == S::Closed)
        return true;
    switch (from) {
    case S::Closed:
        return to == S::Checking || to == S::Readable || to == S::Writable || to == S::Unwritable ||
               to == S::Damaged;
    case S::Checking:
        return to == S::Readable || to == S::Damaged || to == S::CheckFailed;
    case S::CheckFailed:
        return to == S::Readable || to == S::Damaged;
    case S::Readable:
        // Readable may follow itself, which, apart from Closed, no other state may.
        return to == S::Readable || to == S::Writable || to == S::Unwritable || to == S::Damaged;
    case S::Writable:
        return to == S::Readable || to == S::Lost || to == S::Damaged;
    case S::Unwritable:
        return to == S::Readable || to == S::Lost || to == S::Damaged;
    case S::Damaged:
        return to == S::Lost;
    // The one way out of Lost is Closed, already accepted above.
    case S::Lost:
        return false;
    }
    return false;
}

const char *StoreStatus::name(StoreState state)
{
    switch (state) {
    case StoreState::Closed:
        return "Closed";
    case StoreState::Checking:
        return "Checking";
    case StoreState::CheckFailed:
        return "CheckFailed";
    case StoreState::Readable:
        return "Readable";
    case StoreState::Writable:
        return "Writable";
    case StoreState::Unwritable:
        return "Unwritable";
    case StoreState::Damaged:
        return "Damaged";
    case StoreState::Lost:
        return "Lost";
    }
    return "?";
}

void StoreStatus::to(StoreState next, const QString &reason)
{
    Q_ASSERT_X(
        allowed(m_state, next), "StoreStatus::to",
        qPrintable(QStringLiteral("%1 → %2").arg(QLatin1String(name(m_state)), QLatin1String(name(next)))));
    if (next == StoreState::Lost) {
        // Must be taken before m_state is overwritten below. An Unwritable store that is lost
        // keeps its reason and still counts as read-only; moving on to Closed clears both.
        m_beforeLoss = m_state; // the reason stays: what was known before
    } else {
        m_reason = next == StoreState::Unwritable || next == StoreState::Damaged ? reason : QString();
        m_beforeLoss = StoreState::Closed;
    }
    m_state = next;
}

bool StoreStatus::isReadOnly() const
{
    const StoreState standing = m_state == StoreState::Lost ? m_beforeLoss : m_state;
    return standing == StoreState::Unwritable || standing == StoreState::Damaged;
}

} // namespace kassando::journal
