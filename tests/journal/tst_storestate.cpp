// The journal store's one state: the transitions it may take and those it
// may not, what each says of reading only, and a lost connection that
// keeps saying what was known before.
#include "journal/StoreState.h"

#include <QTest>

using namespace kassando::journal;
using S = StoreState;

// Checks which moves between states are permitted, then walks one status through a chain of them
// to see when it counts as read-only and why. The table test only asks about pairs and moves
// nothing. The walk keeps one object throughout, so each step depends on those before it.
Q_DECLARE_METATYPE(kassando::journal::StoreState)

class TestStoreState : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void transitions_data()
    {
        QTest::addColumn<S>("from");
        QTest::addColumn<S>("to");
        QTest::addColumn<bool>("allowed");
        // A chosen set of pairs, both permitted and refused; a pair absent from it is not tested.
        const struct
        {
            S from, to;
            bool allowed;
        } table[] = {
            {S::Closed, S::Checking, true},      {S::Closed, S::Writable, true},
            {S::Closed, S::Damaged, true},       {S::Closed, S::Lost, false},
            {S::Checking, S::Readable, true},    {S::Checking, S::Damaged, true},
            {S::Checking, S::CheckFailed, true}, {S::Checking, S::Writable, false},
            {S::CheckFailed, S::Readable, true}, {S::CheckFailed, S::Writable, false},
            {S::Readable, S::Writable, true},    {S::Readable, S::Unwritable, true},
            {S::Readable, S::Damaged, true},     {S::Writable, S::Readable, true},
            {S::Writable, S::Lost, true},        {S::Writable, S::Damaged, true},
            {S::Unwritable, S::Readable, true},  {S::Unwritable, S::Writable, false},
            {S::Damaged, S::Readable, false},    {S::Damaged, S::Writable, false},
            {S::Damaged, S::Lost, true},         {S::Lost, S::Writable, false},
            {S::Lost, S::Closed, true},          {S::Damaged, S::Closed, true},
        };
        // Rows are named after the two states, such as "Closed to Checking".
        for (const auto &row : table)
            QTest::addRow("%s to %s", StoreStatus::name(row.from), StoreStatus::name(row.to))
                << row.from << row.to << row.allowed;
    }

    void transitions()
    {
        QFETCH(S, from);
        QFETCH(S, to);
        QFETCH(bool, allowed);
        QCOMPARE(StoreStatus::allowed(from, to), allowed);
    }

    void readOnlyAndItsReason()
    {
        StoreStatus status;
        QVERIFY(!status.isReadOnly());
        status.to(S::Writable);
        QVERIFY(!status.isReadOnly());
        status.to(S::Lost);
        // Lost has no answer of its own: after Writable it is not read-only, after Unwritable
        // below it is.
        QVERIFY(!status.isReadOnly());
        status.to(S::Closed);
        status.to(S::Unwritable, u"sans droit"_qs);
        QVERIFY(status.isReadOnly());
        QCOMPARE(status.reason(), u"sans droit"_qs);
        // Lost, it says what it knew.
        status.to(S::Lost);
        QVERIFY(status.isReadOnly());
        QCOMPARE(status.reason(), u"sans droit"_qs);
        QCOMPARE(status.beforeLoss(), S::Unwritable);
        status.to(S::Closed);
        // Closing forgets the reason as well as the state, so nothing of one store is said of the
        // next.
        QVERIFY(!status.isReadOnly());
        QCOMPARE(status.reason(), QString());
        status.to(S::Damaged, u"endommagé"_qs);
        QVERIFY(status.isReadOnly());
    }
};

// No display is needed.
QTEST_GUILESS_MAIN(TestStoreState)
#include "tst_storestate.moc"
