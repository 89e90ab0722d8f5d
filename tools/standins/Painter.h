#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <filesystem>
#include <memory>
#include <string>

namespace standins {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

struct Colour {
    Uint8 r = 0;
    Uint8 g = 0;
    Uint8 b = 0;
};

// The same folder always gets the same colour, so a screenshot shows where a picture comes from.
Colour folderColour(const std::string& folder);

// Draws stand-in pictures: a flat colour, a darker border and a name. One painter per thread; it
// owns its own font face.
class Painter {
  public:
    explicit Painter(const std::filesystem::path& fontFile);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    bool ready() const { return font_ != nullptr; }

    // An opaque picture of the given size filled with one colour.
    static SurfacePtr blank(int width, int height, Colour fill);
    // Makes `area` of `target` fully transparent.
    static void clear(SDL_Surface* target, const SDL_Rect& area);
    // A bordered card with `name` written on it, inside `area` of `target`.
    void drawCard(SDL_Surface* target, const SDL_Rect& area, Colour fill, const std::string& name);
    static bool savePng(SDL_Surface* picture, const std::filesystem::path& file,
                        std::string& error);

  private:
    SurfacePtr renderName(const std::string& name, int pointSize, Colour ink);

    TTF_Font* font_ = nullptr;
};

}  // namespace standins
