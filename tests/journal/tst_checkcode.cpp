// The check code a bordereau prints: its form, the bits of the digest it
// carries, and how it is read back when typed.
#include "journal/CheckCode.h"

#include <QTest>

using kassando::journal::CheckCode;

class TestCheckCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drawnFromTheDigest_data()
    {
        QTest::addColumn<QString>("digest");
        QTest::addColumn<QString>("code");
        // Worked out by hand: the first 15 hexadecimal digits, 60 bits,
        // five at a time in Crockford's base 32.
        QTest::newRow("counting digits") << u"0123456789abcdef"_qs + QString(48, u'0') << u"04HM-ASW9-NF6Y"_qs;
        QTest::newRow("every bit set") << QString(64, u'f') << u"ZZZZ-ZZZZ-ZZZZ"_qs;
        QTest::newRow("no bit set") << QString(64, u'0') << u"0000-0000-0000"_qs;
        QTest::newRow("no digest") << QString() << QString();
        QTest::newRow("not hexadecimal") << QString(64, u'x') << QString();
    }
    void drawnFromTheDigest()
    {
        QFETCH(QString, digest);
        QFETCH(QString, code);
        QCOMPARE(CheckCode::of(digest), code);
    }

    // The 60th bit counts, the 61st does not.
    void sixtyBits()
    {
        const QString base = QString(64, u'0');
        QString last = base;
        last[14] = u'1'; // the lowest of the 60 bits
        QCOMPARE(CheckCode::of(last), u"0000-0000-0001"_qs);
        QString beyond = base;
        beyond[15] = u'f';
        QCOMPARE(CheckCode::of(beyond), CheckCode::of(base));
        QCOMPARE(CheckCode::kBits, 60);
    }

    void readBackAsTyped_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::newRow("as printed") << u"04HM-ASW9-NF6Y"_qs << true;
        QTest::newRow("in small letters, with spaces") << u" 04hm asw9 nf6y "_qs << true;
        QTest::newRow("no dashes") << u"04HMASW9NF6Y"_qs << true;
        QTest::newRow("O for zero") << u"O4HM-ASW9-NF6Y"_qs << true;
        QTest::newRow("one character wrong") << u"04HM-ASW9-NF6Z"_qs << false;
        QTest::newRow("a character too few") << u"04HM-ASW9-NF6"_qs << false;
        QTest::newRow("a U, which the code never holds") << u"04HM-ASW9-NF6U"_qs << false;
        QTest::newRow("nothing") << QString() << false;
    }
    void readBackAsTyped()
    {
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QCOMPARE(CheckCode::matches(typed, u"0123456789abcdef"_qs + QString(48, u'0')), matches);
    }

    void iAndLReadAsOne()
    {
        QCOMPARE(CheckCode::normalized(u"1111-i1l1-1111"_qs), u"1111-1111-1111"_qs);
    }
};

QTEST_GUILESS_MAIN(TestCheckCode)
#include "tst_checkcode.moc"
