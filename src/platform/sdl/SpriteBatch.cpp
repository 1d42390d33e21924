/*
 * Queues quads as vertices and indices and hands them to SDL when the texture or blend mode
 * changes, or when Flush is called. Quads are drawn in the order they were added, and the last run
 * stays queued until the caller flushes it.
 */
#include "platform/sdl/SpriteBatch.h"

void SpriteBatch::Quad(SDL_Texture* texture, SDL_BlendMode blend, const std::array<SDL_FPoint, 4>& corners,
                       UvRect uv, SDL_Color color) {
    if (texture != _texture || blend != _blend) {
        // Flush draws with the stored texture and blend mode, so it must run before they are
        // replaced.
        Flush();
        _texture = texture;
        _blend = blend;
    }
    ++_quads;
    int first = static_cast<int>(_vertices.size());
    _vertices.push_back({corners[0], color, {uv.u0, uv.v0}});
    _vertices.push_back({corners[1], color, {uv.u1, uv.v0}});
    _vertices.push_back({corners[2], color, {uv.u1, uv.v1}});
    _vertices.push_back({corners[3], color, {uv.u0, uv.v1}});
    // Two triangles share the diagonal from corner 0 to corner 2; a second quad starts at vertex 4
    // and adds 4, 5, 6, 4, 6, 7.
    for (int corner : {0, 1, 2, 0, 2, 3}) {
        _indices.push_back(first + corner);
    }
}

void SpriteBatch::Rect(SDL_Texture* texture, SDL_BlendMode blend, float x0, float y0, float x1, float y1,
                       UvRect uv, SDL_Color color) {
    Quad(texture, blend, {SDL_FPoint{x0, y0}, SDL_FPoint{x1, y0}, SDL_FPoint{x1, y1}, SDL_FPoint{x0, y1}}, uv,
         color);
}

void SpriteBatch::Flush() {
    if (_indices.empty()) {
        return;
    }
    if (_texture != nullptr) {
        SDL_SetTextureBlendMode(_texture, _blend);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, _blend);
    }
    SDL_RenderGeometry(_renderer, _texture, _vertices.data(), static_cast<int>(_vertices.size()),
                       _indices.data(), static_cast<int>(_indices.size()));
    ++_drawCalls;
    _vertices.clear();
    _indices.clear();
}
