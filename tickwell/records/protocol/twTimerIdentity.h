#pragma once
// Making sure a timer answers on the link and is under computer control, and
// what its identification line tells: the model (shown in the main window's
// title), the firmware revision and the serial number (named in downloaded
// shot files); the ground-fault check before a breaker operation on the
// Chronatic model, and the count of contact channels.
//
// Identification line: "<model> R<revision> ... SN:<serial>", e.g.
// "KR5100 R 2.15 SN:A1234". The results stay in g_timerRevText,
// g_timerModel, g_firmwareRevision and g_timerSerial until the next
// successful identification.

#include <string>

// The revision mark is the first 'R' that follows a blank, else the line's
// first 'R'.
struct TimerIdentification {
    std::string model;      // the line before the blank that precedes the mark; the whole line without 'R'
    double revision = 0.0;  // the number after the mark (one blank skipped) as "%lf" reads it; 0.0 when none reads
    std::string serial;     // the rest of the line after the first "SN:" behind the mark
};

TimerIdentification ParseTimerIdentification(const std::string& line);

// 1 when the timer answered. Opens the link (CommInit) and identifies the
// timer; when it does not answer, closes the link and asks "Timer not
// available ... Retry command ?" until the user stops (0).
int EnsureTimerAvailable();
// "B", its four-byte answer, then "REV\r" (two attempts) into the globals; the
// main window's title names the model (in place of an earlier timer's). On failure the timer is
// reset with CR CR CR and ESC, the link closed, 0.
int IdentifyTimer();
// g_firmwareRevision; with ask set, the timer is made available first (its
// result ignored).
double GetFirmwareRevision(int ask);
std::string GetTimerSerialNumber();
// 1 to go on with a breaker operation, 0 to stop. Only a model whose text
// holds "Chronatic" is asked ("G\r"); a reported ground fault, or no answer
// (the timer is then reset and the link closed), asks the user, and only Yes
// goes on.
int CheckGroundFault();
// The timer's number of contact channels ("CON\r"); 0 after "Configuration
// Status Command Timed Out".
int ReadContactCount();
