// TAboutBox: the about component of a window. It holds the product name,
// the version and the copyright line, and ShowAbout shows them in a fresh
// about dialog (TFAbout) that lives only while it is on screen.
#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace kassando::about {

class TFAbout;

class TAboutBox : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ProductName READ productName WRITE setProductName)
    Q_PROPERTY(QString Version READ version WRITE setVersion)
    Q_PROPERTY(QString Copyright READ copyright WRITE setCopyright)

public:
    // Each text keeps at most this many characters (code points); a longer
    // one is cut.
    static constexpr qsizetype kMaxTextLength = 100;

    // The maker's copyright line, the copyright of a new component.
    static QString makerCopyright();

    explicit TAboutBox(QObject *owner);
    ~TAboutBox() override;

    QString productName() const { return m_productName; }
    void setProductName(const QString &text);
    QString version() const { return m_version; }
    void setVersion(const QString &text);
    QString copyright() const { return m_copyright; }
    void setCopyright(const QString &text);

    // Creates the about dialog (its creation reads the system information
    // and beeps), puts the three texts in its captions, shows it modally and
    // frees it once closed. If the dialog cannot be created, it beeps and
    // returns without showing anything or reporting the error.
    void ShowAbout();

    // How ShowAbout creates the dialog; a test puts in a factory that fails.
    // An empty factory brings the ordinary one back.
    using DialogFactory = std::function<std::unique_ptr<TFAbout>(QWidget *parent)>;
    static void setDialogFactory(DialogFactory factory);

private:
    static QString held(const QString &text);

    QString m_productName;
    QString m_version;
    QString m_copyright;
};

} // namespace kassando::about
