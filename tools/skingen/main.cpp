// Paints the client's skin: flat PNG images under <program folder>/Skin/Default/
// (Login, MainWinodw, Playback, PTZ), the images the client reads from
// <program folder>/image/ and the icon korvane.ico.
// Usage: skingen <program folder>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <cmath>
#include <cstdio>

namespace {

// Shared palette. kInk is the normal glyph colour and kAccent the hover one, chosen through
// glyphColour. kTitleTop and kTitleBottom form the dark gradient reused by the title bands and the
// app icon, and kTitleBottom also fills the centre dot of the three-ring mark.
const QColor kInk(0x2b, 0x3a, 0x4a);
const QColor kInkLight(0x5b, 0x6b, 0x7c);
const QColor kAccent(0x1e, 0x88, 0xe5);
const QColor kAccentDark(0x15, 0x65, 0xc0);
const QColor kTitleTop(0x24, 0x3b, 0x55);
const QColor kTitleBottom(0x17, 0x27, 0x3a);
const QColor kRecord(0xe5, 0x39, 0x35);
const QColor kOnline(0x43, 0xa0, 0x47);
const QColor kOffline(0x9e, 0x9e, 0x9e);

// One manifest entry. name is the file name including its ".png" suffix, which paintImage strips
// by length, and size is the pixel size the picture is painted at.
struct Image
{
    QString name;
    QSize size;
};

// Every picture starts here. A fresh QImage holds uninitialised pixels, so filling it with
// transparent is what keeps unpainted areas, such as around circles or outside rounded corners,
// see-through in the saved PNG.
QImage blank(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// The hover variants (the "A" files) draw their glyph in accent blue and the normal ones in dark
// ink.
QColor glyphColour(bool hover)
{
    return hover ? kAccent : kInk;
}

// Bevelled button face filling r: a light grey gradient with a grey border normally, an accent
// gradient with a dark accent border on hover. The half-pixel inset puts the 1-pixel pen on pixel
// centres, so the border lies fully inside the image instead of being cut in half at its edges.
void roundedButton(QPainter &p, const QRectF &r, bool hover)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, hover ? kAccent.lighter(115) : QColor(0xfa, 0xfb, 0xfc));
    g.setColorAt(1, hover ? kAccentDark : QColor(0xdf, 0xe4, 0xea));
    p.setPen(QPen(hover ? kAccentDark : QColor(0xa8, 0xb3, 0xbf), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
}

void arrow(QPainter &p, const QRectF &r, double angleDeg, const QColor &c)
{
    // A filled arrow head pointing at angleDeg (0 = right, 90 = down).
    p.save();
    // Rotating about the centre lets one path serve every direction. The PTZ buttons pass
    // 45-degree steps, the drop-down buttons -90 or 90, and the mv_left strips 0 or 180.
    p.translate(r.center());
    p.rotate(angleDeg);
    // The tip sits 0.32 of the shorter side from the centre and the base 0.6 of that behind it, so
    // the head stays inside r. For a 26 x 26 PTZ button s is 8.32.
    const double s = std::min(r.width(), r.height()) * 0.32;
    QPainterPath path;
    path.moveTo(s, 0);
    path.lineTo(-s * 0.6, -s * 0.85);
    path.lineTo(-s * 0.6, s * 0.85);
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(path);
    p.restore();
}

// Round button face inset by one pixel, so the 1-pixel outline fits inside r. Hover swaps in a
// pale blue fill and a dark accent outline.
void circleButton(QPainter &p, const QRectF &r, bool hover)
{
    p.setPen(QPen(hover ? kAccentDark : QColor(0xb0, 0xba, 0xc5), 1));
    p.setBrush(hover ? QColor(0xe3, 0xf1, 0xfd) : QColor(0xf4, 0xf6, 0xf8));
    p.drawEllipse(r.adjusted(1, 1, -1, -1));
}

void gridGlyph(QPainter &p, const QRectF &r, int cells, const QColor &c)
{
    // The layout icons: n x n squares (6, 8, 10 and 13 draw one big cell and small ones).
    int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(cells))));
    // Non-square counts fall back to a 3 x 3 grid (up to 6 cells) or a 4 x 4 grid. For 6, sqrt
    // rounds to 2 and 4 != 6, so n = 3 and big = 2: one 2 x 2 cell plus 5 small ones. For 8, n = 4
    // and big = 3, giving 1 + 7. For 13, n = 4 and big = 2, giving 1 + 12. Layout "1" is a square,
    // so it draws one cell.
    if (n * n != cells)
        n = cells <= 6 ? 3 : (cells <= 8 ? 4 : (cells <= 10 ? 4 : 4));
    // An 18% margin on each side keeps the grid inside the round button face it is drawn on.
    const QRectF area = r.adjusted(
            r.width() * 0.18, r.height() * 0.18, -r.width() * 0.18, -r.height() * 0.18);
    const double cw = area.width() / n;
    const double ch = area.height() / n;
    p.setPen(QPen(c, 1));
    p.setBrush(Qt::NoBrush);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            p.drawRect(QRectF(area.left() + x * cw, area.top() + y * ch, cw, ch));
    // The big cell is painted over the finished grid with a white fill, which hides the grid lines
    // inside it, while the pen redraws only its outline.
    if (n * n != cells) {
        const int big = (cells == 13) ? 2 : n - 1;
        p.setBrush(Qt::white);
        p.drawRect(QRectF(area.left(), area.top(), cw * big, ch * big));
    }
}

