/*
 * Turns the engine's texture quads and rectangles into SDL renderer calls and manages the SDL
 * textures they need. A picture's pixels go up in bands of rows in partial_, move to uploads_ once
 * the last row is up, and may pass to kept_ when the engine's texture ends, where a new texture of
 * the same file can claim them. Ended and evicted uploads wait in toDestroy_ to be destroyed a
 * little at a time. beginFrame comes before the drawing, since it sets the placement, clip and
 * frame number that draws read. Premultiplied or straight pixels are chosen once, at construction,
 * and uploads, tints and blend modes must agree on it.
 */
#include "desktop/SdlCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/graphics/Texture.h"
#include "engine/graphics/TextureCache.h"

namespace desktop {

namespace {

constexpr std::uint8_t kOpaque = 255;
constexpr int kBytesPerPixel = 4;
// Destroying textures on Mesa's software rasteriser costs about 0.3 ms a megabyte; the canvas lets
// go of ended ones twice a frame.
constexpr std::uint64_t kMostBytesDroppedAtOnce = std::uint64_t{4} << 20;

std::uint64_t textureBytes(SDL_Texture* texture) {
    int width = 0;
    int height = 0;
    // A failed upload is held as a null texture, so null counts as no bytes, as does a texture SDL
    // cannot describe.
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) {
        return 0;
    }
    // Widened before multiplying, so a large picture cannot overflow int. A 1024x1024 texture
    // gives 4194304 bytes.
    return static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * kBytesPerPixel;
}

struct FactorName {
    std::uint32_t graphics;
    SDL_BlendFactor sdl;
};

constexpr std::array kFactors{
    FactorName{engine::blend::kZero, SDL_BLENDFACTOR_ZERO},
    FactorName{engine::blend::kOne, SDL_BLENDFACTOR_ONE},
    FactorName{engine::blend::kSrcColor, SDL_BLENDFACTOR_SRC_COLOR},
    FactorName{engine::blend::kOneMinusSrcColor, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR},
    FactorName{engine::blend::kSrcAlpha, SDL_BLENDFACTOR_SRC_ALPHA},
    FactorName{engine::blend::kOneMinusSrcAlpha, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA},
    FactorName{engine::blend::kDstAlpha, SDL_BLENDFACTOR_DST_ALPHA},
    FactorName{engine::blend::kOneMinusDstAlpha, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA},
    FactorName{engine::blend::kDstColor, SDL_BLENDFACTOR_DST_COLOR},
    FactorName{engine::blend::kOneMinusDstColor, SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR},
};

// Gives nothing for a factor outside the table, which blendModeFor turns into its default mode.
std::optional<SDL_BlendFactor> sdlFactor(std::uint32_t graphics) {
    for (const auto& factor : kFactors) {
        if (factor.graphics == graphics) return factor.sdl;
    }
    return std::nullopt;
}

// The same two factors serve colour and alpha, so the alpha channel is blended by the same formula
// as the colours.
SDL_BlendMode composedMode(SDL_BlendFactor source, SDL_BlendFactor destination) {
    return SDL_ComposeCustomBlendMode(source, destination, SDL_BLENDOPERATION_ADD, source,
                                      destination, SDL_BLENDOPERATION_ADD);
}

// Straight-alpha stand-ins for blend functions on premultiplied pixels, for renderers with only
// SDL's fixed modes; anything else blends normally.
struct FixedModeStandIn {
    engine::BlendFunc blend;
    SDL_BlendMode mode;
};

// Only an exact pair of factors matches. Both MOD pairs come to source times destination: one
// scales the source by the destination's colour, the other the destination by the source's.
constexpr std::array kFixedModeStandIns{
    FixedModeStandIn{{engine::blend::kOne, engine::blend::kOne}, SDL_BLENDMODE_ADD},
    FixedModeStandIn{{engine::blend::kSrcAlpha, engine::blend::kOne}, SDL_BLENDMODE_ADD},
    FixedModeStandIn{{engine::blend::kDstColor, engine::blend::kZero}, SDL_BLENDMODE_MOD},
    FixedModeStandIn{{engine::blend::kZero, engine::blend::kSrcColor}, SDL_BLENDMODE_MOD},
    FixedModeStandIn{{engine::blend::kDstColor, engine::blend::kOneMinusSrcAlpha},
                     SDL_BLENDMODE_MUL},
    FixedModeStandIn{{engine::blend::kOne, engine::blend::kZero}, SDL_BLENDMODE_NONE},
};

// Finds out by trying: SDL refuses a composed blend mode the renderer lacks when it is set on a
// texture, so a 1x1 texture is made just to ask. If even that cannot be made, the answer is no and
// the canvas takes the straight-alpha path.
bool rendererBlendsPremultiplied(SDL_Renderer* renderer) {
    SDL_Texture* probe =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
    if (probe == nullptr) return false;
    const bool supported =
        SDL_SetTextureBlendMode(
            probe, composedMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA)) == 0;
    SDL_DestroyTexture(probe);
    return supported;
}

