#pragma once

#include <windows.h>
// The Windows headers below build on windows.h.
#include <mmreg.h>

#include "audio/microphone.hpp"

namespace murvel::audio::win {

// A capture endpoint's shared-mode mix format as the microphone capture reads it: 16-bit
// and 32-bit integer PCM and 32-bit float are taken as they are; anything else (8-bit,
// packed 24-bit, 64-bit float) is unsupported.
InputConfig config_of(const WAVEFORMATEX& format);

// 16 kHz mono 32-bit float, the format every capture hands on: the loopback has the audio
// engine convert to it, and the microphone check tries to open the microphone in it.
WAVEFORMATEXTENSIBLE output_format();

}  // namespace murvel::audio::win
