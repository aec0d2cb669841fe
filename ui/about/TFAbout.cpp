#include "ui/about/TFAbout.h"

#include "numbers/NumberText.h"
#include "platform/dialogs/Centring.h"
#include "platform/dialogs/Dialogs.h"
#include "platform/events/Dispatch.h"
#include "platform/system/MemoryStatus.h"
#include "platform/system/RegistryReader.h"
#include "platform/system/Sound.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace kassando::about {

namespace {
const QString kNoOwner = QStringLiteral("<Aucun>");
const QString kNoOrganization = QStringLiteral("<Aucune>");

// Both prefixes are 26 characters and end in a space.
const QString kPhysMemPrefix = QStringLiteral("Mémoire physique totale : ");
const QString kPhysResPrefix = QStringLiteral("Ressources système      : ");
const QString kPhysResSuffix = QStringLiteral(" libre.");
const QString kKilobytePattern = QStringLiteral("#,###\" Ko\"");
constexpr long double kBytesPerKilobyte = 1024.0L;
constexpr std::int32_t kWholePercent = 100;

QString readRegistered(const QString &name, const QString &defaultValue)
{
    platform::RegistryReader reader;
    reader.setRootKey(platform::HKEY_LOCAL_MACHINE);
    return reader.readString(platform::kCurrentVersionKey, name, defaultValue);
}
} // namespace

TFAbout::TFAbout(QWidget *parent) : QDialog(parent)
{
    ui.setupUi(this);
    connect(ui.Button1, &QPushButton::clicked, this, platform::guarded(this, &TFAbout::Button1Click));
    // The creation event: an error ends FormCreate, is shown, and the dialog
    // is created all the same.
    platform::guard([this] { FormCreate(); });
    // Total memory is counted in 64 bits, so from about 10 GiB up the memory
    // line is longer than the design has room for: the dialog widens rather
    // than cut it.
    ui.widenToHold(this, ui.lblPhysMem);
}

TFAbout::~TFAbout() = default;

void TFAbout::FormCreate()
{
    platform::MessageBeep(platform::MB_OK);
    platform::TMemoryStatus memory;
    platform::GlobalMemoryStatus(memory);
    showCaption(ui.lblUserName, readRegistered(platform::kRegisteredOwner, kNoOwner));
    showCaption(ui.lblCompanyName, readRegistered(platform::kRegisteredOrganization, kNoOrganization));
    // The whole byte count, exactly, in kilobytes rounded by the format.
    const long double kilobytes = static_cast<long double>(memory.ullTotalPhys) / kBytesPerKilobyte;
    showCaption(ui.lblPhysMem, kPhysMemPrefix + formatPattern(kKilobytePattern, kilobytes));
    // The line says "libre": the share of physical memory not in use.
    const std::int32_t freeShare = kWholePercent - static_cast<std::int32_t>(memory.dwMemoryLoad);
    showCaption(ui.lblPhysRes, kPhysResPrefix + percentText(freeShare) + kPhysResSuffix);
}

void TFAbout::Button1Click()
{
    done(platform::mrCancel);
}

void TFAbout::reject()
{
    done(platform::mrCancel);
}

void TFAbout::showCaption(QLabel *label, const QString &text)
{
    label->setText(text);
    label->adjustSize(); // a label grows to the right from its left edge
}

void TFAbout::keyPressEvent(QKeyEvent *event)
{
    // The dialog has no cancel button, so Escape does nothing.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TFAbout::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    platform::centreOnScreen(*this);
    ui.Button1->setFocus(Qt::OtherFocusReason);
}

} // namespace kassando::about