// Flat one-colour camera. The body covers 12% to 67% of the width and the trapezoid lens flares
// out to 90%, both between 30% and 70% of the height. It is shared by the capture and snap
// buttons, the device tab, the login backdrop and the device tree icons.
void cameraGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const double w = r.width();
    const double h = r.height();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawRoundedRect(QRectF(r.left() + w * 0.12, r.top() + h * 0.3, w * 0.55, h * 0.4), 2, 2);
    QPainterPath lens;
    lens.moveTo(r.left() + w * 0.67, r.top() + h * 0.45);
    lens.lineTo(r.left() + w * 0.9, r.top() + h * 0.3);
    lens.lineTo(r.left() + w * 0.9, r.top() + h * 0.7);
    lens.lineTo(r.left() + w * 0.67, r.top() + h * 0.55);
    lens.closeSubpath();
    p.drawPath(lens);
}

void gearGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    p.save();
    p.translate(r.center());
    const double s = std::min(r.width(), r.height());
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    // Each rotation comes before its draw, so the eight teeth land at 45, 90, and so on up to 360
    // degrees. The save and restore around the loop leave the caller's painter untransformed.
    for (int i = 0; i < 8; ++i) {
        p.rotate(45);
        p.drawRect(QRectF(-s * 0.07, -s * 0.42, s * 0.14, s * 0.2));
    }
    // The body circle (radius 0.3 s) covers the inner ends of the teeth, which run from 0.22 s to
    // 0.42 s from the centre. The hole is painted white, not cleared, so it stays opaque.
    p.drawEllipse(QPointF(0, 0), s * 0.3, s * 0.3);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(0, 0), s * 0.12, s * 0.12);
    p.restore();
}

void clockGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    const double s = std::min(r.width(), r.height());
    const QRectF face(r.center().x() - s * 0.38, r.center().y() - s * 0.38, s * 0.76, s * 0.76);
    p.setPen(QPen(c, std::max(1.5, s * 0.07)));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(face);
    p.drawLine(face.center(), face.center() + QPointF(0, -s * 0.25));
    p.drawLine(face.center(), face.center() + QPointF(s * 0.18, 0));
}

void playGlyph(QPainter &p, const QRectF &r, const QColor &c)
{
    // Play is the arrow head at angle 0, pointing right.
    arrow(p, r, 0, c);
}

void drawText(QPainter &p,
              const QRectF &r,
              const QString &text,
              const QColor &c,
              int pixelSize,
              bool bold)
{
    // The size is set in pixels, so text scales with the picture rather than with screen DPI. If
    // the named family is missing, Qt's font matching substitutes another one.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    p.setFont(font);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

void logo(QPainter &p, const QRectF &r, bool onDark)
{
    const double h = r.height();
    // A band of height h gets a three-ring mark 0.6 h across with a 0.2 h margin, and the word
    // fills the remaining width. For login_logo (230 x 80) the mark sits at 16,16 and is 48 wide,
    // and the text box starts at x 72, is 158 wide and uses a 27-px bold font.
    const QRectF mark(r.left() + h * 0.2, r.top() + h * 0.2, h * 0.6, h * 0.6);
    p.setPen(Qt::NoPen);
    p.setBrush(kAccent);
    p.drawEllipse(mark);
    p.setBrush(Qt::white);
    // Insets of 22% and then 36% per side leave an accent outer ring, a white ring and a dark
    // centre dot. appIcon repeats the same proportions.
    p.drawEllipse(mark.adjusted(mark.width() * 0.22,
                                mark.height() * 0.22,
                                -mark.width() * 0.22,
                                -mark.height() * 0.22));
    p.setBrush(kTitleBottom);
    p.drawEllipse(mark.adjusted(mark.width() * 0.36,
                                mark.height() * 0.36,
                                -mark.width() * 0.36,
                                -mark.height() * 0.36));
    // onDark picks white lettering for dark bands and ink lettering for light ones.
    drawText(p,
             QRectF(mark.right() + h * 0.1, r.top(), r.width() - mark.right() - h * 0.1, h),
             QStringLiteral("Korvane"),
             onDark ? Qt::white : kInk,
             static_cast<int>(h * 0.34),
             true);
}

// The PTZ panel's speed slider backdrop (216 x 29, the slider itself covers
// x 38..178, y 4..25): a slow mark on the left, a fast one on the right and a
// tick per speed step under the track.
QImage speedBackdrop(const QSize &size)
{
    QImage image = blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xf7, 0xf9, 0xfb));
    g.setColorAt(1, QColor(0xe1, 0xe6, 0xec));
    p.setPen(QPen(QColor(0xb0, 0xba, 0xc5), 1));
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    // Both marks are 16-px squares centred vertically. A single pale head at x 10 marks slow, and
    // two overlapping dark heads at x 183 and 191 form the fast double arrow.
    const double mid = r.height() / 2;
    arrow(p, QRectF(10, mid - 8, 16, 16), 0, kInkLight);
    arrow(p, QRectF(183, mid - 8, 16, 16), 0, kInk);
    arrow(p, QRectF(191, mid - 8, 16, 16), 0, kInk);
    p.setPen(QPen(kInkLight, 1));
    // Ten ticks run from x 45 to 171, 14 px apart (126 / 9), from 6 to 3 px above the bottom edge:
    // y 23 to 26 at the 29-px height.
    const double left = 45;
    const double right = 171;
    for (int step = 0; step < 10; ++step) {
        const double x = left + (right - left) * step / 9.0;
        p.drawLine(QPointF(x, r.height() - 6), QPointF(x, r.height() - 3));
    }
    // Painting is ended before the image is returned, so the caller gets the finished picture.
    p.end();
    return image;
}

