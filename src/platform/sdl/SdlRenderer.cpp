/*
 * Carries out the scene's drawing with SDL: it loads sheets as textures, submits batches of quads
 * as indexed triangles and maps blend kinds to SDL modes. Lights take two steps, in this order
 * within a frame: BufferLights draws them into a small texture and records the area they cover,
 * then CompositeLights stretches that area over the window. Both share the batch and the world
 * mapping with the rest of the scene, so the batch is flushed around each change of render target.
 */
#include "platform/sdl/SdlRenderer.h"

#include <SDL_image.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/DrawList.h"
#include "platform/GameObject.h"
#include "platform/Light2D.h"
#include "platform/sdl/SdlTexture.h"

// The batch's vertices go to SDL as they are: its colour is read where SDL_Color would be.
static_assert(sizeof(QuadColor) == sizeof(SDL_Color) && offsetof(SDL_Color, r) == offsetof(QuadColor, r) &&
              offsetof(SDL_Color, g) == offsetof(QuadColor, g) &&
              offsetof(SDL_Color, b) == offsetof(QuadColor, b) &&
              offsetof(SDL_Color, a) == offsetof(QuadColor, a));

// The light blend adds the source colour unscaled and leaves the destination's alpha as it was.
// SDL's own additive mode would multiply by the source alpha once more.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : _renderer(renderer),
      _texts(renderer),
      _lightBlend(SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                             SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE,
                                             SDL_BLENDOPERATION_ADD)) {
    IMG_Init(IMG_INIT_PNG);
}

// The SDL renderer must still exist here, since destroying it frees its textures too and these
// calls would then get dead pointers.
SdlRenderer::~SdlRenderer() {
    if (_lightBuffer != nullptr) {
        SDL_DestroyTexture(_lightBuffer);
    }
    for (const auto& [address, sheet] : Sheets()) {
        if (sheet.texture != 0) {
            SDL_DestroyTexture(SdlTextureOf(sheet.texture));
        }
    }
    IMG_Quit();
}

void SdlRenderer::Clear(QuadColor color) {
    SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::OutputSize(int32_t& width, int32_t& height) {
    SDL_GetRendererOutputSize(_renderer, &width, &height);
}

// On failure the sheet is left untouched and why receives SDL_image's message.
bool SdlRenderer::LoadSheet(const std::string& path, SheetTexture& sheet, std::string& why) {
    SDL_Texture* texture = IMG_LoadTexture(_renderer, path.c_str());
    if (texture == nullptr) {
        why = IMG_GetError();
        return false;
    }
    int width = 1;
    int height = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    sheet.texture = HandleOf(texture);
    sheet.width = static_cast<float>(width);
    sheet.height = static_cast<float>(height);
    return true;
}

void SdlRenderer::DrawQuads(TextureHandle handle, QuadBlend blend, const QuadVertex* vertices,
                            int32_t quads) {
    SDL_Texture* texture = SdlTextureOf(handle);
    // Geometry without a texture takes its blend mode from the renderer's draw state, not from a
    // texture, so the mode has to be set in a different place.
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, BlendMode(blend));
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, BlendMode(blend));
    }
    // The index list only grows, and continues where it stopped: with 2 quads stored (12 indices)
    // first is 8, and the third quad gets 8, 9, 10, 8, 10, 11.
    for (int first = static_cast<int>(_quadIndices.size() / 6) * 4;
         _quadIndices.size() < static_cast<size_t>(quads) * 6; first += 4) {
        for (int corner : {0, 1, 2, 0, 2, 3}) {
            _quadIndices.push_back(first + corner);
        }
    }
    constexpr int STRIDE = sizeof(QuadVertex);
    // Position, colour and texture coordinates lie interleaved in one vertex array, so each
    // pointer starts at the first vertex's field and steps by a whole vertex.
    SDL_RenderGeometryRaw(_renderer, texture, &vertices->x, STRIDE,
                          reinterpret_cast<const SDL_Color*>(&vertices->color), STRIDE, &vertices->u, STRIDE,
                          quads * 4, _quadIndices.data(), quads * 6, sizeof(int));
}

SDL_BlendMode SdlRenderer::BlendMode(QuadBlend blend) const {
    switch (blend) {
        case QuadBlend::Alpha:
            return SDL_BLENDMODE_BLEND;
        case QuadBlend::Add:
            return SDL_BLENDMODE_ADD;
        case QuadBlend::Replace:
            return SDL_BLENDMODE_NONE;
        case QuadBlend::AddPremultiplied:
            return _lightBlend;
    }
    return SDL_BLENDMODE_BLEND;
}

