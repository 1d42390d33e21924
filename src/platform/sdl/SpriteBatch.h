#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

/// A rectangle of a texture in texture coordinates 0..1.
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

/// Collects textured quads and draws each run that shares a texture and a blend mode with one
/// SDL_RenderGeometry call, so a frame of thousands of sprites costs a handful of draw calls.
class SpriteBatch {
  public:
    explicit SpriteBatch(SDL_Renderer* renderer) : _renderer(renderer) {}

    /// Adds a quad with corners in drawable pixels, in the order top-left, top-right,
    /// bottom-right, bottom-left of the texture rect uv. A null texture draws plain colour.
    void Quad(SDL_Texture* texture, SDL_BlendMode blend, const std::array<SDL_FPoint, 4>& corners, UvRect uv,
              SDL_Color color);
    /// An axis-aligned quad from (x0, y0) to (x1, y1).
    void Rect(SDL_Texture* texture, SDL_BlendMode blend, float x0, float y0, float x1, float y1, UvRect uv,
              SDL_Color color);
    /// Draws what is queued.
    void Flush();

    /// Draw calls and quads since the last ResetStats.
    int32_t DrawCalls() const { return _drawCalls; }
    int32_t Quads() const { return _quads; }
    void ResetStats() {
        _drawCalls = 0;
        _quads = 0;
    }

  private:
    SDL_Renderer* _renderer;
    SDL_Texture* _texture = nullptr;
    SDL_BlendMode _blend = SDL_BLENDMODE_BLEND;
    std::vector<SDL_Vertex> _vertices;
    std::vector<int> _indices;
    int32_t _drawCalls = 0;
    int32_t _quads = 0;
};
