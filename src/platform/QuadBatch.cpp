/*
 * Queues quads as four vertices each and passes them to _drawRun as one run when the texture, the
 * blend or the size limit forces a cut. Quads keep the order they were added in, and the last run
 * is drawn only when the caller calls Flush.
 */
#include "platform/QuadBatch.h"

void QuadBatch::Quad(TextureHandle texture, QuadBlend blend, const std::array<QuadPoint, 4>& corners,
                     UvRect uv, QuadColor color) {
    if (texture != _texture || blend != _blend || _vertices.size() >= static_cast<size_t>(MAX_QUADS) * 4) {
        // Flush draws with the stored texture and blend, so it must run before they are replaced.
        Flush();
        _texture = texture;
        _blend = blend;
    }
    ++_quads;
    _vertices.push_back({corners[0].x, corners[0].y, uv.u0, uv.v0, color});
    _vertices.push_back({corners[1].x, corners[1].y, uv.u1, uv.v0, color});
    _vertices.push_back({corners[2].x, corners[2].y, uv.u1, uv.v1, color});
    _vertices.push_back({corners[3].x, corners[3].y, uv.u0, uv.v1, color});
}

void QuadBatch::Rect(TextureHandle texture, QuadBlend blend, float x0, float y0, float x1, float y1,
                     UvRect uv, QuadColor color) {
    Quad(texture, blend, {QuadPoint{x0, y0}, QuadPoint{x1, y0}, QuadPoint{x1, y1}, QuadPoint{x0, y1}}, uv,
         color);
}

void QuadBatch::Flush() {
    if (_vertices.empty()) {
        return;
    }
    _drawRun(_texture, _blend, _vertices.data(), static_cast<int32_t>(_vertices.size() / 4));
    ++_drawCalls;
    _vertices.clear();
}
