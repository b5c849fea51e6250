// SPDX-License-Identifier: MIT
// Draws Korvan's art into a folder: header.bmp (304 x 98, 24 bpp), tile.bmp (128 x 128,
// 16 bpp with 5-6-5 masks) and korvan.ico (32 x 32 and 16 x 16, 16 colours); header@2x.bmp and
// tile@2x.bmp, the same pictures at twice the pixels for 2x screens; and the desktop icon in
// icons/: korvan-<size>.png at 16, 32, 48, 64, 128 and 256 pixels and korvan.svg, all from one
// set of shapes. Deterministic: the same build draws the same bytes. Usage: korvan_drawart <folder>
#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtEndian>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>

namespace {

// Little-endian writers for the Windows bitmap headers.
void put16(QByteArray &b, quint16 v) {
    const quint16 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 2);
}
void put32(QByteArray &b, quint32 v) {
    const quint32 le = qToLittleEndian(v);
    b.append(reinterpret_cast<const char *>(&le), 4);
}

// BITMAPINFOHEADER; height is negative-free (bottom-up rows), as every reader expects.
void putInfoHeader(QByteArray &b, int w, int h, int bpp, quint32 compression, quint32 imageSize,
                   quint32 colours) {
    put32(b, 40);
    put32(b, quint32(w));
    put32(b, quint32(h));
    put16(b, 1);
    put16(b, quint16(bpp));
    put32(b, compression);
    put32(b, imageSize);
    put32(b, 3780); // 96 dpi in pixels per metre
    put32(b, 3780);
    put32(b, colours);
    put32(b, 0);
}

int stride(int w, int bpp) {
    return ((w * bpp + 31) / 32) * 4;
}

QByteArray bmp24(const QImage &img) {
    const int w = img.width(), h = img.height(), s = stride(w, 24);
    QByteArray px;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        }
        row.append(QByteArray(s - row.size(), '\0'));
        px += row;
    }
    QByteArray b("BM");
    put32(b, quint32(14 + 40 + px.size()));
    put32(b, 0);
    put32(b, 14 + 40);
    putInfoHeader(b, w, h, 24, 0, quint32(px.size()), 0);
    return b + px;
}

// 16 bpp with BI_BITFIELDS: red 5, green 6, blue 5 bits. Ordered dithering hides the steps
// that a quiet texture would otherwise show as bands.
QByteArray bmp565(const QImage &img) {
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const int w = img.width(), h = img.height(), s = stride(w, 16);
    QByteArray px;
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row;
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            const double d = (bayer[y % 4][x % 4] + 0.5) / 16.0;
            const auto q = [d](int v, int bits) {
                const int top = (1 << bits) - 1;
                return std::min(top, int(std::floor(v * top / 255.0 + d)));
            };
            const quint16 v =
                quint16((q(qRed(c), 5) << 11) | (q(qGreen(c), 6) << 5) | q(qBlue(c), 5));
            put16(row, v);
        }
        row.append(QByteArray(s - row.size(), '\0'));
        px += row;
    }
    QByteArray b("BM");
    const quint32 offset = 14 + 40 + 12;
    put32(b, offset + quint32(px.size()));
    put32(b, 0);
    put32(b, offset);
    putInfoHeader(b, w, h, 16, 3, quint32(px.size()), 0);
    put32(b, 0xF800);
    put32(b, 0x07E0);
    put32(b, 0x001F);
    return b + px;
}

// The sixteen colours of the standard Windows palette.
const std::array<QRgb, 16> vga = {
    0xff000000, 0xff800000, 0xff008000, 0xff808000, 0xff000080, 0xff800080, 0xff008080, 0xffc0c0c0,
    0xff808080, 0xffff0000, 0xff00ff00, 0xffffff00, 0xff0000ff, 0xffff00ff, 0xff00ffff, 0xffffffff};

int nearestVga(QRgb c) {
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < 16; ++i) {
        const long dr = qRed(c) - qRed(vga[i]), dg = qGreen(c) - qGreen(vga[i]),
                   db = qBlue(c) - qBlue(vga[i]);
        const long dist = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (bestD < 0 || dist < bestD) {
            bestD = dist;
            best = i;
        }
    }
    return best;
}

