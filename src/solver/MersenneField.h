// SPDX-License-Identifier: GPL-3.0-or-later
// Arithmetic modulo a Mersenne prime 2^q - 1, and the exact image of a double there.
#pragma once

#include <cassert>
#include <cmath>
#include <cstdint>

namespace quervale {

class MersenneField {
public:
    // q is 31 or 61: 2^q - 1 is prime, and a product of two residues fits 128 bits.
    explicit MersenneField(int exponent) : q_(exponent), p_((std::uint64_t{1} << exponent) - 1) {
        assert(exponent == 31 || exponent == 61);
    }

    std::uint64_t prime() const { return p_; }

    std::uint64_t Add(std::uint64_t a, std::uint64_t b) const { return Fold(a + b); }
    std::uint64_t Sub(std::uint64_t a, std::uint64_t b) const { return Fold(a + (p_ - b)); }
    std::uint64_t Negate(std::uint64_t a) const { return a == 0 ? 0 : p_ - a; }

    std::uint64_t Mul(std::uint64_t a, std::uint64_t b) const {
        __extension__ using Wide = unsigned __int128;
        const Wide product = static_cast<Wide>(a) * b;
        // 2^q = 1 here, so the high part adds to the low one.
        return Fold(static_cast<std::uint64_t>(product & p_) +
                    static_cast<std::uint64_t>(product >> q_));
    }

    // a^(p - 2), the inverse of a non-zero a by Fermat.
    std::uint64_t Inverse(std::uint64_t a) const {
        std::uint64_t result = 1;
        for (std::uint64_t e = p_ - 2; e != 0; e >>= 1) {
            if ((e & 1) != 0)
                result = Mul(result, a);
            a = Mul(a, a);
        }
        return result;
    }

    // Every finite double is m 2^e with m a whole number below 2^53, and 2^q = 1, so its image
    // is exact: the same rational number, seen modulo p.
    std::uint64_t FromDouble(double x) const {
        assert(std::isfinite(x));
        if (x == 0)
            return 0;
        int exponent = 0;
        const double fraction = std::frexp(std::abs(x), &exponent);
        const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
        const int shift = ((exponent - 53) % q_ + q_) % q_;
        const std::uint64_t value = Mul(mantissa % p_, std::uint64_t{1} << shift);
        return x < 0 ? Negate(value) : value;
    }

private:
    // A sum below 2^(q + 1) brought below p.
    std::uint64_t Fold(std::uint64_t a) const {
        a = (a & p_) + (a >> q_);
        return a >= p_ ? a - p_ : a;
    }

    int q_;
    std::uint64_t p_;
};

} // namespace quervale
