/*
 * Lays the closing out once, in the constructor, as texts and rules at fixed places for one paint
 * device. The layOut functions run from the top of the sheet down and share m_y, the height
 * reached so far: each starts where the one before stopped, so their order is the order on paper.
 * Horizontal places come from mm() and keep their size, while heights and type mostly pass through
 * rhythm() and type(), which follow m_scale. The constructor repeats the sequence at smaller
 * scales until the page holds, then adds the foot, which stands at its own fixed height.
 */
#include "slips/ClosingPage.h"

#include "closing/Closing.h"
#include "closing/ClosingTable.h"
#include "closing/ClosingWords.h"
#include "closing/MoneyText.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>
#include <QStringList>

#include <algorithm>

namespace kassando::closing {

namespace {

using Kind = ClosingTable::Line::Kind;

// ---- The sheet of paper (millimetres) --------------------------------------
constexpr qreal kMarginLeft = 20.0;
constexpr qreal kMarginRight = 20.0;
constexpr qreal kMarginTop = 15.0;
constexpr qreal kFootFromBottom = 8.0; // the foot's baseline above the paper's lower edge
// The count table's columns, from the left margin: the names end at
// kLabelRight; each figure column ends at its right edge and starts a gap
// after the column before it; the last one ends at the right margin.
constexpr qreal kLabelRight = 48.0;
constexpr qreal kColumnGap = 2.0;
constexpr qreal kCountedRight = 82.0;
constexpr qreal kAmountRight = 112.0;
constexpr qreal kKeptRight = 138.0;
// The deposit slip on the left half, the statements on the right half.
constexpr qreal kSlipLabelRight = 36.0;
constexpr qreal kSlipCountRight = 58.0;
constexpr qreal kSlipAmountRight = 82.0;
constexpr qreal kStatementsLeft = 92.0;

// ---- Type (points) ----------------------------------------------------------
constexpr qreal kTitleSize = 17.0;
constexpr qreal kHeadingSize = 10.0;
constexpr qreal kSectionSize = 10.5;
constexpr qreal kColumnSize = 8.0;
constexpr qreal kBodySize = 9.0;
constexpr qreal kFootSize = 7.5;

// ---- Vertical rhythm (millimetres) -------------------------------------------
constexpr qreal kHeadingPitch = 5.5;    // a line of the heading
constexpr qreal kSectionGap = 6.0;      // before a section's title
constexpr qreal kRowPitch = 4.4;        // a table line
constexpr qreal kTotalPitch = 5.2;      // a total's line
constexpr qreal kStatementPitch = 5.5;  // a line of a statement
constexpr qreal kSignatureSpace = 12.0; // room to sign under a name
constexpr qreal kNamePitch = 4.2;       // a line of a signer's name
constexpr qreal kBaselineInRow = 0.72;  // a line's baseline, as a share of its pitch
constexpr int kWordsLines = 4;          // an amount in words, at most
constexpr int kNameLines = 2;           // a signer's name, at most
constexpr int kObservationLines = 4;    // at most
// With kFootFromBottom this puts the content's lower limit 14 mm above the paper's edge, at 283 mm
// on A4.
constexpr qreal kFootRoom = 6.0;        // between the last line and the foot
constexpr qreal kScaleStep = 0.04;      // a page laid out tighter, at each try
constexpr qreal kLeastScale = 0.72;     // the tightest

const QString kTitle = QStringLiteral("Bordereau de clôture de caisse");
// U+202F is the narrow no-break space, which keeps the colon with the word before it; the plain
// space after it lets a wrapped text break there.
const QString kColon = QStringLiteral("\u202F: ");

} // namespace

// closing, program, record and links are read only while the constructor runs: ClosingPage stores
// none of them, so a page shows the closing as it was then.
ClosingPage::ClosingPage(const Closing &closing, const QString &program, const QPaintDevice &device,
                         const QString &record, const QStringList &links)
    : print::PageLayout(device, print::kPaperPalette)
{
    // A closing that needs more room than the sheet has (many
    // denominations banked, amounts whose words take lines, observations)
    // is laid out again a little tighter, type and lines alike, until it
    // holds with its observations above the foot.
    for (m_scale = 1.0;; m_scale -= kScaleStep) {
        clear();
        m_observationsCut = false;
        layOutHeading(closing, record, links);
        layOutCount(closing);
        layOutDeposit(closing);
        layOutStatements(closing);
        layOutSignatures(closing);
        // Both tests are needed: layOutSignatures() shortens the observations to the room left, so
        // a page with lines missing could pass on its height alone.
        const bool holds = m_y <= m_device.height() - mm(kFootFromBottom + kFootRoom) && !m_observationsCut;
        // The scale goes 1.0, 0.96, 0.92 and on, never below kLeastScale; the last try is kept
        // even when it does not hold. Leaving by break skips the loop's subtraction, so m_scale
        // stays the one the kept layout was made with.
        if (holds || m_scale - kScaleStep < kLeastScale)
            break;
    }
    // Added after the loop, as the foot does not depend on the scale and would otherwise be laid
    // out again at each try.
    layOutFoot(program);
}

// ---- Units -----------------------------------------------------------------------

qreal ClosingPage::contentLeft() const
{
    return mm(kMarginLeft);
}

// For heights. Column edges go through mm() alone, so a tighter page keeps its columns and gains a
// little room in them as the type shrinks. At a scale of 0.8 a table line of 4.4 mm takes 3.52 mm.
qreal ClosingPage::rhythm(qreal millimetres) const
{
    return mm(millimetres) * m_scale;
}

QFont ClosingPage::type(qreal points, QFont::Weight weight) const
{
    return font(points * m_scale, weight);
}

qreal ClosingPage::contentRight() const
{
    return m_device.width() - mm(kMarginRight);
}

// Hides the longer PageLayout::addWrapped(), which is why that one is called here, and for the
// signers' names, with its class name. Text starts at m_y and m_y moves down past the lines
// placed, so callers add no pitch of their own.
void ClosingPage::addWrapped(Role role, const QString &text, const QFont &f, qreal left, qreal width,
                             int maxLines)
{
    PageLayout::addWrapped(role, text, f, left, width, maxLines, rhythm(kStatementPitch), kBaselineInRow);
}

// ---- Layout ------------------------------------------------------------------------

void ClosingPage::layOutHeading(const Closing &closing, const QString &record, const QStringList &links)
{
    const Entry &entry = closing.entry();
    const qreal left = contentLeft();
    const QFont title = type(kTitleSize, QFont::DemiBold);
    const QFont heading = type(kHeadingSize, QFont::Normal);
    const QFontMetricsF titleMetrics(title, &m_device);

    m_y = mm(kMarginTop);
    addFitted(Role::Title, kTitle, title, palette().ink, left, contentRight(), m_y + titleMetrics.ascent());
    // The number shares the title's baseline and may begin 4 mm after the title's end. Both
    // heights use the title's ascent, so the smaller type lines up with it.
    if (!record.isEmpty())
        addRightAligned(Role::Heading, record, type(kHeadingSize, QFont::DemiBold),
                        left + advance(title, kTitle) + mm(kColumnGap * 2), contentRight(),
                        m_y + titleMetrics.ascent());
    m_y += titleMetrics.height() + mm(2.0);
    // A correction and the closing it corrects name each other, under the number.
    for (const QString &link : links) {
        addRightAligned(Role::Heading, link, heading, left, contentRight(),
                        m_y + rhythm(kHeadingPitch) * kBaselineInRow);
        m_y += rhythm(kHeadingPitch);
    }
    // Up to two lines, spaced by kStatementPitch. It equals kHeadingPitch at 5.5 mm, and the
    // heading keeps an even rhythm only while the two stay the same.
    addWrapped(Role::Heading, ClosingWords::shopAndTill(entry), heading, left, contentRight() - left, 2);
    addFitted(Role::Heading, QStringLiteral("Journée") + kColon + ClosingWords::day(entry.day), heading,
              palette().ink, left, contentRight(), m_y + rhythm(kHeadingPitch) * kBaselineInRow);
    m_y += rhythm(kHeadingPitch);
    addFitted(Role::Heading, ClosingWords::moment(entry.moment), heading, palette().quietInk, left,
              contentRight(), m_y + rhythm(kHeadingPitch) * kBaselineInRow);
    m_y += rhythm(kHeadingPitch);
    m_y += mm(1.5);
    addRule(m_y, left, contentRight(), palette().thinRule, palette().ink);
}

void ClosingPage::layOutCount(const Closing &closing)
{
    const ClosingTable table(closing);
    const qreal left = contentLeft();
    const qreal right = contentRight();
    const qreal labelRight = left + mm(kLabelRight);
    const qreal counted = left + mm(kCountedRight);
    const qreal amount = left + mm(kAmountRight);
    const qreal kept = left + mm(kKeptRight);
    const qreal gap = mm(kColumnGap);
    const QFont column = type(kColumnSize, QFont::Bold);
    const QFont body = type(kBodySize, QFont::Normal);
    const QFont total = type(kBodySize, QFont::Bold);

    m_y += rhythm(kSectionGap) - mm(2.0);
    const qreal titles = m_y + rhythm(kRowPitch) * kBaselineInRow;
    addFitted(Role::Column, ClosingTable::denominationHeading(), column, palette().quietInk, left, labelRight,
              titles);
    addRightAligned(Role::Column, ClosingTable::countedHeading(), column, labelRight + gap, counted, titles);
    addRightAligned(Role::Column, QStringLiteral("Montant"), column, counted + gap, amount, titles);
    addRightAligned(Role::Column, ClosingTable::keptHeading(), column, amount + gap, kept, titles);
    addRightAligned(Role::Column, ClosingTable::bankHeading(), column, kept + gap, right, titles);
    m_y += rhythm(kRowPitch);
    addRule(m_y, left, right, palette().thinRule, palette().ink);

    for (const ClosingTable::Line &line : table.lines()) {
        const bool isTotal = line.kind != Kind::Denomination;
        const QFont &f = isTotal ? total : body;
        const qreal pitch = rhythm(isTotal ? kTotalPitch : kRowPitch);
        // The rule is drawn at the line's top, before m_y moves, so it separates this line from
        // the one above. The denomination at row 0 gets none, and neither does a kind that is not
        // named here.
        if (line.kind == Kind::Coins)
            addRule(m_y, left, right, palette().thinRule, palette().ink);
        else if (line.kind == Kind::Total)
            addRule(m_y, left, right, palette().totalRule, palette().ink);
        else if (line.kind == Kind::Denomination && line.row > 0)
            addRule(m_y, left, right, palette().hairline, palette().faintRule);
        const qreal baseline = m_y + pitch * kBaselineInRow;
        addFitted(Role::Label, line.label, f, palette().ink, left, labelRight, baseline);
        addRightAligned(Role::Figure, formatCount(line.counted.pieces), f, labelRight + gap, counted,
                        baseline);
        addRightAligned(Role::Figure, formatMoney(line.counted.amount), f, counted + gap, amount, baseline);
        // Without a split these two columns stay blank under their headings.
        if (table.hasSplit()) {
            // The denominations by count; the totals by amount.
            addRightAligned(Role::Figure,
                            isTotal ? formatMoney(line.kept.amount) : formatCount(line.kept.pieces), f,
                            amount + gap, kept, baseline);
            addRightAligned(Role::Figure,
                            isTotal ? formatMoney(line.bank.amount) : formatCount(line.bank.pieces), f,
                            kept + gap, right, baseline);
        }
        m_y += pitch;
    }
}

// Lays out two blocks side by side: the slip on the left moves m_y down first, then m_y goes back
// up for the summary on the right.
void ClosingPage::layOutDeposit(const Closing &closing)
{
    const qreal left = contentLeft();
    const qreal count = left + mm(kSlipCountRight);
    const qreal amount = left + mm(kSlipAmountRight);
    const qreal statementsLeft = left + mm(kStatementsLeft);
    const QFont section = type(kSectionSize, QFont::Bold);
    const QFont column = type(kColumnSize, QFont::Bold);
    const QFont body = type(kBodySize, QFont::Normal);
    const QFont total = type(kBodySize, QFont::Bold);

    m_y += rhythm(kSectionGap);
    const qreal top = m_y;
    const qreal sectionBaseline = m_y + rhythm(kStatementPitch) * kBaselineInRow;
    addText(Role::Section, QStringLiteral("Remise en banque"), section, palette().ink,
            {left, sectionBaseline});
    addText(Role::Section, QStringLiteral("Récapitulatif"), section, palette().ink,
            {statementsLeft, sectionBaseline});
    m_y += rhythm(kStatementPitch);

    // The deposit slip: what goes to the bank, note by note and coin by
    // coin (the denominations it takes none of left out), the notes' and
    // the coins' totals and the whole.
    if (const auto &split = closing.split()) {
        const qreal labelRight = left + mm(kSlipLabelRight);
        const qreal gap = mm(kColumnGap);
        const qreal titles = m_y + rhythm(kRowPitch) * kBaselineInRow;
        addFitted(Role::Column, ClosingTable::denominationHeading(), column, palette().quietInk, left,
                  labelRight, titles);
        addRightAligned(Role::Column, QStringLiteral("Nombre"), column, labelRight + gap, count, titles);
        addRightAligned(Role::Column, QStringLiteral("Montant"), column, count + gap, amount, titles);
        m_y += rhythm(kRowPitch);
        addRule(m_y, left, amount, palette().thinRule, palette().ink);
        bool first = true;
        // Counts down from the last entry of kDenominations to entry 0. The index is unsigned, so
        // it is tested before it is lowered; a test for i >= 0 would always hold.
        for (std::size_t i = kRowCount; i-- > 0;) {
            if (split->bank[i] == 0)
                continue;
            // Denominations may be skipped, so the index cannot tell which line is the first
            // printed; the flag can, and keeps the hairline from falling on the headings' rule.
            if (!first)
                addRule(m_y, left, amount, palette().hairline, palette().faintRule);
            first = false;
            const qreal baseline = m_y + rhythm(kRowPitch) * kBaselineInRow;
            addFitted(Role::Label, kDenominations[i].name.toString(), body, palette().ink, left, labelRight,
                      baseline);
            addRightAligned(Role::Figure, formatCount(split->bank[i]), body, labelRight + gap, count,
                            baseline);
            // Pieces times the face in cents: 3 pieces of 2000 give 6000.
            addRightAligned(Role::Figure, formatMoney(split->bank[i] * faceCents(i)), body, count + gap,
                            amount, baseline);
            m_y += rhythm(kRowPitch);
        }
        // A total has no count, so its label may run on to the count column's right edge, and the
        // amount may start right after the label. The lambda moves m_y, so the calls below stand
        // in their order on paper.
        const auto addTotal = [&](const QString &label, Cents value, const QFont &f) {
            const qreal baseline = m_y + rhythm(kTotalPitch) * kBaselineInRow;
            addFitted(Role::Label, label, f, palette().ink, left, count, baseline);
            addRightAligned(Role::Figure, formatMoney(value), f, left + advance(f, label) + gap, amount,
                            baseline);
            m_y += rhythm(kTotalPitch);
        };
        addRule(m_y, left, amount, palette().thinRule, palette().ink);
        // The notes are what remains of the deposit without its coins, so the two lines add up to
        // the total under them: 125000 cents with 5000 in coins leave 120000 in notes.
        addTotal(QStringLiteral("Billets"), closing.bankAmount() - closing.bankCoins(), body);
        addTotal(QStringLiteral("Pièces"), closing.bankCoins(), body);
        addRule(m_y, left, amount, palette().thinRule, palette().ink);
        addTotal(QStringLiteral("Total de la remise"), closing.bankAmount(), total);
    } else {
        addWrapped(Role::Statement,
                   ClosingWords::noExactFloat(closing) + QStringLiteral(" Aucune remise n’est calculée."),
                   body, left, mm(kStatementsLeft - 8.0), kWordsLines + 1);
    }
    const qreal slipBottom = m_y;

    // The summary beside it.
    m_y = top + rhythm(kStatementPitch);
    const qreal right = contentRight();
    const std::pair<QString, QString> summary[] = {
        {QStringLiteral("Total compté"), formatMoney(closing.counted())},
        {QStringLiteral("Fond de caisse conservé"),
         closing.split() ? formatMoney(closing.keptAmount()) : QStringLiteral("non calculé")},
        {QStringLiteral("Remise en banque"),
         closing.split() ? formatMoney(closing.bankAmount()) : QStringLiteral("non calculée")},
        {QStringLiteral("Montant attendu"), formatMoney(closing.entry().expected)},
        {QStringLiteral("Écart"), differenceText(closing.difference())},
    };
    for (const auto &[label, value] : summary) {
        const qreal baseline = m_y + rhythm(kStatementPitch) * kBaselineInRow;
        // Found as the label of the last entry, so the écart must stay last and its label must not
        // be used by another entry.
        const bool isDifference = label == summary[std::size(summary) - 1].first; // the écart stands out
        const QFont &f = isDifference ? total : body;
        const QString caption = label + QStringLiteral("\u202F:");
        addText(Role::Statement, caption, f, palette().ink, {statementsLeft, baseline});
        addRightAligned(Role::Statement, value, f, statementsLeft + advance(f, caption) + mm(kColumnGap),
                        right, baseline);
        m_y += rhythm(kStatementPitch);
        addRule(m_y, statementsLeft, right, palette().hairline, palette().faintRule);
    }
    // The next section starts under the longer block. At full scale the summary takes 5 × 5.5 =
    // 27.5 mm and the slip 4.4 mm for each denomination banked, plus 4.4 for its headings and 15.6
    // for its totals: 24.4 mm with one, where the summary is longer, 28.8 with two, where the slip
    // is.
    m_y = std::max(m_y, slipBottom);
}

// The four sentences can take up to kWordsLines lines each, 16 lines or 88 mm at full scale, which
// is one way a page comes to need a smaller scale.
void ClosingPage::layOutStatements(const Closing &closing)
{
    const qreal left = contentLeft();
    const qreal width = contentRight() - left;
    const QFont body = type(kBodySize, QFont::Normal);
    const QFont bold = type(kBodySize, QFont::Bold);
    m_y += rhythm(kSectionGap) - mm(2.0);
    addWrapped(Role::Statement,
               QStringLiteral("Montant attendu en toutes lettres") + kColon +
                   amountInWords(closing.entry().expected) + u'.',
               body, left, width, kWordsLines);
    addWrapped(Role::Statement,
               QStringLiteral("Écart en toutes lettres") + kColon + differenceInWords(closing.difference()) +
                   u'.',
               body, left, width, kWordsLines);
    if (closing.split())
        addWrapped(Role::Statement,
                   QStringLiteral("Remise en banque en toutes lettres") + kColon +
                       amountInWords(closing.bankAmount()) + u'.',
                   body, left, width, kWordsLines);
    addWrapped(Role::Statement, ClosingWords::settledAt(closing), bold, left, width, kWordsLines);
}

void ClosingPage::layOutSignatures(const Closing &closing)
{
    const Entry &entry = closing.entry();
    const qreal left = contentLeft();
    const qreal right = contentRight();
    const qreal middle = (left + right) / 2;
    const QFont label = type(kBodySize, QFont::Normal);
    const QFont name = type(kBodySize, QFont::Bold);
    const QFont section = type(kBodySize, QFont::Bold);

    m_y += rhythm(kSectionGap);
    const qreal baseline = m_y + rhythm(kStatementPitch) * kBaselineInRow;
    const std::pair<QString, QString> signers[] = {{QStringLiteral("Compté par\u202F:"), entry.countedBy},
                                                   {QStringLiteral("Vérifié par\u202F:"), entry.verifiedBy}};
    qreal x = left;
    for (const auto &[caption, who] : signers) {
        // The name after its caption, up to the column's end: on two lines
        // when it needs them, set smaller when two are not enough.
        const qreal columnRight = x + (middle - left) - mm(8.0);
        addText(Role::Signature, caption, label, palette().ink, {x, baseline});
        if (!who.isEmpty()) {
            const qreal nameLeft = x + advance(label, caption) + mm(2.0);
            QFont shown = name;
            // Half a point smaller at each turn until the name fits two lines. 9 points can go
            // down to 6; a start of 7.2 goes 6.7, 6.2, 5.7, as the size is tested before it is
            // lowered.
            while (wrapped(who, shown, columnRight - nameLeft).size() > kNameLines &&
                   shown.pointSizeF() > 6.0)
                shown.setPointSizeF(shown.pointSizeF() - 0.5);
            const qreal top = m_y;
            // addWrapped() places its first baseline kBaselineInRow of a pitch below m_y, so m_y
            // is set back by that much to put the name's first line level with its caption. The
            // height saved in top is restored afterwards.
            m_y = baseline - rhythm(kNamePitch) * kBaselineInRow;
            PageLayout::addWrapped(Role::Signature, who, shown, nameLeft, columnRight - nameLeft, kNameLines,
                                   rhythm(kNamePitch), kBaselineInRow);
            m_y = top;
        }
        const qreal signBaseline = baseline + rhythm(kSignatureSpace);
        addText(Role::Signature, QStringLiteral("Signature\u202F:"), label, palette().quietInk,
                {x, signBaseline});
        addRule(signBaseline, x + advance(label, QStringLiteral("Signature\u202F:")) + mm(2.0), columnRight,
                palette().thinRule, palette().ink);
        x = middle;
    }
    // Worked out from the shared baseline and not from the columns, so the length of the names
    // changes nothing below: 16 mm further down at full scale.
    m_y = baseline + rhythm(kSignatureSpace) + rhythm(kSectionGap) - mm(2.0);

    addText(Role::Section, QStringLiteral("Observations\u202F:"), section, palette().ink,
            {left, m_y + rhythm(kStatementPitch) * kBaselineInRow});
    m_y += rhythm(kStatementPitch);
    const QFont note = type(kBodySize, QFont::Normal);
    if (entry.observations.isEmpty()) {
        addText(Role::Note, QStringLiteral("Néant."), note, palette().quietInk,
                {left, m_y + rhythm(kStatementPitch) * kBaselineInRow});
        m_y += rhythm(kStatementPitch);
    } else {
        // As many lines as the paper holds above the foot.
        const qreal room = m_device.height() - mm(kFootFromBottom + kFootRoom) - m_y;
        // 13 mm left at a pitch of 5.5 gives 2 whole lines. The lower bound of 1 also covers a
        // page already too long, where room is negative; m_y then ends below the limit and the
        // constructor's height test fails.
        const int lines = std::clamp(int(room / rhythm(kStatementPitch)), 1, kObservationLines);
        // Lines past kObservationLines are not asked for, so a text of ten lines counts as whole
        // once four are placed and does not drive the page to its smallest scale for nothing. The
        // cast gives std::min two operands of one type.
        const auto wanted =
            std::min(wrapped(entry.observations, note, right - left).size(), qsizetype(kObservationLines));
        m_observationsCut = lines < wanted;
        addWrapped(Role::Note, entry.observations, note, left, right - left, lines);
    }
}

// Uses font() and not type(), and a height measured from the paper's lower edge, so the foot looks
// the same whatever scale the page ended with.
void ClosingPage::layOutFoot(const QString &program)
{
    const QFont foot = font(kFootSize, QFont::Normal);
    addText(Role::Foot, program, foot, palette().quietInk,
            {contentLeft(), m_device.height() - mm(kFootFromBottom)});
}

} // namespace kassando::closing
