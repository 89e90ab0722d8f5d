/*
 * Measures, lays out and draws labels with a real CJK font, then reads sizes, letter positions and
 * recorded quads instead of pixels. Drawing goes to a canvas that just stores what it is given, so
 * a test can check count, order, tint and place. Positions have their origin at the label's lower
 * left with y upward, so the last line sits at 0 and the first one highest. Letters are child
 * nodes looked up by index, spaces and line breaks included. Each fixture swaps in the build's
 * asset root while it lives and puts the former roots back.
 */
#include <SDL2/SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/graphics/Canvas.h"
#include "engine/graphics/Font.h"
#include "engine/graphics/Label.h"
#include "engine/graphics/Texture.h"
#include "tests/support/StageFixture.h"

namespace engine {
namespace {

const std::string kFont = "fonts/GenSenRounded-B.ttc";
const std::string kOtherFontName = "fonts/NotoSansHans-Black.otf";
constexpr float kSize = 50;
// A CJK glyph's advance is the em size.
constexpr float kCjkAdvance = kSize;

// Keeps every quad drawn, in order.
class RecordingCanvas : public Canvas {
  public:
    // Holds the picture's size instead of a reference to the texture, so an entry stays readable
    // after the label or font is gone.
    struct Drawn {
        Size picture;
        TextureQuad quad;
    };
    void drawTexture(const Texture& texture, const TextureQuad& quad) override {
        drawn.push_back({texture.size(), quad});
    }
    // Rectangles are left out, so counts of drawn entries are counts of texture quads.
    void fillRect(const Rect&, Colour) override {}
    std::vector<Drawn> drawn;
};

// The build's asset root, where the game's two font names lead to the CJK font, for one test.
class BuildAssetRoot {
  public:
    // The old roots are copied before the body replaces them, and the destructor sets that copy
    // again even when a test fails.
    BuildAssetRoot() : previous_(FileUtils::instance().assetRoots()) {
        FileUtils::instance().setAssetRoots({QV_TEST_ASSET_DIR});
    }
    ~BuildAssetRoot() { FileUtils::instance().setAssetRoots(previous_); }

