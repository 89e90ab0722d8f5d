#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "desktop/CanvasPlacement.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Texture.h"

namespace desktop {

// Draws the scene graph through an SDL renderer (a window's or an off-screen picture's): the
// design canvas letter-boxed in the output, each engine texture uploaded once, its upload kept
// until the engine's texture ends (or the canvas does, or a screenshot's frame did not draw it).
class SdlCanvas : public engine::Canvas, private engine::Texture::EndListener {
  public:
    // What becomes of the upload of a picture decoded when drawn once it is drawn: dropped at
    // once, so only one such picture is held at a time, or kept like any other upload.
    enum class DecodedWhenDrawn { Dropped, Kept };

    // The renderer stays the caller's and must outlive the canvas.
    explicit SdlCanvas(SDL_Renderer* renderer,
                       DecodedWhenDrawn decodedWhenDrawn = DecodedWhenDrawn::Dropped);
    ~SdlCanvas() override;
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // Clears the output to black and keeps the drawing inside the canvas.
    void beginFrame(const CanvasPlacement& placement, engine::Size designSize);
    // Drops the uploads of textures that were not drawn since the frame began (a screenshot's
    // picture kept for the next one); the window's keep theirs while their textures live.
    void finishFrame();

    void drawTexture(const engine::Texture& texture, const engine::TextureQuad& quad) override;
    void fillRect(const engine::Rect& destination, engine::Colour color) override;

    // Uploads up to `most` bytes more of a picture before it is first drawn, in whole rows (at
    // least one unless `most` is less than a row); it is held once its last row is up. The bytes
    // uploaded.
    std::uint64_t uploadAhead(const engine::Texture& texture, std::uint64_t most);
    bool holds(const engine::Texture& texture) const;
    std::uint64_t bytesLeftToUpload(const engine::Texture& texture) const;
    // Lets go of the uploads of the textures that have ended, a bounded amount a call: on a
    // software rasteriser destroying a whole screen's textures at once takes longer than a frame.
    void dropEnded();

    std::size_t heldTextureCount() const { return uploads_.size(); }
    // Every upload made so far, and their bytes.
    std::uint64_t uploadCount() const { return uploadCount_; }
    std::uint64_t uploadedBytes() const { return uploadedBytes_; }
    // True when the renderer blends premultiplied pixels exactly (any blend function); else the
    // pixels are uploaded straight and blend functions are approximated by SDL's fixed modes.
    bool blendsPremultiplied() const { return premultiplied_; }

  private:
    struct TextureDeleter {
        void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    };
    using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;
    void textureEnded(std::uint64_t id) override;
    struct Upload {
        TexturePtr texture;  // none when the upload failed: not retried while it lives
        std::uint64_t lastFrame = 0;
    };
    struct Partial {
        TexturePtr texture;
        int rowsDone = 0;
    };

    SDL_Texture* uploadFor(const engine::Texture& texture);
    TexturePtr makeTexture(const engine::Texture& texture);
    void uploadRows(const engine::Texture& texture, SDL_Texture& uploaded, int first,
                    int rows) const;
    SDL_BlendMode blendModeFor(engine::BlendFunc blend) const;
    SDL_FRect toOutput(const engine::Rect& design) const;
    bool isOutsideClip(const SDL_FRect& rect) const;

    SDL_Renderer* renderer_;
    bool premultiplied_ = false;
    DecodedWhenDrawn decodedWhenDrawn_;
    CanvasPlacement placement_;
    SDL_Rect clip_{};
    std::uint64_t frame_ = 0;
    std::unordered_map<std::uint64_t, Upload> uploads_;
    // Pictures uploaded in part, over several frames.
    std::unordered_map<std::uint64_t, Partial> partial_;
    std::uint64_t uploadCount_ = 0;
    std::uint64_t uploadedBytes_ = 0;
    // The ids of textures ended since the last drop, from whichever thread let them go.
    std::mutex endedMutex_;
    std::vector<std::uint64_t> ended_;
    // Ended, not yet let go of; only the drawing thread touches it.
    std::deque<std::uint64_t> toDrop_;
};

}  // namespace desktop
