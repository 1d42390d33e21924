#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/TextFitting.h"
#include "platform/TextMesh.h"

/// A text the browser drew: white pixels on a texture of its own, tinted by the vertex colour.
struct WebTextRun {
    int32_t texture = 0;
    int32_t width = 0;  ///< pixels, its size on screen
    int32_t height = 0;
};

/// Texts drawn by the browser's own text rendering once per content, pixel size, wrap width and
/// alignment; a text that does not change is never drawn again. Lines wrap as the window's do
/// (LineBreak, measured by the browser). When MAX_RUNS are kept they are all dropped, at most
/// once a frame, and the texts asked for next are drawn again.
class WebTextCache {
  public:
    static constexpr int32_t MAX_RUNS = 2048;

    WebTextCache();
    ~WebTextCache();
    WebTextCache(const WebTextCache&) = delete;
    WebTextCache& operator=(const WebTextCache&) = delete;

    /// Null for an empty text. A returned run stays valid until TakeEmptied() says otherwise.
    const WebTextRun* Find(const std::string& text, int32_t pixelSize, int32_t wrapWidth,
                           TextAlignment alignment);
    /// The pixel size up to pixelSize at which text fits width pixels on one line.
    int32_t FittingSize(const std::string& text, int32_t pixelSize, int32_t width);
    /// True once after the runs were dropped.
    bool TakeEmptied();
    void BeginFrame() { _emptiedThisFrame = false; }
    /// Texts drawn since the page started.
    int64_t RenderCount() const { return _renderCount; }

  private:
    void Empty();

    std::unordered_map<std::string, WebTextRun> _runs;
    std::string _key;
    TextFitting _fitting;
    bool _emptied = false;
    bool _emptiedThisFrame = false;
    int64_t _renderCount = 0;
};
