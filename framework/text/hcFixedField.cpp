/*
 * Copies one fixed-width text field out of a borrowed byte record into a string.
 */
#include "framework/text/hcFixedField.h"

#include <algorithm>

void hcFixedFieldReader::GetFixedField(std::size_t offset, std::string& out) const {
    out.clear();
    if (!bytes_ || offset >= count_) return;
    // Offset 15 in a 25-byte record reads only bytes 15 to 24.
    std::size_t end = std::min(count_, offset + kFieldWidth);
    for (std::size_t i = offset; i < end && bytes_[i] != 0; ++i) out += static_cast<char>(bytes_[i]);
    while (!out.empty() && out.back() == ' ') out.pop_back();
}
