#pragma once

#include <cstdint>

/// The page's side of the engine services (src/platform/web/WebBridge.js). Texture 0 is plain
/// white; blend 0 mixes by alpha, 1 adds, 2 replaces.
extern "C" {
int bs_start();
void bs_canvas_size(int32_t* width, int32_t* height);
void bs_begin_frame(int32_t r, int32_t g, int32_t b);
/// quads × 4 vertices of QuadVertex.
void bs_draw(int32_t texture, int32_t blend, const void* vertices, int32_t quads);
/// The texture of a decoded image of the build, or -1 when the page has none at path.
int32_t bs_sheet_texture(const char* path, int32_t* width, int32_t* height);
int32_t bs_text_width(const char* text, int32_t length, int32_t pixels);
int32_t bs_text_render(const char* text, int32_t pixels, int32_t width, int32_t alignment, int32_t* outWidth,
                       int32_t* outHeight);
void bs_texture_free(int32_t texture);
void bs_audio_play(int32_t voice, const char* path, float volume, int32_t loop);
void bs_audio_stop(int32_t voice);
int32_t bs_audio_playing(int32_t voice);
void bs_audio_volume(int32_t voice, float volume);
/// A malloc'd copy of the stored text, or null when the key is absent.
char* bs_storage_read(const char* key);
/// 0 stored, 1 storage full, 2 refused otherwise.
int32_t bs_storage_write(const char* key, const char* value);
void bs_storage_remove(const char* key);
void bs_download(const char* name, const char* text);
void bs_pick_file();
}