std::vector<std::uint8_t> unpremultiplied(std::vector<std::uint8_t> straight) {
    for (std::size_t i = 0; i + 3 < straight.size(); i += 4) {
        const unsigned alpha = straight[i + 3];
        // Zero alpha would divide by zero, and at full alpha the straight colour equals the
        // premultiplied one.
        if (alpha == 0 || alpha == kOpaque) continue;
        for (std::size_t c = 0; c < 3; ++c) {
            // Divides by alpha, rounding to nearest: colour 64 at alpha 128 becomes (16320 + 64) /
            // 128 = 128. The cap matters for a colour greater than its alpha, which would
            // otherwise wrap: 200 at alpha 128 gives 398, held to 255.
            straight[i + c] = static_cast<std::uint8_t>(
                std::min(255u, (straight[i + c] * 255u + alpha / 2) / alpha));
        }
    }
    return straight;
}

// Multiplies two values as fractions of 255, rounding to nearest: 200 by 128 gives (25600 + 127) /
// 255 = 100. A factor of 255 leaves the value unchanged.
std::uint8_t scaled(std::uint8_t value, std::uint8_t factor) {
    return static_cast<std::uint8_t>((value * factor + kOpaque / 2) / kOpaque);
}

// Origin and size are rounded separately to whole texels. A width under half a texel becomes 0,
// and drawTexture then skips the quad.
SDL_Rect pixelRect(const engine::Rect& source) {
    return {static_cast<int>(std::lround(source.minX())),
            static_cast<int>(std::lround(source.minY())),
            static_cast<int>(std::lround(source.size.width)),
            static_cast<int>(std::lround(source.size.height))};
}

}  // namespace

SdlCanvas::SdlCanvas(SDL_Renderer* renderer, DecodedWhenDrawn decodedWhenDrawn,
                     std::uint64_t mostKeptAfterEnd)
    : renderer_(renderer),
      premultiplied_(rendererBlendsPremultiplied(renderer)),
      decodedWhenDrawn_(decodedWhenDrawn),
      mostKept_(mostKeptAfterEnd) {
    // Registered in the body, once the mutex and the list are constructed, because textureEnded
    // may be called from another thread as soon as the canvas is listening.
    engine::Texture::addEndListener(this);
}

SdlCanvas::~SdlCanvas() {
    // Must come before the members are destroyed, or an ending texture could reach a list and
    // mutex that are gone.
    engine::Texture::removeEndListener(this);
}

void SdlCanvas::textureEnded(std::uint64_t id) {
    // Only the id is noted here. SDL's render calls belong to the renderer's thread, so the upload
    // itself is left for dropEnded.
    std::lock_guard lock(endedMutex_);
    ended_.push_back(id);
}

// Moving an upload aside costs nothing; only destroying one is bounded.
void SdlCanvas::dropEnded() {
    std::vector<std::uint64_t> ended;
    {
        std::lock_guard lock(endedMutex_);
        // Swapped out so the lock is not held during the map work below. A texture that ends
        // meanwhile lands in the fresh list and waits for the next call.
        ended.swap(ended_);
    }
    // The order matters: letting go may push kept_ over its bound, evicting brings it back and
    // adds to the queue, and destroying then works through that queue.
    for (const std::uint64_t id : ended) letGo(id);
    evictKept();
    destroySome();
}

void SdlCanvas::letGo(std::uint64_t id) {
    if (const auto upload = uploads_.find(id); upload != uploads_.end()) {
        Upload& ended = upload->second;
        // Only a finished upload with a file is kept. One without a file is queued for
        // destruction, and a failed one has no texture, so its entry is simply erased.
        if (ended.texture && ended.file) {
            keep(std::move(*ended.file), std::move(ended.texture), ended.lastFrame);
        } else if (ended.texture) {
            toDestroy_.push_back(std::move(ended.texture));
        }
        uploads_.erase(upload);
    }
    // A half-uploaded picture is never kept, since its remaining rows were not filled in.
    if (const auto partial = partial_.find(id); partial != partial_.end()) {
        toDestroy_.push_back(std::move(partial->second.texture));
        partial_.erase(partial);
    }
}

