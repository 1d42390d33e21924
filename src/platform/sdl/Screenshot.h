#pragma once

#include <string>

struct SDL_Renderer;

/// Saves what renderer has drawn so far (its whole output, before the present) as an opaque PNG.
/// Returns an empty text on success, else the reason.
std::string SaveScreenshot(SDL_Renderer* renderer, const std::string& path);
