#pragma once
// Colours of the drawing layer: 8 bits each of red, green and blue, and the named colours the
// system uses.

#include <QRgb>

#include <cstdint>

namespace platform::picture {

struct Color {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  static constexpr Color Rgb(int red, int green, int blue) {
    return Color{static_cast<uint8_t>(red), static_cast<uint8_t>(green),
                 static_cast<uint8_t>(blue)};
  }
  // From and to Qt's 0xAARRGGBB value; the alpha byte is always 0xFF here.
  static constexpr Color FromQRgb(QRgb v) {
    return Color{static_cast<uint8_t>(v >> 16), static_cast<uint8_t>(v >> 8),
                 static_cast<uint8_t>(v)};
  }
  constexpr QRgb ToQRgb() const {
    return 0xFF000000u | (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b);
  }
  friend constexpr bool operator==(Color a, Color b) = default;
};

namespace colors {
inline constexpr Color Black = Color::Rgb(0, 0, 0);
inline constexpr Color White = Color::Rgb(255, 255, 255);
inline constexpr Color Red = Color::Rgb(255, 0, 0);
inline constexpr Color Lime = Color::Rgb(0, 255, 0);
inline constexpr Color Green = Color::Rgb(0, 128, 0);
inline constexpr Color Blue = Color::Rgb(0, 0, 255);
inline constexpr Color Navy = Color::Rgb(0, 0, 128);
inline constexpr Color Yellow = Color::Rgb(255, 255, 0);
inline constexpr Color Fuchsia = Color::Rgb(255, 0, 255);
inline constexpr Color Aqua = Color::Rgb(0, 255, 255);
inline constexpr Color Gray = Color::Rgb(128, 128, 128);
inline constexpr Color Silver = Color::Rgb(192, 192, 192);
// The classic system colours the system names: the tool-tip background, the shadow of
// three-dimensional controls and their dark shadow.
inline constexpr Color InfoBackground = Color::Rgb(255, 255, 225);
inline constexpr Color ButtonShadow = Color::Rgb(128, 128, 128);
inline constexpr Color DarkShadow3D = Color::Rgb(64, 64, 64);
}  // namespace colors

}  // namespace platform::picture
