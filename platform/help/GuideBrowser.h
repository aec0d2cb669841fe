// The text browser of the help viewer. Qt's HTML reader takes every blank
// but the no-break space for a place where lines may break and folds it
// into a plain space, the narrow no-break space (U+202F) that French
// typography puts before : ; ? ! and inside « » included; this browser
// reads the guide's pages with those spaces kept, so that they show narrow
// and never break a line.
//
// It also says what the keyboard reaches, for a screen reader: the link that
// Tab selects ("Lien : …") and the page that a followed link opens (its
// title), through toSay(); the viewer announces them.
#pragma once

#include <QTextBrowser>

namespace kassando::platform {

class GuideBrowser : public QTextBrowser
{
    Q_OBJECT
public:
    explicit GuideBrowser(QWidget *parent = nullptr);

    // An HTML page (or fragment) as the browser reads it: outside the
    // page's head, each narrow no-break space, as a character or as a
    // character reference, is kept from folding.
    static QString keepNarrowSpaces(const QString &html);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    // Tab and Shift+Tab select the next or previous link without a signal.
    bool focusNextPrevChild(bool next) override;

Q_SIGNALS:
    void toSay(const QString &text);

private:
    void sayLinkSelected();

    QString m_linkSaid; // the link selected, once said
};

} // namespace kassando::platform
