#pragma once
// Conversion of recorded PCM samples from the format an input delivers into the format a file
// is to hold (the recorder window always writes 8-bit mono at 22050 samples per second, whatever
// the sound card gives).
//
// Each frame is read as one value per channel in -1..1: unsigned 8-bit as (b - 128) / 128,
// signed 16, 24 and 32 bits as v / 2^(bits-1), float as it stands (held to -1..1; a value that is
// no number counts as 0). Channels: to one channel all channels are averaged; from one channel
// the value goes to every channel; otherwise channel c takes channel c modulo the input's count.
// Rate: output frame k lies at input position k * fromRate / toRate and is interpolated linearly
// between the two input frames around it (the last frame stands for itself); the output has
// inputFrames * toRate / fromRate frames, rounded down. Written back: v * 2^(bits-1) rounded half
// to even, plus 128 for 8 bits, held to the range of the sample size.

#include "platform/media/wav_file.h"

#include <QByteArray>

namespace platform::media {

// The samples in `to`; a partial last input frame is dropped. Empty when either format cannot be
// written to a WAV file or the result would not fit into one.
QByteArray ConvertPcm(const WavFormat& from, const QByteArray& samples, const WavFormat& to);

bool SameWavFormat(const WavFormat& a, const WavFormat& b);

}  // namespace platform::media
