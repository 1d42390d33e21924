#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

/// How a quad meets what is drawn under it.
enum class WebBlend : int32_t { Alpha = 0, Add = 1, Replace = 2 };

struct WebColor {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

struct WebPoint {
    float x = 0.0f;
    float y = 0.0f;
};

/// A rectangle of a texture in texture coordinates 0..1.
struct WebUv {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

/// One corner as the page's shader reads it: 20 bytes.
struct WebVertex {
    float x;
    float y;
    float u;
    float v;
    WebColor color;
};

/// Collects textured quads and hands each run that shares a texture and a blend to WebGL with one
/// draw call.
class WebSpriteBatch {
  public:
    /// 16-bit indices reach this many quads.
    static constexpr int32_t MAX_QUADS = 16384;

    /// Corners in drawable pixels: top-left, top-right, bottom-right, bottom-left of uv. Texture 0
    /// draws plain colour.
    void Quad(int32_t texture, WebBlend blend, const std::array<WebPoint, 4>& corners, WebUv uv,
              WebColor color);
    void Rect(int32_t texture, WebBlend blend, float x0, float y0, float x1, float y1, WebUv uv,
              WebColor color);
    void Flush();

    int32_t DrawCalls() const { return _drawCalls; }
    int32_t Quads() const { return _quads; }
    void ResetStats() {
        _drawCalls = 0;
        _quads = 0;
    }

  private:
    int32_t _texture = 0;
    WebBlend _blend = WebBlend::Alpha;
    std::vector<WebVertex> _vertices;
    int32_t _drawCalls = 0;
    int32_t _quads = 0;
};
