#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/DrawList.h"
#include "platform/Math.h"
#include "platform/QuadBatch.h"
#include "platform/Sprite.h"
#include "platform/TextMesh.h"
#include "platform/TextRunCache.h"

class Animator;
class Image;
class Light2D;
class ParticleSystem;
class SpriteRenderer;
class Text;
struct Letterbox;

/// Draws the scene each frame, the same way in the window and in the browser: the world through
/// the main camera (sprites, world texts, particle bursts and the additive glow of lights, by
/// sorting order and then hierarchy order), then every active canvas with its images and texts
/// in draw order, so the pages and the popups lie over the field, then black bars beside the
/// canvas. Everything goes through one QuadBatch: quads that share a texture in a row draw with
/// one call. A backend gives the few things its graphics API does: clearing, the output's size,
/// sheet textures, drawing a run of quads, its text cache and, if it can, a buffer for lights.
class SceneRenderer {
  public:
    /// The sheet sprites the renderer draws with on its own.
    struct EffectSprites {
        const Sprite* glow = nullptr;   ///< soft round light, drawn additively for Light2D
        const Sprite* spark = nullptr;  ///< one particle of a burst
        const Sprite* white = nullptr;  ///< solid white: images without a sprite
    };

    struct Stats {
        int32_t drawCalls = 0;
        int32_t quads = 0;
        int32_t texts = 0;
    };

    /// The canvas behind the field and the pages.
    static constexpr QuadColor BACKGROUND{13, 15, 30, 255};
    /// How fast an animated sprite turns, in degrees per second of its animator's state time.
    static constexpr float ANIMATION_SPIN = 90.0f;

    virtual ~SceneRenderer() = default;
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    const EffectSprites& Effects() const { return _effects; }
    void Effects(const EffectSprites& sprites) { _effects = sprites; }

    /// Clears the output and draws the scene with the canvas placed by placement (drawable
    /// pixels). Does not present.
    void Draw(const Letterbox& placement);

    const Stats& LastStats() const { return _stats; }

  protected:
    /// A sprite sheet's texture and its size in pixels.
    struct SheetTexture {
        TextureHandle texture = 0;
        float width = 1.0f;
        float height = 1.0f;

        /// The sheet rect at (x, y), w × h pixels, in texture coordinates.
        UvRect Uv(float x, float y, float w, float h) const {
            return {x / width, y / height, (x + w) / width, (y + h) / height};
        }
    };

    /// World to drawable pixels: x' = ax x + bx, y' = ay y + by (the camera is orthographic).
    struct WorldMapping {
        float ax = 1.0f;
        float bx = 0.0f;
        float ay = -1.0f;
        float by = 0.0f;

        Vector2 ToPixels(Vector2 world) const { return {ax * world.x + bx, ay * world.y + by}; }
        Vector2 ToWorld(Vector2 pixel) const { return {(pixel.x - bx) / ax, (pixel.y - by) / ay}; }
    };

    SceneRenderer();

    /// Fills the whole output with color.
    virtual void Clear(QuadColor color) = 0;
    /// The output's size in drawable pixels.
    virtual void OutputSize(int32_t& width, int32_t& height) = 0;
    /// Makes a texture of the sheet image at path; false, with why, when it cannot.
    virtual bool LoadSheet(const std::string& path, SheetTexture& sheet, std::string& why) = 0;
    /// Draws quads × 4 vertices that share texture and blend (the batch's run).
    virtual void DrawQuads(TextureHandle texture, QuadBlend blend, const QuadVertex* vertices,
                           int32_t quads) = 0;
    virtual TextRunCache& TextRuns() = 0;
    /// Sums this frame's lights aside, before the output is cleared, for CompositeLights to add
    /// at once where the first light's order comes; false draws each light where it comes.
    virtual bool BufferLights() { return false; }
    virtual void CompositeLights() {}

    QuadBatch& Batch() { return _batch; }
    const DrawList& List() const { return _list; }
    WorldMapping& Mapping() { return _mapping; }
    /// The sheets made so far; a sheet that could not be made has texture 0.
    const std::unordered_map<std::string, SheetTexture>& Sheets() const { return _sheets; }
    void DrawLight(const Light2D& light);

  private:
    void ResolveTexts();
    void DrawBars(int32_t width, int32_t height);

    void DrawSprite(const SpriteRenderer& renderer, const Animator* animator);
    void DrawParticles(const ParticleSystem& particles);
    void DrawWorldText(const TextMesh& mesh, const TextRun& run);
    void DrawImage(const Image& image);
    void DrawText(const Text& text, const TextRun& run);
    /// A sprite centred on a world point with half extents in world units, turned by degrees.
    void WorldQuad(const Sprite& sprite, QuadBlend blend, Vector2 centre, float halfWidth, float halfHeight,
                   float degrees, QuadColor color);
    void TextQuad(const TextRun& run, float x, float y, QuadColor color);

    const SheetTexture* Sheet(const std::string& address);

    QuadBatch _batch;
    EffectSprites _effects;
    std::unordered_map<std::string, SheetTexture> _sheets;
    DrawList _list;
    /// The run of each of the list's text requests, null where the text cannot be drawn.
    std::vector<const TextRun*> _runs;
    Stats _stats;
    WorldMapping _mapping;
    /// Drawable pixels per canvas unit.
    float _canvasScale = 1.0f;
    float _canvasX = 0.0f;
    float _canvasY = 0.0f;
};