  private:
    std::vector<std::filesystem::path> previous_;
};

class LabelTest : public ::testing::Test {
    // As a member it is built before the test body and destroyed after it, so labels created in
    // the body find their fonts.
    BuildAssetRoot assets_;
};

using LabelMeasureTest = LabelTest;
using LabelLayoutTest = LabelTest;
using LabelDrawTest = LabelTest;

// Visits the label under a default transform, leaving out any parent, and returns the quads in the
// order they were drawn.
std::vector<RecordingCanvas::Drawn> drawnBy(Label& label) {
    RecordingCanvas canvas;
    label.visit(canvas, {});
    return canvas.drawn;
}

TEST_F(LabelMeasureTest, SizeComesFromTheFontsMetrics) {
    auto two = Label::create("中文", kFont, kSize);
    auto three = Label::create("中文字", kFont, kSize);
    auto latin = Label::create("il", kFont, kSize);
    ASSERT_TRUE(two->hasFont());
    // Two glyphs with an advance of 50 each make 100.
    EXPECT_FLOAT_EQ(two->size().width, 2 * kCjkAdvance);
    EXPECT_GT(three->size().width, two->size().width);
    EXPECT_LT(latin->size().width, two->size().width);
    EXPECT_GT(two->lineHeight(), kSize);
    EXPECT_FLOAT_EQ(two->size().height, two->lineHeight());
    // An empty text has no height either, not even that of one line.
    EXPECT_EQ(Label::create("", kFont, kSize)->size(), (Size{0, 0}));
}

TEST_F(LabelMeasureTest, FontsAreSharedPerFileAndSize) {
    // Compares the handles themselves: equal file and size must give the very same font, and one
    // point of size makes another.
    EXPECT_EQ(Font::open(kFont, 40), Font::open(kFont, 40));
    EXPECT_NE(Font::open(kFont, 40), Font::open(kFont, 41));
    ASSERT_NE(Font::open(kOtherFontName, 40), nullptr);
}

TEST_F(LabelMeasureTest, LabelsOfAnySizeOrNameOfOneFileOpenNoFurtherFace) {
    auto first = Label::create("中", kFont, kSize);
    // Counted after the first label, since making that one may itself have opened the face.
    const int opened = Font::facesOpened();
    auto sameSize = Label::create("文", kFont, kSize);
    auto otherSize = Label::create("文", kFont, kSize + 7);
    auto otherName = Label::create("字", kOtherFontName, kSize - 9);
    EXPECT_EQ(Font::facesOpened(), opened);
    EXPECT_TRUE(otherSize->hasFont() && otherName->hasFont());
}

// The coverage of a glyph as SDL_ttf draws it from a face of its own, opened at that size.
std::vector<std::uint8_t> coverageOfOwnFace(const std::string& path, int size, int outline,
                                            char32_t codePoint) {
    // The asset must resolve, as the result is used directly in the next step.
    const auto file = FileUtils::instance().resolveAsset(path);
    TTF_Font* face = TTF_OpenFont(file->c_str(), size);
    // Set before rendering, because the outline is a state of the face and applies to the glyphs
    // drawn afterwards.
    TTF_SetFontOutline(face, outline);
    SDL_Surface* glyph = TTF_RenderGlyph32_Blended(face, codePoint, {255, 255, 255, 255});
    // In this format alpha is the top byte of each 32-bit pixel, which is what the shift by 24
    // below takes out.
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    std::vector<std::uint8_t> alpha;
    for (int y = 0; y < argb->h; ++y) {
        // Rows are stepped by pitch in bytes, since they may be padded, and then read as whole
        // pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const std::uint8_t*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) alpha.push_back(static_cast<std::uint8_t>(row[x] >> 24));
    }
    SDL_FreeSurface(argb);
    SDL_FreeSurface(glyph);
    TTF_CloseFont(face);
    return alpha;
}

std::vector<std::uint8_t> alphaOf(const Texture& texture) {
    std::vector<std::uint8_t> alpha;
    // Pixels are four bytes each with alpha last, so the alphas are at 3, 7, 11 and so on.
    for (std::size_t i = 3; i < texture.pixels().size(); i += 4)
        alpha.push_back(texture.pixels()[i]);
    return alpha;
}

// One face serves every size and outline in turn; each picture is still the one a face of its
// own would draw.
TEST_F(LabelDrawTest, GlyphPicturesMatchAFaceOpenedForTheirSizeAndOutline) {
    // Size and outline change back and forth between cases, so a setting left on the shared face
    // by one case would spoil the picture of the next.
    const struct {
        int size;
        GlyphStyle style;
        int outline;
    } cases[] = {{50, GlyphStyle::Fill, 0},
                 {31, GlyphStyle::Outline, 3},
                 {50, GlyphStyle::Outline, 2},
                 {31, GlyphStyle::Fill, 0},
                 {50, GlyphStyle::Outline, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.size << " outline " << c.outline);
        auto font = Font::open(kFont, c.size);
        ASSERT_NE(font, nullptr);
        // The reference is used within this pass of the loop, while font still holds the font
        // alive.
        const GlyphImage& image = font->image(U'画', c.style, c.outline);
        ASSERT_NE(image.texture, nullptr);
        // The lists must agree in length as well as in each value, so a picture with more or fewer
        // pixels fails too.
        EXPECT_TRUE(alphaOf(*image.texture) == coverageOfOwnFace(kFont, c.size, c.outline, U'画'));
    }
}

TEST_F(LabelMeasureTest, AMissingFontMeasuresNothingButKeepsItsLetters) {
    Font::releaseAll();
    // Silences the expected complaint on stderr; the log still records it for the count below.
    Log::setEchoToStderr(false);
    Log::clear();
    auto label = Label::create("ab", "fonts/missing.ttf", kSize);
    // The second label asks for the same missing file and is thrown away. It is there to show that
    // the report isn't repeated.
    Label::create("cd", "fonts/missing.ttf", kSize);
    Log::setEchoToStderr(true);
    ASSERT_NE(label, nullptr);
    const auto lines = Log::lines();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& l) {
                                return l.find("font not found: fonts/missing.ttf") !=
                                       std::string::npos;
                            }),
              1)
        << "reported once";
    EXPECT_FALSE(label->hasFont());
    EXPECT_EQ(label->size(), (Size{0, 0}));
    EXPECT_EQ(label->text(), "ab");
    // Letters can be looked up even though nothing can be measured or drawn for them.
    EXPECT_NE(label->letter(1), nullptr);
    EXPECT_TRUE(drawnBy(*label).empty());
    // A box fixes the size by itself, so it holds without a font.
    label->setBox(100, 40);
    EXPECT_EQ(label->size(), (Size{100, 40}));
}

