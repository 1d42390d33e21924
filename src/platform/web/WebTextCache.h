#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/TextMesh.h"
#include "platform/TextRunCache.h"

/// Texts drawn by the browser's own text rendering, each on a texture of its own. Lines wrap as
/// the window's do (LineBreak, measured by the browser). When MAX_RUNS are kept they are all
/// dropped, at most once a frame, and the texts asked for next are drawn again.
class WebTextCache : public TextRunCache {
  public:
    static constexpr int32_t MAX_RUNS = 2048;

    WebTextCache() = default;
    ~WebTextCache() override;

  protected:
    int32_t LineWidth(std::string_view line, int32_t pixelSize) override;
    bool Render(const std::string& text, const std::string& lines, int32_t pixelSize, int32_t wrapWidth,
                TextAlignment alignment, TextRun& run) override;

  private:
    void Empty();
};
