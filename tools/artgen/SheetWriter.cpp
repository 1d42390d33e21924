/*
 * Turns the catalogue into one PNG and a JSON index that describes it. Sizes go through the
 * packer, and the resulting rectangles drive both the drawing and the index entries, so picture
 * and index agree. Sprites, sizes and rectangles share the same indices throughout. The PNG is
 * written first, so a failure there leaves the index file untouched.
 */
#include "SheetWriter.h"

#include "SheetPacker.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace artgen {

void WriteSheet(const SpriteCatalog& catalog, const std::filesystem::path& outDir) {
    const auto& sprites = catalog.All();
    std::vector<PackedRect> sizes;
    sizes.reserve(sprites.size());
    for (const auto& s : sprites) {
        sizes.push_back({0, 0, s.w, s.h});
    }
    SheetPacker packer(SHEET_MAX_WIDTH, SPRITE_PADDING);
    std::vector<PackedRect> rects = packer.Pack(sizes);

    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, packer.Width(), packer.Height());
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
    nlohmann::ordered_json index;
    index["width"] = packer.Width();
    index["height"] = packer.Height();
    // This reference points into index, whose ordered storage may move when keys are added, so
    // width and height are set before it is taken.
    nlohmann::ordered_json& entries = index["sprites"];
    // An explicit object makes an empty catalogue write {} rather than null.
    entries = nlohmann::ordered_json::object();
    for (size_t i = 0; i < sprites.size(); ++i) {
        const SpriteArt& s = sprites[i];
        const PackedRect& r = rects[i];
        cairo_save(cr);
        // Moves the origin to the sprite's corner, so draw functions work from (0, 0); the restore
        // below undoes this and the clip.
        cairo_translate(cr, r.x, r.y);
        cairo_rectangle(cr, 0, 0, r.w, r.h);
        cairo_clip(cr);
        cairo_new_path(cr);
        s.draw(cr, r.w, r.h);
        cairo_restore(cr);

        nlohmann::ordered_json e = {{"x", r.x}, {"y", r.y}, {"w", r.w}, {"h", r.h}};
        if (s.border) {
            e["border"] = *s.border;
        }
        entries[s.name] = e;
    }
    // Cairo keeps the first error on the context and ignores later drawing, so one check after the
    // loop covers every sprite. It must be read before cairo_destroy.
    cairo_status_t status = cairo_status(cr);
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        throw std::runtime_error(std::string("drawing failed: ") + cairo_status_to_string(status));
    }

    std::filesystem::path png = outDir / "AllSheet.png";
    status = cairo_surface_write_to_png(surface, png.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        throw std::runtime_error("cannot write " + png.string() + ": " + cairo_status_to_string(status));
    }
    std::filesystem::path json = outDir / "AllSheet.json";
    std::ofstream out(json);
    out << index.dump(1) << '\n';
    // A failed open leaves the stream in a failed state through the output above, so it is caught
    // here too.
    if (!out) {
        throw std::runtime_error("cannot write " + json.string());
    }
}

}  // namespace artgen
