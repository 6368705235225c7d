#pragma once
// The leading number of a text, read the way the C library reads one: leading white space
// skipped, an optional sign, then digits (and for a real number a point and an exponent) up
// to the first other character. No digits give 0. Always in the C locale.
#include <QStringView>
#include <cstdint>

namespace util {

// Saturates at the 32-bit limits, as strtol does with a 32-bit long.
int32_t LeadingInt(QStringView text);
// The leading floating-point number (strtod); 0.0 when there is none.
double LeadingDouble(QStringView text);

}  // namespace util
