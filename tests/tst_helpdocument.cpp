// The user guide as the help viewer finds it in the build tree: the contents
// page opens, every page it names exists, every link, anchor and picture
// resolves, the French typography holds, and the examples the guide gives
// (the worked count included, typed into the real window) are what the
// program really does under French settings.
#include "TestMain.h"

#include "numbers/Denominations.h"
#include "numbers/Francs.h"
#include "numbers/NumberText.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Edit.h"
#include "platform/events/ErrorDisplay.h"
#include "platform/help/GuideBrowser.h"
#include "platform/help/HelpViewer.h"
#include "platform/system/Sound.h"
#include "ui/sheet/TfrmKassando.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QWidget>

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

using namespace kassando;
using kassando::platform::GuideBrowser;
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

// The anchors a page offers to links, as the help viewer's text engine
// reads them: a link to "page.html#name" scrolls to one of these.
QSet<QString> anchorsOf(const QString &html)
{
    QTextDocument document;
    document.setHtml(html);
    QSet<QString> names;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QStringList here = it.fragment().charFormat().anchorNames();
            for (const QString &name : here)
                names.insert(name);
        }
    }
    return names;
}

// What a reader sees of an HTML fragment in the help viewer: entities
// decoded, tags dropped, no-break spaces (narrow ones too) kept.
QString seenText(const QString &htmlFragment)
{
    QTextDocument document;
    document.setHtml(GuideBrowser::keepNarrowSpaces(htmlFragment));
    return document.toRawText();
}

// The same, with runs of blanks (no-break ones too) made one space, for
// comparing titles.
QString flatText(const QString &htmlFragment)
{
    return seenText(htmlFragment).remove(QChar::ObjectReplacementCharacter).simplified();
}

// The text of a page's first element of the given tag, e.g. its h1.
QString firstElement(const QString &html, const QString &tag)
{
    const QRegularExpression element(QStringLiteral("<%1\\b[^>]*>(.*?)</%1>").arg(tag),
                                     QRegularExpression::DotMatchesEverythingOption);
    return element.match(html).captured(1);
}

