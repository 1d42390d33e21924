#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/sdl/SpriteBatch.h"
#include "platform/sdl/TextCache.h"

class Animator;
class Image;
class Light2D;
class ParticleSystem;
class SpriteRenderer;
class Text;
struct Letterbox;

/// Draws the scene into the window each frame: the world through the main camera (sprites,
/// world texts, particle bursts and the additive glow of lights, by sorting order and then
/// hierarchy order), then every active canvas with its images and texts in draw order, so the
/// pages and the popups lie over the field. Everything goes through one SpriteBatch: quads that
/// share a texture in a row draw with one call.
///
/// Lights are soft, so they are summed into a buffer of a quarter of the window's resolution and
/// added to the frame with one quad where the first light's order comes: a field full of glowing
/// balls then costs little fill. A renderer that cannot draw into textures adds each glow
/// directly.
class SdlRenderer {
  public:
    /// The sheet sprites the renderer draws with on its own.
    struct EffectSprites {
        const Sprite* glow = nullptr;   ///< soft round light, drawn additively for Light2D
        const Sprite* spark = nullptr;  ///< one particle of a burst
        const Sprite* white = nullptr;  ///< solid white: images without a sprite, the background
    };

    /// The canvas behind the field and the pages.
    static constexpr SDL_Color BACKGROUND{13, 15, 30, 255};
    /// Particle bursts fly over the balls and under the brick numbers.
    /// How fast an animated sprite turns, in degrees per second of its animator's state time.
    static constexpr float ANIMATION_SPIN = 90.0f;
    /// Window pixels per light buffer pixel, along each axis.
    static constexpr int32_t LIGHT_DOWNSCALE = 4;

    explicit SdlRenderer(SDL_Renderer* renderer);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Effects(const EffectSprites& sprites) { _effects = sprites; }

    /// Clears the frame and draws the scene with the canvas placed by placement (drawable
    /// pixels). Does not present.
    void Draw(const Letterbox& placement);

    struct Stats {
        int32_t drawCalls = 0;
        int32_t quads = 0;
        int32_t texts = 0;
    };
    const Stats& LastStats() const { return _stats; }
    const TextCache& Texts() const { return _texts; }

  private:
    struct SheetTexture {
        SDL_Texture* texture = nullptr;
        float width = 1.0f;
        float height = 1.0f;
    };

    void ResolveTexts();
    /// Sums the lights into the light buffer; false when there is none to draw into.
    bool FillLightBuffer();
    void CompositeLights();
    void DrawBars(int32_t width, int32_t height);

    void DrawSprite(const SpriteRenderer& renderer, const Animator* animator);
    void DrawLight(const Light2D& light);
    void DrawParticles(const ParticleSystem& particles);
    void DrawWorldText(const TextMesh& mesh, const TextRun& run);
    void DrawImage(const Image& image);
    void DrawText(const Text& text, const TextRun& run);
    /// A sprite centred on a world point with half extents in world units, turned by degrees.
    void WorldQuad(const Sprite& sprite, SDL_BlendMode blend, Vector2 centre, float halfWidth,
                   float halfHeight, float degrees, SDL_Color color);
    void TextQuad(const TextRun& run, float x, float y, SDL_Color color);

    const SheetTexture* Sheet(const std::string& address);
    UvRect Uv(const SheetTexture& sheet, float x, float y, float w, float h) const;
    Vector2 WorldToPixels(Vector2 world) const { return {_ax * world.x + _bx, _ay * world.y + _by}; }
    Vector2 PixelsToWorld(Vector2 pixel) const { return {(pixel.x - _bx) / _ax, (pixel.y - _by) / _ay}; }

    SDL_Renderer* _renderer;
    SpriteBatch _batch;
    TextCache _texts;
    EffectSprites _effects;
    std::unordered_map<std::string, SheetTexture> _sheets;
    DrawList _list;
    /// The run of each of the list's text requests, null where the text cannot be drawn.
    std::vector<const TextRun*> _runs;
    Stats _stats;
    SDL_Texture* _lightBuffer = nullptr;
    int32_t _lightWidth = 0;
    int32_t _lightHeight = 0;
    bool _lightBufferWorks = true;
    /// Adds the buffer as it stands: it holds light already weighted by its alpha.
    SDL_BlendMode _lightBlend = SDL_BLENDMODE_ADD;
    /// Drawable-pixel bounds of this frame's lights: x0, y0, x1, y1.
    float _lightBounds[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    /// World to drawable pixels: x' = _ax x + _bx, y' = _ay y + _by (the camera is orthographic).
    float _ax = 1.0f;
    float _bx = 0.0f;
    float _ay = -1.0f;
    float _by = 0.0f;
    /// Drawable pixels per canvas unit.
    float _canvasScale = 1.0f;
    float _canvasX = 0.0f;
    float _canvasY = 0.0f;
};
