#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"

namespace engine {

class Font;
struct GlyphImage;

enum class HAlign { Left, Centre, Right };
enum class VAlign { Top, Centre, Bottom };

// A line or block of text in a TrueType font, measured with the font's real metrics.
//
// Layout: lines break at "\n" and, when a maximum line width (or a fixed box width) is set, where
// the next piece would pass it: between any two CJK glyphs, at spaces between Latin words, and
// inside a word that is wider than a whole line. Each line is aligned within the text's width;
// with a fixed box the text is aligned within the box, vertically too. Without a box the content
// size is the widest line by the number of lines times the line height (the font's own line skip
// unless set); an empty text, or a font that cannot be opened, measures 0 x 0.
//
// Letters: every UTF-8 code point of the text (spaces and line breaks included) has a node,
// `letter(i)`, a child of the label with its own position, visibility and opacity, so actions can
// hide and show single glyphs. Setting a different text replaces those nodes: pointers to the old
// ones become invalid. Changing the layout (width, line height, box, alignment) moves them.
//
// Drawing paints the glow of every letter, then the outlines, then the glyphs, so an outline never
// covers a neighbouring glyph. The label's opacity and colour apply to all of them.
class Label : public Node {
  public:
    static std::shared_ptr<Label> create(std::string text, const std::string& fontPath, float size);
    static std::shared_ptr<Label> create(std::string text, const std::string& fontPath, float size,
                                         Size dimensions, HAlign horizontal = HAlign::Left,
                                         VAlign vertical = VAlign::Top);

    Label(std::string text, const std::string& fontPath, float size);
    ~Label() override;

    // Keeps the letters when the text is unchanged. A text longer than any screen shows (16 KiB)
    // is kept and laid out only to there, cut before the character that crosses it.
    void setText(std::string text);
    const std::string& text() const { return text_; }
    std::string shownText() const override { return text_; }

    bool hasFont() const { return font_ != nullptr; }
    // The font as the label was asked for it, opened or not.
    const std::string& fontPath() const { return fontPath_; }
    float fontSize() const { return fontSize_; }

    void setColour(Colour color) { textColor_ = color; }
    Colour colour() const { return textColor_; }
    // A ring of `width` points around each glyph; a width of 0 or less removes it.
    void setOutline(Colour color, int width);
    // A soft halo around each glyph (and its outline).
    void setGlow(Colour color);
    void clearEffects();
    bool hasOutline() const { return outlineWidth_ > 0; }
    int outlineWidth() const { return outlineWidth_; }
    Colour outlineColor() const { return outlineColor_; }
    bool hasGlow() const { return glow_; }
    Colour glowColor() const { return glowColor_; }

    // 0 means no wrapping.
    void setMaxLineWidth(float width);
    float maxLineWidth() const { return maxLineWidth_; }
    // 0 means the font's own line skip.
    void setLineHeight(float height);
    float lineHeight() const;
    // A fixed box; a side of 0 follows the text.
    void setBox(float width, float height);
    Size box() const { return dimensions_; }
    void setAlignment(HAlign horizontal);
    void setAlignment(HAlign horizontal, VAlign vertical);
    HAlign horizontalAlignment() const { return horizontal_; }
    VAlign verticalAlignment() const { return vertical_; }

    int lineCount() const { return lineCount_; }
    // The number of code points of the text.
    int letterCount() const { return static_cast<int>(letters_.size()); }
    // The node of the i-th code point; nullptr outside the text.
    Node* letter(int i);

    void draw(Canvas& canvas, const Transform& nodeToWorld) override;

  private:
    struct Letter {
        char32_t codePoint = 0;
        float advance = 0.0f;
        Point position;  // lower-left corner of its line box, in the label's space
        const GlyphImage* images[3] = {nullptr, nullptr, nullptr};
    };

    void decode();
    void layOut();
    void placeLetterNodes();
    void dropLetterNodes();
    void forgetImages();
    const GlyphImage& imageOf(Letter& letter, int layer);
    int glowWidth() const;
    float wrapWidth() const;

    std::string text_;
    std::string fontPath_;
    std::shared_ptr<Font> font_;
    float fontSize_;
    Colour textColor_;
    Colour outlineColor_;
    Colour glowColor_;
    int outlineWidth_ = 0;
    bool glow_ = false;
    float maxLineWidth_ = 0.0f;
    float lineHeight_ = 0.0f;
    Size dimensions_;
    HAlign horizontal_ = HAlign::Left;
    VAlign vertical_ = VAlign::Top;
    int lineCount_ = 0;
    std::vector<Letter> letters_;
    // Also children; held here too so that a letter taken off the label stays valid (undrawn).
    std::vector<std::shared_ptr<Node>> letterNodes_;
};

}  // namespace engine
