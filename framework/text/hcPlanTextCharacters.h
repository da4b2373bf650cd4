#pragma once
// A plan keeps its texts in Windows-1252. A character the code page lacks is
// refused where it is typed or pasted, with a message, instead of becoming
// "?" when the plan is saved.

#include <string>
#include <string_view>

// The message that refuses a typed or pasted UTF-8 text; empty when the plan
// can keep every character of it.
std::string PlanTextRefusal(std::string_view utf8);
