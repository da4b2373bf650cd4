#pragma once
// The channel codes both programs' analyses read.

inline constexpr int kCodeV1 = 25;
inline constexpr int kCodeV2 = 26;
inline constexpr int kCodeV3 = 27;
inline constexpr int kCodeFirstTravel = 28;  // T1; travel number n is code 27 + n
inline constexpr int kCodeI1 = 96;
inline constexpr int kCodeProbe = 98;        // the current probe (Tickwell's coil current)
inline constexpr int kCodeScrRaw = 250;

inline bool IsContactCode(int code) { return code >= 1 && code <= 24; }
inline bool IsTravelCode(int code) { return code >= kCodeFirstTravel && code <= kCodeFirstTravel + 5; }
