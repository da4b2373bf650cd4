/*
 * Lists serial ports through libserialport and sorts their paths so that digit runs compare by
 * number, putting ttyUSB2 before ttyUSB10.
 */
#include <libserialport.h>

#include <algorithm>
#include <cctype>

#include "platform/serial/serial_port.h"

namespace platform {

bool SerialPathLess(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (std::isdigit(static_cast<unsigned char>(a[i])) &&
            std::isdigit(static_cast<unsigned char>(b[j]))) {
            std::size_t iEnd = i, jEnd = j;
            while (iEnd < a.size() && std::isdigit(static_cast<unsigned char>(a[iEnd]))) ++iEnd;
            while (jEnd < b.size() && std::isdigit(static_cast<unsigned char>(b[jEnd]))) ++jEnd;
            // Compare by value: strip leading zeros, then the longer run is larger.
            std::size_t iFirst = i, jFirst = j;
            while (iFirst + 1 < iEnd && a[iFirst] == '0') ++iFirst;
            while (jFirst + 1 < jEnd && b[jFirst] == '0') ++jFirst;
            std::string_view aNum(a.data() + iFirst, iEnd - iFirst);
            std::string_view bNum(b.data() + jFirst, jEnd - jFirst);
            // Example: "ttyS010" against "ttyS9": after stripping, "10" is longer than "9", so
            // ttyS9 sorts first.
            if (aNum.size() != bNum.size()) return aNum.size() < bNum.size();
            // Runs of equal length compare as text, which matches numeric order; equal values with
            // different zero padding count as equal and the walk goes on.
            if (aNum != bNum) return aNum < bNum;
            i = iEnd;
            j = jEnd;
            continue;
        }
        if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]);
        ++i;
        ++j;
    }
    // When one string runs out, the one with fewer characters left sorts first; equal remainders
    // give false.
    return a.size() - i < b.size() - j;
}

bool ListSerialPorts(std::vector<std::string>& paths) {
    paths.clear();
    sp_port** ports = nullptr;
    if (sp_list_ports(&ports) != SP_OK) return false;
    // The list ends with a null entry; ports without a name are skipped.
    for (sp_port** port = ports; *port; ++port) {
        if (const char* name = sp_get_port_name(*port)) paths.emplace_back(name);
    }
    sp_free_port_list(ports);
    std::sort(paths.begin(), paths.end(), SerialPathLess);
    return true;
}

}  // namespace platform
