/*
 * Carries out the drawing steps of SceneRenderer through the page's bs_ functions. LoadSheet
 * stores the page's texture number in the sheet as its handle, DrawQuads turns a handle back into
 * that number, and the destructor frees the sheets' textures.
 */
#include "platform/web/WebRenderer.h"

#include "platform/web/WebBridge.h"

// The page reads each vertex as two positions, two texture coordinates and four colour bytes.
static_assert(sizeof(QuadVertex) == 20);

WebRenderer::~WebRenderer() {
    for (const auto& [address, sheet] : Sheets()) {
        // Handle 0 is the page's plain white, not a loaded image, so it is not freed.
        if (sheet.texture != 0) {
            bs_texture_free(static_cast<int32_t>(sheet.texture));
        }
    }
}

void WebRenderer::Clear(QuadColor color) {
    bs_begin_frame(color.r, color.g, color.b);
}

void WebRenderer::OutputSize(int32_t& width, int32_t& height) {
    bs_canvas_size(&width, &height);
}

bool WebRenderer::LoadSheet(const std::string& path, SheetTexture& sheet, std::string& why) {
    int32_t width = 1;
    int32_t height = 1;
    const int32_t texture = bs_sheet_texture(path.c_str(), &width, &height);
    // The page answers -1 for an image it lacks, and 0 would draw plain white.
    if (texture <= 0) {
        why = "the page has not decoded " + path;
        return false;
    }
    sheet.texture = static_cast<TextureHandle>(texture);
    sheet.width = static_cast<float>(width);
    sheet.height = static_cast<float>(height);
    return true;
}

void WebRenderer::DrawQuads(TextureHandle texture, QuadBlend blend, const QuadVertex* vertices,
                            int32_t quads) {
    bs_draw(static_cast<int32_t>(texture), static_cast<int32_t>(blend), vertices, quads);
}
