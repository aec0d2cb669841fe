// The bordereau de clôture on one A4 page: the shop, the till and the day;
// the count with the float kept and the bank deposit by denomination; the
// deposit as a slip (each note and each coin banked by count and amount, the
// notes', the coins' and the whole total); the expected amount and the écart;
// the amounts in words, the deposit's included; two signatures and the
// observations; the program at the foot. Every text keeps inside its column
// and the paper (print/PageLayout: set smaller, wrapped, long words broken).
//
// As the count's till sheet (report/ReportPage), the page is laid out once
// for the paint device it will be painted on, whose whole area is the sheet
// of paper: every text with its font and place, every rule. paint() draws
// exactly that layout, and tests read it back. Places are in the device's
// pixels, worked out from millimetres; type sizes are in points. The right
// margin and the foot follow the paper's edges, so Letter holds it too.
#pragma once

#include "print/PageLayout.h"

#include <QFont>
#include <QString>
#include <QStringList>

class QPaintDevice;

namespace kassando::closing {

class Closing;

class ClosingPage : public print::PageLayout
{
public:
    // record: the journal's line for the closing, at the top right of the
    // title ("Clôture n° 2027-000042"); none when empty. links: the lines
    // under it, right-aligned, that tie a correction to what it corrects.
    ClosingPage(const Closing &closing, const QString &program, const QPaintDevice &device,
                const QString &record = {}, const QStringList &links = {});

private:
    // A vertical measure and a type size at the page's scale.
    qreal rhythm(qreal millimetres) const;
    QFont type(qreal points, QFont::Weight weight) const;
    qreal contentLeft() const;
    qreal contentRight() const;
    // Lines of text wrapped at width, one statement line each.
    void addWrapped(Role role, const QString &text, const QFont &font, qreal left, qreal width, int maxLines);

    void layOutHeading(const Closing &closing, const QString &record, const QStringList &links);
    void layOutCount(const Closing &closing);
    void layOutDeposit(const Closing &closing);
    void layOutStatements(const Closing &closing);
    void layOutSignatures(const Closing &closing);
    void layOutFoot(const QString &program);

    qreal m_scale = 1.0;            // below 1 when the closing needs more room than the sheet has
    bool m_observationsCut = false; // the observations got fewer lines than they need
};

} // namespace kassando::closing
