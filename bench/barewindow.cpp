// The yardstick for Kassando's start-up figures (bench/startup.sh): a Qt
// Widgets program that shows one empty window, as large as Kassando's main
// window, and does nothing else.
#include <QApplication>
#include <QString>
#include <QWidget>

namespace {
constexpr int kWidth = 644;  // Kassando's client area
constexpr int kHeight = 320; // its client area and menu bar
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bench_barewindow"));
    window.resize(kWidth, kHeight);
    window.show();
    return QApplication::exec();
}
