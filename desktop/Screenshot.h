#pragma once

#include <string>

namespace engine {
class Director;
}

namespace desktop {

// Draws the running scene, as the window would show it in the director's frame, into a picture in
// memory (no display needed) and writes it as a PNG file. False, with a log line, on failure.
bool writeScreenshot(engine::Director& director, const std::string& path);

}  // namespace desktop
