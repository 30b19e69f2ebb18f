// The praise voice every level scene repeats: forever, wait 7 s and play one of the seven lines
// "sounds/decorate-room/speaking/<n>.mp3" (n random, 0..6), through the screen's sound object.
// A praise never talks over another voice: it is skipped while a spoken line plays or when one
// ended less than a second ago.
// Depends on loadAd (a screen is both the node that runs it and the sound that plays it).
#pragma once

#include <string>

class loadAd;

inline constexpr int kPraiseVoiceTag = 7002;
inline constexpr double kPraiseVoiceInterval = 7.0;
inline constexpr long kPraiseVoiceLines = 7;
inline constexpr double kPraiseQuietSeconds = 1.0;

// The file of praise line n (0..6).
std::string praiseVoiceFile(long line);
// Runs on the screen until it goes; the first line comes 7 s after the start.
void startPraiseVoice(loadAd* screen);
