/*
 * Turns a UTF-8 string into glyphs placed in lines and paints them on a canvas. The text is cut to
 * a bounded length, decoded to code points with their font advances, broken into lines and given a
 * position per code point, with y growing upwards. Decoding has to come before layout, which reads
 * the advances. Glyph pictures are looked up while drawing, through pointers into the font's cache
 * that are reset when an effect changes. Letter nodes are made on first request; from then on
 * drawing follows their transform, visibility and opacity.
 */
#include "engine/graphics/Label.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/graphics/Canvas.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Texture.h"

namespace engine {

namespace {

constexpr char32_t kLineBreak = U'\n';
constexpr char32_t kSpace = U' ';
constexpr char32_t kReplacement = 0xFFFD;
constexpr int kChannelMax = 255;
// The glow reaches this far beyond the outline, per point of font size (at least one point).
constexpr float kGlowSpreadPerPoint = 0.08f;

// Scripts whose glyphs may break a line between any two of them.
struct CodePointRange {
    char32_t first;
    char32_t last;
};
// Both ends of a range belong to it. The ideographic space U+3000 is in here, so it counts towards
// a line's width, unlike the plain space.
constexpr std::array kBreakAnywhereRanges{
    CodePointRange{0x2E80, 0x2FDF},    // CJK radicals
    CodePointRange{0x3000, 0x303F},    // CJK symbols and punctuation, ideographic space
    CodePointRange{0x3040, 0x30FF},    // hiragana, katakana
    CodePointRange{0x3100, 0x31FF},    // bopomofo, hangul jamo, kanbun, strokes
    CodePointRange{0x3200, 0x4DBF},    // enclosed CJK, compatibility, extension A
    CodePointRange{0x4E00, 0x9FFF},    // CJK unified ideographs
    CodePointRange{0xAC00, 0xD7AF},    // hangul syllables
    CodePointRange{0xF900, 0xFAFF},    // CJK compatibility ideographs
    CodePointRange{0xFE30, 0xFE4F},    // CJK compatibility forms
    CodePointRange{0xFF00, 0xFFEF},    // full-width and half-width forms
    CodePointRange{0x1F300, 0x1FAFF},  // pictographs and emoji
    CodePointRange{0x20000, 0x3FFFF},  // CJK extensions B and later
};

bool breaksAnywhere(char32_t c) {
    return std::any_of(kBreakAnywhereRanges.begin(), kBreakAnywhereRanges.end(),
                       [c](const CodePointRange& r) { return c >= r.first && c <= r.last; });
}

// ASCII digits and punctuation count as word letters, so "abc," moves to the next line as one
// piece.
bool isWordLetter(char32_t c) {
    return c != kLineBreak && c != kSpace && !breaksAnywhere(c);
}

// No screen shows more of a text than this. A save file's text may be of any length: past this a
// label keeps and lays out only the start, so a huge text costs no more than reading it.
constexpr std::size_t kMostLaidOutBytes = 16 * 1024;
constexpr std::size_t kLongestCharacter = 4;

// The text cut at kMostLaidOutBytes, before the character that crosses it.
std::string bounded(std::string text) {
    if (text.size() <= kMostLaidOutBytes) return text;
    const auto continues = [&text](std::size_t i) {
        return (static_cast<std::uint8_t>(text[i]) & 0xC0) == 0x80;
    };
    // text[end] is the first byte to go. While it is a continuation byte (10xxxxxx) the cut moves
    // back: a three-byte character starting at 16383 has its tail at 16384 and 16385, so end drops
    // to 16383 and the whole character is left out.
    std::size_t end = kMostLaidOutBytes;
    for (std::size_t back = 1; back < kLongestCharacter && continues(end); ++back) --end;
    text.resize(end);
    return text;
}

// Decodes UTF-8; each byte of a malformed sequence counts as one replacement character.
std::vector<char32_t> decodeUtf8(const std::string& text) {
    // A first byte belongs to the row whose `value` equals its bits under `mask`. `smallest` is
    // the lowest code point that needs this length, so a longer spelling of a smaller one is
    // refused.
    struct Lead {
        std::uint8_t mask;
        std::uint8_t value;
        int length;
        char32_t smallest;
    };
    static constexpr std::array kLeads{Lead{0xE0, 0xC0, 2, 0x80}, Lead{0xF0, 0xE0, 3, 0x800},
                                       Lead{0xF8, 0xF0, 4, 0x10000}};
    std::vector<char32_t> out;
    out.reserve(text.size());
    const auto byte = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    for (std::size_t i = 0; i < text.size();) {
        const std::uint8_t first = byte(i);
        if (first < 0x80) {
            out.push_back(first);
            ++i;
            continue;
        }
        auto lead = std::find_if(kLeads.begin(), kLeads.end(),
                                 [first](const Lead& l) { return (first & l.mask) == l.value; });
        char32_t c = kReplacement;
        int length = 1;
        // The length check keeps the loop below inside the text when the last sequence is cut
        // short.
        if (lead != kLeads.end() && i + lead->length <= text.size()) {
            // The bits outside the mask are payload, and each continuation byte adds six more. C3
            // A9 gives 0x03, then 0x03 << 6 | 0x29 = 0xE9.
            char32_t value = first & static_cast<std::uint8_t>(~lead->mask);
            bool valid = true;
            for (int k = 1; k < lead->length && valid; ++k) {
                valid = (byte(i + k) & 0xC0) == 0x80;
                value = value << 6 | (byte(i + k) & 0x3F);
            }
            // A refused sequence advances by one byte only: C0 80 decodes to 0, below 0x80, and
            // ends as two replacement characters.
            const bool surrogate = value >= 0xD800 && value <= 0xDFFF;
            if (valid && value >= lead->smallest && value <= 0x10FFFF && !surrogate) {
                c = value;
                length = lead->length;
            }
        }
        out.push_back(c);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

// Greedy line breaking over the letters' advances: where each letter goes within its line.
class LineBreaker {
  public:
    // The first two are indexed by code point, the last by line. Trailing spaces are not in the
    // widths, so they do not shift aligned text.
    struct Result {
        std::vector<int> lineOf;
        std::vector<float> xInLine;
        std::vector<float> lineWidths;
    };

    // Keeps references to both vectors, which must be equally long and outlive the breaker. A
    // limit of 0 turns wrapping off.
    LineBreaker(const std::vector<char32_t>& codePoints, const std::vector<float>& advances,
                float limit)
        : codePoints_(codePoints), advances_(advances), limit_(limit) {
        result_.lineOf.resize(codePoints.size());
        result_.xInLine.resize(codePoints.size());
    }

    // Good for one call, as the result is moved out. An empty text gives no lines, while a lone
    // line break gives two.
    Result run() {
        if (codePoints_.empty()) return {};
        result_.lineWidths.push_back(0.0f);
        for (std::size_t i = 0; i < codePoints_.size();) i = placeUnit(i);
        return std::move(result_);
    }

  private:
    bool wraps() const { return limit_ > 0.0f; }
    // An empty line never overflows, so a glyph wider than the limit is placed there instead of
    // leaving a blank line before it.
    bool overflows(float width) const { return wraps() && pen_ + width > limit_ && !lineEmpty_; }

    // Places the unit that starts at `i` (a line break, a space, a CJK glyph or a word); returns
    // the index after it.
    std::size_t placeUnit(std::size_t i) {
        const char32_t c = codePoints_[i];
        if (c == kLineBreak) {
            place(i);
            newLine();
            return i + 1;
        }
        // Spaces skip the overflow test: they may hang past the limit, and the next word wraps
        // instead.
        if (c == kSpace) {
            place(i);
            return i + 1;
        }
        std::size_t end = i + 1;
        if (!breaksAnywhere(c) && wraps()) {
            while (end < codePoints_.size() && isWordLetter(codePoints_[end])) ++end;
        }
        // With a limit of 100, a word of 60, a space of 10 and a word of 50, the pen stands at 70
        // and 70 + 50 passes 100. The second word opens a new line, and the first line's width
        // stays 60.
        float width = 0.0f;
        for (std::size_t k = i; k < end; ++k) width += advances_[k];
        if (overflows(width)) newLine();
        // A word like this starts on an empty line and is then split by letter: ten letters of 30
        // under a limit of 100 fill lines of 3, 3, 3 and 1.
        const bool tooLongForAnyLine = wraps() && width > limit_;
        for (std::size_t k = i; k < end; ++k) {
            if (tooLongForAnyLine && overflows(advances_[k])) newLine();
            place(k);
        }
        return end;
    }

    void place(std::size_t i) {
        result_.lineOf[i] = static_cast<int>(result_.lineWidths.size()) - 1;
        result_.xInLine[i] = pen_;
        pen_ += advances_[i];
        if (codePoints_[i] != kSpace && codePoints_[i] != kLineBreak) {
            result_.lineWidths.back() = pen_;
        }
        lineEmpty_ = false;
    }

    void newLine() {
        result_.lineWidths.push_back(0.0f);
        pen_ = 0.0f;
        lineEmpty_ = true;
    }

    const std::vector<char32_t>& codePoints_;
    const std::vector<float>& advances_;
    float limit_;
    float pen_ = 0.0f;
    bool lineEmpty_ = true;
    Result result_;
};

// The part of the spare room that goes before the text.
float shareBefore(HAlign alignment) {
    switch (alignment) {
        case HAlign::Left:
            return 0.0f;
        case HAlign::Centre:
            return 0.5f;
        case HAlign::Right:
            return 1.0f;
    }
    return 0.0f;
}

// The vertical counterpart, measured down from the top edge.
float shareAbove(VAlign alignment) {
    switch (alignment) {
        case VAlign::Top:
            return 0.0f;
        case VAlign::Centre:
            return 0.5f;
        case VAlign::Bottom:
            return 1.0f;
    }
    return 0.0f;
}

// Multiplies two channels as fractions of 255, rounding down: 128 and 128 give 16384 / 255 = 64.
// The product is an int, so it does not wrap at 8 bits.
std::uint8_t scaled(std::uint8_t value, std::uint8_t factor) {
    return static_cast<std::uint8_t>(value * factor / kChannelMax);
}

// The colour's alpha is left out here because draw() folds it into the opacity.
Tint tinted(Colour color, Tint tint) {
    return {scaled(color.r, tint.r), scaled(color.g, tint.g), scaled(color.b, tint.b)};
}

// A letter's node: the label moves, hides and fades it; the label draws it.
class LabelLetter : public Node {};

// The order is the paint order, back to front. The values also index Letter::images, kLayerStyles
// and the tables in draw(), so these must change together.
enum DrawLayer : int { kGlowLayer, kOutlineLayer, kFillLayer, kLayerCount };
constexpr std::array<GlyphStyle, kLayerCount> kLayerStyles{GlyphStyle::Glow, GlyphStyle::Outline,
                                                           GlyphStyle::Fill};

}  // namespace

std::shared_ptr<Label> Label::create(std::string text, const std::string& fontPath, float size) {
    return makeNode<Label>(std::move(text), fontPath, size);
}

std::shared_ptr<Label> Label::create(std::string text, const std::string& fontPath, float size,
                                     Size dimensions, HAlign horizontal, VAlign vertical) {
    auto label = create(std::move(text), fontPath, size);
    // Both are set before setBox(), whose layout uses them.
    label->horizontal_ = horizontal;
    label->vertical_ = vertical;
    label->setBox(dimensions.width, dimensions.height);
    return label;
}

// The font is opened at the size rounded to a whole number, while fontSize_ keeps the exact value
// for the glow width. If it cannot be opened, font_ is null and draw() paints nothing.
Label::Label(std::string text, const std::string& fontPath, float size)
    : text_(bounded(std::move(text))),
      fontPath_(fontPath),
      font_(Font::open(fontPath, static_cast<int>(std::lround(size)))),
      fontSize_(size) {
    // Like pictures, a label is placed by its centre unless a screen says otherwise.
    setPivot({0.5f, 0.5f});
    decode();
    layOut();
}

Label::~Label() = default;

void Label::setText(std::string text) {
    // Cut before comparing, because text_ holds the cut text.
    text = bounded(std::move(text));
    if (text == text_) return;
    text_ = std::move(text);
    // The nodes must go first: layOut() ends in placeLetterNodes(), which indexes letters_ by node
    // and would run past the end of a shorter text.
    dropLetterNodes();
    decode();
    layOut();
}

void Label::setOutline(Colour color, int width) {
    outlineColor_ = color;
    // A new colour needs no new pictures, since it is applied as a tint while drawing. A new width
    // does, for the glow too, whose width includes the outline's.
    if (std::max(width, 0) == outlineWidth_) return;
    outlineWidth_ = std::max(width, 0);
    forgetImages();
}

void Label::setGlow(Colour color) {
    glowColor_ = color;
    glow_ = true;
    forgetImages();
}

void Label::clearEffects() {
    glow_ = false;
    outlineWidth_ = 0;
    forgetImages();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = std::max(width, 0.0f);
    layOut();
}

void Label::setLineHeight(float height) {
    lineHeight_ = std::max(height, 0.0f);
    layOut();
}

float Label::lineHeight() const {
    if (lineHeight_ > 0.0f) return lineHeight_;
    return font_ ? font_->lineSkip() : 0.0f;
}

void Label::setBox(float width, float height) {
    dimensions_ = {std::max(width, 0.0f), std::max(height, 0.0f)};
    layOut();
}

void Label::setAlignment(HAlign horizontal) {
    horizontal_ = horizontal;
    layOut();
}

void Label::setAlignment(HAlign horizontal, VAlign vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    layOut();
}

// A fixed box width takes precedence over the maximum line width.
float Label::wrapWidth() const {
    return dimensions_.width > 0.0f ? dimensions_.width : maxLineWidth_;
}

// At size 24 the spread is 1.92, rounded to 2, so an outline of 3 gives a glow width of 5.
int Label::glowWidth() const {
    const int spread = std::max(1, static_cast<int>(std::lround(fontSize_ * kGlowSpreadPerPoint)));
    return outlineWidth_ + spread;
}

void Label::decode() {
    letters_.clear();
    for (char32_t c : decodeUtf8(text_)) {
        letters_.push_back({c, font_ ? font_->advance(c) : 0.0f, {}});
    }
}

void Label::layOut() {
    std::vector<char32_t> codePoints;
    std::vector<float> advances;
    codePoints.reserve(letters_.size());
    advances.reserve(letters_.size());
    for (const Letter& letter : letters_) {
        codePoints.push_back(letter.codePoint);
        advances.push_back(letter.advance);
    }
    const auto lines = LineBreaker(codePoints, advances, wrapWidth()).run();
    lineCount_ = static_cast<int>(lines.lineWidths.size());
    const float height = lineHeight();
    // With no lines max_element would return the end iterator, which must not be dereferenced.
    const float textWidth = lines.lineWidths.empty() ? 0.0f
                                                     : *std::max_element(lines.lineWidths.begin(),
                                                                         lines.lineWidths.end());
    const float textHeight = static_cast<float>(lineCount_) * height;
    const Size size{dimensions_.width > 0.0f ? dimensions_.width : textWidth,
                    dimensions_.height > 0.0f ? dimensions_.height : textHeight};
    setSize(size);

    // A box 100 high with two lines of 20, centred, has 60 to spare: the block's top is at 70 and
    // the line boxes start at 50 and 30. Text taller than the box makes the spare room negative
    // and sticks out.
    const float blockTop = size.height - (size.height - textHeight) * shareAbove(vertical_);
    for (std::size_t i = 0; i < letters_.size(); ++i) {
        const int line = lines.lineOf[i];
        const float lineLeft = (size.width - lines.lineWidths[line]) * shareBefore(horizontal_);
        letters_[i].position = {lineLeft + lines.xInLine[i],
                                blockTop - static_cast<float>(line + 1) * height};
    }
    placeLetterNodes();
}

Node* Label::letter(int i) {
    if (i < 0 || i >= letterCount()) return nullptr;
    // The first request makes nodes for the whole text at once, so that node k always matches
    // letters_[k].
    if (letterNodes_.empty()) {
        letterNodes_.reserve(letters_.size());
        for (std::size_t k = 0; k < letters_.size(); ++k) {
            auto node = makeNode<LabelLetter>();
            add(node);
            letterNodes_.push_back(std::move(node));
        }
        // The last layout ran before these nodes existed, so they get their places now.
        placeLetterNodes();
    }
    return letterNodes_[static_cast<std::size_t>(i)].get();
}

// Overwrites any position given to a letter from outside. A node taken off the label is left where
// it is.
void Label::placeLetterNodes() {
    const float height = lineHeight();
    for (std::size_t i = 0; i < letterNodes_.size(); ++i) {
        if (letterNodes_[i]->parent() != this) continue;
        letterNodes_[i]->setSize({letters_[i].advance, height});
        letterNodes_[i]->setPosition(letters_[i].position);
    }
}

void Label::dropLetterNodes() {
    for (auto& node : letterNodes_) {
        if (node->parent() == this) removeChild(node.get());
    }
    letterNodes_.clear();
}

void Label::forgetImages() {
    for (Letter& letter : letters_)
        std::fill(std::begin(letter.images), std::end(letter.images), nullptr);
}

// Needs a font, which draw() checks first. The pointer is borrowed from the font's cache, and
// font_ keeps that font alive.
const GlyphImage& Label::imageOf(Letter& letter, int layer) {
    const GlyphImage*& image = letter.images[layer];
    if (image == nullptr) {
        const int width = layer == kGlowLayer ? glowWidth() : outlineWidth_;
        image =
            &font_->image(letter.codePoint, kLayerStyles[static_cast<std::size_t>(layer)], width);
    }
    return *image;
}

void Label::draw(Canvas& canvas, const Transform& nodeToWorld) {
    if (!font_ || letters_.empty() || opacity() == 0) return;
    const std::array<bool, kLayerCount> used{glow_, outlineWidth_ > 0, true};
    const std::array<Colour, kLayerCount> colors{glowColor_, outlineColor_, textColor_};
    // Within a letter's box, the glyph picture is centred on the line and the baseline lies
    // `ascent` below its top.
    const float baseline = (lineHeight() + font_->height()) / 2 - font_->ascent();
    for (int layer = 0; layer < kLayerCount; ++layer) {
        if (!used[layer]) continue;
        const Colour color = colors[layer];
        const std::uint8_t layerOpacity = scaled(opacity(), color.a);
        for (std::size_t i = 0; i < letters_.size(); ++i) {
            const Node* node = letterNodes_.empty() ? nullptr : letterNodes_[i].get();
            // A node that was hidden or moved off the label still holds its index but is not
            // painted.
            if (node != nullptr && (!node->isVisible() || node->parent() != this)) continue;
            const std::uint8_t alpha = node ? scaled(layerOpacity, node->opacity()) : layerOpacity;
            if (alpha == 0) continue;
            const GlyphImage& image = imageOf(letters_[i], layer);
            if (!image.texture) continue;
            const Transform toLetter =
                node ? node->localTransform()
                     : Transform{1.0f, 1.0f, letters_[i].position.x, letters_[i].position.y};
            const Size picture = image.texture->size();
            TextureQuad quad;
            // Puts the pen point at x = 0 on the baseline. originY counts down from the picture's
            // top, so with a baseline of 9, an originY of 20 and a height of 26 the lower edge is
            // at 3. Larger outline and glow pictures line up with the fill through their own
            // origins.
            quad.destination = nodeToWorld.combine(toLetter).applyToRect(
                {{-image.originX, baseline + image.originY - picture.height}, picture});
            quad.source = {{0, 0}, picture};
            quad.opacity = alpha;
            quad.tint = tinted(color, this->tint());
            canvas.drawTexture(*image.texture, quad);
        }
    }
}

}  // namespace engine
