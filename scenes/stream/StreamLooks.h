#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ui/TextStyle.h"

namespace engine {
class FrameAnimation;
class Node;
}  // namespace engine

// The looks the stream's panels share: their text styles and their looping frame animations.
namespace stream_looks {

inline constexpr float kFrameSeconds = 0.1f;

text::Style blackText(float size);
text::Style outlined(const char* font, float size, engine::Colour outline, int width);
// The figures' look: the standard style with a glow.
text::Style figures(const char* font, float size);
text::Style wrapped(float size, float width);

// "<stem><i><ending>" for i from `first` to `last`.
std::vector<std::string> numbered(const std::string& stem, int first, int last,
                                  const std::string& ending);
void loopFrames(engine::Node& node, std::unique_ptr<engine::FrameAnimation> frames);

std::string decimal(long long value);

}  // namespace stream_looks
