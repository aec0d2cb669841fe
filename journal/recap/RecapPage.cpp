/*
 * Lays out one sheet of the recap's table. The constructor works down the page, and m_y is the
 * height that each step leaves to the next, so heading, column titles, lines and totals must be
 * laid out in that order. How many lines go on a sheet is worked out from fixed A4 measures, which
 * lets sheetCount() answer without a device and agree with what the constructor lays out.
 */
#include "journal/recap/RecapPage.h"

#include "journal/browse/JournalTexts.h"

#include <QFontMetricsF>
#include <QPaintDevice>

#include <algorithm>

namespace kassando::journal {

namespace {

constexpr qreal kMargin = 15.0;      // mm, every side
constexpr qreal kHeadingRoom = 22.0; // mm, from the top margin to the first line
constexpr qreal kFootRoom = 14.0;    // mm above the bottom margin
constexpr qreal kPitch = 5.0;        // mm, one line
constexpr qreal kSheetHeight = 297.0;
// Three rows of sums, half a line of space and two sentences make 5.5, rounded up; a row added to
// layOutTotals() must be counted here.
constexpr int kTotalsLines = 6; // the totals block, in lines
// The columns' widths in mm: Journée, Caisse, then five amounts.
constexpr qreal kWidths[] = {20.0, 30.0, 22.0, 22.0, 34.0, 24.0, 28.0};
constexpr qreal kTitleSize = 14.0;
constexpr qreal kTextSize = 8.5;

} // namespace

// 297 - 30 - 22 - 14 leaves 231 mm, and 231 / 5 = 46.2 gives 46 whole lines.
int RecapPage::linesPerSheet()
{
    return int((kSheetHeight - 2 * kMargin - kHeadingRoom - kFootRoom) / kPitch);
}

// The totals count as lines, so 40 closings still fit on one sheet (46), while 41 need a second
// that holds the totals alone.
int RecapPage::sheetCount(const CashRecap &recap)
{
    const int lines = int(recap.lines.size()) + kTotalsLines;
    return std::max(1, (lines + linesPerSheet() - 1) / linesPerSheet());
}

// In the order of kWidths and of the amounts in layOutLine(); the three change together.
QStringList RecapPage::titles()
{
    return {QStringLiteral("Journée"),         QStringLiteral("Caisse"), QStringLiteral("Compté"),
            QStringLiteral("Attendu"),         QStringLiteral("Écart"),  QStringLiteral("Fond conservé"),
            QStringLiteral("Remise en banque")};
}

// sheet counts from 0, while the printed page number starts at 1.
RecapPage::RecapPage(const CashRecap &recap, int sheet, const QString &program, const QPaintDevice &device)
    : PageLayout(device, print::kPaperPalette)
{
    layOutHeading(recap);
    layOutColumns();
    const std::size_t first = std::size_t(sheet) * std::size_t(linesPerSheet());
    // On a sheet with totals only, first lies beyond end and the loop does not run.
    const std::size_t end = std::min(recap.lines.size(), first + std::size_t(linesPerSheet()));
    for (std::size_t i = first; i < end; ++i)
        layOutLine(JournalTexts::day(recap.lines[i].day), recap.lines[i].till, recap.lines[i].sums, false);
    if (sheet == sheetCount(recap) - 1)
        layOutTotals(recap);
    layOutFoot(program);
    // True for every sheet as soon as there are two; a single sheet carries no number.
    if (sheet + 1 < sheetCount(recap) || sheet > 0)
        addRightAligned(Role::Foot,
                        QStringLiteral("Page ") + QString::number(sheet + 1) + QStringLiteral(" sur ") +
                            QString::number(sheetCount(recap)),
                        font(kTextSize, QFont::Normal), left(), right(), m_device.height() - mm(kMargin));
}

qreal RecapPage::left() const
{
    return mm(kMargin);
}

qreal RecapPage::right() const
{
    return m_device.width() - mm(kMargin);
}

// Adds up the widths from the left margin: column 1 ends at 15 + 20 + 30 = 65 mm. All seven make
// 180 mm, an A4 width less its margins, and the cap holds the last ones in when the device is
// narrower.
qreal RecapPage::columnRight(int column) const
{
    qreal x = kMargin;
    for (int c = 0; c <= column; ++c)
        x += kWidths[c];
    return std::min(mm(x), right());
}

void RecapPage::layOutHeading(const CashRecap &recap)
{
    const QFont title = font(kTitleSize, QFont::DemiBold);
    m_y = mm(kMargin);
    addFitted(Role::Title, recap.title(), title, palette().ink, left(), right(),
              m_y + QFontMetricsF(title, &m_device).ascent());
    m_y += mm(9);
    const QString period = QStringLiteral("Du ") + JournalTexts::day(recap.from) + QStringLiteral(" au ") +
                           JournalTexts::day(recap.to) + QStringLiteral(" · ") + recap.tillsText() +
                           QStringLiteral(" · clôtures en vigueur seulement");
    addFitted(Role::Date, period, font(kTextSize + 1, QFont::Normal), palette().quietInk, left(), right(),
              m_y);
    // Set from the top, not from the text above: the column titles take this last pitch, and the
    // first line starts at 37 mm, as linesPerSheet() reckons.
    m_y = mm(kMargin + kHeadingRoom) - mm(kPitch);
}

void RecapPage::layOutColumns()
{
    const QFont bold = font(kTextSize, QFont::DemiBold);
    const QStringList heads = titles();
    // 1.5 mm above the row's lower rule, the same as in layOutLine(), so titles and figures sit
    // alike.
    const qreal baseline = m_y + mm(kPitch) - mm(1.5);
    for (int c = 0; c < heads.size(); ++c) {
        const qreal from = c == 0 ? left() : columnRight(c - 1) + mm(1);
        // Day and till read from the left; amounts are set to the right so that their digits line
        // up.
        if (c < 2)
            addFitted(Role::Column, heads[c], bold, palette().ink, from, columnRight(c), baseline);
        else
            addRightAligned(Role::Column, heads[c], bold, from, columnRight(c), baseline);
    }
    m_y += mm(kPitch);
    addRule(m_y, left(), columnRight(int(heads.size()) - 1), palette().thinRule, palette().ink);
}

// Lays out one row and moves m_y down by exactly one pitch. The totals use it too, with their two
// words in the day and till columns.
void RecapPage::layOutLine(const QString &day, const QString &till, const RecapSums &sums, bool bold)
{
    const QFont f = font(kTextSize, bold ? QFont::DemiBold : QFont::Normal);
    const qreal baseline = m_y + mm(kPitch) - mm(1.5);
    addFitted(Role::Label, day, f, palette().ink, left(), columnRight(0), baseline);
    addFitted(Role::Label, till, f, palette().ink, columnRight(0) + mm(1), columnRight(1), baseline);
    const Cents amounts[] = {sums.counted, sums.expected, sums.ecart, sums.floatKept, sums.bank};
    // Amount c belongs in column c + 2, after day and till. The écart, at index 2, has its own
    // format.
    for (int c = 0; c < 5; ++c) {
        const QString text = c == 2 ? JournalTexts::ecartCell(amounts[c]) : formatMoney(amounts[c]);
        addRightAligned(Role::Figure, text, f, columnRight(c + 1) + mm(1), columnRight(c + 2), baseline);
    }
    m_y += mm(kPitch);
    addRule(m_y, left(), columnRight(6), palette().hairline, palette().faintRule);
}

void RecapPage::layOutTotals(const CashRecap &recap)
{
    // Lies at the height of the rule that the row above has left, and marks off the totals.
    addRule(m_y, left(), columnRight(6), palette().totalRule, palette().ink);
    layOutLine(QStringLiteral("Total"), QStringLiteral("de la période"), recap.total, true);
    layOutLine(QStringLiteral("Cumul"), QStringLiteral("depuis le 1er janvier"), recap.sinceJanuary, true);
    layOutLine(QStringLiteral("Total"), QStringLiteral("perpétuel"), recap.perpetual, true);
    m_y += mm(kPitch) / 2;
    // first decides for both ends, so last must be set whenever first is.
    const QString numbers =
        recap.first
            ? QStringLiteral("Clôtures n° ") + recap.first->text() + QStringLiteral(" à n° ") +
                  recap.last->text() + QStringLiteral(" · ") + formatCount(recap.total.closings) +
                  (recap.total.closings > 1 ? QStringLiteral(" clôtures") : QStringLiteral(" clôture"))
            : QStringLiteral("Aucune clôture sur la période");
    addFitted(Role::Statement, numbers, font(kTextSize, QFont::Normal), palette().ink, left(), right(),
              m_y + mm(kPitch) - mm(1.5));
    m_y += mm(kPitch);
    addFitted(Role::Statement,
              QStringLiteral("Le total perpétuel court depuis la première clôture du journal ; le cumul "
                             "depuis le 1er janvier, jusqu’au dernier jour de la période."),
              font(kTextSize - 1, QFont::Normal), palette().quietInk, left(), right(),
              m_y + mm(kPitch) - mm(1.5));
    m_y += mm(kPitch);
}

// Shares its baseline with the page number, which stands at the right margin.
void RecapPage::layOutFoot(const QString &program)
{
    addFitted(Role::Foot, program, font(kTextSize, QFont::Normal), palette().quietInk, left(), right(),
              m_device.height() - mm(kMargin));
}

} // namespace kassando::journal