// The playback bar's buttons: a glyph on a transparent ground (the button
// draws its own bevel; a disabled button greys the picture itself).
void playbackGlyph(QPainter &p, const QRectF &r, const QString &what)
{
    // Shapes are placed as fractions of w and h so they scale with the 20 x 20 size. Everything is
    // kInk except the red record dot and the mute cross, and the manifest lists no "A" variants
    // for these buttons.
    const double w = r.width();
    const double h = r.height();
    // Upright filled bar over the middle 60% of the height: y 4 to 16 at 20 px.
    auto bar
            = [&](double x, double width) { p.fillRect(QRectF(x, h * 0.2, width, h * 0.6), kInk); };
    // Triangle between two x positions over the same vertical span. pointsRight puts the tip on
    // the right, otherwise on the left. fast and slow chain two triangles that meet at half the
    // width.
    auto triangle = [&](double left, double right, bool pointsRight) {
        QPainterPath path;
        if (pointsRight) {
            path.moveTo(left, h * 0.2);
            path.lineTo(right, h * 0.5);
            path.lineTo(left, h * 0.8);
        } else {
            path.moveTo(right, h * 0.2);
            path.lineTo(left, h * 0.5);
            path.lineTo(right, h * 0.8);
        }
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPath(path);
    };
    // Speaker box and cone from 12% to 52% of the width, shared by volume and mute so the waves or
    // the cross fit to its right.
    auto speaker = [&]() {
        QPainterPath path;
        path.moveTo(w * 0.12, h * 0.38);
        path.lineTo(w * 0.3, h * 0.38);
        path.lineTo(w * 0.52, h * 0.18);
        path.lineTo(w * 0.52, h * 0.82);
        path.lineTo(w * 0.3, h * 0.62);
        path.lineTo(w * 0.12, h * 0.62);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(kInk);
        p.drawPath(path);
    };
    // A name matching no branch leaves the picture fully transparent.
    if (what == QLatin1String("play")) {
        triangle(w * 0.28, w * 0.8, true);
    } else if (what == QLatin1String("pause")) {
        bar(w * 0.25, w * 0.17);
        bar(w * 0.58, w * 0.17);
    } else if (what == QLatin1String("stop")) {
        p.fillRect(QRectF(w * 0.24, h * 0.24, w * 0.52, h * 0.52), kInk);
    } else if (what == QLatin1String("fast")) {
        triangle(w * 0.12, w * 0.5, true);
        triangle(w * 0.5, w * 0.88, true);
    } else if (what == QLatin1String("slow")) {
        triangle(w * 0.12, w * 0.5, false);
        triangle(w * 0.5, w * 0.88, false);
    } else if (what == QLatin1String("prev")) {
        bar(w * 0.18, w * 0.1);
        triangle(w * 0.3, w * 0.8, false);
    } else if (what == QLatin1String("next")) {
        triangle(w * 0.2, w * 0.7, true);
        bar(w * 0.72, w * 0.1);
    } else if (what == QLatin1String("step")) {
        // Step is a play triangle followed by two thin bars.
        triangle(w * 0.15, w * 0.55, true);
        bar(w * 0.62, w * 0.09);
        bar(w * 0.78, w * 0.09);
    } else if (what == QLatin1String("capture")) {
        cameraGlyph(p, r, kInk);
    } else if (what == QLatin1String("record")) {
        p.setPen(Qt::NoPen);
        p.setBrush(kRecord);
        p.drawEllipse(r.center(), w * 0.3, h * 0.3);
    } else if (what == QLatin1String("full")) {
        // Four corners pointing outwards.
        p.setPen(QPen(kInk, std::max(1.5, w * 0.1)));
        // At 20 px, a = 3 and b = 7.6. Each polyline is an L from (a,b) through the corner (a,a)
        // to (b,a), mirrored for the other three corners, drawn with a 2-px pen.
        const double a = w * 0.15;
        const double b = w * 0.38;
        p.drawPolyline(QPolygonF({QPointF(a, b), QPointF(a, a), QPointF(b, a)}));
        p.drawPolyline(QPolygonF({QPointF(w - b, a), QPointF(w - a, a), QPointF(w - a, b)}));
        p.drawPolyline(
                QPolygonF({QPointF(w - a, h - b), QPointF(w - a, h - a), QPointF(w - b, h - a)}));
        p.drawPolyline(QPolygonF({QPointF(b, h - a), QPointF(a, h - a), QPointF(a, h - b)}));
    } else if (what == QLatin1String("volume")) {
        speaker();
        p.setPen(QPen(kInk, std::max(1.2, w * 0.07)));
        p.setBrush(Qt::NoBrush);
        // drawArc angles are in sixteenths of a degree. Each arc spans -50 to +50 degrees around
        // the 3 o'clock direction, giving two nested sound waves right of the speaker.
        p.drawArc(QRectF(w * 0.42, h * 0.3, w * 0.3, h * 0.4), -50 * 16, 100 * 16);
        p.drawArc(QRectF(w * 0.38, h * 0.16, w * 0.5, h * 0.68), -50 * 16, 100 * 16);
    } else if (what == QLatin1String("mute")) {
        speaker();
        // Mute replaces the waves with a red cross at least 1.5 px wide.
        p.setPen(QPen(kRecord, std::max(1.5, w * 0.09)));
        p.drawLine(QPointF(w * 0.62, h * 0.34), QPointF(w * 0.9, h * 0.66));
        p.drawLine(QPointF(w * 0.9, h * 0.34), QPointF(w * 0.62, h * 0.66));
    }
}

