/*
 * Small builders for the stream's panels: the text styles start from a base look and override a
 * few fields, and the other helpers make picture names, number texts and endless frame loops.
 */
#include "scenes/stream/StreamLooks.h"

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/graphics/FrameAnimation.h"

namespace stream_looks {

namespace {

constexpr engine::Colour kGlow{47, 190, 190, 180};

}  // namespace

text::Style blackText(float size) {
    return text::plain(text::kBlackFont, size);
}

text::Style outlined(const char* font, float size, engine::Colour outline, int width) {
    text::Style style = text::plain(font, size);
    style.outline = text::Outline{outline, width};
    return style;
}

text::Style figures(const char* font, float size) {
    text::Style style = text::standard(font, size);
    style.glow = kGlow;
    return style;
}

// The line height stays 60 whatever `size` is, so a larger size does not spread the lines.
text::Style wrapped(float size, float width) {
    text::Style style = blackText(size);
    style.lineWidth = width;
    style.lineHeight = 60;
    return style;
}

// Both ends count: 1 to 3 gives three names, and a `first` above `last` gives an empty list.
std::vector<std::string> numbered(const std::string& stem, int first, int last,
                                  const std::string& ending) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(stem + std::to_string(i) + ending);
    return names;
}

void loopFrames(engine::Node& node, std::unique_ptr<engine::FrameAnimation> frames) {
    node.run(engine::repeatForever(std::move(frames)));
}

std::string decimal(long long value) {
    return std::to_string(value);
}

}  // namespace stream_looks
