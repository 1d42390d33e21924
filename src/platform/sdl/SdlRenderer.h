#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/SceneRenderer.h"
#include "platform/sdl/TextCache.h"

class Light2D;

/// Draws the scene into the window each frame (SceneRenderer walks it) with SDL_RenderGeometry.
///
/// Lights are soft, so they are summed into a buffer of a quarter of the window's resolution and
/// added to the frame with one quad where the first light's order comes: a field full of glowing
/// balls then costs little fill. A renderer that cannot draw into textures adds each glow
/// directly.
class SdlRenderer : public SceneRenderer {
  public:
    /// Window pixels per light buffer pixel, along each axis.
    static constexpr int32_t LIGHT_DOWNSCALE = 4;

    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer() override;

    const TextCache& Texts() const { return _texts; }

  protected:
    void Clear(QuadColor color) override;
    void OutputSize(int32_t& width, int32_t& height) override;
    bool LoadSheet(const std::string& path, SheetTexture& sheet, std::string& why) override;
    void DrawQuads(TextureHandle texture, QuadBlend blend, const QuadVertex* vertices,
                   int32_t quads) override;
    TextRunCache& TextRuns() override { return _texts; }
    /// Sums the lights into the light buffer; false when there is none to draw into.
    bool BufferLights() override;
    void CompositeLights() override;

  private:
    SDL_BlendMode BlendMode(QuadBlend blend) const;

    SDL_Renderer* _renderer;
    TextCache _texts;
    /// Two triangles per quad, the same for every run: made once for the longest run so far.
    std::vector<int> _quadIndices;
    SDL_Texture* _lightBuffer = nullptr;
    int32_t _lightWidth = 0;
    int32_t _lightHeight = 0;
    bool _lightBufferWorks = true;
    /// Adds the buffer as it stands: it holds light already weighted by its alpha.
    SDL_BlendMode _lightBlend;
    /// Drawable-pixel bounds of this frame's lights: x0, y0, x1, y1.
    float _lightBounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
