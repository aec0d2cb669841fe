// libFuzzer target: a typed amount of the closing on any text. It must never
// crash; it accepts exactly the texts of the amount grammar written here on
// its own (digits, the thousands apart by a space, U+00A0 or U+202F in groups
// of three, a comma or a point before one or two decimals, the euro sign at
// the end) up to 999 999 999,99 €, with their value in whole cents; it
// rejects every other text with a French message naming it.
#include "closing/Closing.h"
#include "closing/MoneyText.h"
#include "tests/fuzz/FuzzText.h"

#include <QRegularExpression>

using namespace kassando;
using kassando::fuzz::fail;

namespace {

const QRegularExpression kGrammar(QStringLiteral(
    "^(?<whole>[0-9]{1,3}(?:[ \\x{00A0}\\x{202F}][0-9]{3})+|[0-9]+)(?:[.,](?<decimals>[0-9]{1,2}))?"
    "(?:[ \\x{00A0}\\x{202F}]*\\x{20AC})?$"));

// The value of a text of the grammar in cents, or -1 past the largest.
Cents valueOf(const QRegularExpressionMatch &match)
{
    QString whole = match.captured(QStringLiteral("whole"));
    whole.remove(QRegularExpression(QStringLiteral("[ \\x{00A0}\\x{202F}]")));
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > 9)
        return -1;
    const QString decimals = match.captured(QStringLiteral("decimals")).leftJustified(2, u'0');
    const Cents cents = whole.toLongLong() * 100 + decimals.toLongLong();
    return cents > closing::kMaxTypedAmount ? -1 : cents;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = fuzz::textOf(data, size);
    const QRegularExpressionMatch match = kGrammar.match(text.trimmed());
    const Cents expected = match.hasMatch() ? valueOf(match) : -1;
    try {
        const Cents cents = closing::parseMoney(text);
        if (expected < 0)
            fail("a text outside the grammar, or too large, was accepted", text);
        if (cents != expected)
            fail("the value is not the text's", text);
    } catch (const EConvertError &e) {
        if (expected >= 0)
            fail("a text of the grammar was rejected", text);
        const bool named =
            e.message().startsWith(QStringLiteral("«\u202F") + text + QStringLiteral("\u202F»"));
        if (!named && !text.trimmed().isEmpty())
            fail("the message does not name the text", text);
    }
    return 0;
}
