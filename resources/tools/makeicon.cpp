// Writes the program's icon for Windows (a .ico file, which the program's
// resources carry) from its PNG picture, with Qt's own ICO writer.
//
// Usage: kassando_makeicon OUTPUT.ico PICTURE.png

#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kassando_makeicon OUTPUT.ico PICTURE.png\n");
        return 2;
    }
    const QImage picture(QString::fromLocal8Bit(argv[2]), "PNG");
    if (picture.isNull()) {
        std::fprintf(stderr, "kassando_makeicon: cannot read %s\n", argv[2]);
        return 1;
    }
    QImageWriter writer(QString::fromLocal8Bit(argv[1]), "ico");
    if (!writer.write(picture.convertToFormat(QImage::Format_ARGB32))) {
        std::fprintf(stderr, "kassando_makeicon: cannot write %s: %s\n", argv[1],
                     qPrintable(writer.errorString()));
        return 1;
    }
    return 0;
}
