/*
 * Builds a sound clip and derives its frame count and length from the sample bytes.
 */
#include "platform/Asset.h"

// _frames must be initialised before _data takes the bytes over, and _duration after _frames.
AudioClip::AudioClip(std::string name, std::string path, int32_t sampleRate, int32_t channels,
                     int32_t bitsPerSample, std::vector<uint8_t> data)
    : Asset(std::move(name), KIND),
      _path(std::move(path)),
      _sampleRate(sampleRate),
      _channels(channels),
      _bitsPerSample(bitsPerSample),
      _frames(static_cast<int64_t>(data.size()) / (static_cast<int64_t>(channels) * (bitsPerSample / 8))),
      _duration(static_cast<float>(static_cast<double>(_frames) / sampleRate)),
      _data(std::move(data)) {}