QImage paintImage(const QString &file, const QSize &size)
{
    QImage image = blank(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(QPointF(0, 0), QSizeF(size));
    // Dropping exactly four characters assumes a ".png" suffix. Every manifest name has one, as
    // does DevManage.png in main.
    QString name = file.left(file.size() - 4); // without ".png"
    bool hover = false;
    // "A" marks the hover/pressed look ("mw_closA" too).
    if (name.endsWith(QLatin1Char('A')) && name != QLatin1String("ptz_presetDelete")) {
        hover = true;
        name.chop(1);
    }
    if (name == QLatin1String("mw_clos"))
        name = QStringLiteral("mw_close");
    // ink is used by the mvc_, ptz_ and ActionBtn branches; the other branches choose their
    // colours themselves.
    const QColor ink = glyphColour(hover);

    // Title bands get a vertical dark gradient with a 2-px accent line along the bottom edge.
    if (name == QLatin1String("mw_title") || name == QLatin1String("login_title")) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kTitleTop);
        g.setColorAt(1, kTitleBottom);
        p.fillRect(r, g);
        p.fillRect(QRectF(0, r.height() - 2, r.width(), 2), kAccent);
        // The log-in dialog shows login_logo over this band: no logo here.
    } else if (name == QLatin1String("drop_title") || name == QLatin1String("DevManage")) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, kTitleTop);
        g.setColorAt(1, kTitleBottom);
        p.fillRect(r, g);
    } else if (name == QLatin1String("login_scene")) {
        QLinearGradient g(r.topLeft(), r.bottomRight());
        g.setColorAt(0, QColor(0xe8, 0xee, 0xf4));
        g.setColorAt(1, QColor(0xc9, 0xd6, 0xe3));
        p.fillRect(r, g);
        p.setOpacity(0.25);
        cameraGlyph(p,
                    QRectF(r.width() * 0.55, r.height() * 0.1, r.height() * 0.8, r.height() * 0.8),
                    kAccentDark);
    } else if (name == QLatin1String("login_logo")) {
        logo(p, r, true);
    } else if (name == QLatin1String("mw_back")) {
        QLinearGradient g(r.topLeft(), r.bottomLeft());
        g.setColorAt(0, QColor(0x33, 0x55, 0x7a));
        g.setColorAt(1, QColor(0x28, 0x45, 0x66));
        p.fillRect(r, g);
        p.fillRect(QRectF(0, r.height() - 3, r.width(), 3), kAccent);
    } else if (name == QLatin1String("mw_close") || name == QLatin1String("vc_close")) {
        p.setPen(QPen(hover ? QColor(0xff, 0x8a, 0x80) : QColor(0xdd, 0xe3, 0xea),
                      std::max(1.5, r.width() * 0.12)));
        const double m = r.width() * 0.25;
        p.drawLine(QPointF(m, m), QPointF(r.width() - m, r.height() - m));
        p.drawLine(QPointF(r.width() - m, m), QPointF(m, r.height() - m));
    } else if (name == QLatin1String("mw_maxsize")) {
        p.setPen(QPen(hover ? kAccent.lighter(140) : QColor(0xdd, 0xe3, 0xea), 1.5));
        p.drawRect(r.adjusted(3.5, 3.5, -3.5, -3.5));
    } else if (name == QLatin1String("mw_minsize")) {
        p.setPen(QPen(hover ? kAccent.lighter(140) : QColor(0xdd, 0xe3, 0xea), 1.5));
        p.drawLine(QPointF(3, r.height() - 4), QPointF(r.width() - 3, r.height() - 4));
    } else if (name == QLatin1String("mw_user")) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xdd, 0xe3, 0xea));
        // A head circle plus the upper half of an ellipse for shoulders. The pie's box reaches
        // 1.35 of the height, so the image cuts it off at the bottom.
        p.drawEllipse(QRectF(r.width() * 0.3, r.height() * 0.1, r.width() * 0.4, r.height() * 0.4));
        p.drawPie(QRectF(r.width() * 0.1, r.height() * 0.55, r.width() * 0.8, r.height() * 0.8),
                  0,
                  180 * 16);
    } else if (name == QLatin1String("btnCommon") || name == QLatin1String("mw_button")) {
        // Plain button faces. A name matching no branch also ends up with this face at the bottom.
        roundedButton(p, r, hover);
    } else if (name.startsWith(QLatin1String("tp_"))) {
        const QColor c(0xe8, 0xf1, 0xfa);
        const QRectF box = r.adjusted(2, 2, -2, -2);
        if (name == QLatin1String("tp_MainView")) {
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            // s = 36 / 2 - 2 = 16 in the 36-px box, so two 16-px squares with a 4-px gap fill 36
            // exactly in each direction.
            const double s = box.width() / 2 - 2;
            for (int y = 0; y < 2; ++y)
                for (int x = 0; x < 2; ++x)
                    p.drawRoundedRect(
                            QRectF(box.left() + x * (s + 4), box.top() + y * (s + 4), s, s), 2, 2);
        } else if (name == QLatin1String("tp_DeviceManagement")) {
            // The camera is moved 6 px up to make room for the 3-px bar drawn 8 px above the
            // bottom of the box.
            cameraGlyph(p, box.adjusted(0, -6, 0, -6), c);
            p.fillRect(QRectF(box.left() + 6, box.bottom() - 8, box.width() - 12, 3), c);
        } else if (name == QLatin1String("tp_Playback")
                   || name == QLatin1String("tp_RemotePlayback")) {
            p.setPen(QPen(c, 2));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box.adjusted(2, 4, -2, -4), 3, 3);
            playGlyph(p, box, c);
            // Remote playback adds a 12-px accent dot in the top-right corner; tp_RecordSchedule
            // below adds a red one to its clock.
            if (name == QLatin1String("tp_RemotePlayback")) {
                p.setBrush(kAccent);
                p.setPen(Qt::NoPen);
                p.drawEllipse(QRectF(box.right() - 12, box.top(), 12, 12));
            }
        } else if (name == QLatin1String("tp_RecordSchedule")) {
            clockGlyph(p, box, c);
            p.setPen(Qt::NoPen);
            p.setBrush(kRecord);
            p.drawEllipse(QRectF(box.right() - 10, box.top() + 1, 9, 9));
        } else {
            // Any other tab name, here tp_SystemConfiguration, gets the gear.
            gearGlyph(p, box, c);
        }
    } else if (name.startsWith(QLatin1String("mvc_"))) {
        // Layout buttons. A suffix that parses as an integer becomes a grid; "full", "record" and
        // "stop" have their own shapes; "patrol" or any other word falls to the clock.
        const QString what = name.mid(4);
        circleButton(p, r, hover);
        bool isNumber = false;
        const int cells = what.toInt(&isNumber);
        if (isNumber)
            gridGlyph(p, r, cells, ink);
        else if (what == QLatin1String("full")) {
            p.setPen(QPen(ink, 1.5));
            p.drawRect(r.adjusted(
                    r.width() * 0.28, r.height() * 0.28, -r.width() * 0.28, -r.height() * 0.28));
        } else if (what == QLatin1String("record")) {
            p.setPen(Qt::NoPen);
            p.setBrush(hover ? kRecord.lighter(120) : kRecord);
            p.drawEllipse(r.center(), r.width() * 0.2, r.height() * 0.2);
        } else if (what == QLatin1String("stop")) {
            p.fillRect(r.adjusted(r.width() * 0.33,
                                  r.height() * 0.33,
                                  -r.width() * 0.33,
                                  -r.height() * 0.33),
                       ink);
        } else {
            clockGlyph(p, r.adjusted(3, 3, -3, -3), ink);
        }
    } else if (name.startsWith(QLatin1String("ptz_"))) {
        const QString what = name.mid(4);
        circleButton(p, r, hover);
        static const QStringList dirs = {QStringLiteral("right"),
                                         QStringLiteral("rightDown"),
                                         QStringLiteral("down"),
                                         QStringLiteral("leftDown"),
                                         QStringLiteral("left"),
                                         QStringLiteral("leftUp"),
                                         QStringLiteral("up"),
                                         QStringLiteral("rightUp")};
        // The list runs clockwise from right in 45-degree steps, so index times 45 is the arrow
        // angle: leftUp is 5, giving 225 degrees. A name not in the list gets -1 and is tested
        // against the other words.
        const int dir = dirs.indexOf(what);
        if (dir >= 0) {
            arrow(p, r, dir * 45.0, ink);
        } else if (what == QLatin1String("increase") || what == QLatin1String("decrease")) {
            // Both zoom buttons draw the minus stroke; increase adds the vertical stroke to make a
            // plus.
            p.setPen(QPen(ink, 2));
            p.drawLine(QPointF(r.width() * 0.3, r.center().y()),
                       QPointF(r.width() * 0.7, r.center().y()));
            if (what == QLatin1String("increase"))
                p.drawLine(QPointF(r.center().x(), r.height() * 0.3),
                           QPointF(r.center().x(), r.height() * 0.7));
        } else if (what == QLatin1String("auto")) {
            drawText(p, r, QStringLiteral("A"), ink, static_cast<int>(r.height() * 0.5), true);
        } else if (what == QLatin1String("focus") || what == QLatin1String("range")) {
            // Focus is one outlined ring; range adds a small inner ring.
            p.setPen(QPen(ink, 1.5));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(r.center(), r.width() * 0.22, r.height() * 0.22);
            if (what == QLatin1String("range"))
                p.drawEllipse(r.center(), r.width() * 0.08, r.height() * 0.08);
        } else if (what == QLatin1String("light")) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf9, 0xa8, 0x25));
            p.drawEllipse(r.center(), r.width() * 0.2, r.height() * 0.2);
        } else if (what.startsWith(QLatin1String("preset"))) {
            // op is what follows "preset". Run draws a play head, Edit a diagonal stroke, and
            // anything else (here Delete) a cross that turns red on hover.
            const QString op = what.mid(6);
            if (op == QLatin1String("Run"))
                playGlyph(p, r, ink);
            else if (op == QLatin1String("Edit")) {
                p.setPen(QPen(ink, 2));
                p.drawLine(QPointF(r.width() * 0.3, r.height() * 0.7),
                           QPointF(r.width() * 0.7, r.height() * 0.3));
            } else {
                p.setPen(QPen(hover ? kRecord : ink, 2));
                p.drawLine(QPointF(r.width() * 0.32, r.height() * 0.32),
                           QPointF(r.width() * 0.68, r.height() * 0.68));
                p.drawLine(QPointF(r.width() * 0.68, r.height() * 0.32),
                           QPointF(r.width() * 0.32, r.height() * 0.68));
            }
        }
    } else if (name.startsWith(QLatin1String("dl_btn"))) {
        // The button carries its own (translated) text.
        roundedButton(p, r, false);
        // The arrow sits in a 30-px strip at the right edge. Names ending in "Up" point up (-90)
        // and all others down (90). Only the plain face is drawn.
        arrow(p,
              QRectF(r.right() - 30, 0, 30, r.height()),
              name.endsWith(QLatin1String("Up")) ? -90 : 90,
              kInk);
    } else if (name == QLatin1String("ActionBtn")) {
        // Round face with a play head in the hover-dependent ink.
        circleButton(p, r, hover);
        playGlyph(p, r, ink);
    } else if (name.startsWith(QLatin1String("mv_left"))) {
        // Grey collapse strip whose arrow points right for names ending in "Hide" and left
        // otherwise.
        p.fillRect(r, QColor(0xd5, 0xdc, 0xe4));
        arrow(p, r, name.endsWith(QLatin1String("Hide")) ? 0 : 180, kInk);
    } else if (name.startsWith(QLatin1String("vc_"))) {
        const QString what = name.mid(3);
        // Video cell overlay glyphs are near white and turn light accent on hover. Record is the
        // exception: it turns red on hover.
        const QColor c = hover ? kAccent.lighter(130) : QColor(0xee, 0xf2, 0xf6);
        if (what == QLatin1String("record")) {
            p.setPen(Qt::NoPen);
            p.setBrush(hover ? kRecord : c);
            p.drawEllipse(r.center(), r.width() * 0.3, r.height() * 0.3);
        } else if (what == QLatin1String("snap")) {
            cameraGlyph(p, r, c);
        } else if (what == QLatin1String("talk")) {
            // Talk is a microphone: a rounded capsule on a thin stem.
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            p.drawRoundedRect(QRectF(r.width() * 0.38,
                                     r.height() * 0.15,
                                     r.width() * 0.24,
                                     r.height() * 0.45),
                              3,
                              3);
            p.fillRect(
                    QRectF(r.width() * 0.47, r.height() * 0.6, r.width() * 0.06, r.height() * 0.25),
                    c);
        } else {
            // Any other vc_ name, here voice, gets a speaker.
            p.setPen(Qt::NoPen);
            p.setBrush(c);
            QPainterPath speaker;
            speaker.moveTo(r.width() * 0.2, r.height() * 0.4);
            speaker.lineTo(r.width() * 0.4, r.height() * 0.4);
            speaker.lineTo(r.width() * 0.6, r.height() * 0.2);
            speaker.lineTo(r.width() * 0.6, r.height() * 0.8);
            speaker.lineTo(r.width() * 0.4, r.height() * 0.6);
            speaker.lineTo(r.width() * 0.2, r.height() * 0.6);
            speaker.closeSubpath();
            p.drawPath(speaker);
        }
    } else if (name.startsWith(QLatin1String("icn"))) {
        const QString what = name.mid(3);
        // Device tree icons are 16 x 16. Group is a folder with a tab strip on top, and Service is
        // the gear.
        if (what == QLatin1String("Group")) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf9, 0xa8, 0x25));
            p.drawRoundedRect(QRectF(1, 4, r.width() - 2, r.height() - 6), 2, 2);
            p.drawRect(QRectF(1, 2, r.width() * 0.4, 3));
        } else if (what == QLatin1String("Service")) {
            gearGlyph(p, r, kInkLight);
        } else if (what == QLatin1String("NvrDev") || what == QLatin1String("ErrPwNvrDev")) {
            p.setPen(Qt::NoPen);
            // Recorder boxes are ink, or red for a wrong password, each with a green light near
            // the right end.
            p.setBrush(what == QLatin1String("NvrDev") ? kInk : kRecord);
            p.drawRoundedRect(QRectF(1, r.height() * 0.3, r.width() - 2, r.height() * 0.4), 2, 2);
            p.setBrush(kOnline);
            p.drawEllipse(QRectF(r.width() - 5, r.height() * 0.42, 2.5, 2.5));
        } else {
            // Camera colour follows state: grey offline, red wrong password, blue for exact
            // "Play", and green otherwise, including Record and PlayRecord, which also get a red
            // dot in the top-right corner.
            QColor c = kOnline;
            if (what == QLatin1String("Offline"))
                c = kOffline;
            else if (what == QLatin1String("ErrPwCamera"))
                c = kRecord;
            else if (what == QLatin1String("Play"))
                c = kAccent;
            cameraGlyph(p, r, c);
            if (what == QLatin1String("Record") || what == QLatin1String("PlayRecord")) {
                p.setBrush(kRecord);
                p.drawEllipse(QRectF(r.width() - 6, 0, 6, 6));
            }
        }
    } else if (name.startsWith(QLatin1String("pb_"))) {
        playbackGlyph(p, r, name.mid(3));
    } else if (name == QLatin1String("master") || name == QLatin1String("sub")) {
        p.setPen(Qt::NoPen);
        p.setBrush(name == QLatin1String("master") ? kAccent : kInkLight);
        p.drawRoundedRect(r.adjusted(3, 3, -3, -3), 2, 2);
    } else {
        roundedButton(p, r, hover);
    }
    p.end();
    return image;
}

