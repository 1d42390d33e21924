#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Sprite.h"

struct Prefab;

/// What a load makes of an address. The caller asks for a kind; the same file may be loaded as
/// raw bytes and as something richer.
enum class AssetKind {
    Text,        ///< the file's bytes, untouched
    SpriteList,  ///< the sprites of a sheet image, from its rectangle index
    AudioClip,   ///< a PCM WAV clip
    Prefab,      ///< a registered object template (not a file)
};

/// A loaded asset. Each kind is a subclass with a KIND constant, so typed lookups can check it.
/// Assets are immutable once loaded and shared between the asset system and its callers.
class Asset {
  public:
    virtual ~Asset() = default;
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;

    /// The address the asset was loaded from; label loads store each asset under this name.
    const std::string& Name() const { return _name; }
    AssetKind Kind() const { return _kind; }

  protected:
    Asset(std::string name, AssetKind kind) : _name(std::move(name)), _kind(kind) {}

  private:
    std::string _name;
    AssetKind _kind;
};

/// A file's raw bytes (the table file is read this way).
class TextAsset final : public Asset {
  public:
    static constexpr AssetKind KIND = AssetKind::Text;

    TextAsset(std::string name, std::vector<uint8_t> bytes)
        : Asset(std::move(name), KIND), _bytes(std::move(bytes)) {}

    const std::vector<uint8_t>& Bytes() const { return _bytes; }

  private:
    std::vector<uint8_t> _bytes;
};

/// The sprites of one sheet image. The image itself is not decoded here: a renderer loads it
/// from ImagePath() when it first draws one of these sprites.
class SpriteListAsset final : public Asset {
  public:
    static constexpr AssetKind KIND = AssetKind::SpriteList;

    SpriteListAsset(std::string name, std::string imagePath, int32_t width, int32_t height,
                    std::vector<Sprite> sprites)
        : Asset(std::move(name), KIND),
          _imagePath(std::move(imagePath)),
          _width(width),
          _height(height),
          _sprites(std::move(sprites)) {}

    /// Full path of the sheet's PNG file.
    const std::string& ImagePath() const { return _imagePath; }
    /// Size of the sheet image in pixels.
    int32_t Width() const { return _width; }
    int32_t Height() const { return _height; }
    /// Every sprite of the sheet, in name order.
    const std::vector<Sprite>& Sprites() const { return _sprites; }

  private:
    std::string _imagePath;
    int32_t _width;
    int32_t _height;
    std::vector<Sprite> _sprites;
};

/// A sound clip read from an integer PCM WAV file. Data() holds the samples as they were in the
/// file (little-endian, channels interleaved), so a mixer can play them without the file.
class AudioClip final : public Asset {
  public:
    static constexpr AssetKind KIND = AssetKind::AudioClip;

    AudioClip(std::string name, std::string path, int32_t sampleRate, int32_t channels, int32_t bitsPerSample,
              std::vector<uint8_t> data);

    /// Full path of the WAV file.
    const std::string& Path() const { return _path; }
    /// Sample frames per second.
    int32_t SampleRate() const { return _sampleRate; }
    int32_t Channels() const { return _channels; }
    /// 8, 16, 24 or 32.
    int32_t BitsPerSample() const { return _bitsPerSample; }
    /// Sample frames (one sample per channel each).
    int64_t Frames() const { return _frames; }
    /// Length in seconds: Frames() / SampleRate().
    float Duration() const { return _duration; }
    const std::vector<uint8_t>& Data() const { return _data; }

  private:
    std::string _path;
    int32_t _sampleRate;
    int32_t _channels;
    int32_t _bitsPerSample;
    int64_t _frames;
    float _duration;
    std::vector<uint8_t> _data;
};

/// An object template made available through the asset system under its own name.
class PrefabAsset final : public Asset {
  public:
    static constexpr AssetKind KIND = AssetKind::Prefab;

    PrefabAsset(std::string name, const Prefab& prefab) : Asset(std::move(name), KIND), _prefab(&prefab) {}

    /// The registered template (owned by the template registry, which outlives every asset).
    const Prefab& Template() const { return *_prefab; }

  private:
    const Prefab* _prefab;
};