void SdlCanvas::keep(FilePicture file, TexturePtr texture, std::uint64_t lastFrame) {
    // Two textures of one file can end one after the other. The later one replaces the earlier, so
    // keptByFile_ has a single entry per file and no kept upload lacks an index entry.
    if (const auto older = keptByFile_.find(file); older != keptByFile_.end()) {
        toDestroy_.push_back(forget(older->second));
    }
    const std::uint64_t bytes = textureBytes(texture.get());
    // The file is copied here and moved into the index afterwards, since both need it. The index
    // can store the iterator because a multimap's iterators stay valid while other entries come
    // and go.
    const auto kept = kept_.emplace(lastFrame, Kept{file, std::move(texture), bytes});
    keptByFile_.emplace(std::move(file), kept);
    keptBytes_ += bytes;
}

// The one way out of kept_, keeping the byte total, the index and the map in step. The caller owns
// the texture returned, whether to draw it again or to queue it.
SdlCanvas::TexturePtr SdlCanvas::forget(KeptByFrame::iterator kept) {
    TexturePtr texture = std::move(kept->second.texture);
    keptBytes_ -= kept->second.bytes;
    // The key is read from the kept entry itself, so the index must be cleared before that entry
    // is erased.
    keptByFile_.erase(kept->second.file);
    kept_.erase(kept);
    return texture;
}

void SdlCanvas::evictKept() {
    // The map is ordered by last drawn frame, so begin() is the oldest. With a bound of 10 MB, 6
    // MB from frame 3 and 5 MB from frame 9 make 11, so frame 3's goes and 5 stay. An upload
    // larger than the whole bound is evicted too.
    while (keptBytes_ > mostKept_ && !kept_.empty()) {
        toDestroy_.push_back(forget(kept_.begin()));
    }
}

void SdlCanvas::destroySome() {
    std::uint64_t destroyed = 0;
    // The total is tested before each texture, so a call destroys at least one, however big, and
    // may overshoot by one. With three of 3 MB queued, two go now (3, then 6) and the third waits
    // for the next call.
    while (!toDestroy_.empty() && destroyed < kMostBytesDroppedAtOnce) {
        destroyed += textureBytes(toDestroy_.front().get());
        toDestroy_.pop_front();
    }
}

void SdlCanvas::beginFrame(const CanvasPlacement& placement, engine::Size designSize) {
    // Set before toOutput is used below, which maps through this placement.
    placement_ = placement;
    ++frame_;
    dropEnded();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, kOpaque);
    SDL_RenderClear(renderer_);
    const SDL_FRect canvas = toOutput({{0, 0}, designSize});
    const SDL_Rect clip{
        static_cast<int>(std::lround(canvas.x)), static_cast<int>(std::lround(canvas.y)),
        static_cast<int>(std::lround(canvas.w)), static_cast<int>(std::lround(canvas.h))};
    SDL_RenderSetClipRect(renderer_, &clip);
    // Remembered for isOutsideClip, which drawTexture asks before it uploads a picture decoded
    // when drawn.
    clip_ = clip;
}

void SdlCanvas::finishFrame() {
    // These are destroyed at once, without passing through kept_ or the bounded queue. An upload
    // finished or taken over during this frame carries its number and stays, drawn or not.
    std::erase_if(uploads_, [this](const auto& entry) { return entry.second.lastFrame != frame_; });
}