// One 4 bpp icon image: header with doubled height, palette, colour rows, then the AND mask.
QByteArray icoImage(const QImage &img) {
    const int w = img.width(), h = img.height();
    const int xs = stride(w, 4), ms = stride(w, 1);
    QByteArray b;
    putInfoHeader(b, w, 2 * h, 4, 0, quint32((xs + ms) * h), 16);
    for (const QRgb c : vga) {
        b.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c))).append('\0');
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(xs, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = img.pixel(x, y);
            const int i = qAlpha(c) < 128 ? 0 : nearestVga(c);
            row[x / 2] = char(row[x / 2] | (x % 2 ? i : i << 4));
        }
        b += row;
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(ms, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(img.pixel(x, y)) < 128) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        b += row;
    }
    return b;
}

QByteArray ico(const QList<QImage> &images) {
    QByteArray head;
    put16(head, 0);
    put16(head, 1);
    put16(head, quint16(images.size()));
    QByteArray body;
    quint32 offset = 6 + 16 * quint32(images.size());
    for (const QImage &img : images) {
        const QByteArray data = icoImage(img);
        head.append(char(img.width())).append(char(img.height())).append(char(16)).append('\0');
        put16(head, 1);
        put16(head, 4);
        put32(head, quint32(data.size()));
        put32(head, offset);
        offset += quint32(data.size());
        body += data;
    }
    return head + body;
}

