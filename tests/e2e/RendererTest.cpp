// The window renderer on hand-made scenes, read back from the real renderer: where sprites,
// images, lights and texts land, what draws over what, and how few draw calls a crowd costs.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <memory>

#include "WindowHarness.h"
#include "app/HeadlessBoot.h"
#include "core/AssetAddress.h"
#include "core/SpriteSheet.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameLoop.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Light2D.h"
#include "platform/RectTransform.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "ui/GameState.h"

namespace fs = std::filesystem;
using e2e::Rgb;

namespace {

// Read from the renderer's own constant, so a new clear colour needs no change here. Tests compare
// empty spots to it with a small tolerance.
constexpr Rgb BACKGROUND{SdlRenderer::BACKGROUND.r, SdlRenderer::BACKGROUND.g, SdlRenderer::BACKGROUND.b};
constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Color GREEN{0.0f, 1.0f, 0.0f, 1.0f};

// Looks the sprite up by name on the shared sheet, which the boot in SetUpTestSuite loads. Call it
// from SetUp onwards, not from a static initialiser.
const Sprite* SheetSprite(const char* name) {
    return SpriteSheet::GetSprite(AssetAddress::AllSheet, name);
}

// The boot is done once for the suite, while the window, the renderer and the scene are made anew
// for each test. A test builds its scene, calls Draw, and then reads colours from the copied frame
// with At, so a change to the scene shows up after the next Draw.
class RendererTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Without a display nothing is booted and _save stays empty, which TearDownTestSuite takes
        // as a sign that there is nothing to shut down.
        if (!e2e::HasDisplay()) {
            return;
        }
        // The process id keeps two test processes running at once off the same save.
        _save = fs::temp_directory_path() / ("brickstorm_e2e_renderer_" + std::to_string(getpid()) + ".db");
        fs::remove(_save);
        // The real boot loads and indexes the sheet the renderer draws from.
        PrepareGame({_save.string(), BRICKSTORM_TEST_ASSETS});
        RunBootSequence();
    }
    static void TearDownTestSuite() {
        if (!_save.empty()) {
            ShutdownGame();
            fs::remove(_save);
        }
    }

    void SetUp() override {
        // Skipping here also skips the test body, but TearDown still runs. Resetting the two empty
        // pointers there does nothing.
        if (!e2e::HasDisplay()) {
            GTEST_SKIP() << "no display; scripts/test runs these under xvfb-run";
        }
        GameState::Reset();
        Camera& camera = Camera::Main();
        camera.ScreenSize({Canvas::REFERENCE_WIDTH, Canvas::REFERENCE_HEIGHT});
        // Half the visible height in world units: 2 × 9.6 = 19.2 units over a canvas 1920 high
        // gives the 100 canvas units per world unit that the tests count on. The 540 × 960 window
        // is half the canvas, so a world unit covers 50 window pixels.
        camera.OrthographicSize(9.6f);
        camera.Position({});
        _window = std::make_unique<SdlWindow>("Brickstorm renderer test", 540, 960);
        _renderer = std::make_unique<SdlRenderer>(_window->Renderer());
        _renderer->Effects({SheetSprite("Glow"), SheetSprite("Spark"), SheetSprite("White")});
    }
    void TearDown() override {
        // The renderer was built on the window's SDL renderer, so it has to go before the window
        // does.
        _renderer.reset();
        _window.reset();
        // Objects left in the scene would otherwise show up in the next test's frame.
        SceneManager::Clear();
    }

    /// Draws one frame and reads it back.
    void Draw() {
        GameLoop::RunStarts();
        _renderer->Draw(_window->Placement());
        int width = 0;
        int height = 0;
        // Asks for the size in real pixels, which on a high-density display can be larger than the
        // 540 × 960 the window was opened with.
        SDL_GetRendererOutputSize(_window->Renderer(), &width, &height);
        _width = width;
        _pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
        // The read has to come before the present, because SDL leaves the back buffer undefined
        // afterwards. ARGB8888 takes four bytes a pixel, hence a row length of width * 4. A failed
        // assertion leaves Draw but not the test that called it.
        ASSERT_EQ(SDL_RenderReadPixels(_window->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, _pixels.data(),
                                       width * 4),
                  0);
        SDL_RenderPresent(_window->Renderer());
    }
    // Fractions are cut off and the rows lie one after another: in a frame 540 wide, pixel (270,
    // 480) is entry 480 × 540 + 270 = 259470. There is no bounds check, so the point must lie
    // inside the last drawn frame.
    Rgb At(Vector2 pixel) const {
        Uint32 value = _pixels[static_cast<size_t>(pixel.y) * static_cast<size_t>(_width) +
                               static_cast<size_t>(pixel.x)];
        return {static_cast<int32_t>((value >> 16) & 0xff), static_cast<int32_t>((value >> 8) & 0xff),
                static_cast<int32_t>(value & 0xff)};
    }
    /// The window pixel of a world point (the camera shows 100 canvas units per world unit here).
    Vector2 PixelOfWorld(Vector2 world) const {
        // Two steps: the camera turns the world point into a canvas point, then the placement
        // turns that into a window pixel. World x = 2 becomes canvas x = 540 + 200 = 740 and pixel
        // x = 370.
        return _window->Placement().ToPixels(
            Camera::Main().WorldToScreenPoint({world.x, world.y, 0.0f}).XY());
    }
    Vector2 PixelOfCanvas(Vector2 canvas) const { return _window->Placement().ToPixels(canvas); }

    // The name only labels the object. The picture is the plain white sprite whatever the name, so
    // the colour read back is the tint itself.
    static SpriteRenderer* MakeSprite(const char* name, Vector2 at, Color color, int32_t order) {
        GameObject* object = GameObject::Create(name);
        object->LocalPosition({at.x, at.y, 0.0f});
        auto* render = object->AddComponent<SpriteRenderer>();
        render->Sprite(SheetSprite("White"));
        render->Size({1.0f, 1.0f});
        render->Color(color);
        render->SortingOrder(order);
        return render;
    }
    static Image* MakeImage(Vector2 centre, Vector2 size, Color color) {
        GameObject* root = GameObject::Create("Canvas");
        root->AddComponent<RectTransform>();
        root->AddComponent<Canvas>();
        GameObject* object = GameObject::Create("Image", root);
        auto* rect = object->AddComponent<RectTransform>();
        // With both anchors in the same corner, AnchoredPosition counts from that corner in canvas
        // units and SizeDelta is the full size rather than an addition to the parent's.
        rect->AnchorMin({0.0f, 0.0f});
        rect->AnchorMax({0.0f, 0.0f});
        rect->AnchoredPosition(centre);
        rect->SizeDelta(size);
        auto* image = object->AddComponent<Image>();
        image->Sprite(SheetSprite("White"));
        image->Color(color);
        return image;
    }

    static fs::path _save;
    std::unique_ptr<SdlWindow> _window;
    std::unique_ptr<SdlRenderer> _renderer;
    std::vector<Uint32> _pixels;
    int32_t _width = 0;
};

