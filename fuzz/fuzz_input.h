/*
 * Hands out the input front to back, so the order of a harness's reads decides which bytes feed
 * which value. A failed check aborts the process, which libFuzzer reports as a crash, and unlike
 * assert it stays on under NDEBUG.
 */
#pragma once

// Turns a fuzzer's bytes into typed values, and stops the run loudly when a
// property does not hold.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    // T must be trivially copyable. Running out is no error: with 2 bytes left, an Int32 takes
    // both, its other bytes stay zero, and later reads give 0.
    template <class T> T Take() {
        T value{};
        const std::size_t n = m_size < sizeof(T) ? m_size : sizeof(T);
        std::memcpy(&value, m_data, n);
        m_data += n;
        m_size -= n;
        return value;
    }
    std::int32_t Int32() { return Take<std::int32_t>(); }
    std::uint8_t Byte() { return Take<std::uint8_t>(); }
    // Any finite double; infinities and NaN become 0.
    double Finite() {
        const double value = Take<double>();
        return std::isfinite(value) ? value : 0.0;
    }

private:
    // Borrowed, not copied: the buffer must outlive this object.
    const std::uint8_t* m_data;
    std::size_t m_size;
};

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)
