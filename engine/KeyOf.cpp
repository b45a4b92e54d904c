#include "KeyOf.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace tarvona {

namespace {

// Keys may be typed with stray blanks anywhere ("1 2" is 12), so the reader looks past
// these before every character it takes.
bool isSkipped(char c)
{
    return c == ' ' || c == '\t' || c == '\n';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int digitValue(char c, int base)
{
    int value = base; // "not a digit of this base"
    if (c >= '0' && c <= '9') {
        value = c - '0';
    } else if (c >= 'a' && c <= 'f') {
        value = c - 'a' + 10;
    } else if (c >= 'A' && c <= 'F') {
        value = c - 'A' + 10;
    }
    return value < base ? value : -1;
}

// Walks the text one significant character at a time, skipping blanks transparently.
class Cursor
{
public:
    explicit Cursor(std::string_view text) : m_text(text) { skip(); }

    [[nodiscard]] bool atEnd() const { return m_pos >= m_text.size(); }
    [[nodiscard]] char peek() const { return atEnd() ? '\0' : m_text[m_pos]; }
    void advance()
    {
        ++m_pos;
        skip();
    }

private:
    void skip()
    {
        while (!atEnd() && isSkipped(m_text[m_pos])) {
            ++m_pos;
        }
    }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

double readPrefixed(Cursor &cursor)
{
    int base = 8;
    const char letter = cursor.peek();
    if (letter == 'H' || letter == 'h') {
        base = 16;
        cursor.advance();
    } else if (letter == 'O' || letter == 'o') {
        cursor.advance();
    }
    // Exact for every value a double can hold integrally; beyond 2^53 the value is only
    // ever compared against the 16-bit range, so the rounding of huge values is harmless.
    double value = 0.0;
    for (int digit = digitValue(cursor.peek(), base); digit >= 0; digit = digitValue(cursor.peek(), base)) {
        value = value * base + digit;
        cursor.advance();
    }
    return value;
}

// A non-negative integer of any size, as 32-bit limbs, the lowest first: just what reading a
// decimal number exactly takes.
class BigNumber
{
public:
    explicit BigNumber(std::uint32_t value = 0)
    {
        if (value != 0) {
            m_limbs.push_back(value);
        }
    }

    // this = this * factor + addend
    void multiplyAdd(std::uint32_t factor, std::uint32_t addend)
    {
        std::uint64_t carry = addend;
        for (std::uint32_t &limb : m_limbs) {
            carry += std::uint64_t {limb} * factor;
            limb = static_cast<std::uint32_t>(carry);
            carry >>= 32U;
        }
        if (carry != 0) {
            m_limbs.push_back(static_cast<std::uint32_t>(carry));
        }
    }

    void multiplyByPowerOfTen(long long exponent)
    {
        for (; exponent >= 9; exponent -= 9) {
            multiplyAdd(1000000000U, 0);
        }
        for (; exponent > 0; --exponent) {
            multiplyAdd(10U, 0);
        }
    }

    void shiftLeft(long long bits)
    {
        const auto whole = static_cast<std::size_t>(bits / 32);
        const auto part = static_cast<unsigned>(bits % 32);
        if (m_limbs.empty()) {
            return;
        }
        if (part != 0) {
            std::uint32_t carry = 0;
            for (std::uint32_t &limb : m_limbs) {
                const std::uint32_t next = limb >> (32U - part);
                limb = (limb << part) | carry;
                carry = next;
            }
            if (carry != 0) {
                m_limbs.push_back(carry);
            }
        }
        m_limbs.insert(m_limbs.begin(), whole, 0U);
    }

    void shiftRightOne()
    {
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            const std::uint32_t high = i + 1 < m_limbs.size() ? m_limbs[i + 1] << 31U : 0U;
            m_limbs[i] = (m_limbs[i] >> 1U) | high;
        }
        trim();
    }

    [[nodiscard]] long long bits() const
    {
        if (m_limbs.empty()) {
            return 0;
        }
        return static_cast<long long>(32 * (m_limbs.size() - 1)) + std::bit_width(m_limbs.back());
    }

    [[nodiscard]] bool isZero() const { return m_limbs.empty(); }

    // Takes other away if it is no larger; says whether it was.
    bool subtractIfAtLeast(const BigNumber &other)
    {
        if (compare(other) < 0) {
            return false;
        }
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < m_limbs.size(); ++i) {
            std::int64_t difference
                = std::int64_t {m_limbs[i]} - borrow - (i < other.m_limbs.size() ? std::int64_t {other.m_limbs[i]} : 0);
            borrow = difference < 0 ? 1 : 0;
            difference += borrow << 32U;
            m_limbs[i] = static_cast<std::uint32_t>(difference);
        }
        trim();
        return true;
    }

private:
    [[nodiscard]] int compare(const BigNumber &other) const
    {
        if (m_limbs.size() != other.m_limbs.size()) {
            return m_limbs.size() < other.m_limbs.size() ? -1 : 1;
        }
        for (std::size_t i = m_limbs.size(); i-- > 0;) {
            if (m_limbs[i] != other.m_limbs[i]) {
                return m_limbs[i] < other.m_limbs[i] ? -1 : 1;
            }
        }
        return 0;
    }

    void trim()
    {
        while (!m_limbs.empty() && m_limbs.back() == 0) {
            m_limbs.pop_back();
        }
    }

    std::vector<std::uint32_t> m_limbs;
};

// More significant digits than any double needs to round right: beyond them, only whether
// any is not zero counts.
constexpr std::size_t KeptDigits = 800;

// The double nearest to digits x 10^exponent (digits: a decimal integer of at most KeptDigits
// and one more digit, no leading zero), halves to the even neighbour; infinity when it lies
// beyond a double's range, 0 below its least value. Exact integer arithmetic throughout, so the
// result is the same on every machine, with no wider floating point (which WebAssembly has
// only in software, at a great size).
double nearestDouble(const std::string &digits, long long exponent)
{
    const auto count = static_cast<long long>(digits.size());
    if (count + exponent > 310) {
        return std::numeric_limits<double>::infinity();
    }
    if (count + exponent < -325) {
        return 0.0;
    }
    // Few digits and a small exponent: both are doubles exactly, and one operation rounds once.
    constexpr std::array<double, 23> powers = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13,
        1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (count <= 15 && exponent >= -22 && exponent <= 22) {
        double value = 0.0;
        for (const char digit : digits) {
            value = (value * 10) + (digit - '0');
        }
        const double power = powers.at(static_cast<std::size_t>(exponent < 0 ? -exponent : exponent));
        return exponent < 0 ? value / power : value * power;
    }
    // The value as a fraction of integers, scaled by a power of two so that its integer part q
    // has 54 bits: a double's 53 and the one that decides the rounding; the remainder and any
    // bit left out say whether the value lies beyond that bit's half.
    BigNumber numerator;
    for (const char digit : digits) {
        numerator.multiplyAdd(10U, static_cast<std::uint32_t>(digit - '0'));
    }
    BigNumber denominator(1);
    if (exponent >= 0) {
        numerator.multiplyByPowerOfTen(exponent);
    } else {
        denominator.multiplyByPowerOfTen(-exponent);
    }
    // q's last bit is worth 2^-scale; a subnormal double's last is 2^-1074, so q's never less
    // than 2^-1075.
    const long long scale = std::min<long long>(54 - (numerator.bits() - denominator.bits()), 1075);
    if (scale >= 0) {
        numerator.shiftLeft(scale);
    } else {
        denominator.shiftLeft(-scale);
    }
    std::uint64_t quotient = 0;
    constexpr int QuotientBits = 55;
    denominator.shiftLeft(QuotientBits - 1);
    for (int bit = QuotientBits - 1; bit >= 0; --bit) {
        if (numerator.subtractIfAtLeast(denominator)) {
            quotient |= std::uint64_t {1} << static_cast<unsigned>(bit);
        }
        denominator.shiftRightOne();
    }
    bool sticky = !numerator.isZero();
    long long lastBit = -scale; // the power of two q's last bit is worth
    if (quotient >= (std::uint64_t {1} << 54U)) {
        sticky = sticky || (quotient & 1U) != 0;
        quotient >>= 1U;
        ++lastBit;
    }
    std::uint64_t mantissa = quotient >> 1U;
    if ((quotient & 1U) != 0 && (sticky || (mantissa & 1U) != 0)) {
        ++mantissa;
    }
    return std::ldexp(static_cast<double>(mantissa), static_cast<int>(lastBit + 1));
}

double readDecimal(Cursor &cursor)
{
    // The significant digits, of which the first KeptDigits are kept, and the power of ten
    // that makes their integer the number.
    bool negative = false;
    if (cursor.peek() == '+' || cursor.peek() == '-') {
        negative = cursor.peek() == '-';
        cursor.advance();
    }
    std::string digits;
    bool dropped = false; // a digit beyond those kept was not zero
    long long power = 0;
    long long read = 0; // every digit of the mantissa
    bool anyDigit = false;
    const auto take = [&](bool fraction) {
        const char digit = cursor.peek();
        anyDigit = true;
        ++read;
        if (digits.empty() && digit == '0') {
            power -= fraction ? 1 : 0;
        } else if (digits.size() < KeptDigits) {
            digits += digit;
            power -= fraction ? 1 : 0;
        } else {
            dropped = dropped || digit != '0';
            power += fraction ? 0 : 1;
        }
        cursor.advance();
    };
    while (isDigit(cursor.peek())) {
        take(false);
    }
    if (cursor.peek() == '.') {
        cursor.advance();
        while (isDigit(cursor.peek())) {
            take(true);
        }
    }
    if (!anyDigit) {
        return 0.0;
    }
    const char letter = cursor.peek();
    if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
        cursor.advance();
        bool negativeExponent = false;
        if (cursor.peek() == '+' || cursor.peek() == '-') {
            negativeExponent = cursor.peek() == '-';
            cursor.advance();
        }
        const long long exponentCap = read + 100000;
        long long exponent = 0;
        while (isDigit(cursor.peek())) {
            // Once the exponent outweighs every digit of the mantissa by more than a double can
            // span, the number over- or underflows whatever the digits are; capping it there
            // keeps the arithmetic from overflowing in turn. The cap grows with the mantissa,
            // whose digits move the point as far as the exponent does: a fixed cap would cut a
            // long exponent short where a long mantissa brings it back into range.
            if (exponent < exponentCap) {
                exponent = exponent * 10 + (cursor.peek() - '0');
            }
            cursor.advance();
        }
        power += negativeExponent ? -exponent : exponent;
    }
    double value = 0.0;
    if (!digits.empty()) {
        if (dropped) {
            // One more digit stands for all those left out: it places the value between the
            // digits kept and the next number they spell, which is all the rounding asks.
            digits += '1';
            --power;
        }
        value = nearestDouble(digits, power);
    }
    return negative ? -value : value;
}

} // namespace

double ReadNumber(std::string_view text)
{
    Cursor cursor(text);
    if (cursor.peek() == '&') {
        cursor.advance();
        return readPrefixed(cursor);
    }
    return readDecimal(cursor);
}

std::int16_t KeyOf(std::string_view text)
{
    const double number = ReadNumber(text);
    // Halves go to the even neighbour: round to nearest, then step back from an odd
    // result whenever the number lay exactly halfway.
    double rounded = std::round(number);
    if (std::abs(number - std::trunc(number)) == 0.5 && std::fmod(rounded, 2.0) != 0.0) {
        rounded -= std::copysign(1.0, number);
    }
    // Asked this way round, a number that is not a number does not fit either.
    const bool fits
        = rounded >= std::numeric_limits<std::int16_t>::min() && rounded <= std::numeric_limits<std::int16_t>::max();
    if (!fits) {
        // A key is a digit or two; quoting more would only bury the message.
        constexpr std::size_t quoted = 40;
        const std::string shown
            = text.size() > quoted ? std::string(text.substr(0, quoted)) + "..." : std::string(text);
        throw std::out_of_range("answer key \"" + shown + "\" does not fit in a 16-bit integer");
    }
    return static_cast<std::int16_t>(rounded);
}

} // namespace tarvona
