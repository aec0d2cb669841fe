#include "ui/about/TAboutBox.h"

#include "base/SeamResets.h"

#include "controls/Label3D.h"
#include "platform/system/Sound.h"
#include "ui/about/TFAbout.h"

#include <QApplication>

namespace kassando::about {

namespace {
const QString kMakerCopyright = QStringLiteral("© 2026 les auteurs de Kassando");

TAboutBox::DialogFactory &factory()
{
    static TAboutBox::DialogFactory f;
    return f;
}

std::unique_ptr<TFAbout> createDialog(QWidget *parent)
{
    return factory() ? factory()(parent) : std::make_unique<TFAbout>(parent);
}
} // namespace

QString TAboutBox::makerCopyright()
{
    return kMakerCopyright;
}

TAboutBox::TAboutBox(QObject *owner) : QObject(owner), m_copyright(kMakerCopyright) {}

TAboutBox::~TAboutBox() = default;

QString TAboutBox::held(const QString &text)
{
    // Characters are code points: a surrogate pair counts as one and is
    // never split at the cut.
    qsizetype end = 0;
    for (qsizetype kept = 0; kept < kMaxTextLength && end < text.size(); ++kept) {
        const bool pair =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

void TAboutBox::setProductName(const QString &text)
{
    m_productName = held(text);
}

void TAboutBox::setVersion(const QString &text)
{
    m_version = held(text);
}

void TAboutBox::setCopyright(const QString &text)
{
    m_copyright = held(text);
}

void TAboutBox::ShowAbout()
{
    std::unique_ptr<TFAbout> dialog;
    try {
        // Kept above the active window; it is freed here, not by that window.
        dialog = createDialog(QApplication::activeWindow());
    } catch (...) {
        dialog.reset();
    }
    if (!dialog) {
        platform::MessageBeep(platform::MB_OK);
        return;
    }
    const AboutForm &form = dialog->form();
    form.Label3D1->setCaption(m_productName);
    form.Label3D2->setCaption(m_version);
    form.Label3D3->setCaption(m_copyright);
    // Screen readers read a box's captions of three words or more as they
    // open it: the name and the version go into the box's own name.
    QStringList spoken{dialog->windowTitle()};
    for (const QString &part : {m_productName, m_version})
        if (!part.isEmpty())
            spoken << part;
    dialog->setAccessibleName(spoken.join(QStringLiteral(", ")));
    // Application-modal: every other window is disabled until it closes.
    dialog->exec();
}

void TAboutBox::setDialogFactory(DialogFactory f)
{
    factory() = std::move(f);
}

namespace {
// The dialog made by the about box itself back.
[[maybe_unused]] const bool kSeamRegistered = registerSeamReset([] { TAboutBox::setDialogFactory({}); });
} // namespace

} // namespace kassando::about
