#pragma once
// Pictures of widgets against images made once and looked at
// (tests/fixtures/skins/<name>.png): the largest difference of any channel of any
// pixel; a differing picture is written to the working directory as
// <name>-actual.png.
#include <QDir>
#include <QImage>
#include <QString>

#include <algorithm>
#include <cstdlib>

namespace widgettest {

inline int compareWithReference(const QImage &actual, const char *name)
{
    const QImage reference(QStringLiteral(VESK_SKIN_FIXTURES "/") + name + QStringLiteral(".png"));
    const QImage a = actual.convertToFormat(QImage::Format_ARGB32);
    int worst = reference.isNull() || reference.size() != a.size() ? 255 : 0;
    if (worst == 0) {
        const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                for (int shift : {0, 8, 16, 24})
                    worst = std::max(worst, std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)));
            }
    }
    if (worst != 0)
        a.save(QDir::current().filePath(QString::fromLatin1(name) + QStringLiteral("-actual.png")));
    return worst;
}

} // namespace widgettest
