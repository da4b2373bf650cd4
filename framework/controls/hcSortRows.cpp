/*
 * Turns a layout text and TAB-separated lines into column definitions and SortRow records, and
 * computes the display order of the rows. SortRowOrder merge-sorts row indices through
 * CompareSortRows. That comparison puts the parent-folder row first and, for rows marked
 * kNotAnEntry, empty keys first. Otherwise it compares the keys as numbers, dates or case-ordered
 * text, chosen from how the keys look. ParseListDate gives a date as days since 1899-12-30 plus
 * the fraction of the day. hcSortState::Click decides the direction after a heading click.
 */
#include "framework/controls/hcSortRows.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

#include "framework/text/hcTokens.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading decimal number (blanks and a sign allowed before it), 0 when
// there is none; numbers beyond the range saturate.
long long LeadingNumber(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

bool AllDigits(const std::string& text) {
    for (char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

// "nn/nn/nn" at the start.
bool StartsLikeDate(const std::string& text) {
    static constexpr char kShape[] = "99/99/99";
    // sizeof counts the terminating zero, hence the minus one. Shorter texts fail before any
    // character is read.
    if (text.size() < sizeof kShape - 1) return false;
    for (std::size_t i = 0; i + 1 < sizeof kShape; ++i) {
        // Each '9' in the shape needs a figure and each '/' needs itself: "12/31/99 10:00" passes,
        // "1/2/99" fails at its second character.
        if (kShape[i] == '9' ? !IsDigit(text[i]) : text[i] != '/') return false;
    }
    return true;
}

// Only the leading numbers count: "12 kB" equals "12", and "9" sorts before "10".
int CompareNumbers(const std::string& a, const std::string& b) {
    const long long x = LeadingNumber(a);
    const long long y = LeadingNumber(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

int CompareDates(const std::string& a, const std::string& b) {
    // Half a second as a fraction of a day (0.5 / 86400); times closer than that compare equal.
    constexpr double kHalfSecond = 5.787037037037037e-6;  // in days
    const std::optional<double> x = ParseListDate(a);
    const std::optional<double> y = ParseListDate(b);
    if (x && y) {
        if (std::fabs(*x - *y) < kHalfSecond) return 0;
        return *x < *y ? -1 : 1;
    }
    return 1;
}

// ASCII letters only; bytes above 127 pass unchanged.
unsigned char Lower(unsigned char c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// Case is looked at only when the texts are otherwise equal; then the first
// difference in case puts the lower-case letter first ("a" < "A" < "b").
int CompareTexts(const std::string& a, const std::string& b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = Lower(a[i]), y = Lower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // A shorter text that matches the start of the longer one sorts first: "ab" before "ABC".
    if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
    // Reached only for texts of equal length that differ at most in case. "Ab" against "ab"
    // differs first at index 0, where 'A' is not lower case, so "ab" comes first.
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return std::islower(static_cast<unsigned char>(a[i])) ? -1 : 1;
    }
    return 0;
}

// The number comparison is chosen from a alone; b then contributes its leading number, or 0 when
// it has none.
int CompareKeys(const std::string& a, const std::string& b) {
    if (AllDigits(a)) return CompareNumbers(a, b);  // an empty text is all figures
    if (StartsLikeDate(a) && StartsLikeDate(b)) return CompareDates(a, b);
    return CompareTexts(a, b);
}

// Returns a reference to a static empty string for a column the row lacks, so the caller's
// reference stays valid.
const std::string& KeyOf(const SortRow& row, int column) {
    static const std::string kEmpty;
    if (column < 0 || static_cast<std::size_t>(column) >= row.texts.size()) return kEmpty;
    return row.texts[static_cast<std::size_t>(column)];
}

// Reads 1 to maxDigits figures at pos.
bool ReadNumber(std::string_view text, std::size_t& pos, int maxDigits, int& out) {
    int digits = 0;
    out = 0;
    // Stops at maxDigits even inside a longer run of figures: "123" read with 2 gives 12 and
    // leaves pos at the "3".
    while (pos < text.size() && IsDigit(text[pos]) && digits < maxDigits) {
        out = out * 10 + (text[pos] - '0');
        ++pos;
        ++digits;
    }
    return digits > 0;
}

// Skips spaces only; a TAB stays and makes the following read fail.
void SkipBlanks(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && text[pos] == ' ') ++pos;
}

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1 to 12; ParseListDate checks the month before it calls this.
int DaysInMonth(int y, int m) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}

// Days from 1899-12-30 to the date (proleptic Gregorian calendar).
long DaySerial(int y, int m, int d) {
    // Days since 0000-03-01 by the usual civil-from-days arithmetic.
    auto civil = [](int yy, int mm, int dd) {
        // Years are counted from March, so January and February belong to the previous year and
        // the leap day ends a year.
        yy -= mm <= 2;
        // Rounds down for negative years so that each era holds 400 whole years.
        const long era = (yy >= 0 ? yy : yy - 399) / 400;
        const long yoe = yy - era * 400;
        const long doy = (153 * (mm + (mm > 2 ? -3 : 9)) + 2) / 5 + dd - 1;
        const long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return era * 146097 + doe;
    };
    // Subtracting the count for 1899-12-30 makes that day 0: 1900-01-01 gives 2.
    return civil(y, m, d) - civil(1899, 12, 30);
}

bool EqualsNoCaseAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

}  // namespace

// Each column is "heading,width", and a ';' ends it: "Test,20;Date,150" gives Test 20 and Date
// 150. A final piece without a comma is dropped.
std::vector<hcColumnDef> ParseHeadings(std::string_view headings) {
    std::vector<hcColumnDef> columns;
    std::size_t pos = 0;
    while (pos < headings.size()) {
        const std::size_t comma = headings.find(',', pos);
        if (comma == std::string_view::npos) break;
        std::size_t end = headings.find(';', comma + 1);
        if (end == std::string_view::npos) end = headings.size();
        const std::string width(headings.substr(comma + 1, end - comma - 1));
        long long w = LeadingNumber(width);
        // A width out of range becomes 0, which SetHeadings then raises to fit the heading.
        if (w < 0 || w > 100000) w = 0;
        columns.push_back({std::string(headings.substr(pos, comma - pos)), static_cast<int>(w)});
        pos = end + 1;
    }
    return columns;
}

SortRow MakeSortRowFromLine(const char* line, int columnCount) {
    SortRow row;
    // The row gets exactly columnCount cells, or none when the count is negative. Tokens beyond
    // that count are dropped, and missing ones stay empty.
    row.texts.resize(static_cast<std::size_t>(std::max(columnCount, 0)));
    hcTokens tokens("\t");
    const int count = tokens.Tokenize(line);
    for (int i = 0; i < count && i < columnCount; ++i) row.texts[static_cast<std::size_t>(i)] = tokens.GetToken(i);
    return row;
}

void hcSortState::Click(int column) {
    // Clicking the sorted column flips its direction, and any other column starts ascending. With
    // column 2 ascending, a click on 2 gives descending and a click on 3 gives column 3 ascending.
    ascending = column == sortColumn ? !ascending : 1;
    sortColumn = column;
}

std::optional<double> ParseListDate(std::string_view text) {
    std::size_t pos = 0;
    int month = 0, day = 0, year = 0;
    if (!ReadNumber(text, pos, 2, month) || pos >= text.size() || text[pos++] != '/') return std::nullopt;
    if (!ReadNumber(text, pos, 2, day) || pos >= text.size() || text[pos++] != '/') return std::nullopt;
    const std::size_t yearStart = pos;
    if (!ReadNumber(text, pos, 4, year)) return std::nullopt;
    const std::size_t yearDigits = pos - yearStart;
    // Two-digit years below 30 fall in 20xx, the rest in 19xx: "05/07/29" is 2029 and "05/07/30"
    // is 1930. A one- or three-digit year is refused.
    if (yearDigits == 2) year += year < 30 ? 2000 : 1900;
    else if (yearDigits != 4) return std::nullopt;
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    SkipBlanks(text, pos);
    // Time is optional after the date; when present it is h:mm with optional :ss, and anything
    // after it must be AM or PM.
    if (pos < text.size()) {
        if (!ReadNumber(text, pos, 2, hour) || pos >= text.size() || text[pos++] != ':') return std::nullopt;
        if (!ReadNumber(text, pos, 2, minute)) return std::nullopt;
        if (pos < text.size() && text[pos] == ':') {
            ++pos;
            if (!ReadNumber(text, pos, 2, second)) return std::nullopt;
        }
        SkipBlanks(text, pos);
        const std::string_view rest = text.substr(pos);
        if (!rest.empty()) {
            const bool pm = EqualsNoCaseAscii(rest, "PM");
            if (!pm && !EqualsNoCaseAscii(rest, "AM")) return std::nullopt;
            if (hour < 1 || hour > 12) return std::nullopt;
            // 12 AM becomes hour 0, 12 PM stays 12, and 1 PM becomes 13.
            hour = hour % 12 + (pm ? 12 : 0);
        }
        if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    }
    // "1/1/1900 12:00 PM" gives day 2 plus 0.5, so 2.5.
    return static_cast<double>(DaySerial(year, month, day)) + (hour * 3600 + minute * 60 + second) / 86400.0;
}

bool IsParentFolderRow(const SortRow& row) {
    return row.userData == kNotAnEntry && !row.texts.empty() && row.texts.front() == "..";
}

int CompareSortRows(const SortRow& a, const SortRow& b, int column, bool ascending) {
    const std::string& keyA = KeyOf(a, column);
    const std::string& keyB = KeyOf(b, column);
    // Checked before the direction is applied, so the parent-folder row leads in both directions.
    if (IsParentFolderRow(a) != IsParentFolderRow(b)) return IsParentFolderRow(a) ? -1 : 1;
    // If either row is marked kNotAnEntry, an empty key sorts first, in both directions.
    if (a.userData == kNotAnEntry || b.userData == kNotAnEntry) {
        if (keyA.empty()) return -1;
        if (keyB.empty()) return 1;
    }
    // Descending swaps the arguments rather than negating the result, so equal keys still give 0
    // and keep their order.
    return ascending ? CompareKeys(keyA, keyB) : CompareKeys(keyB, keyA);
}

std::vector<int> SortRowOrder(const std::vector<SortRow>& rows, int column, bool ascending) {
    // A bottom-up merge sort: it only ever reads inside its runs, so an
    // answer that is not a consistent order cannot lead it out of bounds.
    std::vector<int> order(rows.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    std::vector<int> merged(order.size());
    // Runs of width 1, 2, 4 and so on are merged in pairs. Every pass writes all of merged,
    // including a last run with no partner, before the swap. Lists of zero or one row skip the
    // loop.
    for (std::size_t width = 1; width < order.size(); width *= 2) {
        for (std::size_t lo = 0; lo < order.size(); lo += 2 * width) {
            const std::size_t mid = std::min(lo + width, order.size());
            const std::size_t hi = std::min(lo + 2 * width, order.size());
            std::size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                // The right element goes first only when strictly smaller, so equal rows keep
                // their input order.
                const bool takeRight = CompareSortRows(rows[static_cast<std::size_t>(order[j])],
                                                       rows[static_cast<std::size_t>(order[i])], column,
                                                       ascending) < 0;
                merged[k++] = takeRight ? order[j++] : order[i++];
            }
            while (i < mid) merged[k++] = order[i++];
            while (j < hi) merged[k++] = order[j++];
        }
        // After the swap, order holds this pass's result; the old contents in merged are
        // overwritten on the next pass.
        order.swap(merged);
    }
    return order;
}
