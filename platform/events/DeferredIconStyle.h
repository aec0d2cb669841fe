// The application's style: the desktop's own style, except that the icons of
// the toolbar extension buttons are made only when one is first drawn.
//
// Every menu bar builds an extension button for menus that do not fit, and
// asks the style for its icon at once; the style reads the icon from image
// files, and reading them loads and probes every image-format plugin
// installed. The window's menus always fit, so the button stays hidden and
// the icon is never drawn: made on first use, it costs nothing at start-up.
#pragma once

#include <QProxyStyle>

namespace kassando::platform {

class DeferredIconStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // A proxy of the style named key (the one the application would use).
    explicit DeferredIconStyle(const QString &key);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;
};

} // namespace kassando::platform
