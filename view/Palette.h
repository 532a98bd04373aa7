// The one colour palette of the table. Colours are kept as 0xRRGGBB values, so a panel's
// colour reads back exactly as it was set: the painting copies a neighbour's colour and the
// marking tools save and restore it.
#pragma once

#include <QColor>

#include <cstdint>

namespace velmora {

using TColor = std::uint32_t;

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clYellow = 0xFFFF00;
inline constexpr TColor clRed = 0xFF0000;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0x00FFFF;
inline constexpr TColor clTeal = 0x008080;
// The face of a panel before anything paints it (the toolkit's button face).
inline constexpr TColor clBtnFace = 0xD4D0C8;

inline QColor ToQColor(TColor c) {
    return QColor(static_cast<int>((c >> 16) & 0xFF), static_cast<int>((c >> 8) & 0xFF),
                  static_cast<int>(c & 0xFF));
}

}  // namespace velmora