void SdlCanvas::drawTexture(const engine::Texture& texture, const engine::TextureQuad& quad) {
    const SDL_Rect source = pixelRect(quad.source);
    if (source.w <= 0 || source.h <= 0 || quad.opacity == 0) return;
    const SDL_FRect destination = toOutput(quad.destination);
    // A picture parked off the canvas shows nothing; one decoded when drawn is not decoded for it.
    if (texture.isDecodedWhenDrawn() && isOutsideClip(destination)) return;
    SDL_Texture* uploaded = uploadFor(texture);
    if (uploaded == nullptr) return;

    // Premultiplied colours must fade along with alpha, so opacity is multiplied into the tint:
    // tint 200 at opacity 128 gives 100. Straight pixels keep the full tint, because SDL's blend
    // applies the alpha itself.
    const std::uint8_t colourScale = premultiplied_ ? quad.opacity : kOpaque;
    SDL_SetTextureColorMod(uploaded, scaled(quad.tint.r, colourScale),
                           scaled(quad.tint.g, colourScale), scaled(quad.tint.b, colourScale));
    // Tint, alpha and blend mode are stored on the SDL texture, which quads of the same picture
    // share, so they are set anew for each draw.
    SDL_SetTextureAlphaMod(uploaded, quad.opacity);
    SDL_SetTextureBlendMode(uploaded, blendModeFor(quad.blend));
    SDL_RenderCopyExF(renderer_, uploaded, &source, &destination, 0.0, nullptr,
                      quad.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    // Such a picture (a screenshot's) is uploaded again should it be drawn again, rather than kept
    // beside all the others the frame draws.
    if (texture.isDecodedWhenDrawn() && decodedWhenDrawn_ == DecodedWhenDrawn::Dropped) {
        uploads_.erase(texture.id());
    }
}

void SdlCanvas::fillRect(const engine::Rect& destination, engine::Colour color) {
    if (color.a == 0) return;
    // A fill's colour is passed as straight alpha whatever the renderer supports, so it uses SDL's
    // ordinary blend and not blendModeFor.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
    const SDL_FRect rect = toOutput(destination);
    SDL_RenderFillRectF(renderer_, &rect);
}

bool SdlCanvas::holds(const engine::Texture& texture) const {
    // Also true for a picture whose upload failed, which has an entry without a texture. A partly
    // uploaded one is not held yet.
    return uploads_.contains(texture.id());
}

std::uint64_t SdlCanvas::bytesLeftToUpload(const engine::Texture& texture) const {
    if (holds(texture) || canTakeOver(texture)) return 0;
    const auto partial = partial_.find(texture.id());
    const int rowsDone = partial == partial_.end() ? 0 : partial->second.rowsDone;
    // A 100x50 picture with 20 rows up has 30 * 100 * 4 = 12000 bytes left. Negative sizes count
    // as 0, as the cast would otherwise turn them into huge numbers.
    return static_cast<std::uint64_t>(std::max(texture.pixelHeight() - rowsDone, 0)) *
           static_cast<std::uint64_t>(std::max(texture.pixelWidth(), 0)) * kBytesPerPixel;
}

SDL_Texture* SdlCanvas::uploadFor(const engine::Texture& texture) {
    // No byte limit, so whatever a partial upload still lacks goes up now and the picture can be
    // drawn this frame.
    if (!holds(texture)) uploadAhead(texture, std::numeric_limits<std::uint64_t>::max());
    const auto it = uploads_.find(texture.id());
    if (it == uploads_.end()) return nullptr;
    // finishFrame uses this number to tell what was drawn, and kept_ to order its evictions.
    it->second.lastFrame = frame_;
    return it->second.texture.get();
}

// The cache's picture of its path holds that file's pixels: pictures are not changed in place,
// and one made in code is not the cache's.
std::optional<SdlCanvas::FilePicture> SdlCanvas::fileOf(const engine::Texture& texture) const {
    if (mostKept_ == 0 || texture.path().empty()) return std::nullopt;
    if (engine::TextureCache::instance().find(texture.path()).get() != &texture) {
        return std::nullopt;
    }
    return FilePicture{texture.path(), texture.pixelWidth(), texture.pixelHeight()};
}

bool SdlCanvas::canTakeOver(const engine::Texture& texture) const {
    // A picture already partly uploaded finishes its own upload, so one id is not in partial_ and
    // uploads_ together.
    if (kept_.empty() || partial_.contains(texture.id())) return false;
    const auto file = fileOf(texture);
    return file && keptByFile_.contains(*file);
}

bool SdlCanvas::takeOverKept(const engine::Texture& texture) {
    if (!canTakeOver(texture)) return false;
    const auto kept = keptByFile_.find(*fileOf(texture))->second;
    // Copied first, since forget erases the entry that holds it. The new upload needs the file to
    // be kept again when its own texture ends.
    FilePicture file = kept->second.file;
    uploads_.emplace(texture.id(), Upload{forget(kept), frame_, std::move(file)});
    texture.releaseDecodedPixels();
    return true;
}

std::uint64_t SdlCanvas::uploadAhead(const engine::Texture& texture, std::uint64_t most) {
    // Nothing is sent to SDL in either case, so neither counts as bytes uploaded.
    if (holds(texture) || takeOverKept(texture)) return 0;
    auto [entry, isNew] = partial_.try_emplace(texture.id());
    Partial& partial = entry->second;
    if (isNew) partial.texture = makeTexture(texture);
    if (!partial.texture) {
        // Not retried while the texture lives.
        partial_.erase(entry);
        uploads_.emplace(texture.id(), Upload{nullptr, frame_, std::nullopt});
        return 0;
    }
    const int height = texture.pixelHeight();
    const std::uint64_t pitch = static_cast<std::uint64_t>(texture.pixelWidth()) * kBytesPerPixel;
    // Whole rows only: at 256 pixels wide a row is 1024 bytes, so a limit of 5000 sends 4 rows and
    // returns 4096. The pitch cannot be 0, because makeTexture refuses an empty width. The minimum
    // is taken in 64 bits, before narrowing, as the limit may be the largest value there is.
    const int rows = static_cast<int>(std::min<std::uint64_t>(
        most / pitch, static_cast<std::uint64_t>(height - partial.rowsDone)));
    // The partial entry stays with its texture made, so a later call with a larger limit carries
    // on from it.
    if (rows == 0) return 0;
    uploadRows(texture, *partial.texture, partial.rowsDone, rows);
    partial.rowsDone += rows;
    uploadedBytes_ += rows * pitch;
    if (partial.rowsDone == height) {
        SDL_SetTextureScaleMode(partial.texture.get(), SDL_ScaleModeLinear);
        // The file is looked up now, while the engine's texture is alive, because only its id is
        // known once it ends.
        uploads_.emplace(texture.id(), Upload{std::move(partial.texture), frame_, fileOf(texture)});
        partial_.erase(entry);
        // The upload is a copy; a picture whose file can give its pixels again need not keep them.
        texture.releaseDecodedPixels();
    }
    return rows * pitch;
}

SdlCanvas::TexturePtr SdlCanvas::makeTexture(const engine::Texture& texture) {
    const int width = texture.pixelWidth();
    const int height = texture.pixelHeight();
    if (width <= 0 || height <= 0) return nullptr;
    TexturePtr made(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      width, height));
    if (!made) {
        engine::log("cannot upload the %dx%d picture %s: %s", width, height, texture.path().c_str(),
                    SDL_GetError());
        return nullptr;
    }
    // Counted when the texture is made, so a picture sent in several bands counts once and one
    // taken over from kept_ does not count.
    ++uploadCount_;
    return made;
}

