#include "report/ReportPage.h"

#include "numbers/Money.h"
#include "report/Report.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPaintDevice>
#include <QPainter>

namespace kassando::report {

namespace {

using Kind = Report::Line::Kind;

// ---- The sheet of paper (millimetres) --------------------------------------
// Laid out for A4; the right margin and the foot follow the paper's edges,
// so that another paper size chosen in the print dialog still holds it all.
constexpr qreal kMarginLeft = 25.0;
constexpr qreal kMarginRight = 25.0;
constexpr qreal kMarginTop = 25.0;
constexpr qreal kFootFromBottom = 15.0;    // the foot's baseline above the paper's lower edge
constexpr qreal kLabelRight = 60.0;        // the names' column, from the left margin
constexpr qreal kCountColumnRight = 105.0; // from the left margin
constexpr qreal kColumnGap = 2.0;          // before a figure column's room

// ---- Type (points) ----------------------------------------------------------
constexpr qreal kTitleSize = 20.0;
constexpr qreal kDateSize = 10.5;
constexpr qreal kHeadingSize = 8.5;
constexpr qreal kBodySize = 10.0;
constexpr qreal kTotalSize = 12.5;
constexpr qreal kFootSize = 7.5;

// ---- Vertical rhythm (millimetres) -------------------------------------------
constexpr qreal kDateGap = 3.0;          // title baseline to date baseline, beyond the date's height
constexpr qreal kHeadingRuleGap = 4.0;   // date to the rule closing the heading
constexpr qreal kTableGap = 12.0;        // that rule to the column titles
constexpr qreal kRowPitch = 6.6;         // one table line
constexpr qreal kGroupGap = 4.0;         // after a subtotal
constexpr qreal kTotalPitch = 9.0;       // the grand total's line
constexpr qreal kSignatureGap = 24.0;    // the last figure to "Compté par :"
constexpr qreal kSignaturePitch = 16.0;  // between the two lines to sign
constexpr qreal kSignatureLineGap = 3.0; // a label to the start of its line
constexpr qreal kBaselineInRow = 0.72;   // a line's baseline, as a share of its pitch

// French typography: a narrow no-break space before the colon.
const QString kCountedBy = QStringLiteral("Compté par\u202F:");
const QString kSignature = QStringLiteral("Signature\u202F:");

} // namespace

ReportPage::ReportPage(const Report &report, const QPaintDevice &device)
    : print::PageLayout(device, print::kPaperPalette)
{
    layOutHeading(report);
    layOutTable(report);
    layOutSignatures();
    layOutFoot(report);
}

// ---- Units -----------------------------------------------------------------------

qreal ReportPage::contentRight() const
{
    return m_device.width() - mm(kMarginRight);
}

// ---- Layout ------------------------------------------------------------------------

void ReportPage::layOutHeading(const Report &report)
{
    const qreal left = mm(kMarginLeft);
    const QFont title = font(kTitleSize, QFont::DemiBold);
    const QFont date = font(kDateSize, QFont::Normal);
    const QFontMetricsF titleMetrics(title, &m_device);
    const QFontMetricsF dateMetrics(date, &m_device);

    m_y = mm(kMarginTop);
    const qreal titleBaseline = m_y + titleMetrics.ascent();
    addFitted(Role::Title, report.title(), title, palette().ink, left, contentRight(), titleBaseline);
    const qreal dateBaseline = titleBaseline + titleMetrics.descent() + mm(kDateGap) + dateMetrics.ascent();
    addFitted(Role::Date, report.dateLine(), date, palette().quietInk, left, contentRight(), dateBaseline);
    m_y = dateBaseline + dateMetrics.descent() + mm(kHeadingRuleGap);
    addRule(m_y, left, contentRight(), palette().thinRule, palette().ink);
    m_y += mm(kTableGap);
}

void ReportPage::layOutTable(const Report &report)
{
    const qreal left = mm(kMarginLeft);
    const qreal right = contentRight();
    const qreal labelRight = left + mm(kLabelRight);
    const qreal countRight = left + mm(kCountColumnRight);
    const qreal gap = mm(kColumnGap);
    const QFont heading = font(kHeadingSize, QFont::Bold);
    const QFont body = font(kBodySize, QFont::Normal);
    const QFont subtotal = font(kBodySize, QFont::Bold);
    const QFont total = font(kTotalSize, QFont::Bold);

    const auto fontOf = [&](Kind kind) -> const QFont & {
        switch (kind) {
        case Kind::Heading:
            return heading;
        case Kind::Subtotal:
            return subtotal;
        case Kind::Total:
            return total;
        case Kind::Denomination:
        case Kind::Francs:
            break;
        }
        return body;
    };

    // Counts end on the count column's right edge, amounts on the margin.
    Kind previous = Kind::Heading;
    for (const Report::Line &line : report.lines()) {
        const QFont &f = fontOf(line.kind);
        const QColor &ink =
            line.kind == Kind::Heading || line.kind == Kind::Francs ? palette().quietInk : palette().ink;
        const qreal pitch = mm(line.kind == Kind::Total ? kTotalPitch : kRowPitch);

        // The rule above a line: thin and black above a subtotal, heavier
        // above the grand total, faint between denominations.
        if (line.kind == Kind::Subtotal)
            addRule(m_y, left, right, palette().thinRule, palette().ink);
        else if (line.kind == Kind::Total)
            addRule(m_y, left, right, palette().totalRule, palette().ink);
        else if (line.kind == Kind::Denomination && previous == Kind::Denomination)
            addRule(m_y, left, right, palette().hairline, palette().faintRule);

        const qreal baseline = m_y + pitch * kBaselineInRow;
        // Each text in its column: the figures end on its right edge, and
        // one too wide for it is set smaller.
        const auto alignRight = [&](Role role, const QString &text, qreal from, qreal edge) {
            const QFont shown = fitted(f, text, edge - from);
            addText(role, text, shown, ink, {edge - advance(shown, text), baseline});
        };
        if (line.kind == Kind::Heading) {
            addFitted(Role::Column, line.label, f, ink, left, labelRight, baseline);
            alignRight(Role::Column, Report::countHeading(), labelRight + gap, countRight);
            alignRight(Role::Column, Report::valueHeading(), countRight + gap, right);
        } else {
            // A line without a count (the francs) has the count's room too.
            addFitted(Role::Label, line.label, f, ink, left, line.count ? labelRight : countRight, baseline);
            if (line.count)
                alignRight(Role::Count, formatCount(*line.count), labelRight + gap, countRight);
            if (line.amount)
                alignRight(Role::Value,
                           line.kind == Kind::Francs ? formatFrancs(*line.amount) : formatMoney(*line.amount),
                           countRight + gap, right);
        }
        m_y += pitch;

        if (line.kind == Kind::Heading)
            addRule(m_y, left, right, palette().thinRule, palette().ink);
        if (line.kind == Kind::Subtotal)
            m_y += mm(kGroupGap);
        previous = line.kind;
    }
}

void ReportPage::layOutSignatures()
{
    const qreal left = mm(kMarginLeft);
    const qreal right = contentRight();
    const QFont label = font(kBodySize, QFont::Normal);
    qreal baseline = m_y + mm(kSignatureGap);
    for (const QString &text : {kCountedBy, kSignature}) {
        addText(Role::Signature, text, label, palette().ink, {left, baseline});
        addRule(baseline, left + advance(label, text) + mm(kSignatureLineGap), right, palette().thinRule,
                palette().ink);
        baseline += mm(kSignaturePitch);
    }
    m_y = baseline;
}

void ReportPage::layOutFoot(const Report &report)
{
    const QFont foot = font(kFootSize, QFont::Normal);
    addText(Role::Foot, report.program(), foot, palette().quietInk,
            {mm(kMarginLeft), m_device.height() - mm(kFootFromBottom)});
}

} // namespace kassando::report
