#pragma once
// The texts by which the plan editor's lists offer a plan's unit system,
// velocity method and analysis point kinds, in list order (the list index is
// the plan's value). Messages about a plan's values name them the same way.

inline constexpr const char* kUnitItems[] = {"English", "Metric", "Degrees"};
inline constexpr const char* kVelocityItems[] = {"Manual Stroke", "V = C / Time(AP1 to AP2)",
                                                 "V = C * Distance(AP1 to AP2) / Stroke", "V = C / Delta T",
                                                 "Disabled"};
inline constexpr const char* kFirstPointItems[] = {"Contact Point #1", "% of Stroke", "Distance from Close",
                                                   "Contact #1 + time", "Contact #1 - time"};
inline constexpr const char* kSecondPointItems[] = {"Contact Point #1+Distance", "% of Stroke",
                                                    "Distance from Close", "Contact #1 + time",
                                                    "Contact #1 - time", "Distance from close + Time",
                                                    "Distance from close - Time"};
