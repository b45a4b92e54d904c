/*
 * Derives the darker colours that edges and pressed faces are drawn with, and looks up a control's
 * design by name. darker() repeats Qt's steps: it widens each 8-bit component to 16 bits, finds
 * hue, saturation and value, divides the value by factor/100, then rebuilds red, green and blue
 * and narrows them back to 8 bits.
 */
#include "FormDesign.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace tarvona {

namespace {

// Qt keeps a colour's components in 16 bits (an 8-bit one times 257) and its hue in
// hundredths of a degree, and computes in float; the same steps give the same colour.
constexpr int Wide = 65535;

int wide(float unit)
{
    return static_cast<int>(std::lround(unit * Wide));
}

// Rounds a 16-bit component to 8 bits: 257 × 128 = 32896 gives (32896 − 128 + 128) >> 8 = 128.
int narrow(int component)
{
    return (component - (component >> 8) + 0x80) >> 8;
}

} // namespace

Colour darker(const Colour &colour, int factor)
{
    const float r = static_cast<float>(colour.red * 257) / Wide;
    const float g = static_cast<float>(colour.green * 257) / Wide;
    const float b = static_cast<float>(colour.blue * 257) / Wide;
    const float most = std::max({r, g, b});
    const float delta = most - std::min({r, g, b});
    // Factor 150 on full value: 65535 × 100 / 150 = 43690.
    const int value = wide(most) * 100 / factor;
    // A grey has no hue, so all three components are the narrowed value: white at 150 gives
    // narrow(43690) = 170.
    if (delta == 0) {
        const int grey = narrow(value);
        return {.red = grey, .green = grey, .blue = grey};
    }
    float hue = 0;
    if (r == most) {
        hue = (g - b) / delta;
    } else if (g == most) {
        hue = 2.0F + ((b - r) / delta);
    } else {
        hue = 4.0F + ((r - g) / delta);
    }
    hue *= 60.0F;
    if (hue < 0.0F) {
        hue += 360.0F;
    }
    const int hundredths = static_cast<int>(std::lround(hue * 100.0F));
    // 36000 hundredths is a full turn and wraps to 0, so the sector stays within 0 to 5.
    const float h = hundredths == 36000 ? 0.0F : static_cast<float>(hundredths) / 6000.0F;
    const float s = static_cast<float>(wide(delta / most)) / Wide;
    const float v = static_cast<float>(value) / Wide;
    const int sector = static_cast<int>(h);
    const float f = h - static_cast<float>(sector);
    const float p = v * (1.0F - s);
    const float q = v * (1.0F - (s * f));
    const float t = v * (1.0F - (s * (1.0F - f)));
    const std::array<std::array<float, 3>, 6> sectors {
        {{v, t, p}, {q, v, p}, {p, v, t}, {p, q, v}, {t, p, v}, {v, p, q}}};
    const std::array<float, 3> &rgb = sectors.at(static_cast<std::size_t>(sector));
    return {.red = narrow(wide(rgb[0])), .green = narrow(wide(rgb[1])), .blue = narrow(wide(rgb[2]))};
}

// Linear search over the six designs.
const ControlDesign &control(std::string_view name)
{
    for (const ControlDesign &design : Controls) {
        if (design.name == name) {
            return design;
        }
    }
    throw std::out_of_range("the form has no control " + std::string(name));
}

} // namespace tarvona
