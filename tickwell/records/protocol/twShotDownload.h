#pragma once
// The framed shot download: one shot from the timer into a new .DAT file in
// the shot folder. The timer sends the shot as checked frames
// (twFrameReceiver.h); each good frame is acknowledged with ACK, a bad one
// asked for again with two NAKs. Section 254 is the shot header, 253 the
// timer's plan, every other code a channel, whose data frames are decoded
// into g_samples and stored run-length coded when the channel ends. Section
// 255 ends the shot; the channel directory and the plan follow it.
//
// A stored shot is asked for by number ("%03d\r"); a live shot follows a
// breaker operation's reply, the first byte of its first frame already read.

#include <cstdio>

inline constexpr int kFrameRetryLimit = 8;  // failed frame reads in a row

// Downloads shot shotNumber (or, with live set, the shot that follows a
// breaker operation) into fileName in the shot folder. 1 when the file is
// complete. The file is replaced only by a complete shot: after a failure or
// a Cancel (g_abort) an earlier file of that name stays as it was.
int DownloadShot(int shotNumber, const char* fileName, int live);

// Stores the channel of the directory's last entry from g_samples at the
// file's position and fills the entry's length, minimum and maximum. A travel
// channel of a live download with a rotary encoder is rescaled first. 0 when
// the coded channel cannot be stored or written.
int FinishChannel(std::FILE* file, int live);