QList<Image> manifest()
{
    QList<Image> list;
    // add records one file; addPair records the plain file and its "A" hover file at the same
    // size. mw_close gets three files because the client looks up both hover spellings.
    auto add = [&list](const QString &name, int w, int h) { list.append({name, QSize(w, h)}); };
    auto addPair = [&](const QString &base, int w, int h) {
        add(base + QStringLiteral(".png"), w, h);
        add(base + QStringLiteral("A.png"), w, h);
    };
    add(QStringLiteral("mw_title.png"), 1920, 80);
    add(QStringLiteral("mw_back.png"), 145, 80);
    add(QStringLiteral("mw_close.png"), 15, 15);
    add(QStringLiteral("mw_closA.png"), 15, 15);
    add(QStringLiteral("mw_closeA.png"), 15, 15);
    addPair(QStringLiteral("mw_maxsize"), 15, 15);
    addPair(QStringLiteral("mw_minsize"), 15, 15);
    add(QStringLiteral("mw_user.png"), 15, 15);
    addPair(QStringLiteral("mw_button"), 75, 23);
    addPair(QStringLiteral("btnCommon"), 75, 23);
    add(QStringLiteral("drop_title.png"), 600, 27);
    add(QStringLiteral("login_logo.png"), 230, 80);
    add(QStringLiteral("login_title.png"), 600, 80);
    add(QStringLiteral("login_scene.png"), 600, 300);
    for (const char *tab : {"tp_MainView",
                            "tp_DeviceManagement",
                            "tp_Playback",
                            "tp_RemotePlayback",
                            "tp_RecordSchedule",
                            "tp_SystemConfiguration"})
        add(QString::fromLatin1(tab) + QStringLiteral(".png"), 40, 40);
    // Besides grid counts, the layout list holds the words full, patrol, record and stop, which
    // paintImage matches by name.
    for (const char *layout : {"1",
                               "4",
                               "6",
                               "8",
                               "9",
                               "10",
                               "13",
                               "16",
                               "25",
                               "36",
                               "49",
                               "64",
                               "full",
                               "patrol",
                               "record",
                               "stop"})
        addPair(QStringLiteral("mvc_") + QString::fromLatin1(layout), 28, 28);
    for (const char *ptz : {"up",
                            "down",
                            "left",
                            "right",
                            "leftUp",
                            "leftDown",
                            "rightUp",
                            "rightDown",
                            "increase",
                            "decrease",
                            "auto",
                            "presetRun",
                            "presetEdit",
                            "presetDelete"})
        addPair(QStringLiteral("ptz_") + QString::fromLatin1(ptz), 26, 26);
    // These three PTZ buttons exist only in the plain look, with no "A" files.
    for (const char *ptz : {"focus", "light", "range"})
        add(QStringLiteral("ptz_") + QString::fromLatin1(ptz) + QStringLiteral(".png"), 26, 26);
    add(QStringLiteral("dl_btnUp.png"), 217, 34);
    add(QStringLiteral("dl_btnDown.png"), 217, 34);
    addPair(QStringLiteral("ActionBtn"), 26, 26);
    add(QStringLiteral("mv_leftShow.png"), 12, 60);
    add(QStringLiteral("mv_leftHide.png"), 12, 60);
    for (const char *cell : {"close", "record", "snap", "talk", "voice"})
        addPair(QStringLiteral("vc_") + QString::fromLatin1(cell), 20, 20);
    // The playback bar's buttons.
    for (const char *button : {"play",
                               "pause",
                               "stop",
                               "fast",
                               "slow",
                               "prev",
                               "next",
                               "step",
                               "capture",
                               "record",
                               "full",
                               "volume",
                               "mute"})
        add(QStringLiteral("pb_") + QString::fromLatin1(button) + QStringLiteral(".png"), 20, 20);
    for (const char *icon : {"icnGroup",
                             "icnOnline",
                             "icnOffline",
                             "icnRecord",
                             "icnPlay",
                             "icnPlayRecord",
                             "icnErrPwCamera",
                             "icnErrPwNvrDev",
                             "icnNvrDev",
                             "icnService",
                             "master",
                             "sub"})
        add(QString::fromLatin1(icon) + QStringLiteral(".png"), 16, 16);
    return list;
}