// A whole picture at once is handed over rather than copied where it must be made straight.
void SdlCanvas::uploadRows(const engine::Texture& texture, SDL_Texture& uploaded, int first,
                           int rows) const {
    const int width = texture.pixelWidth();
    const int pitch = width * kBytesPerPixel;
    const SDL_Rect band{0, first, width, rows};
    const auto offset = static_cast<std::ptrdiff_t>(first) * pitch;
    if (premultiplied_) {
        SDL_UpdateTexture(&uploaded, &band, texture.pixels().data() + offset, pitch);
    } else if (first == 0 && rows == texture.pixelHeight()) {
        SDL_UpdateTexture(&uploaded, &band, unpremultiplied(texture.takeDecodedPixels()).data(),
                          pitch);
    } else {
        const auto& pixels = texture.pixels();
        // Only this band is copied and made straight. The picture's own pixels must stay
        // premultiplied, as later bands are still read from them.
        std::vector<std::uint8_t> part(
            pixels.begin() + offset,
            pixels.begin() + offset + static_cast<std::ptrdiff_t>(rows) * pitch);
        SDL_UpdateTexture(&uploaded, &band, unpremultiplied(std::move(part)).data(), pitch);
    }
}

SDL_BlendMode SdlCanvas::blendModeFor(engine::BlendFunc blend) const {
    if (premultiplied_) {
        const auto source = sdlFactor(blend.source);
        const auto destination = sdlFactor(blend.destination);
        if (source && destination) return composedMode(*source, *destination);
        // Falls back to ordinary premultiplied blending if either factor is unknown.
        return composedMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    }
    for (const auto& standIn : kFixedModeStandIns) {
        if (standIn.blend == blend) return standIn.mode;
    }
    // Covers the usual One with OneMinusSrcAlpha as well, which is absent from the table: on
    // pixels made straight, SDL's normal blend gives the same colours.
    return SDL_BLENDMODE_BLEND;
}

// With a pixel's margin for the renderer's rounding.
bool SdlCanvas::isOutsideClip(const SDL_FRect& rect) const {
    const auto left = static_cast<float>(clip_.x - 1);
    const auto top = static_cast<float>(clip_.y - 1);
    const auto right = static_cast<float>(clip_.x + clip_.w + 1);
    const auto bottom = static_cast<float>(clip_.y + clip_.h + 1);
    // Touching the margin still counts as inside. For a clip from x 100, 200 wide, the right limit
    // is 301, so a picture starting at 301 is drawn and one at 302 is not.
    return rect.x + rect.w < left || rect.x > right || rect.y + rect.h < top || rect.y > bottom;
}

SDL_FRect SdlCanvas::toOutput(const engine::Rect& design) const {
    const engine::Rect rect = placement_.rectToOutput(design);
    return {rect.origin.x, rect.origin.y, rect.size.width, rect.size.height};
}

}  // namespace desktop
