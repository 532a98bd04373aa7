// Helpers of the settings dialog, score list and tab list tests: clicks on radio buttons and
// the columns where painted text begins.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/TestSupport.h"

#include <functional>
#include <string>

namespace velmora::test {

// Clicks a widget with the left button near its left edge, where a radio button has its
// circle.
inline void ClickLeftPart(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier,
                      QPoint(std::min(8, widget->width() / 2), widget->height() / 2));
}

// The first column, from x on, in which the image has a dark pixel in rows top..bottom;
// -1 when there is none.
inline int FirstDarkColumn(const QImage& image, int x, int top, int bottom) {
    for (int col = std::max(0, x); col < image.width(); ++col) {
        for (int row = std::max(0, top); row <= bottom && row < image.height(); ++row) {
            if (qGray(image.pixel(col, row)) < 128) return col;
        }
    }
    return -1;
}

}  // namespace velmora::test
