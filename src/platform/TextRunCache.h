#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/QuadBatch.h"
#include "platform/TextFitting.h"
#include "platform/TextMesh.h"

/// A rendered text: where its white pixels sit in a texture. Tint it with the vertex colour.
struct TextRun {
    struct PixelRect {
        int32_t x = 0;
        int32_t y = 0;
        int32_t w = 0;
        int32_t h = 0;
    };

    TextureHandle texture = 0;
    PixelRect rect{};  ///< in the texture's pixels; its size is the run's size on screen
    int32_t textureWidth = 1;
    int32_t textureHeight = 1;

    /// The run's part of its texture.
    UvRect Uv() const;
};

/// Texts rendered once per content, pixel size, wrap width and alignment, for the window's and
/// the browser's renderers: a text that does not change is never rendered again. The backend
/// measures and renders; when its room is full it drops every run, at most once per frame (see
/// BeginFrame), and the texts asked for next are rendered again.
class TextRunCache {
  public:
    virtual ~TextRunCache() = default;
    TextRunCache(const TextRunCache&) = delete;
    TextRunCache& operator=(const TextRunCache&) = delete;

    /// The run of text at pixelSize (the font's size in drawable pixels), wrapped at wrapWidth
    /// pixels (0: only at line breaks) with its lines aligned by alignment. Null for an empty
    /// text or one the backend cannot render. A returned run stays valid until TakeEmptied()
    /// says otherwise.
    const TextRun* Find(const std::string& text, int32_t pixelSize, int32_t wrapWidth,
                        TextAlignment alignment);
    /// The pixel size up to pixelSize at which text fits width pixels on one line.
    int32_t FittingSize(const std::string& text, int32_t pixelSize, int32_t width);
    /// True once after the runs were dropped: runs found before are gone.
    bool TakeEmptied();
    /// Starts the texts of a new frame. The runs are dropped at most once per frame: when a
    /// frame's own texts overflow the room even after that, the backend makes more room
    /// instead, so the runs found again after the drop stay valid until the frame is drawn.
    void BeginFrame() { _emptiedThisFrame = false; }

    /// Texts rendered since the process started.
    int64_t RenderCount() const { return _renderCount; }

  protected:
    TextRunCache();

    /// The width in pixels of one line drawn at pixelSize.
    virtual int32_t LineWidth(std::string_view line, int32_t pixelSize) = 0;
    /// Renders lines (text with a '\n' wherever it wraps) into run; false when it cannot be drawn.
    virtual bool Render(const std::string& text, const std::string& lines, int32_t pixelSize,
                        int32_t wrapWidth, TextAlignment alignment, TextRun& run) = 0;

    const std::unordered_map<std::string, TextRun>& Runs() const { return _runs; }
    /// Whether the runs may be dropped now: not twice in one frame.
    bool MayEmpty() const { return !_emptiedThisFrame; }
    /// Forgets every run; the backend frees what they use first.
    void ForgetRuns();

  private:
    std::unordered_map<std::string, TextRun> _runs;
    std::string _key;
    TextFitting _fitting;
    bool _emptied = false;
    bool _emptiedThisFrame = false;
    int64_t _renderCount = 0;
};
