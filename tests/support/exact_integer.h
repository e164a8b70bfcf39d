#pragma once

// Whole numbers of any size and fractions of them, for the comparisons the
// intercept oracle must decide exactly: sums, differences, products, powers
// of two and signs. Plain schoolbook arithmetic on 32-bit limbs; nothing is
// rounded anywhere.

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

class ExactInteger {
public:
    ExactInteger() = default;
    ExactInteger(std::int64_t value) : m_negative(value < 0) {
        std::uint64_t magnitude =
            value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
        for (; magnitude != 0; magnitude >>= 32) {
            m_limbs.push_back(static_cast<std::uint32_t>(magnitude));
        }
        m_negative = m_negative && !m_limbs.empty();
    }

    int Sign() const { return m_limbs.empty() ? 0 : (m_negative ? -1 : 1); }

    // This number times 2^bits, bits >= 0.
    ExactInteger TimesPowerOfTwo(int bits) const {
        if (m_limbs.empty() || bits == 0) {
            return *this;
        }
        Limbs limbs(static_cast<std::size_t>(bits / 32), 0);
        const int shift = bits % 32;
        std::uint32_t carry = 0;
        for (const std::uint32_t limb : m_limbs) {
            limbs.push_back(static_cast<std::uint32_t>(limb << shift) | carry);
            carry = shift == 0 ? 0 : limb >> (32 - shift);
        }
        limbs.push_back(carry);
        return Make(m_negative, std::move(limbs));
    }

    ExactInteger operator-() const { return Make(!m_negative, m_limbs); }

    friend ExactInteger operator+(const ExactInteger& a, const ExactInteger& b) {
        if (a.m_negative == b.m_negative) {
            return Make(a.m_negative, AddMagnitudes(a.m_limbs, b.m_limbs));
        }
        return CompareMagnitudes(a.m_limbs, b.m_limbs) >= 0
                   ? Make(a.m_negative, SubtractMagnitudes(a.m_limbs, b.m_limbs))
                   : Make(b.m_negative, SubtractMagnitudes(b.m_limbs, a.m_limbs));
    }
    friend ExactInteger operator-(const ExactInteger& a, const ExactInteger& b) { return a + -b; }
    friend ExactInteger operator*(const ExactInteger& a, const ExactInteger& b) {
        Limbs product(a.m_limbs.size() + b.m_limbs.size(), 0);
        for (std::size_t i = 0; i < a.m_limbs.size(); ++i) {
            std::uint64_t carry = 0;
            for (std::size_t j = 0; j < b.m_limbs.size(); ++j) {
                const std::uint64_t sum =
                    std::uint64_t{a.m_limbs[i]} * b.m_limbs[j] + product[i + j] + carry;
                product[i + j] = static_cast<std::uint32_t>(sum);
                carry = sum >> 32;
            }
            product[i + b.m_limbs.size()] = static_cast<std::uint32_t>(carry);
        }
        return Make(a.m_negative != b.m_negative, std::move(product));
    }

private:
    using Limbs = std::vector<std::uint32_t>; // least significant first

    static ExactInteger Make(bool negative, Limbs limbs) {
        while (!limbs.empty() && limbs.back() == 0) {
            limbs.pop_back();
        }
        ExactInteger result;
        result.m_negative = negative && !limbs.empty();
        result.m_limbs = std::move(limbs);
        return result;
    }
    static int CompareMagnitudes(const Limbs& a, const Limbs& b) {
        if (a.size() != b.size()) {
            return a.size() < b.size() ? -1 : 1;
        }
        for (std::size_t i = a.size(); i-- > 0;) {
            if (a[i] != b[i]) {
                return a[i] < b[i] ? -1 : 1;
            }
        }
        return 0;
    }
    static Limbs AddMagnitudes(const Limbs& a, const Limbs& b) {
        Limbs sum(std::max(a.size(), b.size()) + 1, 0);
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i + 1 < sum.size(); ++i) {
            carry += (i < a.size() ? a[i] : 0u) + std::uint64_t{i < b.size() ? b[i] : 0u};
            sum[i] = static_cast<std::uint32_t>(carry);
            carry >>= 32;
        }
        sum.back() = static_cast<std::uint32_t>(carry);
        return sum;
    }
    // |a| >= |b|.
    static Limbs SubtractMagnitudes(const Limbs& a, const Limbs& b) {
        Limbs difference(a.size(), 0);
        std::int64_t borrow = 0;
        for (std::size_t i = 0; i < a.size(); ++i) {
            std::int64_t value = std::int64_t{a[i]} - (i < b.size() ? b[i] : 0u) - borrow;
            borrow = value < 0;
            difference[i] = static_cast<std::uint32_t>(value + (borrow << 32));
        }
        return difference;
    }

    bool m_negative = false;
    Limbs m_limbs;
};

// A fraction with a positive denominator.
struct ExactFraction {
    ExactInteger numerator;
    ExactInteger denominator = 1;
};

// numerator / denominator for any nonzero denominator.
inline ExactFraction FractionOf(const ExactInteger& numerator, const ExactInteger& denominator) {
    return denominator.Sign() < 0 ? ExactFraction{-numerator, -denominator}
                                  : ExactFraction{numerator, denominator};
}

// A finite double is exactly mantissa * 2^exponent.
struct ExactDyadic {
    std::int64_t mantissa = 0;
    int exponent = 0;
};

inline ExactDyadic DyadicOf(double value) {
    int exponent = 0;
    const double fraction = std::frexp(value, &exponent);
    ExactDyadic d{static_cast<std::int64_t>(std::ldexp(fraction, 53)), exponent - 53};
    while (d.mantissa != 0 && d.mantissa % 2 == 0) {
        d.mantissa /= 2;
        ++d.exponent;
    }
    return d;
}
