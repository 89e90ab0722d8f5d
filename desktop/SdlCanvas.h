#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "desktop/CanvasPlacement.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Texture.h"

namespace desktop {

// Draws the scene graph through an SDL renderer (a window's or an off-screen picture's): the
// design canvas letter-boxed in the output, each engine texture uploaded once, its upload kept
// until the engine's texture ends (or the canvas does, or a screenshot's frame did not draw it).
//
// A canvas may also keep, up to a number of bytes, the uploads of pictures read from asset files
// after their textures end: a new texture of the same file and size (the texture cache's, decoded
// again when a scene comes back) takes the upload over instead of uploading the same pixels again.
// Only the cache's picture of a path counts as that file's, so pixels made in code never do; the
// least recently drawn go first.
class SdlCanvas : public engine::Canvas, private engine::Texture::EndListener {
  public:
    // What becomes of the upload of a picture decoded when drawn once it is drawn: dropped at
    // once, so only one such picture is held at a time, or kept like any other upload.
    enum class DecodedWhenDrawn { Dropped, Kept };

    // The renderer stays the caller's and must outlive the canvas. `mostKeptAfterEnd`: the bytes
    // of ended pictures' uploads kept for new textures of their files; 0 keeps none.
    explicit SdlCanvas(SDL_Renderer* renderer,
                       DecodedWhenDrawn decodedWhenDrawn = DecodedWhenDrawn::Dropped,
                       std::uint64_t mostKeptAfterEnd = 0);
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
    // Lets go of the uploads of the textures that have ended, keeping their files' pictures within
    // the bound, and destroys a bounded amount a call: on a software rasteriser destroying a whole
    // screen's textures at once takes longer than a frame.
    void dropEnded();

    std::size_t heldTextureCount() const { return uploads_.size(); }
    // The uploads kept after their textures ended, and their bytes.
    std::size_t keptTextureCount() const { return kept_.size(); }
    std::uint64_t keptBytes() const { return keptBytes_; }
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
    // A picture file's pixels in the canvas: the same whenever the file is read during a run.
    struct FilePicture {
        std::string path;
        int width = 0;
        int height = 0;
        friend auto operator<=>(const FilePicture&, const FilePicture&) = default;
    };
    struct Upload {
        TexturePtr texture;  // none when the upload failed: not retried while it lives
        std::uint64_t lastFrame = 0;
        // Set when the texture was the cache's picture of its file: kept once it ends.
        std::optional<FilePicture> file;
    };
    struct Partial {
        TexturePtr texture;
        int rowsDone = 0;
    };

    SDL_Texture* uploadFor(const engine::Texture& texture);
    std::optional<FilePicture> fileOf(const engine::Texture& texture) const;
    bool canTakeOver(const engine::Texture& texture) const;
    bool takeOverKept(const engine::Texture& texture);
    void letGo(std::uint64_t id);
    void keep(FilePicture file, TexturePtr texture, std::uint64_t lastFrame);
    void evictKept();
    void destroySome();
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
    // Kept after their textures ended, by the frame they were last drawn in (or uploaded in).
    struct Kept {
        FilePicture file;
        TexturePtr texture;
        std::uint64_t bytes = 0;
    };
    using KeptByFrame = std::multimap<std::uint64_t, Kept>;
    TexturePtr forget(KeptByFrame::iterator kept);

    std::uint64_t mostKept_;
    std::uint64_t keptBytes_ = 0;
    KeptByFrame kept_;
    std::map<FilePicture, KeptByFrame::iterator> keptByFile_;
    // Let go of, not yet destroyed.
    std::deque<TexturePtr> toDestroy_;
};

}  // namespace desktop