bool SdlRenderer::BufferLights() {
    if (!_lightBufferWorks || Effects().glow == nullptr) {
        return false;
    }
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(_renderer, &width, &height);
    // Rounds up so that the buffer covers the last pixels: a width of 1080 gives 270, and 1081
    // gives 271. The lower limit of 1 keeps the texture size valid when the output is empty.
    int32_t lightWidth = std::max(1, (width + LIGHT_DOWNSCALE - 1) / LIGHT_DOWNSCALE);
    int32_t lightHeight = std::max(1, (height + LIGHT_DOWNSCALE - 1) / LIGHT_DOWNSCALE);
    if (_lightBuffer == nullptr || lightWidth != _lightWidth || lightHeight != _lightHeight) {
        if (_lightBuffer != nullptr) {
            SDL_DestroyTexture(_lightBuffer);
        }
        _lightBuffer = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                         lightWidth, lightHeight);
        if (_lightBuffer == nullptr || SDL_SetTextureBlendMode(_lightBuffer, _lightBlend) != 0) {
            spdlog::info("lights are drawn one by one: {}", SDL_GetError());
            if (_lightBuffer != nullptr) {
                SDL_DestroyTexture(_lightBuffer);
                _lightBuffer = nullptr;
            }
            // Stays off for the life of this renderer, so later frames neither try again nor
            // repeat the log line.
            _lightBufferWorks = false;
            return false;
        }
        _lightWidth = lightWidth;
        _lightHeight = lightHeight;
    }
    // Quads already batched belong to the window and must be drawn before the target changes, or
    // they would land in the light buffer.
    Batch().Flush();
    if (SDL_SetRenderTarget(_renderer, _lightBuffer) != 0) {
        _lightBufferWorks = false;
        return false;
    }
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
    SDL_RenderClear(_renderer);
    // Draw at the buffer's scale, then restore the window's mapping.
    const WorldMapping window = Mapping();
    constexpr float SHRINK = 1.0f / static_cast<float>(LIGHT_DOWNSCALE);
    // This is a reference to the shared mapping, which is changed in place; the copy taken above
    // is what brings the window's values back.
    WorldMapping& mapping = Mapping();
    mapping.ax *= SHRINK;
    mapping.bx *= SHRINK;
    mapping.ay *= SHRINK;
    mapping.by *= SHRINK;
    // The bounds start inside out, so any light replaces them, and a frame without lights leaves
    // an area that CompositeLights rejects as empty.
    _lightBounds[0] = _lightBounds[1] = 1e9f;
    _lightBounds[2] = _lightBounds[3] = -1e9f;
    for (const DrawList::WorldItem& item : List().World()) {
        if (item.kind == DrawList::ItemKind::Light) {
            const auto& light = static_cast<const Light2D&>(*item.component);
            DrawLight(light);
            // Centre and radius are in buffer pixels and are scaled back to window pixels for the
            // bounds: a centre at 100 with radius 10 covers 360 to 440. The absolute values keep
            // the radius positive when an object or the mapping is mirrored.
            Vector2 centre = mapping.ToPixels(light.gameObject()->Position().XY());
            float radius =
                light.Radius() * std::fabs(light.gameObject()->LossyScale().x) * std::fabs(mapping.ax);
            _lightBounds[0] = std::min(_lightBounds[0], (centre.x - radius) * LIGHT_DOWNSCALE);
            _lightBounds[1] = std::min(_lightBounds[1], (centre.y - radius) * LIGHT_DOWNSCALE);
            _lightBounds[2] = std::max(_lightBounds[2], (centre.x + radius) * LIGHT_DOWNSCALE);
            _lightBounds[3] = std::max(_lightBounds[3], (centre.y + radius) * LIGHT_DOWNSCALE);
        }
    }
    // The lights must reach the buffer before the mapping and the target go back to the window's.
    Batch().Flush();
    mapping = window;
    SDL_SetRenderTarget(_renderer, nullptr);
    return true;
}

void SdlRenderer::CompositeLights() {
    // The rounded-up buffer may span more than the window: 271 pixels stand for 1084, not 1081.
    // Dividing by that span keeps each buffer pixel over its own 4 by 4 block.
    float scaleX = static_cast<float>(_lightWidth * LIGHT_DOWNSCALE);
    float scaleY = static_cast<float>(_lightHeight * LIGHT_DOWNSCALE);
    float x0 = std::max(0.0f, _lightBounds[0]);
    float y0 = std::max(0.0f, _lightBounds[1]);
    float x1 = std::min(scaleX, _lightBounds[2]);
    float y1 = std::min(scaleY, _lightBounds[3]);
    // True when there were no lights or all of them lie outside the buffer's area.
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    Batch().Rect(HandleOf(_lightBuffer), QuadBlend::AddPremultiplied, x0, y0, x1, y1,
                 {x0 / scaleX, y0 / scaleY, x1 / scaleX, y1 / scaleY}, {255, 255, 255, 255});
    Batch().Flush();
}