struct WrapCase {
    const char* name;
    const char* text;
    float maxWidth;
    int lines;
    // GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
    friend void PrintTo(const WrapCase& c, std::ostream* out) { *out << c.name; }
};

class LabelWrapTest : public LabelTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(LabelWrapTest, WrapsWithinTheMaximumWidth) {
    const WrapCase& c = GetParam();
    auto label = Label::create(c.text, kFont, kSize);
    label->setMaxLineWidth(c.maxWidth);
    // At 125 wide two 50-wide glyphs fit on a line, so five glyphs make 2 + 2 + 1, three lines.
    // Six glyphs at 100 wide, punctuation included, make three lines of two.
    EXPECT_EQ(label->lineCount(), c.lines);
    EXPECT_LE(label->size().width, c.maxWidth);
    EXPECT_FLOAT_EQ(label->size().height, c.lines * label->lineHeight());
    // A height set by hand replaces the font's own and changes the total, for example 3 * 70 =
    // 210, but not where lines break.
    label->setLineHeight(70);
    EXPECT_FLOAT_EQ(label->size().height, c.lines * 70.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, LabelWrapTest,
    ::testing::Values(WrapCase{"CjkBreaksBetweenAnyTwoGlyphs", "一二三四五", 2.5f * kCjkAdvance, 3},
                      WrapCase{"CjkPunctuationCountsAsAGlyph", "一二，三四。", 2 * kCjkAdvance, 3},
                      WrapCase{"LatinBreaksAtSpaces", "ab cd ef", 100, 3},
                      WrapCase{"LineBreaksStillCount", "一\n二三", 10 * kCjkAdvance, 2},
                      WrapCase{"AShortTextStaysOnOneLine", "ab 中文", 1000, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LabelLayoutTest, AWordLongerThanALineBreaksAnywhere) {
    // Measured instead of assumed, as Latin advances depend on the font. The extra 1 below keeps
    // rounding from pushing the third m off its line.
    const float three = Label::create("mmm", kFont, kSize)->size().width;
    auto label = Label::create("a mmmmmmmm", kFont, kSize);
    label->setMaxLineWidth(three + 1);
    EXPECT_EQ(label->lineCount(), 4);  // "a", "mmm", "mmm", "mm"
    EXPECT_FLOAT_EQ(label->size().width, three);
}

TEST_F(LabelLayoutTest, WrappedWordsStartTheirLineAndSpacesStayBehind) {
    auto label = Label::create("ab cd", kFont, kSize);
    const float abWidth = Label::create("ab", kFont, kSize)->size().width;
    // The spare 5 is too little for the next word, so the line breaks at the space. The label is
    // then as wide as "ab" alone, which shows the space at the break isn't counted.
    label->setMaxLineWidth(abWidth + 5);
    ASSERT_EQ(label->lineCount(), 2);
    EXPECT_FLOAT_EQ(label->size().width, abWidth);
    // Index 3, since the space keeps its place as letter 2.
    EXPECT_FLOAT_EQ(label->letter(3)->position().x, 0);  // "c"
    EXPECT_FLOAT_EQ(label->letter(3)->position().y, 0);
    EXPECT_FLOAT_EQ(label->letter(0)->position().y, label->lineHeight());
}

TEST_F(LabelLayoutTest, LettersAreCodePointsOfMixedText) {
    auto label = Label::create("A中 b\n文", kFont, kSize);
    // Counts characters, not bytes: A, 中, the space, b, the line break and 文 make six, though the
    // two CJK ones take three bytes each.
    ASSERT_EQ(label->letterCount(), 6);
    // One past the end and below zero both give null, which lets loops run until letter(i) is
    // null.
    EXPECT_EQ(label->letter(6), nullptr);
    EXPECT_EQ(label->letter(-1), nullptr);
    const float a = label->letter(0)->size().width;
    EXPECT_FLOAT_EQ(label->letter(1)->position().x, a);
    EXPECT_FLOAT_EQ(label->letter(1)->size().width, kCjkAdvance);
    EXPECT_FLOAT_EQ(label->letter(2)->position().x, a + kCjkAdvance);  // the space has a node
    EXPECT_GT(label->letter(2)->size().width, 0);
    EXPECT_FLOAT_EQ(label->letter(4)->size().width, 0);  // so has the line break
    EXPECT_FLOAT_EQ(label->letter(5)->position().x, 0);
    EXPECT_FLOAT_EQ(label->letter(5)->position().y, 0);
    EXPECT_FLOAT_EQ(label->letter(0)->position().y, label->lineHeight());
    // The letters belong to the label's children, so moving, hiding or fading a letter works as
    // for other nodes.
    for (int i = 0; i < 6; ++i) EXPECT_EQ(label->letter(i)->parent(), label.get());
}

TEST_F(LabelLayoutTest, MalformedUtf8CountsEachBadByteAsOneLetter) {
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    auto label = Label::create(
        "a\xE4\xB8"
        "b\xFF",
        kFont, kSize);
    // The cut-off sequence E4 B8 counts as two letters, so a, E4, B8, b and FF make five. The text
    // itself keeps its bytes unchanged.
    EXPECT_EQ(label->letterCount(), 5);
    EXPECT_EQ(label->text(),
              "a\xE4\xB8"
              "b\xFF");
}

struct AlignCase {
    HAlign horizontal;
    VAlign vertical;
    float x;       // of the glyph, in the box
    float yShare;  // of the room left under the line
};

class LabelAlignTest : public LabelTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(LabelAlignTest, PlacesTheTextInTheBox) {
    const AlignCase& c = GetParam();
    constexpr Size kBox{400, 300};
    auto label = Label::create("中", kFont, kSize, kBox, c.horizontal, c.vertical);
    EXPECT_EQ(label->size(), kBox);
    // The glyph is 50 wide in a box of 400, so the room is 350: it starts at 0 on the left, at 175
    // centred and at 350 on the right.
    EXPECT_FLOAT_EQ(label->letter(0)->position().x, c.x);
    // The room under the line is 300 less the line height. Text at the top has the whole of it
    // below, so its share is 1, and text at the bottom has none.
    EXPECT_FLOAT_EQ(label->letter(0)->position().y, (kBox.height - label->lineHeight()) * c.yShare);
}

INSTANTIATE_TEST_SUITE_P(Corners, LabelAlignTest,
                         ::testing::Values(AlignCase{HAlign::Left, VAlign::Top, 0, 1},
                                           AlignCase{HAlign::Centre, VAlign::Centre, 175, 0.5f},
                                           AlignCase{HAlign::Right, VAlign::Bottom, 350, 0}));

// A save's text may be 50 MB; a label keeps and lays out only what a screen could show, cut
// before the character crossing the bound, whether it comes in whole or by setText.
TEST_F(LabelLayoutTest, AHugeTextIsLaidOutOnlyAsFarAsAnyScreenShows) {
    constexpr std::size_t kBound = 16 * 1024;
    const std::string cjk = "中";  // three bytes: 16384 is not a multiple
    std::string huge;
    while (huge.size() < 4 * kBound) huge += cjk;
    auto label = Label::create(huge, kFont, kSize);
    // 16384 / 3 is 5461 whole characters, so 16383 bytes stay and the last byte of the bound goes
    // unused.
    EXPECT_EQ(label->text().size(), kBound / 3 * 3);
    EXPECT_EQ(label->text(), huge.substr(0, kBound / 3 * 3));
    EXPECT_EQ(label->letterCount(), static_cast<int>(kBound / 3));

    auto ascii = Label::create("", kFont, kSize);
    ascii->setText(std::string(50 * 1024 * 1024, 'a'));
    EXPECT_EQ(ascii->text().size(), kBound);
    // Cut to the bound, this is the text the label already has.
    ascii->setText(std::string(kBound + 1, 'a'));
    EXPECT_EQ(ascii->text().size(), kBound) << "the same start: unchanged";
    // These bytes can only continue a character, so the cut looks back for a start it doesn't
    // find. It gives up after three bytes, leaving 16384 - 3 = 16381 instead of stepping back
    // through the whole text.
    ascii->setText(std::string(kBound + 9, '\x80'));
    EXPECT_EQ(ascii->text().size(), kBound - 3) << "bad bytes cost no more than a character's";
}

TEST_F(LabelLayoutTest, LinesAlignWithinTheWidestLineAndFollowLayoutChanges) {
    auto label = Label::create("一二\n三", kFont, kSize);
    // Index 3 is the lone glyph of the second line, after two glyphs and the line break. The
    // pointer stays in use below, since a new alignment moves the letters without making them
    // again.
    Node* third = label->letter(3);
    EXPECT_FLOAT_EQ(third->position().x, 0);
    label->setAlignment(HAlign::Centre);
    // The widest line is 100 and this one 50, so centring shifts it by 25 and right alignment by
    // 50.
    EXPECT_FLOAT_EQ(third->position().x, kCjkAdvance / 2);
    label->setAlignment(HAlign::Right);
    EXPECT_FLOAT_EQ(third->position().x, kCjkAdvance);
    EXPECT_EQ(label->letter(3), third);
}

TEST_F(LabelLayoutTest, SettingADifferentTextReplacesTheLetters) {
    auto label = Label::create("一二", kFont, kSize);
    Node* first = label->letter(0);
    // Setting an equal text must keep the nodes, and with them any actions running on the letters.
    label->setText("一二");
    EXPECT_EQ(label->letter(0), first);
    // A different text drops the old letters, so first must not be used from here on.
    label->setText("abc");
    EXPECT_EQ(label->text(), "abc");
    EXPECT_EQ(label->letterCount(), 3);
    // letterCount() is already 3 while no node exists yet, so counting letters doesn't create
    // them.
    EXPECT_TRUE(label->children().empty());  // made again on demand
    label->letter(0);
    EXPECT_EQ(label->children().size(), 3u);
    label->setText("");
    EXPECT_EQ(label->letter(0), nullptr);
    EXPECT_EQ(label->size(), (Size{0, 0}));
}

TEST_F(LabelDrawTest, DrawsGlowThenOutlinesThenGlyphsInTheirColours) {
    auto label = Label::create("中a", kFont, kSize);
    label->setColour({167, 243, 255, 255});
    label->setGlow({47, 190, 190, 180});
    label->setOutline({65, 82, 142, 255}, 3);
    label->setOpacity(128);
    const auto drawn = drawnBy(*label);
    // Two glyphs in three passes: entries 0 and 1 are the glow, 2 and 3 the outline, 4 and 5 the
    // glyphs. Drawing pass by pass keeps one letter's outline from covering its neighbour's glyph.
    ASSERT_EQ(drawn.size(), 6u);
    const std::vector<Tint> tints{{47, 190, 190}, {47, 190, 190},  {65, 82, 142},
                                  {65, 82, 142},  {167, 243, 255}, {167, 243, 255}};
    for (std::size_t i = 0; i < drawn.size(); ++i) EXPECT_EQ(drawn[i].quad.tint, tints[i]) << i;
    // The label's opacity scales the glow's alpha in whole numbers: 128 * 180 / 255 is 90.
    EXPECT_EQ(drawn[0].quad.opacity, 128 * 180 / 255);
    EXPECT_EQ(drawn[4].quad.opacity, 128);
    // Each ring surrounds its glyph evenly.
    const Rect glow = drawn[0].quad.destination;
    const Rect ring = drawn[2].quad.destination;
    const Rect glyph = drawn[4].quad.destination;
    // An outline of 3 reaches 3 past the glyph on the left and at the top. The right side may be
    // up to a pixel further off, as the check allows.
    EXPECT_NEAR(glyph.minX() - ring.minX(), 3, 0.01);
    EXPECT_NEAR(ring.maxY() - glyph.maxY(), 3, 0.01);
    EXPECT_NEAR(ring.maxX() - glyph.maxX(), 3, 1.01);
    EXPECT_LT(glow.minX(), ring.minX());
    EXPECT_GT(glow.maxY(), ring.maxY());
    // The quad takes in the whole glyph picture, not a part of it.
    EXPECT_EQ(drawn[4].quad.source.size, drawn[4].picture);
}

TEST_F(LabelDrawTest, GlyphsSitOnTheLabelAndFollowItsTransform) {
    auto label = Label::create("中", kFont, kSize);
    label->setPivot({0.5f, 0.5f});
    label->setPosition(600, 1000);
    label->setScale(2);
    const auto drawn = drawnBy(*label);
    // One glyph with neither glow nor outline is a single quad.
    ASSERT_EQ(drawn.size(), 1u);
    const Rect box = label->worldBounds();
    const Rect glyph = drawn[0].quad.destination;
    // No parent is involved, so the label's scale of 2 is the whole enlargement.
    EXPECT_FLOAT_EQ(glyph.size.width, drawn[0].picture.width * 2);
    EXPECT_GE(glyph.minX(), box.minX());
    // One point of overhang is accepted on the right; the other three sides must keep within the
    // label.
    EXPECT_LE(glyph.maxX(), box.maxX() + 1);
    EXPECT_GE(glyph.minY(), box.minY());
    EXPECT_LE(glyph.maxY(), box.maxY());
}

TEST_F(LabelDrawTest, SpacesAndLineBreaksDrawNothing) {
    auto label = Label::create(" \n ", kFont, kSize);
    EXPECT_TRUE(drawnBy(*label).empty());
}

class LabelTypingTest : public StageFixture {
    // The base fixture is built first and this after it, so the build's asset root is the one in
    // force during the test.
    BuildAssetRoot assets_;
};

TEST_F(LabelTypingTest, LettersHiddenAndShownByActionsAppearOneByOne) {
    constexpr float kStep = 0.05f;
    Label* label = scene().add(Label::create("你好，世界", kFont, kSize));
    // letter(i) makes the nodes on demand, and null after the last one ends the loop.
    for (int i = 0; label->letter(i) != nullptr; ++i) label->letter(i)->setVisible(false);
    for (int i = 0; label->letter(i) != nullptr; ++i) {
        // Letter i waits i * 0.05 seconds, so the five appear at 0, 0.05, 0.1, 0.15 and 0.2.
        label->letter(i)->run(sequence(delay(i * kStep), show()));
    }
    EXPECT_TRUE(drawnBy(*label).empty());
    // One frame is enough for the letter with no delay but is shorter than the 0.05 of the next.
    frames(1);
    EXPECT_TRUE(label->letter(0)->isVisible());
    EXPECT_FALSE(label->letter(1)->isVisible());
    EXPECT_EQ(drawnBy(*label).size(), 1u);
    // Brings the time to 0.1 plus that first frame: letter 2 is due, letter 3 at 0.15 is not, so
    // three glyphs are drawn.
    advance(2 * kStep);
    EXPECT_TRUE(label->letter(2)->isVisible());
    EXPECT_FALSE(label->letter(3)->isVisible());
    EXPECT_EQ(drawnBy(*label).size(), 3u);
    advance(2 * kStep);
    EXPECT_TRUE(label->letter(4)->isVisible());
    EXPECT_EQ(drawnBy(*label).size(), 5u);
}

TEST_F(LabelTypingTest, ReplacingTheTextWhileTypingDropsTheOldLetters) {
    Label* label = scene().add(Label::create("一二三", kFont, kSize));
    label->letter(2)->setVisible(false);
    // Runs on a letter that the new text is about to drop.
    label->letter(2)->run(sequence(delay(0.5f), show()));
    frames(1);
    label->setText("四五");
    // Goes well past the half second at which the old letter would have been shown. The two new
    // letters are drawn and nothing of the old text comes back.
    advance(1.0f);
    EXPECT_EQ(label->letterCount(), 2);
    EXPECT_EQ(drawnBy(*label).size(), 2u);
    // A letter with no opacity yields no quad at all, rather than an invisible one.
    label->letter(1)->setOpacity(0);
    EXPECT_EQ(drawnBy(*label).size(), 1u);
}

TEST_F(LabelTypingTest, ALetterTakenOffTheLabelStaysValidAndUndrawn) {
    Label* label = scene().add(Label::create("一二三", kFont, kSize));
    Node* second = label->letter(1);
    // Takes the node out of the tree, but the label still holds it. The pointer therefore stays
    // valid, and the letter keeps its index while it is no longer drawn.
    second->removeFromParent();
    frames(1);
    EXPECT_EQ(label->letter(1), second);
    EXPECT_EQ(drawnBy(*label).size(), 2u);
    // Lays the text out again with one letter detached, which has to work without that letter
    // being a child.
    label->setAlignment(HAlign::Right);
    // The label lets go of the detached letter with the rest, so second is not used after this.
    label->setText("四");
    frames(1);
    EXPECT_EQ(drawnBy(*label).size(), 1u);
}

}  // namespace
}  // namespace engine