fs::path RendererTest::_save;

TEST_F(RendererTest, ATintedSpriteCoversItsWorldRectAndNothingElse) {
    MakeSprite("Red", {2.0f, 3.0f}, RED, 0);
    Draw();
    Rgb centre = At(PixelOfWorld({2.0f, 3.0f}));
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g + centre.b, 40);
    // A 1 × 1 sprite: 0.4 units in is inside, 0.6 units out is the bare canvas.
    EXPECT_GT(At(PixelOfWorld({2.4f, 3.4f})).r, 200);
    // The sprite spans x 1.5 to 2.5 and y 2.5 to 3.5, so these two points lie 0.1 units, or 5
    // pixels, outside its right and lower edges.
    EXPECT_LT(At(PixelOfWorld({2.6f, 3.0f})).DistanceTo(BACKGROUND), 6);
    EXPECT_LT(At(PixelOfWorld({2.0f, 2.4f})).DistanceTo(BACKGROUND), 6);
}

TEST_F(RendererTest, AHalfTurnedSpriteTurnsAboutItsCentre) {
    SpriteRenderer* bar = MakeSprite("Bar", {0.0f, 0.0f}, RED, 0);
    bar->Size({3.0f, 0.4f});
    bar->gameObject()->LocalRotation(90.0f);
    Draw();
    // Unturned, the bar spans 1.5 units either way in x but only 0.2 in y. The first point is
    // covered only after the turn and the second only before it, so a bar that was not turned
    // fails both checks.
    EXPECT_GT(At(PixelOfWorld({0.0f, 1.3f})).r, 200) << "a quarter turn stands the bar up";
    EXPECT_LT(At(PixelOfWorld({1.3f, 0.0f})).DistanceTo(BACKGROUND), 6);
}

TEST_F(RendererTest, HigherSortingOrdersDrawOverLowerOnesWhateverTheirCreationOrder) {
    // The upper sprite is made first, so drawing in creation order would leave red on top and fail
    // the test.
    MakeSprite("Over", {0.0f, 0.0f}, BLUE, 1);
    MakeSprite("Under", {0.0f, 0.0f}, RED, 0);
    Draw();
    Rgb pixel = At(PixelOfWorld({0.0f, 0.0f}));
    EXPECT_GT(pixel.b, 200);
    EXPECT_LT(pixel.r, 40);
}

