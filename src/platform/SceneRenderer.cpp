/*
 * Each frame, one Draw call turns the collected scene into textured quads in drawable pixels and
 * feeds them to a single batch, which hands runs of them back to the backend through DrawQuads.
 * The placement and the main camera first give the world-to-pixel mapping; the draw list is then
 * collected with it, and the list's text requests are resolved into runs that the items refer to
 * by index. World items come first, UI items over them and the bars last, since later quads cover
 * earlier ones. World things pass through WorldQuad and the mapping, while images and texts of a
 * canvas use the canvas scale and offset directly. Sheet textures are loaded on first use and
 * kept, failures included.
 */
#include "platform/SceneRenderer.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/Animator.h"
#include "platform/AssetSystem.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Letterbox.h"
#include "platform/Light2D.h"
#include "platform/ParticleSystem.h"
#include "platform/RectTransform.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"

namespace {

// Clamping comes before the conversion because a channel above 1 or below 0 would not fit a byte.
// Values round to the nearest level: 0.5 gives 127.5 and becomes 128. Alpha is converted like the
// other channels and is not multiplied into them.
QuadColor ToBytes(Color color) {
    auto byte = [](float value) {
        return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

// Brick numbers get a soft drop shadow so they read on every brick colour.
constexpr float SHADOW_ALPHA = 0.6f;
/// An emblem's sign, as a share of its text's line height.
constexpr float EMBLEM_SIZE = 0.9f;
// A spark fainter than this adds less than a couple of levels of light: not worth its quad.
constexpr float MIN_SPARK_ALPHA = 0.03f;

}  // namespace

// Both callbacks capture this and end in pure virtual methods, so neither the batch nor the list
// may call them until the derived backend is fully constructed.
SceneRenderer::SceneRenderer()
    : _batch([this](TextureHandle texture, QuadBlend blend, const QuadVertex* vertices, int32_t quads) {
          DrawQuads(texture, blend, vertices, quads);
      }),
      _list([this](const std::string& text, int32_t pixelSize, int32_t width) {
          return TextRuns().FittingSize(text, pixelSize, width);
      }) {}

void SceneRenderer::Draw(const Letterbox& placement) {
    _batch.ResetStats();
    _canvasScale = placement.scale;
    _canvasX = placement.offsetX;
    _canvasY = placement.offsetY;
    const Camera& camera = Camera::Main();
    // The camera is orthographic, so two projected points define the whole mapping: their
    // difference is the scale per axis and the origin gives the offset. With a canvas scale of 2,
    // an origin at screen (400, 300) and a unit point at (450, 250), ax is 100 and ay is -100, and
    // the offsets are 800 and 600 plus the canvas offset.
    Vector3 origin = camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    Vector3 unit = camera.WorldToScreenPoint({1.0f, 1.0f, 0.0f});
    _mapping.ax = (unit.x - origin.x) * _canvasScale;
    _mapping.ay = (unit.y - origin.y) * _canvasScale;
    _mapping.bx = _canvasX + origin.x * _canvasScale;
    _mapping.by = _canvasY + origin.y * _canvasScale;

    // Collecting needs the finished mapping, and ResolveTexts needs the requests collected here,
    // so this order has to stay.
    _list.Collect(_mapping.ay, _canvasScale);
    ResolveTexts();

    // Runs before Clear, because a backend that buffers sums the lights aside before the output is
    // touched. Without lights the backend is not asked at all.
    bool lightsBuffered = _list.HasLights() && BufferLights();
    bool lightsAdded = false;

    // Clearing is the cheapest fill: the whole output takes the canvas colour, bars come last.
    Clear(BACKGROUND);
    for (const DrawList::WorldItem& item : _list.World()) {
        switch (item.kind) {
            case DrawList::ItemKind::Light:
                // Unbuffered lights are drawn one by one in their own order. Buffered ones are all
                // added where the first light stands: with three lights in the list, the first
                // composites the sum and the other two do nothing.
                if (!lightsBuffered) {
                    DrawLight(static_cast<const Light2D&>(*item.component));
                } else if (!lightsAdded) {
                    CompositeLights();
                    lightsAdded = true;
                }
                break;
            case DrawList::ItemKind::Sprite:
                DrawSprite(static_cast<const SpriteRenderer&>(*item.component), item.animator);
                break;
            case DrawList::ItemKind::Text:
                // A null run means the text cannot be drawn, and the item is skipped.
                if (const TextRun* run = _runs[static_cast<size_t>(item.text)]) {
                    DrawWorldText(static_cast<const TextMesh&>(*item.component), *run);
                }
                break;
            case DrawList::ItemKind::Particles:
                DrawParticles(static_cast<const ParticleSystem&>(*item.component));
                break;
        }
    }
    for (const DrawList::UiItem& item : _list.Ui()) {
        // A text index of zero or more marks a text and selects its run; a negative one marks an
        // image. The casts below rely on this.
        if (item.text >= 0) {
            if (const TextRun* run = _runs[static_cast<size_t>(item.text)]) {
                DrawText(static_cast<const Text&>(*item.graphic), *run);
            }
        } else {
            DrawImage(static_cast<const Image&>(*item.graphic));
        }
    }
    int32_t outputWidth = 0;
    int32_t outputHeight = 0;
    OutputSize(outputWidth, outputHeight);
    DrawBars(outputWidth, outputHeight);
    // Quads still waiting in the batch go out here, so the counts are read only afterwards.
    _batch.Flush();
    _stats.drawCalls = _batch.DrawCalls();
    _stats.quads = _batch.Quads();
    // Counts every request, including those whose run is null.
    _stats.texts = static_cast<int32_t>(_runs.size());
}

// Fills _runs in the order of the list's requests, so that an item's text index finds its run. The
// pointers come from the cache and are looked up again each frame.
void SceneRenderer::ResolveTexts() {
    TextRunCache& texts = TextRuns();
    texts.BeginFrame();
    // Discards a notice of emptying from before this point, so the check in the loop reports only
    // what happened during the lookups.
    texts.TakeEmptied();
    // A full atlas is emptied while texts are found; the second pass finds this frame's again,
    // and the cache does not empty a second time within the frame.
    for (int attempt = 0; attempt < 2; ++attempt) {
        // Runs found before the atlas was emptied no longer match its content, so the second pass
        // starts over rather than keeping them.
        _runs.clear();
        for (const DrawList::TextRequest& request : _list.TextRequests()) {
            _runs.push_back(
                texts.Find(request.Words(), request.pixelSize, request.wrapWidth, request.alignment));
        }
        if (!texts.TakeEmptied()) {
            return;
        }
    }
}

void SceneRenderer::DrawBars(int32_t width, int32_t height) {
    float right = _canvasX + Canvas::REFERENCE_WIDTH * _canvasScale;
    float bottom = _canvasY + Canvas::REFERENCE_HEIGHT * _canvasScale;
    QuadColor black{0, 0, 0, 255};
    auto w = static_cast<float>(width);
    auto h = static_cast<float>(height);
    // Whatever the field drew beyond the canvas is covered too.
    if (_canvasX >= 0.5f) {
        _batch.Rect(0, QuadBlend::Replace, 0.0f, 0.0f, _canvasX, h, {}, black);
        _batch.Rect(0, QuadBlend::Replace, right, 0.0f, w, h, {}, black);
    }
    if (_canvasY >= 0.5f) {
        _batch.Rect(0, QuadBlend::Replace, 0.0f, 0.0f, w, _canvasY, {}, black);
        _batch.Rect(0, QuadBlend::Replace, 0.0f, bottom, w, h, {}, black);
    }
}

void SceneRenderer::DrawSprite(const SpriteRenderer& renderer, const Animator* animator) {
    const Sprite* sprite = renderer.Sprite();
    if (sprite == nullptr || renderer.Color().a <= 0.0f) {
        return;
    }
    const GameObject& object = *renderer.gameObject();
    Vector2 size = renderer.DrawnSize();
    Vector3 scale = object.LossyScale();
    float degrees = object.Rotation();
    if (animator != nullptr && !animator->State().empty()) {
        // The spin is taken from the state time and not accumulated, so it restarts with that
        // time. At 5 seconds, 450 degrees wrap to 90, added to the object's own rotation.
        degrees += std::fmod(animator->StateTime() * ANIMATION_SPIN, 360.0f);
    }
    // The half extents keep the sign of the scale, so a negative scale swaps the corners and
    // mirrors the sprite.
    WorldQuad(*sprite, QuadBlend::Alpha, object.Position().XY(), size.x * scale.x * 0.5f,
              size.y * scale.y * 0.5f, degrees, ToBytes(renderer.Color()));
}

void SceneRenderer::DrawLight(const Light2D& light) {
    if (_effects.glow == nullptr) {
        return;
    }
    const GameObject& object = *light.gameObject();
    Color color = light.Color();
    // Intensity only dims: anything above 1 counts as 1.
    color.a *= std::clamp(light.Intensity(), 0.0f, 1.0f);
    if (color.a <= 0.0f) {
        return;
    }
    // The glow stays round under uneven scaling because only the x scale counts, and its sign is
    // dropped.
    float radius = light.Radius() * std::fabs(object.LossyScale().x);
    WorldQuad(*_effects.glow, QuadBlend::Add, object.Position().XY(), radius, radius, 0.0f, ToBytes(color));
}

void SceneRenderer::DrawParticles(const ParticleSystem& particles) {
    const Sprite* sprite = _effects.spark != nullptr ? _effects.spark : _effects.white;
    if (sprite == nullptr) {
        return;
    }
    for (const Particle& particle : particles.Particles()) {
        // A spark fades and shrinks as it ages; it glows, so it adds its light to what it flies over.
        float left =
            particle.lifetime > 0.0f ? std::clamp(1.0f - particle.age / particle.lifetime, 0.0f, 1.0f) : 0.0f;
        Color color = particle.color;
        color.a *= left;
        // A particle with no lifetime has nothing left, so its alpha is 0 and it is dropped here
        // too.
        if (color.a < MIN_SPARK_ALPHA) {
            continue;
        }
        // The size shrinks to half, not to nothing, while alpha falls to zero. Halfway through its
        // life a spark has 0.75 of its size, so its half extent is 0.375 of it.
        float half = particle.size * (0.5f + 0.5f * left) * 0.5f;
        WorldQuad(*sprite, QuadBlend::Add, particle.position, half, half, 0.0f, ToBytes(color));
    }
}

void SceneRenderer::DrawWorldText(const TextMesh& mesh, const TextRun& run) {
    const GameObject& object = *mesh.gameObject();
    Vector2 anchor = _mapping.ToPixels(object.Position().XY());
    float width = static_cast<float>(run.rect.w);
    float height = static_cast<float>(run.rect.h);
    const TextEmblem& emblem = mesh.Emblem();
    const bool marked = emblem.Marks(mesh.Text());
    // The sign stands before the content, as wide as a line is high, and the pair is aligned as one.
    const float sign = marked && emblem.sign != nullptr ? height * EMBLEM_SIZE : 0.0f;
    const float total = width + sign;
    // Offset in pixels from the anchor to the start of the pair. For a centred text 100 wide and
    // 20 high with a sign, the sign takes 18, the total is 118 and left is -59; the sign is
    // centred at -50 and the words begin at -41.
    float left = mesh.Alignment() == TextAlignment::Left     ? 0.0f
                 : mesh.Alignment() == TextAlignment::Center ? -total * 0.5f
                                                             : -total;
    if (sign > 0.0f) {
        Color signColor{1.0f, 1.0f, 1.0f, mesh.Color().a};
        // WorldQuad takes world units, so the centre and size worked out in pixels are converted
        // back first.
        Vector2 centre = _mapping.ToWorld({anchor.x + left + sign * 0.5f, anchor.y});
        float half = sign * 0.5f / std::fabs(_mapping.ax);
        WorldQuad(*emblem.sign, QuadBlend::Alpha, centre, half, half, 0.0f, ToBytes(signColor));
        left += sign;
    }
    Color color = mesh.Color();
    if (marked) {
        // The tint replaces the mesh's colour but multiplies its alpha, so a fading text still
        // fades when marked: 0.8 with a tint alpha of 0.5 gives 0.4.
        color = {emblem.tint.r, emblem.tint.g, emblem.tint.b, color.a * emblem.tint.a};
    }
    float degrees = object.Rotation();
    // The shadow offset grows with the text in whole pixels, never below one: a height of 28 gives
    // 2 and a height of 42 gives 3.
    float shadow = std::max(1.0f, std::round(height / 14.0f));
    Color shadowColor{0.0f, 0.0f, 0.0f, color.a * SHADOW_ALPHA};
    if (degrees == 0.0f) {
        // Whole pixels keep an unturned text as sharp as it was rendered.
        float x = std::round(anchor.x + left);
        float y = std::round(anchor.y - height * 0.5f);
        // The shadow goes into the batch first so that the text covers it.
        TextQuad(run, x + shadow, y + shadow, ToBytes(shadowColor));
        TextQuad(run, x, y, ToBytes(color));
        return;
    }
    // World angles turn counter-clockwise; pixel y grows downward, so the offsets turn the other way.
    float radians = -degrees * DEG2RAD;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // The text's corners clockwise from its top left, turned about the anchor. The shift is added
    // after the turn, so the shadow falls to the lower right whatever the angle.
    auto corners = [&](float dx, float dy) {
        std::array<QuadPoint, 4> points;
        const float xs[4] = {left, left + width, left + width, left};
        const float ys[4] = {-height * 0.5f, -height * 0.5f, height * 0.5f, height * 0.5f};
        for (int i = 0; i < 4; ++i) {
            points[static_cast<size_t>(i)] = {anchor.x + dx + xs[i] * c - ys[i] * s,
                                              anchor.y + dy + xs[i] * s + ys[i] * c};
        }
        return points;
    };
    _batch.Quad(run.texture, QuadBlend::Alpha, corners(shadow, shadow), run.Uv(), ToBytes(shadowColor));
    _batch.Quad(run.texture, QuadBlend::Alpha, corners(0.0f, 0.0f), run.Uv(), ToBytes(color));
}

// The quad has exactly the run's pixel size, so the text is not rescaled; callers round the
// position to keep it sharp.
void SceneRenderer::TextQuad(const TextRun& run, float x, float y, QuadColor color) {
    _batch.Rect(run.texture, QuadBlend::Alpha, x, y, x + static_cast<float>(run.rect.w),
                y + static_cast<float>(run.rect.h), run.Uv(), color);
}

void SceneRenderer::DrawImage(const Image& image) {
    Color tint = image.DrawnColor();
    if (tint.a <= 0.0f) {
        return;
    }
    const Sprite* sprite = image.Sprite() != nullptr ? image.Sprite() : _effects.white;
    const SheetTexture* sheet = sprite != nullptr ? Sheet(sprite->sheet) : nullptr;
    Rect screen = image.Rect()->ScreenRect();
    float x0 = _canvasX + screen.x * _canvasScale;
    float y0 = _canvasY + screen.y * _canvasScale;
    float x1 = x0 + screen.width * _canvasScale;
    float y1 = y0 + screen.height * _canvasScale;
    // The fill cuts the image from the right: an amount of 0.25 on a rect 200 pixels wide leaves
    // the first 50. Nothing is drawn at zero or below.
    float fillRight = x0 + (x1 - x0) * image.FillAmount();
    if (fillRight <= x0) {
        return;
    }
    QuadColor color = ToBytes(tint);
    // Without a usable sheet the rect is filled with the plain tint, untextured, so an image whose
    // sheet failed to load still shows as a block.
    if (sheet == nullptr) {
        _batch.Rect(0, QuadBlend::Alpha, x0, y0, fillRight, y1, {}, color);
        return;
    }
    // Column and row edges on screen and in the sheet: one cell unless sliced.
    float xs[4] = {x0, x0, x1, x1};
    // The repeated edges make the outer columns and rows empty, and the loops below skip empty
    // cells, leaving just the middle one.
    float ys[4] = {y0, y0, y1, y1};
    float sx[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float sy[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float spriteX = static_cast<float>(sprite->x);
    float spriteY = static_cast<float>(sprite->y);
    float spriteW = static_cast<float>(sprite->w);
    float spriteH = static_cast<float>(sprite->h);
    if (image.Sprite() == nullptr) {
        // A plain fill samples the middle of the white sprite only; its outer texels blend with
        // the sheet's transparent gutter and would fade the edges of a large rect.
        const float insetX = std::max(0.0f, spriteW * 0.5f - 1.0f);
        const float insetY = std::max(0.0f, spriteH * 0.5f - 1.0f);
        // A white sprite 8 texels wide has an inset of 3, which leaves the middle 2; one of 2
        // texels or fewer is used whole.
        spriteX += insetX;
        spriteY += insetY;
        spriteW -= 2.0f * insetX;
        spriteH -= 2.0f * insetY;
    }
    sx[0] = sx[1] = spriteX;
    sx[2] = sx[3] = spriteX + spriteW;
    sy[0] = sy[1] = spriteY;
    sy[2] = sy[3] = spriteY + spriteH;
    // Borders are ordered left, top, right, bottom, in sheet pixels; one that is not zero is
    // enough to slice.
    const auto& border = sprite->border;
    bool sliced =
        image.Sliced() && image.Sprite() != nullptr && (border[0] | border[1] | border[2] | border[3]) != 0;
    if (sliced) {
        // Borders keep their sheet size in canvas units; a rect too small for them shrinks them evenly.
        Vector2 canvasScale = image.Rect()->CanvasScale();
        float unitX = std::fabs(canvasScale.x) * _canvasScale;
        float unitY = std::fabs(canvasScale.y) * _canvasScale;
        float left = static_cast<float>(border[0]) * unitX;
        float right = static_cast<float>(border[2]) * unitX;
        float top = static_cast<float>(border[1]) * unitY;
        float bottom = static_cast<float>(border[3]) * unitY;
        // Borders of 30 and 10 in a rect 20 wide are scaled by 0.5 to 15 and 5, and the middle
        // column vanishes. The second test keeps the division away from zero.
        if (left + right > x1 - x0 && left + right > 0.0f) {
            float fit = (x1 - x0) / (left + right);
            left *= fit;
            right *= fit;
        }
        if (top + bottom > y1 - y0 && top + bottom > 0.0f) {
            float fit = (y1 - y0) / (top + bottom);
            top *= fit;
            bottom *= fit;
        }
        xs[1] = x0 + left;
        xs[2] = x1 - right;
        ys[1] = y0 + top;
        ys[2] = y1 - bottom;
        // The sheet edges use the unscaled borders, so a border shrunk on screen still shows its
        // whole artwork, squeezed and not cropped.
        sx[1] = spriteX + static_cast<float>(border[0]);
        sx[2] = spriteX + spriteW - static_cast<float>(border[2]);
        sy[1] = spriteY + static_cast<float>(border[1]);
        sy[2] = spriteY + spriteH - static_cast<float>(border[3]);
    }
    for (int row = 0; row < 3; ++row) {
        if (ys[row + 1] <= ys[row]) {
            continue;
        }
        for (int column = 0; column < 3; ++column) {
            float left = xs[column];
            float right = xs[column + 1];
            if (right <= left || left >= fillRight) {
                continue;
            }
            float sheetLeft = sx[column];
            float sheetRight = sx[column + 1];
            // For a cell from 100 to 200 showing sheet columns 10 to 30, a fill ending at 150
            // moves the sheet edge to 20, so the picture is cut and not squashed.
            if (right > fillRight) {
                // The fill cuts this cell: keep the sheet part that lies left of the cut.
                sheetRight = sheetLeft + (sheetRight - sheetLeft) * (fillRight - left) / (right - left);
                // Moved only now, because the line above needs the uncut width.
                right = fillRight;
            }
            UvRect uv = sheet->Uv(sheetLeft, sy[row], sheetRight - sheetLeft, sy[row + 1] - sy[row]);
            _batch.Rect(sheet->texture, QuadBlend::Alpha, left, ys[row], right, ys[row + 1], uv, color);
        }
    }
}

void SceneRenderer::DrawText(const Text& text, const TextRun& run) {
    Rect screen = text.Rect()->ScreenRect();
    float x0 = _canvasX + screen.x * _canvasScale;
    float y0 = _canvasY + screen.y * _canvasScale;
    float x1 = x0 + screen.width * _canvasScale;
    float y1 = y0 + screen.height * _canvasScale;
    float width = static_cast<float>(run.rect.w);
    // The run is placed by its own width and is not clipped, so a centred one wider than its rect
    // overhangs both sides equally. In a rect from 100 to 300, a run 81 wide starts at 159.5,
    // which is rounded to 160.
    float x = text.Alignment() == TextAlignment::Left     ? x0
              : text.Alignment() == TextAlignment::Center ? (x0 + x1 - width) * 0.5f
                                                          : x1 - width;
    float y = (y0 + y1 - static_cast<float>(run.rect.h)) * 0.5f;
    TextQuad(run, std::round(x), std::round(y), ToBytes(text.DrawnColor()));
}

void SceneRenderer::WorldQuad(const Sprite& sprite, QuadBlend blend, Vector2 centre, float halfWidth,
                              float halfHeight, float degrees, QuadColor color) {
    const SheetTexture* sheet = Sheet(sprite.sheet);
    if (sheet == nullptr) {
        return;
    }
    float radians = degrees * DEG2RAD;
    float c = std::cos(radians);
    float s = std::sin(radians);
    // The sprite's top edge is on the object's local +y side.
    const float xs[4] = {-halfWidth, halfWidth, halfWidth, -halfWidth};
    const float ys[4] = {halfHeight, halfHeight, -halfHeight, -halfHeight};
    std::array<QuadPoint, 4> corners;
    // The turn happens in world space, counter-clockwise, and only then are the corners mapped to
    // pixels, where the mapping takes care of the y direction. Corners run top left, top right,
    // bottom right, bottom left before the turn.
    for (size_t i = 0; i < 4; ++i) {
        Vector2 pixel =
            _mapping.ToPixels({centre.x + xs[i] * c - ys[i] * s, centre.y + xs[i] * s + ys[i] * c});
        corners[i] = {pixel.x, pixel.y};
    }
    UvRect uv = sheet->Uv(static_cast<float>(sprite.x), static_cast<float>(sprite.y),
                          static_cast<float>(sprite.w), static_cast<float>(sprite.h));
    _batch.Quad(sheet->texture, blend, corners, uv, color);
}

// Returns the sheet's texture, loading it on the first request, or null when it cannot be drawn.
// The pointer into the map stays valid as more sheets are added, since an unordered_map does not
// move its elements when it grows.
const SceneRenderer::SheetTexture* SceneRenderer::Sheet(const std::string& address) {
    auto it = _sheets.find(address);
    if (it == _sheets.end()) {
        SheetTexture sheet;
        std::string path = AssetSystem::FilePath(address);
        std::string why = "not in the manifest";
        // An empty path skips the load and keeps the default reason; otherwise LoadSheet supplies
        // its own.
        if (path.empty() || !LoadSheet(path, sheet, why)) {
            // Logged once: the sheet stays absent and its sprites are not drawn.
            spdlog::error("sprite sheet {} cannot be drawn: {}", address, why);
            // Texture 0 is the mark of a failed sheet, so whatever a failed load left in the field
            // is overwritten. The entry is stored all the same, which prevents a new attempt every
            // frame.
            sheet.texture = 0;
        }
        it = _sheets.emplace(address, sheet).first;
    }
    return it->second.texture != 0 ? &it->second : nullptr;
}