// Same three-ring mark as the logo on a rounded dark tile. At 48 px the corner radius is 8.64 and
// the mark, inset 20% per side, is 28.8 across.
QImage appIcon(int size)
{
    QImage image = blank(QSize(size, size));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r(0, 0, size, size);
    p.setPen(Qt::NoPen);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, kTitleTop);
    g.setColorAt(1, kTitleBottom);
    p.setBrush(g);
    p.drawRoundedRect(r.adjusted(1, 1, -1, -1), size * 0.18, size * 0.18);
    const QRectF mark = r.adjusted(size * 0.2, size * 0.2, -size * 0.2, -size * 0.2);
    p.setBrush(kAccent);
    p.drawEllipse(mark);
    p.setBrush(Qt::white);
    p.drawEllipse(mark.adjusted(mark.width() * 0.22,
                                mark.height() * 0.22,
                                -mark.width() * 0.22,
                                -mark.height() * 0.22));
    p.setBrush(kTitleBottom);
    p.drawEllipse(mark.adjusted(mark.width() * 0.36,
                                mark.height() * 0.36,
                                -mark.width() * 0.36,
                                -mark.height() * 0.36));
    p.end();
    return image;
}

} // namespace

int main(int argc, char *argv[])
{
    // Painting text with QFont needs a QGuiApplication, so one is created before anything is
    // drawn.
    QGuiApplication app(argc, argv);
    // Exit status is 2 for wrong usage, 1 when a folder cannot be made or any image fails, and 0
    // otherwise.
    if (argc < 2) {
        std::fprintf(stderr, "usage: skingen <program folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    // Every image goes to every skin group; callers pick the group by use.
    const QStringList groups = {QStringLiteral("Login"),
                                QStringLiteral("MainWinodw"),
                                QStringLiteral("Playback"),
                                QStringLiteral("PTZ")};
    int failures = 0;
    const QList<Image> images = manifest();
    // Every image is painted again for each of the four groups. A folder that cannot be created
    // stops the run at once and leaves earlier groups in place, while a failed save is only
    // counted.
    for (const QString &group : groups) {
        const QString folder = root + QStringLiteral("/Skin/Default/") + group;
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "skingen: cannot create %s\n", qPrintable(folder));
            return 1;
        }
        for (const Image &image : images) {
            if (!paintImage(image.name, image.size)
                         .save(folder + QLatin1Char('/') + image.name, "PNG"))
                ++failures;
        }
    }
    const QString imageFolder = root + QStringLiteral("/image");
    if (!QDir().mkpath(imageFolder)) {
        std::fprintf(stderr, "skingen: cannot create %s\n", qPrintable(imageFolder));
        return 1;
    }
    // The backdrop size matches the 216 x 29 layout described above speedBackdrop.
    if (!speedBackdrop(QSize(216, 29)).save(imageFolder + QStringLiteral("/ptz_speed.png"), "PNG"))
        ++failures;
    // The band behind the record strategy page's column headers.
    if (!paintImage(QStringLiteral("DevManage.png"), QSize(600, 30))
                 .save(imageFolder + QStringLiteral("/DevManage.png"), "PNG"))
        ++failures;
    // korvane.ico holds the icon in several sizes; one size when the writer cannot do more.
    QImageWriter writer(root + QStringLiteral("/korvane.ico"), "ico");
    // A 48-px icon goes through the writer. Only when that write fails is a 32-px icon saved to
    // the same path, and a failure is counted only when both attempts fail.
    if (!writer.write(appIcon(48))
        && !appIcon(32).save(root + QStringLiteral("/korvane.ico"), "ICO"))
        ++failures;
    // The total is reported once everything else has been attempted.
    if (failures) {
        std::fprintf(stderr, "skingen: %d images not written\n", failures);
        return 1;
    }
    return 0;
}
