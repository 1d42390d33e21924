/*
 * Queues quads as four vertices each and draws them when the texture or blend changes or the batch
 * is full, keeping the order in which they were added. The caller must Flush after the last quad,
 * or the final run stays queued.
 */
#include "platform/web/WebSpriteBatch.h"

#include "platform/web/WebBridge.h"

void WebSpriteBatch::Quad(int32_t texture, WebBlend blend, const std::array<WebPoint, 4>& corners, WebUv uv,
                          WebColor color) {
    // Full means 16384 × 4 = 65536 vertices, just what 16-bit indices 0 to 65535 can reach.
    if (texture != _texture || blend != _blend || _vertices.size() >= static_cast<size_t>(MAX_QUADS) * 4) {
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

void WebSpriteBatch::Rect(int32_t texture, WebBlend blend, float x0, float y0, float x1, float y1, WebUv uv,
                          WebColor color) {
    Quad(texture, blend, {WebPoint{x0, y0}, WebPoint{x1, y0}, WebPoint{x1, y1}, WebPoint{x0, y1}}, uv, color);
}

void WebSpriteBatch::Flush() {
    if (_vertices.empty()) {
        return;
    }
    bs_draw(_texture, static_cast<int32_t>(_blend), _vertices.data(),
            static_cast<int32_t>(_vertices.size() / 4));
    ++_drawCalls;
    _vertices.clear();
}