// The page a navigation bar names after its label ("Précédent", "Suivant").
QString navTarget(const QString &html, const QString &label)
{
    const QRegularExpression nav(QStringLiteral("<p class=\"nav\">.*?</p>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression link(label + QStringLiteral("&#x202F;:\\s*<a href=\"([^\"]+)\""));
    return link.match(nav.match(html).captured(0)).captured(1);
}

// The guide's own prose: the page without what it quotes from the program
// exactly (messages in code, keys, menu captions), which keeps the
// program's spelling.
QString ownProse(const QString &html)
{
    static const QRegularExpression quoted(
        QStringLiteral("<code\\b[^>]*>.*?</code>|<kbd>.*?</kbd>|<(span|td) class=\"menu\">.*?</\\1>"),
        QRegularExpression::DotMatchesEverythingOption);
    QString body = html;
    body.remove(quoted);
    return seenText(body);
}

// The figures of a table of the guide, cell by cell, row by row.
QList<QStringList> tableRows(const QString &html, const QString &tableId)
{
    const QRegularExpression table(QStringLiteral("<table[^>]*id=\"%1\"[^>]*>(.*?)</table>").arg(tableId),
                                   QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                        QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression cell(QStringLiteral("<t[dh][^>]*>(.*?)</t[dh]>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QList<QStringList> rows;
    for (const QRegularExpressionMatch &r : row.globalMatch(table.match(html).captured(1))) {
        QStringList cells;
        for (const QRegularExpressionMatch &c : cell.globalMatch(r.captured(1)))
            cells << seenText(c.captured(1)).trimmed();
        rows << cells;
    }
    return rows;
}

// The text of the element with the given id.
QString elementById(const QString &html, const QString &id)
{
    const QRegularExpression element(QStringLiteral("<(\\w+)[^>]*id=\"%1\"[^>]*>(.*?)</\\1>").arg(id),
                                     QRegularExpression::DotMatchesEverythingOption);
    return seenText(element.match(html).captured(2));
}

// A menu or command caption as the guide writes it: without its mnemonic mark.
QString captionOf(const QAction &action)
{
    return QString(action.text()).remove(QLatin1Char('&'));
}

// A command's keys as the guide writes them, e.g. "Ctrl+Maj+C"; empty when
// it has none.
QString guideKeys(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::PortableText).replace(QStringLiteral("Shift"), QStringLiteral("Maj"));
}

// A figure of the guide's own sentences from its plain form ("-5830,6705816"):
// digits in groups of three on both sides of the comma, parted by narrow
// no-break spaces, and a true minus sign ("−5 830,670 581 6").
QString guideFigure(const QString &plain)
{
    const bool negative = plain.startsWith(QLatin1Char('-'));
    const QStringList parts = plain.mid(negative ? 1 : 0).split(QLatin1Char(','));
    QString whole = parts.at(0);
    for (qsizetype at = whole.size() - 3; at > 0; at -= 3)
        whole.insert(at, QChar(0x202F));
    QString figure = (negative ? QString(QChar(0x2212)) : QString()) + whole;
    if (parts.size() > 1) {
        QString fraction = parts.at(1);
        for (qsizetype at = 3; at < fraction.size(); at += 4)
            fraction.insert(at, QChar(0x202F));
        figure += QLatin1Char(',') + fraction;
    }
    return figure;
}

// French settings: a decimal comma and a narrow no-break space for thousands.
const Separators kFrench{QLatin1Char(','), QChar(0x202F)};

} // namespace

class TestHelpDocument : public kassando::test::Fixture
{
    Q_OBJECT

protected:
    // The guide's figures are written as Kassando shows them under French
    // settings; the fixture puts the program's own separators back.
    void setUp() override { setSeparators(kFrench); }

private Q_SLOTS:
    void guideIsFoundForTheProgramsHelpFileName()
    {
        const QString path = HelpViewer::locate(kHelpFile);
        QVERIFY2(!path.isEmpty(), "Kassando.html is in none of the viewer's folders");
        QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("Kassando.html"));
#ifdef Q_OS_WIN
        // Installed, and built, in help\ beside the program.
        QCOMPARE(path,
                 QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help/Kassando.html")));
#else
        QVERIFY2(path.endsWith(QLatin1String("/share/kassando/help/Kassando.html")), qPrintable(path));
#endif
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
        for (const char *topic :
             {"Un premier comptage", "Compter une caisse", "Le clavier et la souris", "conversion en francs",
              "Effacer le comptage", "Quitter Kassando", "À propos de Kassando", "A propos de"})
            QVERIFY2(shown.contains(QString::fromUtf8(topic)), topic);
        // The narrow no-break spaces of French typography are shown as
        // written, not folded into plain spaces where a line may break.
        QVERIFY2(shown.contains(QStringLiteral("Première fois\u202F?")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("Première fois ?")), qPrintable(shown));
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
                // A bare "#anchor" points into the page itself.
                const QString file = url.path().isEmpty() ? page : url.path();
                QVERIFY2(!file.contains(QLatin1Char('/')), qPrintable(page + QStringLiteral(": ") + target));
                QVERIFY2(folder.exists(file),
                         qPrintable(page + QStringLiteral(" refers to missing ") + target));
                if (url.hasFragment()) {
                    const QString anchored = readPage(folder.filePath(file));
                    QVERIFY2(anchorsOf(anchored).contains(url.fragment()),
                             qPrintable(page + QStringLiteral(" refers to a missing anchor: ") + target));
                }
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

    // Every entry of the contents is a page of the guide whose heading is
    // the entry's own wording, so the reader lands where the contents said.
    void contentsNamesExistingPages()
    {
        const QDir folder(guideFolder());
        const QString contents = readPage(folder.filePath(QStringLiteral("Kassando.html")));
        const QRegularExpression list(QStringLiteral("<ul class=\"contents\">(.*?)</ul>"),
                                      QRegularExpression::DotMatchesEverythingOption);
        const QString entries = list.match(contents).captured(1);
        QVERIFY2(!entries.isEmpty(), "the contents page has no list of topics");
        static const QRegularExpression entry(QStringLiteral("<li><a href=\"([^\"#]+)\">(.*?)</a>"),
                                              QRegularExpression::DotMatchesEverythingOption);
        int named = 0;
        for (const QRegularExpressionMatch &match : entry.globalMatch(entries)) {
            ++named;
            const QString page = match.captured(1);
            const QString html = readPage(folder.filePath(page));
            QVERIFY2(!html.isEmpty(),
                     qPrintable(QStringLiteral("the contents names a missing page: ") + page));
            QCOMPARE(flatText(firstElement(html, QStringLiteral("h1"))), flatText(match.captured(2)));
        }
        QVERIFY(named >= 8);
    }

    // The "Précédent" and "Suivant" links of the pages make one reading
    // order: each page's next page leads back to it.
    void previousAndNextLinksAgree()
    {
        const QDir folder(guideFolder());
        const QStringList pages = folder.entryList({QStringLiteral("*.html")}, QDir::Files);
        for (const QString &page : pages) {
            const QString html = readPage(folder.filePath(page));
            const QString next = navTarget(html, QStringLiteral("Suivant"));
            if (!next.isEmpty())
                QCOMPARE(navTarget(readPage(folder.filePath(next)), QStringLiteral("Précédent")), page);
            const QString previous = navTarget(html, QStringLiteral("Précédent"));
            if (!previous.isEmpty())
                QCOMPARE(navTarget(readPage(folder.filePath(previous)), QStringLiteral("Suivant")), page);
        }
    }

    // The guide's own prose follows French typography: a narrow no-break
    // space (U+202F) before ":", ";", "?", "!" and inside « »; "…" rather
    // than three full stops; "À", not "A", for the preposition; numbers with
    // their thousands (and their decimals) in groups of three parted by
    // narrow no-break spaces, and a true minus sign. What the guide quotes
    // from the program (in code, keys and menu captions) keeps the program's
    // text.
    void frenchTypography_data()
    {
        QTest::addColumn<QString>("page");
        const QStringList pages = QDir(guideFolder()).entryList({QStringLiteral("*.html")}, QDir::Files);
        for (const QString &page : pages)
            QTest::newRow(qPrintable(page)) << page;
    }

    void frenchTypography()
    {
        QFETCH(QString, page);
        const QString html = readPage(QDir(guideFolder()).filePath(page));
        QTextDocument document;
        document.setHtml(html);
        const QString title = document.metaInformation(QTextDocument::DocumentTitle);
        const QString prose = title + QChar::ParagraphSeparator + ownProse(html);
        static const QList<std::pair<const char *, QRegularExpression>> rules{
            {"no narrow no-break space before a high punctuation mark or »",
             QRegularExpression(QStringLiteral("[^\\x{202F}][:;?!»]"))},
            {"no narrow no-break space after «", QRegularExpression(QStringLiteral("«[^\\x{202F}]"))},
            {"a hyphen-minus for a minus sign", QRegularExpression(QStringLiteral("(?:^|[^\\w])-\\d"))},
            {"four digits or more in a row", QRegularExpression(QStringLiteral("\\d{4,}"))},
            {"digits grouped by another space than the narrow no-break one",
             QRegularExpression(QStringLiteral("\\d[ \\x{00A0}]\\d{3}(?!\\d)"))},
            {"three full stops for an ellipsis", QRegularExpression(QStringLiteral("\\.\\.\\."))},
            {"an unaccented capital A for À", QRegularExpression(QStringLiteral("\\bA\\b(?![+])"))},
            {"Echap for Échap", QRegularExpression(QStringLiteral("\\bEchap"))},
        };
        for (const auto &[fault, rule] : rules) {
            const QRegularExpressionMatch found = rule.match(prose);
            QVERIFY2(!found.hasMatch(),
                     qPrintable(QStringLiteral("%1: « %2 »")
                                    .arg(QString::fromUtf8(fault),
                                         prose.mid(qMax(0, int(found.capturedStart()) - 30), 60))));
        }
    }

    // Every command of the window's menus has its row in the contents
    // page's table of menus, under its menu and with its own caption; a
    // command with keys names them there and in the keyboard page's table.
    void menuTableListsEveryCommand_data()
    {
        QTest::addColumn<QString>("menu");
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("keys");
        const TfrmKassando window;
        const QList<QAction *> menus = window.menuBar()->actions();
        for (const QAction *menu : menus) {
            const QList<QAction *> items = menu->menu()->actions();
            for (const QAction *item : items) {
                if (!item->isSeparator())
                    QTest::newRow(qPrintable(item->objectName()))
                        << captionOf(*menu) << captionOf(*item) << guideKeys(item->shortcut());
            }
        }
    }

    void menuTableListsEveryCommand()
    {
        QFETCH(QString, menu);
        QFETCH(QString, command);
        QFETCH(QString, keys);
        const QDir folder(guideFolder());
        const QList<QStringList> rows =
            tableRows(readPage(folder.filePath(QStringLiteral("Kassando.html"))), QStringLiteral("menus"));
        const auto row = std::find_if(rows.begin(), rows.end(), [&](const QStringList &cells) {
            return cells.size() == 3 && cells.at(0) == menu && cells.at(1) == command;
        });
        QVERIFY2(row != rows.end(), "the contents page's table of menus lacks this command");
        if (keys.isEmpty())
            return;
        QVERIFY2(flatText(row->at(2)).contains(keys), qPrintable(row->at(2)));
        const QList<QStringList> keyRows =
            tableRows(readPage(folder.filePath(QStringLiteral("clavier.html"))), QStringLiteral("touches"));
        QVERIFY2(std::any_of(keyRows.begin(), keyRows.end(),
                             [&keys](const QStringList &cells) {
                                 return !cells.isEmpty() &&
                                        cells.at(0).split(QStringLiteral(", ")).contains(keys);
                             }),
                 "the keyboard page's table lacks these keys");
    }

    // The worked example, typed key by key into the real window under French
    // settings: every line, the running totals the steps quote, the grand
    // total and the franc message are the ones the guide prints.
    void workedExampleIsWhatTheWindowShows()
    {
        const QString html = readPage(QDir(guideFolder()).filePath(QStringLiteral("exemple.html")));
        const QList<QStringList> rows = tableRows(html, QStringLiteral("exemple"));
        QCOMPARE(rows.size(), 1 + int(kRowCount) + 1); // heading, the fifteen rows, the total

        QStringList boxes;
        platform::DialogSeam::setAnswerer([&boxes](const platform::DialogRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
        platform::SoundSeam::setRecorder([](unsigned) {});
        const auto window = std::make_unique<TfrmKassando>();
        const auto type = [&window](std::size_t row, const QString &count) {
            platform::Edit *field = window->countField(row);
            field->selectAll();
            QTest::keyClicks(field, count);
        };

        // The first steps, figure by figure.
        window->countField(0)->selectAll();
        QTest::keyClick(window->countField(0), Qt::Key_1);
        QCOMPARE(window->totalField(0)->text(), QStringLiteral("0,01"));
        QCOMPARE(window->edTotal()->text(), QStringLiteral("0,01"));
        QTest::keyClick(window->countField(0), Qt::Key_2);
        QCOMPARE(window->edTotal()->text(), QStringLiteral("0,12"));
        type(1, QStringLiteral("7"));
        QCOMPARE(window->totalField(1)->text(), QStringLiteral("0,14"));
        QCOMPARE(window->edTotal()->text(), QStringLiteral("0,26"));
        const QString steps = ownProse(html);
        for (const char *figure : {"affiche 0,01 et le total aussi", "passent à 0,12",
                                   "affiche 0,14 et le total 0,26", "affiche 167,61"})
            QVERIFY2(steps.contains(QString::fromUtf8(figure)), figure);

        // Every row of the table.
        for (std::size_t i = 0; i < kRowCount; ++i) {
            const QStringList &cells = rows.at(int(i) + 1);
            QCOMPARE(cells.size(), 3);
            type(i, cells.at(1));
            QCOMPARE(window->countField(i)->text(), cells.at(1));
            QCOMPARE(window->totalField(i)->text(), cells.at(2));
        }
        QCOMPARE(window->edTotal()->text(), rows.last().at(2));
        QCOMPARE(elementById(html, QStringLiteral("total")), window->edTotal()->text());

        // The flag, then the box. The flag takes no focus; the guide gives
        // the key of the menu item that does the same, Ctrl+F.
        QWidget *flag = window->findChild<QWidget *>(QStringLiteral("Image2"));
        QCOMPARE(flag->focusPolicy(), Qt::NoFocus);
        QVERIFY(html.contains(QStringLiteral("la conversion en francs aussi (<kbd>Ctrl</kbd>+<kbd>F</kbd>)")));
        QTest::mouseClick(flag, Qt::LeftButton);
        QCOMPARE(boxes, QStringList{elementById(html, QStringLiteral("francs"))});
        auto *francs = window->findChild<QAction *>(QStringLiteral("Conversionenfrancs1"));
        QVERIFY(francs);
        QCOMPARE(francs->shortcut(), QKeySequence(QStringLiteral("Ctrl+F")));
        francs->trigger();
        QCOMPARE(boxes, QStringList(2, elementById(html, QStringLiteral("francs"))));
        platform::DialogSeam::reset();
        platform::SoundSeam::reset();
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
        QTest::newRow("hex x") << numbers << QStringLiteral("x10") << std::optional<int>(16);
        QTest::newRow("hex dollar") << numbers << QStringLiteral("$10") << std::optional<int>(16);
        QTest::newRow("hex 0x") << numbers << QStringLiteral("0x1F") << std::optional<int>(31);
        QTest::newRow("hex minus one") << numbers << QStringLiteral("$FFFFFFFF") << std::optional<int>(-1);
        QTest::newRow("hex prefix alone x") << numbers << QStringLiteral("x") << std::optional<int>();
        QTest::newRow("hex prefix alone dollar") << numbers << QStringLiteral("$") << std::optional<int>();
        QTest::newRow("hex prefix alone 0x") << numbers << QStringLiteral("0x") << std::optional<int>();
        QTest::newRow("hex with letters past F") << numbers << QStringLiteral("xyz") << std::optional<int>();
        QTest::newRow("hex nine digits") << numbers << QStringLiteral("$123456789") << std::optional<int>();
        QTest::newRow("a x typed before ten") << numbers << QStringLiteral("10") << std::optional<int>(10);
        QTest::newRow("hex in error page") << errors << QStringLiteral("x10") << std::optional<int>(16);
        QTest::newRow("hex prefix in error page") << errors << QStringLiteral("x") << std::optional<int>();
        QTest::newRow("hex letters in error page") << errors << QStringLiteral("xyz") << std::optional<int>();
        QTest::newRow("hex nine digits in error page")
            << errors << QStringLiteral("$123456789") << std::optional<int>();
        QTest::newRow("typed after the text") << errors << QStringLiteral("abc0") << std::optional<int>();
        QTest::newRow("copied plus sign")
            << QStringLiteral("copier.html") << QStringLiteral("+7") << std::optional<int>(7);
        QTest::newRow("copied hex") << QStringLiteral("copier.html") << QStringLiteral("x10")
                                    << std::optional<int>(16);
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

    // The way out the error page gives, in the real window: after the box
    // the field's text is not selected, so a digit typed at once joins the
    // wrong text and each Retour arrière brings the box back; Ctrl+A, then
    // the number, mends the line.
    void errorPageStepsMendTheField()
    {
        const QString html = readPage(QDir(guideFolder()).filePath(QStringLiteral("erreurs.html")));
        QVERIFY(html.contains(QStringLiteral("<li>Sélectionnez tout le texte de la case avec\n"
                                             "<kbd>Ctrl</kbd>+<kbd>A</kbd>.</li>")));
        QStringList boxes;
        platform::DialogSeam::setAnswerer([&boxes](const platform::DialogRequest &request) {
            boxes << request.text;
            return int(platform::mrOk);
        });
        platform::SoundSeam::setRecorder([](unsigned) {});
        const auto window = std::make_unique<TfrmKassando>();
        platform::Edit *field = window->countField(2); // 5 cents
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("abc"));
        QCOMPARE(boxes.size(), 3);
        QVERIFY(!field->hasSelectedText());

        // Typed at once, the figure joins the text.
        QTest::keyClick(field, Qt::Key_0);
        QCOMPARE(field->text(), QStringLiteral("abc0"));
        QCOMPARE(boxes.size(), 4);
        // Each Retour arrière leaves a wrong text, down to the empty field.
        for (const char *left : {"abc", "ab", "a", ""}) {
            QTest::keyClick(field, Qt::Key_Backspace);
            QCOMPARE(field->text(), QString::fromLatin1(left));
        }
        QCOMPARE(boxes.size(), 8);
        QCOMPARE(boxes.last(),
                 platform::ErrorDisplay::boxText(QStringLiteral("'' n'est pas une valeur entière correcte")));

        // The page's steps 2 and 3.
        QTest::keyClicks(field, QStringLiteral("xy"));
        QCOMPARE(boxes.size(), 10);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(field->selectedText(), QStringLiteral("xy"));
        QTest::keyClick(field, Qt::Key_7);
        QCOMPARE(field->text(), QStringLiteral("7"));
        QCOMPARE(boxes.size(), 10);
        QCOMPARE(window->totalField(2)->text(), QStringLiteral("0,35"));
        QCOMPARE(window->edTotal()->text(), QStringLiteral("0,35"));
    }

    // The viewer's keys the keyboard page gives: Alt+← goes back to the page
    // read before, and only then Alt+→ goes forward again.
    void viewerHistoryKeysAreTheGuides()
    {
        const QString keys = readPage(QDir(guideFolder()).filePath(QStringLiteral("clavier.html")));
        QVERIFY(
            keys.contains(QStringLiteral("après un <kbd>Alt</kbd>+<kbd>←</kbd>, <kbd>Alt</kbd>+<kbd>→</kbd> "
                                         "avance de\nnouveau")));
        HelpViewer viewer;
        viewer.showContents(kHelpFile);
        auto *browser = viewer.findChild<QTextBrowser *>(QStringLiteral("helpBrowser"));
        QVERIFY(browser);
        const QString contents = viewer.source();
        const QString page = QFileInfo(contents).dir().filePath(QStringLiteral("exemple.html"));
        // Alt+→ with nothing ahead stays on the contents.
        QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(viewer.source(), contents);
        browser->setSource(QUrl::fromLocalFile(page));
        QCOMPARE(viewer.source(), page);
        QTest::keyClick(browser, Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(viewer.source(), contents);
        QTest::keyClick(browser, Qt::Key_Right, Qt::AltModifier);
        QCOMPARE(viewer.source(), page);
    }

    // The range limits the guide states, in its own sentences' figures.
    void countRangeOfTheGuideMatchesTheProgram()
    {
        const QDir folder(guideFolder());
        const QString lowest = guideFigure(QStringLiteral("-2147483648"));
        const QString highest = guideFigure(QStringLiteral("2147483647"));
        QCOMPARE(lowest, QStringLiteral("\u22122\u202F147\u202F483\u202F648"));
        const QString counting = ownProse(readPage(folder.filePath(QStringLiteral("comptage.html"))));
        QVERIFY2(counting.contains(QStringLiteral("entre ") + lowest + QStringLiteral(" et ") + highest),
                 "comptage.html");
        const QString errors = ownProse(readPage(folder.filePath(QStringLiteral("erreurs.html"))));
        QVERIFY2(errors.contains(QStringLiteral("supérieur à ") + highest +
                                 QStringLiteral(" ou inférieur à ") + lowest),
                 "erreurs.html");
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

    // Each line of the franc table: the euro total, the exact product, and
    // what the program shows.
    void francExamplesMatchTheProgram_data()
    {
        QTest::addColumn<double>("euros");
        QTest::addColumn<qint64>("cents");
        QTest::addColumn<QString>("shown");
        QTest::newRow("one euro") << 1.0 << qint64(100) << QStringLiteral("6,55");
        QTest::newRow("fifteen cents") << 0.15 << qint64(15) << QStringLiteral("0,98");
        QTest::newRow("ten euros") << 10.0 << qint64(1000) << QStringLiteral("65,59");
        QTest::newRow("all rows at one") << 888.88 << qint64(88888) << QStringLiteral("5830,67");
        QTest::newRow("minus one euro") << -1.0 << qint64(-100) << QStringLiteral("-6,55");
    }

    void francExamplesMatchTheProgram()
    {
        QFETCH(double, euros);
        QFETCH(qint64, cents);
        QFETCH(QString, shown);
        QCOMPARE(formatGeneral(eurosToFrancs(euros)), shown);
        // The exact product in whole units of 10^-7 franc: cents × 655957.
        const qint64 exact = cents * 655957;
        QString product = QString::number(qAbs(exact)).rightJustified(8, QLatin1Char('0'));
        product.insert(product.size() - 7, QLatin1Char(','));
        while (product.endsWith(QLatin1Char('0')))
            product.chop(1);
        if (product.endsWith(QLatin1Char(',')))
            product.chop(1);
        if (exact < 0)
            product.prepend(QLatin1Char('-'));
        const QString html = readPage(QDir(guideFolder()).filePath(QStringLiteral("francs.html")));
        // The euro total and the exact product are the guide's own figures;
        // what Kassando shows is quoted as it shows it.
        const QStringList row{guideFigure(formatGeneral(euros)), guideFigure(product),
                              shown + QStringLiteral(" FF")};
        QVERIFY2(tableRows(html, QStringLiteral("conversions")).contains(row),
                 qPrintable(QStringLiteral("the guide's table lacks ") + row.join(QStringLiteral(" | "))));
    }

    // The franc message the guide quotes is the one the program writes.
    void francMessageIsQuotedExactly()
    {
        const QString html = readPage(QDir(guideFolder()).filePath(QStringLiteral("francs.html")));
        const QString message =
            QStringLiteral("Valeur en Francs : ") + formatGeneral(eurosToFrancs(1.0)) + QStringLiteral(" FF");
        QVERIFY2(html.contains(QStringLiteral("<code>") + message + QStringLiteral("</code>")),
                 qPrintable(message));
    }
};

KASSANDO_TEST_MAIN(TestHelpDocument)
#include "tst_helpdocument.moc"
