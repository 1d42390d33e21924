#pragma once

#include <cstdint>
#include <string>

#include "platform/SceneRenderer.h"
#include "platform/web/WebTextCache.h"

/// Draws the scene into the page's canvas each frame (SceneRenderer walks it) with WebGL, as the
/// window draws it; each light adds its glow directly.
class WebRenderer : public SceneRenderer {
  public:
    WebRenderer() = default;
    ~WebRenderer() override;

    const WebTextCache& Texts() const { return _texts; }

  protected:
    void Clear(QuadColor color) override;
    void OutputSize(int32_t& width, int32_t& height) override;
    bool LoadSheet(const std::string& path, SheetTexture& sheet, std::string& why) override;
    void DrawQuads(TextureHandle texture, QuadBlend blend, const QuadVertex* vertices,
                   int32_t quads) override;
    TextRunCache& TextRuns() override { return _texts; }

  private:
    WebTextCache _texts;
};
