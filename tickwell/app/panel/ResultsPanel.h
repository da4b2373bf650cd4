#pragma once
// The results panel's fields as plan values, without a window: the nine
// description fields (30-character plan texts) and the 36 value fields
// (plan limits in milliseconds, velocity units or displayed distances), the
// tab order among the fields, and the writing of what the fields hold back
// into the document's plan copy.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "ostaline/records/record/TestPlanRecord.h"

inline constexpr int kDescriptionFieldCount = 9;
inline constexpr int kValueFieldCount = 36;
inline constexpr int kDescriptionFieldLength = 30;
inline constexpr int kValueFieldLength = 10;

struct PanelValueField {
    std::size_t offset;  // of the double in the plan record
    bool distance;       // shown in displayed units: stored divided by the display factor
    double max;          // the field's dialog takes 0 to max; 0: any number, as its dialog
    const char* name;    // named in a refusal
};

// Description field i's plan text offset (Company, Station, Circuit,
// Operator, Comment #1, Manufacturer, Model, Serial Number, Comment #2).
std::size_t DescriptionFieldOffset(int field);
const PanelValueField& ValueField(int field);

// The texts of the panel's fields; a group that was never created is empty.
struct PanelTexts {
    std::optional<std::array<std::string, kDescriptionFieldCount>> descriptions;
    std::optional<std::array<std::string, kValueFieldCount>> values;
    // The fields still holding the text they were filled with: the plan keeps
    // its own value there (a value is shown rounded; storing its text would
    // lose the rest of it).
    std::array<bool, kDescriptionFieldCount> descriptionUnchanged{};
    std::array<bool, kValueFieldCount> valueUnchanged{};
};

// Why value field `field` refuses its text, naming the field: what the
// field's plan dialog refuses (no number, outside the dialog's range, past 14
// integer digits), with the same message. A field of blanks is taken (0.0).
std::optional<std::string> PanelFieldRefusal(int field, const std::string& text);

struct PanelRefusal {
    int field;  // value field index
    std::string message;
};

// Writes the fields the user changed into the plan: nothing without the
// description fields; each text cut at 30 characters and zero-filled; the
// values (when their fields exist) as typed, read as the dialogs read them
// (exponents too), distances divided by displayFactor. A value field that
// refuses its text leaves the plan's value; the first such is returned.
std::optional<PanelRefusal> StoreResultsPanel(const PanelTexts& texts, TestPlanRecord& plan, double displayFactor);

// The field Tab (or Shift+Tab, backwards) moves to from current among count
// fields in creation order, round the end; current -1 stands for none.
int NextPanelField(int current, int count, bool backwards);