QFont sans(int pixels, bool bold, bool italic = false) {
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    f.setItalic(italic);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

// A person with a headset, seen from the front: head, shoulders, headband and microphone.
void drawAgent(QPainter &p, QPointF at, double s, QColor body, QColor set) {
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    p.drawEllipse(QRectF(at.x() - 5 * s, at.y() - 15 * s, 10 * s, 10 * s));
    QPainterPath shoulders;
    shoulders.moveTo(at.x() - 9 * s, at.y() + 8 * s);
    shoulders.cubicTo(at.x() - 9 * s, at.y() - 3 * s, at.x() + 9 * s, at.y() - 3 * s,
                      at.x() + 9 * s, at.y() + 8 * s);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.setPen(QPen(set, 1.4 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(at.x() - 6.5 * s, at.y() - 17 * s, 13 * s, 13 * s), 10 * 16, 160 * 16);
    p.drawLine(QPointF(at.x() - 6 * s, at.y() - 9 * s), QPointF(at.x() - 3 * s, at.y() - 5.5 * s));
    p.setPen(Qt::NoPen);
    p.setBrush(set);
    p.drawEllipse(QRectF(at.x() - 3.8 * s, at.y() - 6.6 * s, 2.4 * s, 2.4 * s));
}

// Header: deep blue band, the name Korvan, and calls flowing through a queue to three agents.
// Only the top 73 rows show in the window; the rest continues the band. scale 2 draws the
// same picture at twice the pixels.
QImage header(int scale) {
    QImage img(304 * scale, 98 * scale, QImage::Format_RGB32);
    QPainter p(&img);
    p.scale(scale, scale);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient band(0, 0, 304, 98);
    band.setColorAt(0, QColor(0x0d, 0x2c, 0x4f));
    band.setColorAt(1, QColor(0x1f, 0x5c, 0x8c));
    p.fillRect(QRectF(0, 0, 304, 98), band);

    // A faint Erlang-like load curve across the band.
    QPainterPath curve;
    curve.moveTo(0, 66);
    for (int x = 0; x <= 304; x += 4) {
        const double t = x / 304.0;
        curve.lineTo(x, 66 - 46 * (1 - std::exp(-3.2 * t)) * (1 - 0.25 * t));
    }
    p.setPen(QPen(QColor(255, 255, 255, 28), 2));
    p.drawPath(curve);

    // Incoming calls: ringing waves around a small handset mark.
    const QColor amber(0xf2, 0xa9, 0x3b);
    p.setPen(QPen(amber, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int r = 0; r < 3; ++r)
        p.drawArc(QRectF(6 - 3 * r, 22 - 3 * r, 16 + 6 * r, 16 + 6 * r), -50 * 16, 100 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(amber);
    p.drawRoundedRect(QRectF(8, 27, 8, 6), 2, 2);
    // The queue: dots that grow as the calls reach the agents.
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(QPointF(32 + 8 * i, 30), 1.5 + 0.4 * i, 1.5 + 0.4 * i);
    p.setPen(QPen(amber, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(64, 30), QPointF(70, 30));
    p.drawLine(QPointF(67, 27), QPointF(70, 30));
    p.drawLine(QPointF(67, 33), QPointF(70, 30));
    drawAgent(p, {82, 34}, 1.0, QColor(0xd8, 0xe6, 0xf2), amber);
    drawAgent(p, {100, 30}, 1.15, QColor(0xff, 0xff, 0xff), amber);
    drawAgent(p, {82 + 36, 34}, 1.0, QColor(0xd8, 0xe6, 0xf2), amber);

    // Name and line of purpose.
    p.setPen(Qt::white);
    p.setFont(sans(34, true));
    p.drawText(QRectF(136, 0, 168, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Korvan"));
    p.setPen(amber);
    p.setFont(sans(10, true));
    p.drawText(QRectF(138, 38, 166, 13), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("CALL CENTRE PLANNING"));
    p.setPen(QColor(0xd8, 0xe6, 0xf2));
    p.setFont(sans(10, false));
    p.drawText(QRectF(6, 51, 120, 13), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Erlang B \u00b7 Erlang C"));
    p.drawText(QRectF(138, 51, 166, 13), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Agents \u00b7 Trunks \u00b7 Shrinkage"));
    p.setPen(QPen(amber, 1));
    p.drawLine(QPointF(6, 67.5), QPointF(298, 67.5));
    return img;
}

// Value noise on a 128-pixel torus, so that copies of the tile join without a seam.
// cx and cy cells across and down; unequal counts stretch the grain.
double noise(double x, double y, int cx, int cy, quint32 seed) {
    const auto lattice = [cx, cy, seed](int i, int j) {
        quint32 h = quint32((i % cx + cx) % cx) * 73856093u ^
                    quint32((j % cy + cy) % cy) * 19349663u ^ seed;
        h ^= h >> 13;
        h *= 0x5bd1e995u;
        h ^= h >> 15;
        return (h & 0xffff) / 65535.0;
    };
    const double fx = x * cx / 128.0, fy = y * cy / 128.0;
    const int i = int(std::floor(fx)), j = int(std::floor(fy));
    const double u = fx - i, v = fy - j;
    const double su = u * u * (3 - 2 * u), sv = v * v * (3 - 2 * v);
    const double a = lattice(i, j), b = lattice(i + 1, j), c = lattice(i, j + 1),
                 d = lattice(i + 1, j + 1);
    return (a + (b - a) * su) * (1 - sv) + (c + (d - c) * su) * sv;
}

// Background tile: light stone-grey paper with a soft fibre, pale enough for maroon and black.
// scale 2 samples the same texture at twice the pixels.
QImage tile(int scale) {
    QImage img(128 * scale, 128 * scale, QImage::Format_RGB32);
    for (int py = 0; py < img.height(); ++py) {
        for (int px = 0; px < img.width(); ++px) {
            const double x = double(px) / scale, y = double(py) / scale;
            const double n = 0.5 * noise(x, y, 4, 4, 11) + 0.3 * noise(x, y, 16, 16, 23) +
                             0.2 * noise(x, y, 64, 64, 37);
            const double fibre = noise(x, y, 32, 8, 51) - 0.5;
            const double k = (n - 0.5) * 16 + fibre * 8;
            img.setPixel(px, py,
                         qRgb(qBound(0, int(226 + k), 255), qBound(0, int(229 + k), 255),
                              qBound(0, int(224 + k), 255)));
        }
    }
    return img;
}

// Icon: a navy tile with an agent in a headset and an amber call wave; drawn without
// smoothing, since it is stored at 16 colours.
QImage icon(int size) {
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    const double s = size / 32.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x00, 0x00, 0x80));
    p.drawRoundedRect(QRectF(0, 0, size, size), 5 * s, 5 * s);
    if (size >= 32) {
        drawAgent(p, {15 * s, 22 * s}, 1.15 * s, Qt::white, QColor(0xff, 0xff, 0x00));
    } else {
        // At 16 pixels a headband would only blur the head: a plain figure reads better.
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(4, 4, 7, 7));
        p.drawRoundedRect(QRect(2, 11, 11, 6), 3, 3);
    }
    p.setPen(QPen(QColor(0xff, 0xff, 0x00), std::max(1.0, 2 * s)));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(20 * s, 3 * s, 9 * s, 9 * s), -40 * 16, 130 * 16);
    if (size >= 32) p.drawArc(QRectF(17 * s, 0, 15 * s, 15 * s), -20 * 16, 100 * 16);
    return img;
}

// One shape of the desktop icon in a 32-unit square: a filled outline, or a line stroked with
// round ends. Both the PNG sizes and the SVG are drawn from the same shapes.
struct Shape {
    QPainterPath path;
    QColor fill;   // invalid: not filled
    QColor stroke; // invalid: not stroked
    double width = 0;
};

QPainterPath ellipsePath(const QRectF &r) {
    QPainterPath p;
    p.addEllipse(r);
    return p;
}

// Angles in degrees, counter-clockwise from three o'clock, as QPainter::drawArc takes them.
QPainterPath arcPath(const QRectF &r, double start, double span) {
    QPainterPath p;
    p.arcMoveTo(r, start);
    p.arcTo(r, start, span);
    return p;
}

// The program icon's design in full colour and smooth: the navy tile, the agent in a headset and
// the call waves. small: the plain figure and single wave that the 16-pixel icon has, which read
// better than a headband at that size.
QList<Shape> iconShapes(bool small) {
    const QColor navy(0x00, 0x00, 0x80), white(Qt::white), yellow(0xff, 0xff, 0x00);
    QPainterPath tilePath;
    tilePath.addRoundedRect(QRectF(0, 0, 32, 32), 5, 5);
    QList<Shape> shapes{{tilePath, navy, {}, 0}};
    if (small) {
        shapes.push_back({ellipsePath(QRectF(8, 8, 14, 14)), white, {}, 0});
        QPainterPath body;
        body.addRoundedRect(QRectF(4, 22, 22, 12), 6, 6);
        shapes.push_back({body.intersected(tilePath), white, {}, 0});
        shapes.push_back({arcPath(QRectF(20, 3, 9, 9), -40, 130), {}, yellow, 2});
        return shapes;
    }
    // drawAgent's figure at (15, 22), scale 1.15.
    const double s = 1.15, x = 15, y = 22;
    shapes.push_back({ellipsePath(QRectF(x - 5 * s, y - 15 * s, 10 * s, 10 * s)), white, {}, 0});
    QPainterPath shoulders;
    shoulders.moveTo(x - 9 * s, y + 8 * s);
    shoulders.cubicTo(x - 9 * s, y - 3 * s, x + 9 * s, y - 3 * s, x + 9 * s, y + 8 * s);
    shoulders.closeSubpath();
    shapes.push_back({shoulders, white, {}, 0});
    shapes.push_back(
        {arcPath(QRectF(x - 6.5 * s, y - 17 * s, 13 * s, 13 * s), 10, 160), {}, yellow, 1.4 * s});
    QPainterPath boom;
    boom.moveTo(x - 6 * s, y - 9 * s);
    boom.lineTo(x - 3 * s, y - 5.5 * s);
    shapes.push_back({boom, {}, yellow, 1.4 * s});
    shapes.push_back(
        {ellipsePath(QRectF(x - 3.8 * s, y - 6.6 * s, 2.4 * s, 2.4 * s)), yellow, {}, 0});
    shapes.push_back({arcPath(QRectF(20, 3, 9, 9), -40, 130), {}, yellow, 2});
    shapes.push_back({arcPath(QRectF(17, 0, 15, 15), -20, 100), {}, yellow, 2});
    return shapes;
}

// PNG of the desktop icon at size x size pixels, antialiased, 96 dpi.
QByteArray iconPng(int size) {
    QImage img(size, size, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 32.0, size / 32.0);
        for (const Shape &shape : iconShapes(size < 32)) {
            if (shape.fill.isValid()) p.fillPath(shape.path, shape.fill);
            if (shape.stroke.isValid())
                p.strokePath(shape.path, QPen(shape.stroke, shape.width, Qt::SolidLine,
                                              Qt::RoundCap, Qt::RoundJoin));
        }
    }
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.convertToFormat(QImage::Format_ARGB32).save(&buffer, "PNG");
    return bytes;
}

// Coordinates with at most three decimals and no trailing zeros; QString::number ignores the
// locale.
QString svgNumber(double v) {
    QString t = QString::number(v, 'f', 3);
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QString svgPathData(const QPainterPath &path) {
    QStringList d;
    const auto point = [&path](int i) {
        const QPainterPath::Element e = path.elementAt(i);
        return svgNumber(e.x) + QLatin1Char(',') + svgNumber(e.y);
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        switch (path.elementAt(i).type) {
        case QPainterPath::MoveToElement:
            d << QLatin1Char('M') + point(i);
            break;
        case QPainterPath::LineToElement:
            d << QLatin1Char('L') + point(i);
            break;
        case QPainterPath::CurveToElement:
            d << QLatin1Char('C') + point(i) + QLatin1Char(' ') + point(i + 1) + QLatin1Char(' ') +
                     point(i + 2);
            i += 2;
            break;
        case QPainterPath::CurveToDataElement:
            break;
        }
    }
    return d.join(QLatin1Char(' '));
}

// The scalable icon: the same shapes as the PNG sizes of 32 pixels and up.
QByteArray iconSvg() {
    QString svg =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                       "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
                       "viewBox=\"0 0 32 32\">\n");
    for (const Shape &shape : iconShapes(false)) {
        svg += QStringLiteral("  <path d=\"") + svgPathData(shape.path) + QLatin1Char('"');
        if (shape.fill.isValid())
            svg += QStringLiteral(" fill=\"") + shape.fill.name() + QLatin1Char('"');
        else
            svg += QStringLiteral(" fill=\"none\"");
        if (shape.stroke.isValid())
            svg += QStringLiteral(" stroke=\"") + shape.stroke.name() +
                   QStringLiteral("\" stroke-width=\"") + svgNumber(shape.width) +
                   QStringLiteral("\" stroke-linecap=\"round\" stroke-linejoin=\"round\"");
        svg += QStringLiteral("/>\n");
    }
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

bool save(const QString &path, const QByteArray &bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "korvan_drawart: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvan_drawart <folder>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    bool ok = save(out.filePath(QStringLiteral("header.bmp")), bmp24(header(1))) &&
              save(out.filePath(QStringLiteral("tile.bmp")), bmp565(tile(1))) &&
              save(out.filePath(QStringLiteral("korvan.ico")), ico({icon(32), icon(16)})) &&
              save(out.filePath(QStringLiteral("header@2x.bmp")), bmp24(header(2))) &&
              save(out.filePath(QStringLiteral("tile@2x.bmp")), bmp565(tile(2)));
    const QDir icons(out.filePath(QStringLiteral("icons")));
    if (ok && !icons.exists() && !out.mkdir(QStringLiteral("icons"))) {
        std::fprintf(stderr, "korvan_drawart: cannot make %s\n", qPrintable(icons.path()));
        ok = false;
    }
    for (const int size : {16, 32, 48, 64, 128, 256})
        ok = ok && save(icons.filePath(QStringLiteral("korvan-%1.png").arg(size)), iconPng(size));
    ok = ok && save(icons.filePath(QStringLiteral("korvan.svg")), iconSvg());
    return ok ? 0 : 1;
}
