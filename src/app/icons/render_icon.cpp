// Renders the scalable icon at one size: as PNG for the desktop, and as raw premultiplied ARGB32
// pixels for the window, which can show them without decoding (and without Qt loading its image
// plugins to pick a decoder). Usage: render_icon ICON.svg SIZE OUT.png OUT.argb

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s ICON.svg SIZE OUT.png OUT.argb\n", argv[0]);
        return 2;
    }
    QSvgRenderer svg{QString::fromLocal8Bit(argv[1])};
    const int size = QByteArray(argv[2]).toInt();
    if (!svg.isValid() || size <= 0) {
        std::fprintf(stderr, "%s: cannot render %s at %s pixels\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    svg.render(&painter);
    painter.end();

    QFile raw(QString::fromLocal8Bit(argv[4]));
    const auto bytes = static_cast<qint64>(image.sizeInBytes());
    const bool written =
        raw.open(QIODevice::WriteOnly) &&
        raw.write(reinterpret_cast<const char*>(image.constBits()), bytes) == bytes;
    return image.save(QString::fromLocal8Bit(argv[3])) && written ? 0 : 1;
}
