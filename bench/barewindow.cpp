// The yardstick for Kassando's start-up figures (bench/startup.sh): the
// least a Qt Widgets program pays to map a window that shows one field, so
// that fonts, the platform plugin and the input context are counted in both
// programs. A QApplication, one QLineEdit holding "0", titled "bare",
// 652 x 345, shown, then the event loop; nothing else.
#include <QApplication>
#include <QLineEdit>
#include <QString>

namespace {
constexpr int kWidth = 652;
constexpr int kHeight = 345;
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QLineEdit window(QStringLiteral("0"));
    window.setWindowTitle(QStringLiteral("bare"));
    window.resize(kWidth, kHeight);
    window.show();
    return QApplication::exec();
}
