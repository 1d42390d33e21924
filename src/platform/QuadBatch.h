#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

/// A texture of the drawing backend by the backend's own handle; 0 draws plain colour.
using TextureHandle = uintptr_t;

/// How a quad meets what is drawn under it. The browser's page reads these numbers as they stand.
enum class QuadBlend : int32_t {
    Alpha = 0,
    Add = 1,
    Replace = 2,
    /// Adds colour that is already weighted by its alpha (a buffer of summed light) and leaves
    /// the alpha under it as it was.
    AddPremultiplied = 3,
};

struct QuadColor {
    uint8_t r = 255;
    uint8_t g = 255;
    uint8_t b = 255;
    uint8_t a = 255;
};

/// A point in drawable pixels.
struct QuadPoint {
    float x = 0.0f;
    float y = 0.0f;
};

/// A rectangle of a texture in texture coordinates 0..1.
struct UvRect {
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
};

/// One corner as both backends hand it on: 20 bytes, position, texture point, colour.
struct QuadVertex {
    float x;
    float y;
    float u;
    float v;
    QuadColor color;
};

/// Collects textured quads and hands each run that shares a texture and a blend to the backend
/// with one call, so a frame of thousands of sprites costs a handful of draw calls.
class QuadBatch {
  public:
    /// A run is cut here: 16-bit indices reach this many quads.
    static constexpr int32_t MAX_QUADS = 16384;

    /// Draws quads × 4 vertices, each quad's corners in the order of Quad.
    using DrawRun = std::function<void(TextureHandle texture, QuadBlend blend, const QuadVertex* vertices,
                                       int32_t quads)>;

    explicit QuadBatch(DrawRun drawRun) : _drawRun(std::move(drawRun)) {}

    /// Adds a quad with corners in drawable pixels, in the order top-left, top-right,
    /// bottom-right, bottom-left of the texture rect uv.
    void Quad(TextureHandle texture, QuadBlend blend, const std::array<QuadPoint, 4>& corners, UvRect uv,
              QuadColor color);
    /// An axis-aligned quad from (x0, y0) to (x1, y1).
    void Rect(TextureHandle texture, QuadBlend blend, float x0, float y0, float x1, float y1, UvRect uv,
              QuadColor color);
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
    DrawRun _drawRun;
    TextureHandle _texture = 0;
    QuadBlend _blend = QuadBlend::Alpha;
    std::vector<QuadVertex> _vertices;
    int32_t _drawCalls = 0;
    int32_t _quads = 0;
};