TEST_F(RendererTest, TheCanvasDrawsOverTheField) {
    // A high sorting order on purpose: it counts among the field's sprites but must not lift one
    // above the canvas. World (0, 0) and canvas (540, 960) are the same point.
    MakeSprite("Field", {0.0f, 0.0f}, RED, 100);
    MakeImage({540.0f, 960.0f}, {200.0f, 200.0f}, GREEN);
    Draw();
    Rgb pixel = At(PixelOfCanvas({540.0f, 960.0f}));
    EXPECT_GT(pixel.g, 200);
    EXPECT_LT(pixel.r, 40);
}

TEST_F(RendererTest, AnImageFillShowsOnlyItsLeftPart) {
    Image* image = MakeImage({540.0f, 960.0f}, {400.0f, 100.0f}, GREEN);
    // The image spans x 340 to 740, and a quarter of its 400 units ends at 440. The points at 360
    // and 430 are therefore filled, and those at 460 and 700 are bare.
    image->FillAmount(0.25f);
    Draw();
    EXPECT_GT(At(PixelOfCanvas({360.0f, 960.0f})).g, 200);
    EXPECT_GT(At(PixelOfCanvas({430.0f, 960.0f})).g, 200);
    EXPECT_LT(At(PixelOfCanvas({460.0f, 960.0f})).DistanceTo(BACKGROUND), 6);
    EXPECT_LT(At(PixelOfCanvas({700.0f, 960.0f})).DistanceTo(BACKGROUND), 6);
}

TEST_F(RendererTest, ALightBrightensAroundItsPointOnlyWhileEnabled) {
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->LocalPosition({-2.0f, 1.0f, 0.0f});
    auto* light = lamp->AddComponent<Light2D>();
    light->Radius(1.5f);
    light->Color({1.0f, 0.8f, 0.4f, 1.0f});
    Draw();
    Rgb lit = At(PixelOfWorld({-2.0f, 1.0f}));
    EXPECT_GT(lit.Luminance(), BACKGROUND.Luminance() + 80);
    EXPECT_GT(lit.r, lit.b) << "the glow takes the light's colour";
    EXPECT_LT(At(PixelOfWorld({-2.0f, 3.0f})).DistanceTo(BACKGROUND), 6) << "beyond the radius";
    // The same renderer draws again, so the light must drop out of the next frame with nothing
    // left over from the last one.
    light->enabled(false);
    Draw();
    EXPECT_LT(At(PixelOfWorld({-2.0f, 1.0f})).DistanceTo(BACKGROUND), 6);
}

TEST_F(RendererTest, AWorldTextIsRenderedOnceAndDrawnEveryFrame) {
    GameObject* number = GameObject::Create("Number");
    auto* text = number->AddComponent<TextMesh>();
    text->FontSize(1.0f);
    text->Text("888");
    int64_t before = _renderer->Texts().RenderCount();
    // Counts bright pixels in a box of 121 × 41 around the middle of the window. The exact glyph
    // shapes don't matter, so the test holds as long as more than 50 are lit.
    auto glyphPixels = [&] {
        int32_t count = 0;
        Vector2 centre = PixelOfWorld({0.0f, 0.0f});
        for (int32_t dy = -20; dy <= 20; ++dy) {
            for (int32_t dx = -60; dx <= 60; ++dx) {
                count +=
                    At({centre.x + static_cast<float>(dx), centre.y + static_cast<float>(dy)}).Luminance() >
                    200;
            }
        }
        return count;
    };
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_GT(glyphPixels(), 50) << "frame " << frame;
    }
    // Three frames with the same text add one rendering. Changing the text adds one more, hence
    // before + 2 below.
    EXPECT_EQ(_renderer->Texts().RenderCount(), before + 1);
    text->Text("1");
    Draw();
    EXPECT_EQ(_renderer->Texts().RenderCount(), before + 2);
}

TEST_F(RendererTest, ACrowdOfSpritesFromOneSheetCostsOneDrawCall) {
    // A grid of 40 columns and 25 rows. The last shard, i = 999, is column 39 in row 24 and lands
    // at (3.8, 3.2). The whole grid lies inside the view, so no shard could be left out for being
    // off screen.
    for (int32_t i = 0; i < 1000; ++i) {
        SpriteRenderer* shard = MakeSprite(
            "Shard", {static_cast<float>(i % 40) * 0.2f - 4.0f, static_cast<float>(i / 40) * 0.3f - 4.0f},
            BLUE, 1);
        shard->Size({0.15f, 0.15f});
    }
    Draw();
    // The exact count shows that no shard was dropped to reach the single draw call.
    EXPECT_EQ(_renderer->LastStats().quads, 1000);
    EXPECT_EQ(_renderer->LastStats().drawCalls, 1);
}

}  // namespace
