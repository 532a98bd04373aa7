// The table and the window around it shown larger or smaller by one factor: 1 at the
// standard size, where every place and size is the layout's own.
#pragma once

#include <QFont>
#include <QRect>

#include <algorithm>
#include <cmath>

namespace velmora {

struct TLayoutScale {
    double Factor = 1.0;

    // A length of the layout, in pixels as shown.
    int operator()(int length) const { return static_cast<int>(std::lround(length * Factor)); }
    // A rectangle of the layout. Its edges are scaled, not its size, so that neighbours
    // that touch or keep a spacing at the standard size still do so when scaled.
    QRect Rect(int left, int top, int width, int height) const {
        const int l = (*this)(left);
        const int t = (*this)(top);
        return QRect(l, t, (*this)(left + width) - l, (*this)(top + height) - t);
    }
    QSize Size(int width, int height) const { return QSize((*this)(width), (*this)(height)); }
    // A font of the layout (set in pixels) at the scaled height: drawn at that size, never
    // a picture of the standard size enlarged.
    QFont Font(QFont font) const {
        if (font.pixelSize() > 0) font.setPixelSize(std::max(1, (*this)(font.pixelSize())));
        return font;
    }
    // A line's width: at least one pixel.
    int Line(int width) const { return std::max(1, (*this)(width)); }
};

}  // namespace velmora
