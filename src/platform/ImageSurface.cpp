// The picture surface: painting with QPainter for PNG, and SVG written as text.
#include "platform/ImageSurface.h"

#include <QBuffer>
#include <QFileInfo>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>

#include <array>
#include <charconv>

namespace quervale {

namespace {

constexpr double kDpi = 96;
constexpr double kTwipsPerPixel = kTwipsPerInch / kDpi;

// Two decimals, "." whatever the locale, trailing zeros dropped.
std::string Number(double value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed, 2);
    (void)error;
    std::string text(buffer.data(), end);
    while (text.back() == '0')
        text.pop_back();
    if (text.back() == '.')
        text.pop_back();
    return text == "-0" ? "0" : text;
}

std::string Colour(Rgb color) {
    return "rgb(" + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
           std::to_string(color.b) + ")";
}

std::string Escaped(const std::string& text) {
    std::string escaped;
    for (char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

std::string LowerExtension(const std::string& path) {
    std::size_t dot = path.find_last_of('.');
    std::size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    std::string extension = path.substr(dot + 1);
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension;
}

// Unbuffered, a short write is followed by one that fails and says why; buffered, Qt 6.4 loses
// the reason, and its commit flushes the rest of the buffer without looking at the result.
bool WriteAll(QSaveFile& file, const QByteArray& bytes) {
    qint64 done = 0;
    while (done < bytes.size()) {
        qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0)
            return false;
        done += written;
    }
    return true;
}

} // namespace

ImageSurface::ImageSurface(int widthPixels, int heightPixels)
    : PaintedDrawing(QGuiApplication::font(), kDpi), size_(widthPixels, heightPixels),
      mapping_(PixelMapping::ForDpi(kDpi, kDpi, 1)) {}

WindowMetrics ImageSurface::Metrics() const {
    return MetricsOfWindow(size_.width() * kTwipsPerPixel, size_.height() * kTwipsPerPixel);
}

QImage ImageSurface::ToImage() const {
    QImage image(size_, QImage::Format_RGB32);
    int dotsPerMeter = static_cast<int>(std::lround(kDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    QRectF clip(QPointF(0, 0), QSizeF(size_));
    shapes().Paint(painter, 0, clip, mapping_);
    labels().Paint(painter, 0, clip, mapping_, Qt::black);
    return image;
}

// Pixel co-ordinates as in the PNG; lines are shifted half a pixel so that a one-pixel stroke
// covers the same pixels as the raster picture instead of blurring across two.
std::string ImageSurface::ToSvg() const {
    std::string w = std::to_string(size_.width());
    std::string h = std::to_string(size_.height());
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n" +
                      "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"white\"/>\n" +
                      "<g fill=\"none\" stroke-width=\"1\" shape-rendering=\"crispEdges\" "
                      "transform=\"translate(0.5 0.5)\">\n";
    QRectF clip(QPointF(0, 0), QSizeF(size_));
    shapes().Visit(
        0, clip, mapping_,
        [&](const QLineF& line, Rgb color) {
            svg += "<line x1=\"" + Number(line.x1()) + "\" y1=\"" + Number(line.y1()) + "\" x2=\"" +
                   Number(line.x2()) + "\" y2=\"" + Number(line.y2()) + "\" stroke=\"" +
                   Colour(color) + "\"/>\n";
        },
        [&](QPointF centre, double rx, double ry, Rgb color) {
            svg += "<ellipse cx=\"" + Number(centre.x()) + "\" cy=\"" + Number(centre.y()) +
                   "\" rx=\"" + Number(rx) + "\" ry=\"" + Number(ry) + "\" stroke=\"" +
                   Colour(color) + "\"/>\n";
        });
    svg += "</g>\n";

    QFontInfo font(labels().font());
    double pixelSize = labels().font().pixelSize() > 0 ? labels().font().pixelSize()
                                                       : labels().font().pointSizeF() * kDpi / 72;
    svg += "<g font-family=\"" + Escaped(font.family().toStdString()) + "\" font-size=\"" +
           Number(pixelSize) + "px\" fill=\"black\">\n";
    double baseline = labels().ascent();
    labels().Visit(0, clip, mapping_, [&](const QString& caption, const QRectF& box) {
        svg += "<text x=\"" + Number(box.left()) + "\" y=\"" + Number(box.top() + baseline) +
               "\">" + Escaped(caption.toStdString()) + "</text>\n";
    });
    svg += "</g>\n</svg>\n";
    return svg;
}

bool ImageSurface::IsPictureName(const std::string& path) {
    std::string extension = LowerExtension(path);
    return extension == "png" || extension == "svg";
}

Status ImageSurface::Save(const std::string& path) const {
    std::string extension = LowerExtension(path);
    if (extension != "png" && extension != "svg")
        return Error{"the picture's name must end in .png or .svg"};
    // QSaveFile would put a file in place of a FIFO or a device, and root may do that even in
    // /dev.
    QFileInfo existing(QString::fromStdString(path));
    if (existing.isDir())
        return Error{"it is a folder, not a file"};
    if (existing.exists() && !existing.isFile())
        return Error{"it is not a regular file"};
    QByteArray bytes;
    if (extension == "png") {
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::WriteOnly) || !ToImage().save(&buffer, "PNG"))
            return Error{"cannot make the picture"};
    } else {
        std::string svg = ToSvg();
        bytes = QByteArray(svg.data(), static_cast<qsizetype>(svg.size()));
    }
    // Written beside the picture and renamed over it: a full disk leaves an older picture whole,
    // and no empty or cut-off picture takes its place. Without a commit the destructor removes
    // what was written.
    QSaveFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, bytes) ||
        !file.commit())
        return Error{"cannot write the picture: " + file.errorString().toStdString()};
    return Done{};
}

} // namespace quervale
