// The user guide as the help viewer finds it in the build tree: the contents
// page opens, every page is reachable and every link and picture resolves,
// and the examples the guide gives are what the program really does.
#include "TestMain.h"

#include "platform/events/ErrorDisplay.h"
#include "platform/help/HelpViewer.h"
#include "numbers/Francs.h"
#include "numbers/NumberText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextDocument>
#include <QUrl>

#include <limits>
#include <optional>

using namespace kassando;
using kassando::platform::HelpViewer;

namespace {

const QString kHelpFile = QStringLiteral("Kassando.hlp");

QString guideFolder()
{
    return QFileInfo(HelpViewer::locate(kHelpFile)).absolutePath();
}

// A page's text, or a null string when it is not valid UTF-8.
QString readPage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringDecoder decode(QStringDecoder::Utf8);
    const QString text = decode(file.readAll());
    return decode.hasError() ? QString() : text;
}

// The targets of a page's links, pictures and style sheets.
QStringList referencesOf(const QString &html)
{
    static const QRegularExpression reference(QStringLiteral("(?:href|src)=\"([^\"]*)\""));
    QStringList targets;
    for (const QRegularExpressionMatch &match : reference.globalMatch(html))
        targets << match.captured(1);
    return targets;
}

} // namespace

class TestHelpDocument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { setSeparators({QLatin1Char('.'), QLatin1Char(',')}); }

    void guideIsFoundForTheProgramsHelpFileName()
    {
        const QString path = HelpViewer::locate(kHelpFile);
        QVERIFY2(!path.isEmpty(), "Kassando.html is in none of the viewer's folders");
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kassando.html"));
        QVERIFY2(path.endsWith(QLatin1String("/share/kassando/help/Kassando.html")), qPrintable(path));
    }

    void viewerOpensTheContentsPage()
    {
        HelpViewer viewer;
        viewer.showContents(kHelpFile);
        QCOMPARE(viewer.source(), HelpViewer::locate(kHelpFile));
        const QString shown = viewer.shownText();
        QVERIFY2(shown.contains(QStringLiteral("Sommaire")), qPrintable(shown));
        QVERIFY(!shown.contains(QStringLiteral("Aide introuvable")));
        // Every topic is listed on the contents page.
        for (const char *topic : {"Compter une caisse", "Le clavier et la souris", "conversion en francs",
                                  "Effacer le comptage", "Quitter Kassando", "A propos de"})
            QVERIFY2(shown.contains(QString::fromUtf8(topic)), topic);
    }

    void everyPageIsReachableAndEveryReferenceResolves()
    {
        const QDir folder(guideFolder());
        QSet<QString> reached{QStringLiteral("Kassando.html")};
        QStringList toVisit{QStringLiteral("Kassando.html")};
        while (!toVisit.isEmpty()) {
            const QString page = toVisit.takeFirst();
            const QString html = readPage(folder.filePath(page));
            QVERIFY2(!html.isEmpty(), qPrintable(page + QStringLiteral(" is missing or not UTF-8")));
            for (const QString &target : referencesOf(html)) {
                const QUrl url(target);
                QVERIFY2(url.scheme().isEmpty() && url.isRelative(),
                         qPrintable(page + QStringLiteral(": the guide must work offline: ") + target));
                const QString file = url.path();
                QVERIFY2(!file.contains(QLatin1Char('/')), qPrintable(page + QStringLiteral(": ") + target));
                QVERIFY2(folder.exists(file),
                         qPrintable(page + QStringLiteral(" refers to missing ") + target));
                if (file.endsWith(QLatin1String(".html")) && !reached.contains(file)) {
                    reached.insert(file);
                    toVisit << file;
                }
            }
        }
        const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
        for (const QString &page : pages)
            QVERIFY2(reached.contains(page),
                     qPrintable(page + QStringLiteral(" cannot be reached from the contents")));
        QVERIFY(reached.size() >= 8);
    }

    void everyPageHasAFrenchTitleAndBackLink_data()
    {
        QTest::addColumn<QString>("page");
        const QStringList pages = QDir(guideFolder()).entryList({QStringLiteral("*.html")}, QDir::Files);
        for (const QString &page : pages)
            QTest::newRow(qPrintable(page)) << page;
    }

    void everyPageHasAFrenchTitleAndBackLink()
    {
        QFETCH(QString, page);
        const QString html = readPage(QDir(guideFolder()).filePath(page));
        QVERIFY2(!html.isEmpty(), "missing or not UTF-8");
        QTextDocument document;
        document.setHtml(html);
        QVERIFY(!document.metaInformation(QTextDocument::DocumentTitle).isEmpty());
        QVERIFY(html.contains(QLatin1String("<html lang=\"fr\">")));
        QVERIFY(html.contains(QLatin1String("<meta charset=\"utf-8\">")));
        if (page != QLatin1String("Kassando.html"))
            QVERIFY2(referencesOf(html).contains(QStringLiteral("Kassando.html")),
                     "no way back to the contents");
    }

    // The counts the guide quotes as accepted or refused are read so by
    // the program.
    void countExamplesMatchTheProgram_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("example");
        QTest::addColumn<std::optional<int>>("count");
        const QString numbers = QStringLiteral("comptage.html");
        const QString errors = QStringLiteral("erreurs.html");
        QTest::newRow("hex dollar") << numbers << QStringLiteral("$1F") << std::optional<int>(31);
        QTest::newRow("hex x") << numbers << QStringLiteral("x1F") << std::optional<int>(31);
        QTest::newRow("hex 0x") << numbers << QStringLiteral("0x1F") << std::optional<int>(31);
        QTest::newRow("hex minus one") << numbers << QStringLiteral("$FFFFFFFF") << std::optional<int>(-1);
        QTest::newRow("hex lowest") << numbers << QStringLiteral("$80000000")
                                    << std::optional<int>(std::numeric_limits<int>::min());
        QTest::newRow("hex in error page") << errors << QStringLiteral("$1F") << std::optional<int>(31);
        QTest::newRow("letters") << errors << QStringLiteral("abc") << std::optional<int>();
        QTest::newRow("euro sign") << errors << QStringLiteral("12€") << std::optional<int>();
        QTest::newRow("decimal comma") << errors << QStringLiteral("1,5") << std::optional<int>();
        QTest::newRow("decimal point") << errors << QStringLiteral("1.5") << std::optional<int>();
        QTest::newRow("inner blank") << errors << QStringLiteral("1 2") << std::optional<int>();
        QTest::newRow("trailing blank") << errors << QStringLiteral("12 ") << std::optional<int>();
        QTest::newRow("lone minus") << errors << QStringLiteral("-") << std::optional<int>();
        QTest::newRow("lone plus") << errors << QStringLiteral("+") << std::optional<int>();
    }

    void countExamplesMatchTheProgram()
    {
        QFETCH(QString, page);
        QFETCH(QString, example);
        QFETCH(std::optional<int>, count);
        const QString html = readPage(QDir(guideFolder()).filePath(page));
        QVERIFY2(
            html.contains(QStringLiteral("<code>") + example.toHtmlEscaped() + QStringLiteral("</code>")),
            "the guide no longer quotes this example");
        if (count) {
            QCOMPARE(parseCount(example), *count);
        } else {
            QVERIFY_THROWS_EXCEPTION(EConvertError, parseCount(example));
        }
    }

    // The range limits the guide states.
    void countRangeOfTheGuideMatchesTheProgram()
    {
        const QString html = readPage(QDir(guideFolder()).filePath(QStringLiteral("comptage.html")));
        QVERIFY(html.contains(QLatin1String("entre -2147483648 et 2147483647")));
        QCOMPARE(parseCount(QStringLiteral("2147483647")), 2147483647);
        QCOMPARE(parseCount(QStringLiteral("-2147483648")), std::numeric_limits<int>::min());
        QVERIFY_THROWS_EXCEPTION(EConvertError, parseCount(QStringLiteral("2147483648")));
        QVERIFY_THROWS_EXCEPTION(EConvertError, parseCount(QStringLiteral("-2147483649")));
    }

    // The error box texts the guide quotes are those the program shows.
    void errorBoxTextsAreQuotedExactly_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("letters") << QStringLiteral("abc");
        QTest::newRow("emptied field") << QString();
    }

    void errorBoxTextsAreQuotedExactly()
    {
        QFETCH(QString, typed);
        QString shown;
        try {
            parseCount(typed);
            QFAIL("the count parse accepted the text");
        } catch (const EConvertError &error) {
            shown = platform::ErrorDisplay::boxText(error.message());
        }
        const QString html = readPage(QDir(guideFolder()).filePath(QStringLiteral("erreurs.html")));
        // The guide may break a long quotation over two lines.
        QString flat = html;
        flat.replace(QRegularExpression(QStringLiteral("\\s+")), QStringLiteral(" "));
        QVERIFY2(flat.contains(QStringLiteral("<code>") + shown.toHtmlEscaped() + QStringLiteral("</code>")),
                 qPrintable(shown));
    }

    // Each line of the franc table: the euro total, and what the program shows.
    void francExamplesMatchTheProgram_data()
    {
        QTest::addColumn<double>("euros");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one euro") << 1.0 << QStringLiteral("6.55");
        QTest::newRow("fifteen cents") << 0.15 << QStringLiteral("0.98");
        QTest::newRow("ten euros") << 10.0 << QStringLiteral("65.59");
        QTest::newRow("all rows at one") << 888.88 << QStringLiteral("5830.67");
        QTest::newRow("minus one euro") << -1.0 << QStringLiteral("-6.55");
    }

    void francExamplesMatchTheProgram()
    {
        QFETCH(double, euros);
        QFETCH(QString, shown);
        QCOMPARE(formatGeneral(eurosToFrancs(euros)), shown);
        const QString html = readPage(QDir(guideFolder()).filePath(QStringLiteral("francs.html")));
        // The table's row: the euro total, the exact product, the shown value.
        const QRegularExpression row(QStringLiteral("<tr><td>") +
                                     QRegularExpression::escape(formatGeneral(euros)) +
                                     QStringLiteral("</td><td>[^<]*</td><td>") +
                                     QRegularExpression::escape(shown) + QStringLiteral("&nbsp;FF"));
        QVERIFY2(html.contains(row), "the guide's table does not show this conversion");
    }
};

KASSANDO_TEST_MAIN(TestHelpDocument)
#include "tst_helpdocument.moc"
