#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/web/WebSpriteBatch.h"
#include "platform/web/WebTextCache.h"

class Animator;
class Image;
class Light2D;
class ParticleSystem;
class SpriteRenderer;
class Text;
struct Letterbox;

/// Draws the scene into the page's canvas each frame with WebGL, as the window draws it: the
/// world through the main camera (sprites, world texts, particle bursts and the additive glow of
/// lights, by sorting order and then hierarchy order), then every active canvas with its images
/// and texts in draw order. Quads that share a texture in a row draw with one call; each light
/// adds its glow directly.
class WebRenderer {
  public:
    /// The sheet sprites the renderer draws with on its own.
    struct EffectSprites {
        const Sprite* glow = nullptr;   ///< soft round light, drawn additively for Light2D
        const Sprite* spark = nullptr;  ///< one particle of a burst
        const Sprite* white = nullptr;  ///< solid white: images without a sprite
    };

    /// The canvas behind the field and the pages (the window's colour).
    static constexpr WebColor BACKGROUND{13, 15, 30, 255};
    /// How fast an animated sprite turns, in degrees per second of its animator's state time.
    static constexpr float ANIMATION_SPIN = 90.0f;

    WebRenderer();
    ~WebRenderer();
    WebRenderer(const WebRenderer&) = delete;
    WebRenderer& operator=(const WebRenderer&) = delete;

    void Effects(const EffectSprites& sprites) { _effects = sprites; }

    /// Clears the canvas and draws the scene with the 1080 × 1920 canvas placed by placement
    /// (drawable pixels).
    void Draw(const Letterbox& placement);

    struct Stats {
        int32_t drawCalls = 0;
        int32_t quads = 0;
        int32_t texts = 0;
    };
    const Stats& LastStats() const { return _stats; }
    const WebTextCache& Texts() const { return _texts; }

  private:
    struct SheetTexture {
        int32_t texture = -1;
        float width = 1.0f;
        float height = 1.0f;
    };

    void ResolveTexts();
    void DrawBars(int32_t width, int32_t height);

    void DrawSprite(const SpriteRenderer& renderer, const Animator* animator);
    void DrawLight(const Light2D& light);
    void DrawParticles(const ParticleSystem& particles);
    void DrawWorldText(const TextMesh& mesh, const WebTextRun& run);
    void DrawImage(const Image& image);
    void DrawText(const Text& text, const WebTextRun& run);
    /// A sprite centred on a world point with half extents in world units, turned by degrees.
    void WorldQuad(const Sprite& sprite, WebBlend blend, Vector2 centre, float halfWidth, float halfHeight,
                   float degrees, WebColor color);
    void TextQuad(const WebTextRun& run, float x, float y, WebColor color);

    const SheetTexture* Sheet(const std::string& address);
    WebUv Uv(const SheetTexture& sheet, float x, float y, float w, float h) const;
    Vector2 WorldToPixels(Vector2 world) const { return {_ax * world.x + _bx, _ay * world.y + _by}; }
    Vector2 PixelsToWorld(Vector2 pixel) const { return {(pixel.x - _bx) / _ax, (pixel.y - _by) / _ay}; }

    WebSpriteBatch _batch;
    WebTextCache _texts;
    EffectSprites _effects;
    std::unordered_map<std::string, SheetTexture> _sheets;
    DrawList _list;
    /// The run of each of the list's text requests, null where the text cannot be drawn.
    std::vector<const WebTextRun*> _runs;
    Stats _stats;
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
